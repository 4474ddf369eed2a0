/*
 * Drives the settings dialog's logic without a window. Opening copies the machine's settings into
 * text and flag fields, the buttons change those fields, and applying brings them into range,
 * stores them and tells the window through the host hooks. The ROM and font buttons are the
 * exception: they act on the machine at once, without waiting for an apply. Fake hooks log each
 * call with a copy of the settings at that moment, which lets the tests check the order of the
 * steps as well as the final values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/settings_dialog_logic.h"
#include "machine/machine_fixture.h"
#include "settings/current_texts.h"
#include "support/temp_dir.h"

namespace {
// What the window is told, in order, each with the settings as they stood at that moment.
struct WindowCall {
    std::string what;
    Settings settings;
    uint32_t normalColour;
};
// These live at file level because the host hooks below capture nothing. SetUp resets them, so no
// calls or sizes carry over to the next test.
std::vector<WindowCall> windowCalls;
int outerWidth = -1, outerHeight = -1; // -1: no window

void record(const char* what) {
    // The settings are copied, not referenced, so fields stored after this call do not show up in
    // its entry.
    windowCalls.push_back({what, machine.settings, machine.palette[1]});
}

class SettingsDialogTest : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        windowCalls.clear();
        outerWidth = outerHeight = -1;
        // With no frame around it, the measured window is the picture alone, and sizes convert
        // directly to percentages of 672 x 640.
        machine.frameInsetX = machine.frameInsetTop = machine.frameInsetBottom = 0;
        machine.host.applyMenuTexts = [] { record("menu"); };
        machine.host.applyZoomToWindow = [] { record("zoom"); };
        machine.host.writeStatusBar = [] { record("status"); };
        machine.host.measureWindow = [](int* w, int* h) {
            // Without a window the measurement fails and leaves both outputs untouched.
            if (outerWidth < 0) return -1;
            *w = outerWidth, *h = outerHeight;
            return 0;
        };
    }
};

TEST_F(SettingsDialogTest, ApplyStoresEachFieldThenTellsTheWindowInOrder) {
    SettingsDialogFields f = openSettingsFields();
    f.frequency = "3000";
    f.language = 1;
    f.displayColor = 2;
    f.widthPercent = "150";
    f.heightPercent = "120";
    f.stopOnInvalidOpcode = true;
    f.volumeCopy = 4;
    applySettingsFields(f);

    // The entries are indexed below, so a missing call must end the test here.
    ASSERT_EQ(windowCalls.size(), 3u);
    const WindowCall& menu = windowCalls[0];
    EXPECT_EQ(menu.what, "menu");
    EXPECT_EQ(menu.settings.cpuFrequencyKHz, 3000);
    EXPECT_EQ(menu.settings.language, 1);
    EXPECT_EQ(menu.settings.displayColor, 0); // colour comes after the menu

    const WindowCall& zoom = windowCalls[1];
    EXPECT_EQ(zoom.what, "zoom");
    EXPECT_EQ(zoom.settings.displayColor, 2);
    EXPECT_EQ(zoom.normalColour, 0xFFDF00u); // the palette was loaded before the resize
    EXPECT_EQ(zoom.settings.windowWidthPercent, 150);
    EXPECT_EQ(zoom.settings.windowHeightPercent, 120);
    // The flag is stored after the resize, so it is still clear here although the dialog had it
    // ticked. The status call is the first to see it set.
    EXPECT_EQ(zoom.settings.stopOnInvalidOpcode, 0);

    const WindowCall& status = windowCalls[2];
    EXPECT_EQ(status.what, "status");
    EXPECT_EQ(status.settings.stopOnInvalidOpcode, 1);
    EXPECT_EQ(status.settings.soundVolume, 4);

    // What the dialog shows after Apply is in the new language.
    EXPECT_STREQ(textOf(150), " QORVA settings");
}

TEST_F(SettingsDialogTest, StatusBarIsNotWrittenInFullScreen) {
    machine.fullScreen = 1;
    SettingsDialogFields f = openSettingsFields();
    applySettingsFields(f);
    // The menu and zoom calls remain. Just the status call drops out.
    ASSERT_EQ(windowCalls.size(), 2u);
    EXPECT_EQ(windowCalls[1].what, "zoom");
}

struct EditCase {
    const char* text;
    int applied; // cpuFrequencyKHz after OK
};

class FrequencyOnApply : public SettingsDialogTest,
                         public ::testing::WithParamInterface<EditCase> {};

TEST_P(FrequencyOnApply, IsBroughtIntoRange) {
    SettingsDialogFields f = openSettingsFields();
    f.frequency = GetParam().text;
    applySettingsFields(f);
    EXPECT_EQ(machine.settings.cpuFrequencyKHz, GetParam().applied);
    // Applying also writes the corrected number back into the field, so an edit of "50" then reads
    // "100".
    EXPECT_EQ(f.frequency, std::to_string(GetParam().applied));
}

// The range is 100 to 9999. Empty or non-numeric text ends at the minimum, surrounding blanks are
// ignored, a number too large for an int still lands on 9999, and a leading zero does not mean
// octal: "0123" is 123.
const EditCase FREQUENCY_EDITS[] = {
    {"50", 100},      {"10000", 9999},          {"", 100},    {"abc", 100},   {"12x", 100},
    {" 2500 ", 2500}, {"99999999999999", 9999}, {"100", 100}, {"9999", 9999}, {"0123", 123},
};

std::string editCaseName(const ::testing::TestParamInfo<EditCase>& info) {
    // GoogleTest accepts letters, digits and underscores in these names, so texts such as "" or "
    // 2500 " cannot serve and the index is used.
    return "case" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Edits, FrequencyOnApply, ::testing::ValuesIn(FREQUENCY_EDITS),
                         editCaseName);

TEST_F(SettingsDialogTest, FrequencyButtonsClampOnlyTowardsTheirDirection) {
    struct Press {
        FrequencyButton button;
        const char* before;
        const char* after;
    };
    // Halve and Minus check just the lower limit, Plus and Double just the upper one. So 199
    // halves to 99 and is raised to 100, while 30000 halves to 15000 and stays above the maximum.
    // Likewise 5000 doubles to 10000 and is cut to 9999, while an empty edit counts as 0 and Plus
    // leaves it at 1, below the minimum.
    const Press presses[] = {
        {FrequencyButton::Halve, "2000", "1000"},   {FrequencyButton::Halve, "199", "100"},
        {FrequencyButton::Halve, "100", "100"},     {FrequencyButton::Halve, "30000", "15000"},
        {FrequencyButton::Minus, "100", "100"},     {FrequencyButton::Minus, "", "100"},
        {FrequencyButton::Minus, "20000", "19999"}, {FrequencyButton::Standard, "7", "2000"},
        {FrequencyButton::Plus, "", "1"},           {FrequencyButton::Plus, "9999", "9999"},
        {FrequencyButton::Plus, "50", "51"},        {FrequencyButton::Double, "4999", "9998"},
        {FrequencyButton::Double, "5000", "9999"},  {FrequencyButton::Double, "9999", "9999"},
        {FrequencyButton::Double, "", "0"},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(std::string(p.before) + " -> " + p.after);
        SettingsDialogFields f;
        f.frequency = p.before;
        pressFrequencyButton(f, p.button);
        EXPECT_EQ(f.frequency, p.after);
    }
    EXPECT_TRUE(windowCalls.empty()); // the buttons apply nothing
    EXPECT_EQ(machine.settings.cpuFrequencyKHz, 2000);
}

TEST_F(SettingsDialogTest, PlusOnAnEmptyEditGivesOneWhichOkRaisesToTheMinimum) {
    SettingsDialogFields f = openSettingsFields();
    f.frequency.clear();
    pressFrequencyButton(f, FrequencyButton::Plus);
    EXPECT_EQ(f.frequency, "1");
    applySettingsFields(f);
    EXPECT_EQ(machine.settings.cpuFrequencyKHz, 100);
}

TEST_F(SettingsDialogTest, SizeButtonsFillBothEditsAndSizesApplyAsTyped) {
    SettingsDialogFields f = openSettingsFields();
    pressSizeButton(f, 150);
    EXPECT_EQ(f.widthPercent, "150");
    EXPECT_EQ(f.heightPercent, "150");
    EXPECT_TRUE(windowCalls.empty());

    f.widthPercent = "0";
    f.heightPercent = "";
    applySettingsFields(f);
    // Unlike the frequency, the sizes are not brought into a range: 0 is stored as it is, and an
    // empty edit counts as 0.
    EXPECT_EQ(machine.settings.windowWidthPercent, 0);
    EXPECT_EQ(machine.settings.windowHeightPercent, 0);
}

TEST_F(SettingsDialogTest, OpeningShowsTheRecordAndTheMeasuredWindow) {
    Settings& s = machine.settings;
    s.language = 1;
    s.cpuFrequencyKHz = 1234;
    s.stopOnInvalidOpcode = 1;
    s.displayColor = 1;
    s.soundVolume = 3;
    s.romImageName = "mon.rom";
    s.fontImageName = "g3.fnt";
    // The size fields come from the measured window, not from the stored percentages: 1008 / 672
    // gives 150, and 1283 / 640 gives 200.47, shown as 200.
    outerWidth = 1008;  // 150% of 672
    outerHeight = 1283; // 200.47% of 640

    SettingsDialogFields f = openSettingsFields();
    EXPECT_EQ(f.language, 1);
    EXPECT_EQ(f.frequency, "1234");
    EXPECT_TRUE(f.stopOnInvalidOpcode);
    EXPECT_EQ(f.displayColor, 1);
    EXPECT_EQ(f.widthPercent, "150");
    EXPECT_EQ(f.heightPercent, "200");
    EXPECT_EQ(f.romName, "mon.rom");
    EXPECT_EQ(f.fontName, "g3.fnt");
    EXPECT_EQ(f.volumeCopy, 3);

    // OK at once changes nothing but the re-fit to whole percentages.
    Settings before = s;
    // s refers to the live settings and before is a copy, so the comparisons below show what
    // applying changed.
    applySettingsFields(f);
    before.windowWidthPercent = 150;
    before.windowHeightPercent = 200;
    EXPECT_EQ(s.language, before.language);
    EXPECT_EQ(s.cpuFrequencyKHz, before.cpuFrequencyKHz);
    EXPECT_EQ(s.stopOnInvalidOpcode, before.stopOnInvalidOpcode);
    EXPECT_EQ(s.displayColor, before.displayColor);
    EXPECT_EQ(s.windowWidthPercent, before.windowWidthPercent);
    EXPECT_EQ(s.windowHeightPercent, before.windowHeightPercent);
    EXPECT_EQ(s.soundVolume, before.soundVolume);
    EXPECT_EQ(s.romImageName, before.romImageName);
}

TEST_F(SettingsDialogTest, AColourAboveTwoShowsNoButtonAndOkKeepsIt) {
    machine.settings.displayColor = 7;
    SettingsDialogFields f = openSettingsFields();
    // -1 stands for no button chosen. Applying it must leave the stored 7 alone rather than store
    // -1.
    EXPECT_EQ(f.displayColor, -1);
    applySettingsFields(f);
    EXPECT_EQ(machine.settings.displayColor, 7);
    EXPECT_EQ(machine.palette[1], 0xFFFFFFu); // white scheme
}

TEST_F(SettingsDialogTest, RestoreDefaultTouchesOnlyTheControlsUntilOk) {
    Settings& s = machine.settings;
    s.language = 1;
    s.cpuFrequencyKHz = 4000;
    s.stopOnInvalidOpcode = 1;
    s.displayColor = 2;
    s.windowWidthPercent = s.windowHeightPercent = 180;
    s.soundVolume = 0;
    s.romImageName = "mon.rom";
    s.fontImageName = "g3.fnt";
    // This must be a copy, since s is a reference and would follow every change.
    const Settings before = s;

    SettingsDialogFields f = openSettingsFields();
    restoreDefaultFields(f);
    EXPECT_EQ(f.romName, "mon.rom");
    EXPECT_EQ(f.fontName, "g3.fnt");
    // Cancel: the fields are dropped.
    EXPECT_EQ(s.language, before.language);
    EXPECT_EQ(s.cpuFrequencyKHz, before.cpuFrequencyKHz);
    EXPECT_EQ(s.soundVolume, before.soundVolume);
    EXPECT_TRUE(windowCalls.empty());

    // The default language is the locale's, as at a first start.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they had to be cleared for LANG to
    // decide the language.
    setenv("LANG", "en_GB.UTF-8", 1);
    f = openSettingsFields();
    restoreDefaultFields(f);
    EXPECT_EQ(f.language, 1);
    setenv("LANG", "fr_CA.UTF-8", 1);
    f = openSettingsFields();
    restoreDefaultFields(f);
    // The language was already picked into the fields, so applying no longer needs the variable,
    // and later tests do not inherit it.
    unsetenv("LANG");
    applySettingsFields(f);
    EXPECT_EQ(s.language, 0);
    EXPECT_EQ(s.cpuFrequencyKHz, 2000);
    EXPECT_EQ(s.stopOnInvalidOpcode, 0);
    EXPECT_EQ(s.displayColor, 0);
    EXPECT_EQ(s.windowWidthPercent, 100);
    EXPECT_EQ(s.windowHeightPercent, 100);
    EXPECT_EQ(s.soundVolume, 2);
    EXPECT_EQ(s.romImageName, "mon.rom");
    EXPECT_EQ(s.fontImageName, "g3.fnt");
}

// A 16 KB ROM whose reset vector is `entry`.
std::vector<uint8_t> romWithEntry(uint16_t entry, uint8_t fill) {
    std::vector<uint8_t> rom(16384, fill);
    // The 6809 keeps addresses high byte first, and its reset vector lies in the last two bytes of
    // the address space, here the last two of the ROM. An entry of 0xF812 is stored as 0xF8, 0x12.
    // The fill byte lets a test recognise the ROM by its first byte.
    rom[0x3FFE] = uint8_t(entry >> 8);
    rom[0x3FFF] = uint8_t(entry);
    return rom;
}

class RomButtonsTest : public SettingsDialogTest {
  protected:
    void SetUp() override {
        SettingsDialogTest::SetUp();
        builtin = romWithEntry(0xF800, 0xB1);
        // The machine gets a bare pointer into the fixture's vector, so builtin must not be
        // resized or destroyed while the pointer is set.
        machine.builtinRom = builtin.data();
        machine.programDir = temp.path;
    }
    void TearDown() override {
        // Cleared before the vector goes away with the fixture, so the machine keeps no dangling
        // pointer.
        machine.builtinRom = nullptr;
        SettingsDialogTest::TearDown();
    }
    // A user's ROM running, named in the settings.
    void runUserRom() {
        const std::vector<uint8_t> user = romWithEntry(0xF812, 0x55);
        // Copies the image straight into place without the dialog and without a reset, so the
        // program counter does not yet point at its entry.
        std::copy(user.begin(), user.end(), machine.romImage);
        machine.settings.romImageName = "user.rom";
    }
    std::vector<uint8_t> builtin;
    TempDir temp;
};

TEST_F(RomButtonsTest, LoadShowsTheChosenRomAndResetsTheProcessor) {
    hostRecord.chooseResult = 0;
    hostRecord.choice = temp.write("roms/user.rom", romWithEntry(0xF812, 0x55));
    // A value that is neither ROM's entry, so reaching 0xF812 proves that the processor was reset
    // through the new vector.
    machine.cpu.PC = 0x1234;
    SettingsDialogFields f = openSettingsFields();
    loadRomFromDialog(f);
    EXPECT_EQ(hostRecord.chosenKinds, std::vector<int>{FILE_ROM_IMAGE});
    EXPECT_EQ(f.romName, "user.rom");
    EXPECT_EQ(machine.settings.romImageDir, temp.path + "roms/");
    EXPECT_EQ(machine.romImage[0], 0x55);
    EXPECT_EQ(machine.cpu.PC, 0xF812);
}

TEST_F(RomButtonsTest, UnloadWithACancelledChoiceReturnsToTheBuiltinMonitor) {
    runUserRom();
    SettingsDialogFields f = openSettingsFields();
    // No choice was set up, so the chooser reports a cancel. Unloading still asks for a file
    // first, and falls back to the built-in ROM when none is given.
    unloadRomFromDialog(f);
    EXPECT_EQ(hostRecord.chosenKinds, std::vector<int>{FILE_ROM_IMAGE});
    EXPECT_EQ(f.romName, "");
    EXPECT_EQ(machine.settings.romImageName, "");
    EXPECT_EQ(machine.romImage[0], 0xB1);
    EXPECT_EQ(machine.cpu.PC, 0xF800);
}

TEST_F(RomButtonsTest, UnloadThenAChosenFileShowsThatFile) {
    machine.settings.romImageName = "old.rom";
    hostRecord.chooseResult = 0;
    hostRecord.choice = temp.write("new.rom", romWithEntry(0xF820, 0x66));
    SettingsDialogFields f = openSettingsFields();
    unloadRomFromDialog(f);
    EXPECT_EQ(f.romName, "new.rom");
    EXPECT_EQ(machine.romImage[0], 0x66);
    EXPECT_EQ(machine.cpu.PC, 0xF820);
}

TEST_F(RomButtonsTest, ACancelledLoadLeavesNoNameAndTheBuiltinMonitor) {
    runUserRom();
    SettingsDialogFields f = openSettingsFields();
    // The user's ROM is given up even though the choice is cancelled: a load does not keep the one
    // that was running.
    loadRomFromDialog(f);
    EXPECT_EQ(f.romName, "");
    EXPECT_EQ(machine.romImage[0], 0xB1);
    EXPECT_EQ(machine.cpu.PC, 0xF800);
}

TEST_F(RomButtonsTest, FontUnloadThenCancelLeavesTheBuiltinFont) {
    std::vector<uint8_t> font(4096, 0x3C);
    hostRecord.chooseResult = 0;
    hostRecord.choice = temp.write("g3.fnt", font);
    SettingsDialogFields f = openSettingsFields();
    loadFontFromDialog(f);
    EXPECT_EQ(f.fontName, "g3.fnt");
    EXPECT_EQ(machine.fontImage, machine.loadedFont);
    // Taken after the load, so the comparison at the end covers the unload.
    const uint16_t pc = machine.cpu.PC;

    hostRecord.chooseResult = -1;
    unloadFontFromDialog(f);
    EXPECT_EQ(f.fontName, "");
    EXPECT_EQ(machine.settings.fontImageName, "");
    EXPECT_EQ(machine.fontImage, builtinFont);
    EXPECT_EQ(hostRecord.chosenKinds, (std::vector<int>{FILE_FONT_IMAGE, FILE_FONT_IMAGE}));
    EXPECT_EQ(machine.cpu.PC, pc); // a font change does not reset the processor
}
} // namespace
