/*
 * Loads ROM and font images from files named in the settings or picked in the host's chooser, and
 * checks which bytes arrive, which old ones survive and what the settings remember. The two kinds
 * differ on failure: an unreadable ROM leaves the present image in place, while an unreadable font
 * gives way to the built-in one. The recording host supplies the chooser's answer and notes which
 * kind of file was asked for. A last test looks at the built-in font itself.
 */
#include <cstring>

#include "machine/image_loading.h"
#include "machine_fixture.h"
#include "support/temp_dir.h"

namespace {

class ImageLoading : public MachineTest {
  protected:
    TempDir dir;
    void SetUp() override {
        // The base set-up resets the whole machine, so it must come before the folder and the fill
        // bytes, which it would wipe out.
        MachineTest::SetUp();
        machine.programDir = dir.path;
        // Marks bytes that no load has touched.
        std::memset(machine.romImage, 0xEE, sizeof machine.romImage);
        std::memset(machine.loadedFont, 0xEE, sizeof machine.loadedFont);
    }
    void nameRom(const std::string& name) {
        machine.settings.romImageDir = dir.path;
        machine.settings.romImageName = name;
    }
    void nameFont(const std::string& name) {
        machine.settings.fontImageDir = dir.path;
        machine.settings.fontImageName = name;
    }
    static std::vector<uint8_t> counting(size_t size) {
        std::vector<uint8_t> bytes(size);
        // Gives 1, 8, 15 and so on, modulo 256. Later checks rely on these values: byte 0 is 1 and
        // byte 1 is 8.
        for (size_t i = 0; i < size; ++i)
            bytes[i] = uint8_t(i * 7 + 1);
        return bytes;
    }
};

TEST_F(ImageLoading, RomTakesTheFirst16KOfItsFile) {
    dir.write("big.rom", counting(20000));
    nameRom("big.rom");
    loadRomImage(false);
    EXPECT_EQ(std::memcmp(machine.romImage, counting(16384).data(), 16384), 0);
    EXPECT_TRUE(hostRecord.chosenKinds.empty());
    // $F800-$FFFF show the image's last 2 KB.
    machine.readHook = busRead;
    // $3800 is 16,384 - 2,048, the start of the last 2 KB. Seven times $3800 ends in $00, so the
    // expected byte is 1.
    EXPECT_EQ(busRead(0xF800), uint8_t(0x3800 * 7 + 1));
}

TEST_F(ImageLoading, ShortRomFileKeepsTheOldBytesBeyondIt) {
    dir.write("short.rom", counting(2048));
    nameRom("short.rom");
    loadRomImage(false);
    EXPECT_EQ(machine.romImage[2047], uint8_t(2047 * 7 + 1));
    // The file ends at byte 2047, which reads 250; the next one was not loaded and keeps its fill.
    EXPECT_EQ(machine.romImage[2048], 0xEE);
    EXPECT_EQ(machine.romImage[0x3FFF], 0xEE);
}

TEST_F(ImageLoading, UnreadableRomLeavesTheImageAlone) {
    for (const char* name : {"missing.rom", ""}) {
        SCOPED_TRACE(name);
        nameRom(name);
        loadRomImage(false);
        EXPECT_EQ(machine.romImage[0], 0xEE);
    }
    EXPECT_EQ(hostRecord.chosenKinds, std::vector<int>{FILE_ROM_IMAGE}); // only the empty name asks
    nameRom(""); // a folder is not a ROM file
    // With the folder's path in front, "." names the folder itself, which exists but holds no
    // bytes to read.
    machine.settings.romImageName = ".";
    loadRomImage(false);
    EXPECT_EQ(machine.romImage[0], 0xEE);
}

TEST_F(ImageLoading, RomChoiceIsStoredWhateverTheOutcome) {
    const std::string path = dir.write("picked.rom", counting(16384));
    nameRom("other.rom");
    hostRecord.chooseResult = 0;
    hostRecord.choice = path;
    // True asks even though a name is set, and the name picked replaces "other.rom".
    loadRomImage(true);
    EXPECT_EQ(hostRecord.chosenKinds, std::vector<int>{FILE_ROM_IMAGE});
    EXPECT_EQ(machine.settings.romImageDir, dir.path);
    EXPECT_EQ(machine.settings.romImageName, "picked.rom");
    EXPECT_EQ(machine.romImage[1], 8);

    hostRecord.chooseResult = -1;
    machine.chosenPath = "left/over"; // emptied before the chooser opens
    loadRomImage(true);
    // Cancelling is stored as well: the name becomes empty, yet the ROM loaded before stays in
    // memory.
    EXPECT_EQ(machine.settings.romImageName, "");
    EXPECT_EQ(machine.settings.romImageDir, dir.path + "/");
    EXPECT_EQ(machine.romImage[1], 8);
}

TEST_F(ImageLoading, FontFileBecomesTheCharacterGenerator) {
    dir.write("chars.fnt", counting(5000));
    nameFont("chars.fnt");
    loadFontImage(false);
    EXPECT_EQ(machine.fontImage, machine.loadedFont);
    EXPECT_EQ(std::memcmp(machine.loadedFont, counting(4096).data(), 4096), 0);

    dir.write("short.fnt", std::vector<uint8_t>(100, 0x33));
    nameFont("short.fnt");
    loadFontImage(false);
    EXPECT_EQ(machine.loadedFont[99], 0x33);
    // Loading does not clear the font memory first, so from byte 100 on the earlier font shows
    // through: 100 * 7 + 1 = 701, which is 189 modulo 256.
    EXPECT_EQ(machine.loadedFont[100], uint8_t(100 * 7 + 1));
}

TEST_F(ImageLoading, FontFallsBackToTheBuiltInOne) {
    nameFont("missing.fnt");
    loadFontImage(false);
    EXPECT_EQ(machine.fontImage, builtinFont);
    EXPECT_EQ(machine.settings.fontImageName, "");
    EXPECT_EQ(machine.settings.fontImageDir, machine.programDir);

    // Cancelled choice: built-in font, empty name, directory untouched.
    machine.settings.fontImageDir = "/kept/";
    // Selects the other font by hand, so that the return to the built-in one is visible.
    machine.fontImage = machine.loadedFont;
    loadFontImage(true);
    EXPECT_EQ(machine.fontImage, builtinFont);
    EXPECT_EQ(machine.settings.fontImageName, "");
    EXPECT_EQ(machine.settings.fontImageDir, "/kept/");
    // A single request, from the second call: a named font that is missing falls back without
    // asking.
    EXPECT_EQ(hostRecord.chosenKinds, std::vector<int>{FILE_FONT_IMAGE});
}

TEST_F(ImageLoading, ChosenFontIsLoadedAndRemembered) {
    hostRecord.chooseResult = 0;
    hostRecord.choice = dir.write("mine.fnt", std::vector<uint8_t>(4096, 0x5A));
    loadFontImage(false); // no name yet: asks
    EXPECT_EQ(machine.fontImage, machine.loadedFont);
    EXPECT_EQ(machine.loadedFont[0], 0x5A);
    EXPECT_EQ(machine.settings.fontImageName, "mine.fnt");
    EXPECT_EQ(machine.settings.fontImageDir, dir.path);
}

TEST_F(ImageLoading, InstallMemorySetsTheHooksThenLoadsRomAndFont) {
    dir.write("mon.rom", counting(16384));
    dir.write("chars.fnt", counting(4096));
    nameRom("mon.rom");
    nameFont("chars.fnt");
    // The fixture has already installed these hooks, so they are cleared to prove that
    // installMemory sets them itself.
    machine.readHook = nullptr;
    machine.writeHook = nullptr;
    installMemory();
    EXPECT_EQ(machine.readHook, &busRead);
    EXPECT_EQ(machine.writeHook, &busWrite);
    EXPECT_EQ(machine.romImage[0], 1);
    EXPECT_EQ(machine.fontImage, machine.loadedFont);
}

TEST_F(ImageLoading, BuiltInFontHasReadableGlyphsWhereTheKeyboardTypes) {
    for (int code = 0x21; code <= 0xFF; ++code) {
        if (code >= 0x7F && code <= 0xA0) continue; // $7F block, $80-$9F blank, $A0 no-break space
        bool inked = false;
        // A glyph is 16 bytes, one per row, stored at 16 times its code: 'A', code 65, starts at
        // byte 1,040. One non-zero row counts as ink.
        for (int y = 0; y < 16; ++y)
            inked = inked || builtinFont[16 * code + y] != 0;
        EXPECT_TRUE(inked) << "code " << code;
    }
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(builtinFont[16 * ' ' + y], 0);
}

} // namespace
