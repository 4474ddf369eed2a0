// Quick save slots: ten states beside the settings, saved and loaded without a box.
#include <fstream>

#include "frontend/quick_slots.h"
#include "machine/machine_fixture.h"
#include "support/temp_dir.h"

namespace {

// Gives each test its own empty folder for the slot files and English messages. The base SetUp
// runs first so that it cannot overwrite these two values.
class QuickSlots : public MachineTest {
  protected:
    TempDir dir;
    void SetUp() override {
        MachineTest::SetUp();
        machine.programDir = dir.path;
        machine.settings.language = 1;
    }
};

TEST_F(QuickSlots, SaveAndLoadBesideTheSettingsAndSayHowItWent) {
    EXPECT_EQ(quickSlotPath(3), dir.path + "qorva-slot3.qst");
    machine.bankedRam[0][0x2000] = 0x5A;
    EXPECT_EQ(quickSave(3), "Slot 3: state saved");
    EXPECT_TRUE(std::filesystem::exists(dir.path + "qorva-slot3.qst"));
    // Clears the marker byte after saving, so the 0x5A found below must have come from the loaded
    // state.
    machine.bankedRam[0][0x2000] = 0;
    EXPECT_EQ(quickLoad(3), "Slot 3: state loaded");
    EXPECT_EQ(machine.bankedRam[0][0x2000], 0x5A);

    EXPECT_EQ(quickLoad(4), "Slot 4 is empty: nothing to load");
    std::ofstream(dir.path + "qorva-slot5.qst") << "not a state";
    machine.bankedRam[0][0x2000] = 0x11;
    EXPECT_EQ(quickLoad(5),
              "Slot 5: state not loaded. This file is not a QORVA machine state; nothing has "
              "changed.");
    EXPECT_EQ(machine.bankedRam[0][0x2000], 0x11);

    // This folder does not exist, so the save has to fail. The test checks just the start of the
    // message, because the reason that follows is not fixed here.
    machine.programDir = dir.path + "gone/";
    EXPECT_EQ(quickSave(1).rfind("Slot 1: state not saved. ", 0), 0u);
    machine.settings.language = 0;
    EXPECT_EQ(quickSlotChosenText(7), "Emplacement 7 choisi (F5 enregistre, F8 charge)");
    EXPECT_TRUE(hostRecord.notices.empty()); // nothing needs a box
}

} // namespace
