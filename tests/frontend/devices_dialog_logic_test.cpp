/*
 * Checks the devices dialog without a window, through the plain fields it shows and edits.
 * openDevicesFields() copies the machine's settings into the fields, and applyDevicesFields()
 * stores the edited flags back. The second test carries those flags on through the configuration
 * file and reads them in again, as a later start would.
 */
#include <gtest/gtest.h>

#include "frontend/devices_dialog_logic.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "settings/config_file.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace {
class DevicesDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetMachine();
        installRecordingHost();
        machine.programDir = temp.path;
    }
    // The host is shared between tests, so the recording one must not stay installed after this
    // fixture.
    void TearDown() override { installQuietHost(); }
    TempDir temp;
};

TEST_F(DevicesDialogTest, ShowsTheFlagsAndTheInsertedNames) {
    Settings& s = machine.settings;
    s.tapeImageName = "games.k7";
    s.tapeWriteProtect = 0;
    s.diskImageName[2] = "work.dsk";
    s.diskDriveConnected[1] = 0;
    const DevicesDialogFields f = openDevicesFields();
    EXPECT_TRUE(f.tapeConnected);
    EXPECT_FALSE(f.tapeWriteProtected);
    EXPECT_EQ(f.tapeName, "games.k7");
    EXPECT_EQ(f.diskName[2], "work.dsk");
    EXPECT_EQ(f.diskName[0], "");
    EXPECT_FALSE(f.diskConnected[1]);
    EXPECT_TRUE(f.diskWriteProtected[3]);
}

TEST_F(DevicesDialogTest, ChangesReachTheFileAtExitAndComeBackAtTheNextStart) {
    DevicesDialogFields f = openDevicesFields();
    f.tapeConnected = false;
    f.tapeWriteProtected = false;
    f.diskConnected[0] = false;
    f.diskConnected[3] = false;
    f.diskWriteProtected[1] = false;
    f.tapeName = "ignored.k7"; // names are shown, not edited
    applyDevicesFields(f);
    EXPECT_EQ(hostRecord.statusWrites, 1);
    EXPECT_EQ(machine.settings.tapeImageName, "");

    writeConfigFile();
    // Wipes the changes from memory, so the values checked below must come from the file.
    machine.settings = Settings{};
    loadSettings();
    const Settings& s = machine.settings;
    EXPECT_EQ(s.tapeUnitConnected, 0);
    EXPECT_EQ(s.tapeWriteProtect, 0);
    // Drives 0 and 3 were disconnected and drive 1 lost its write protection. The other entries
    // keep the default of 1.
    const int connected[4] = {0, 1, 1, 0};
    const int protect[4] = {1, 0, 1, 1};
    for (int d = 0; d < 4; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(s.diskDriveConnected[d], connected[d]);
        EXPECT_EQ(s.diskWriteProtect[d], protect[d]);
    }
}
} // namespace
