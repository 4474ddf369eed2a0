// The rules every front end calls instead of writing its own: the Esc key, what a text tape
// is called, and a new tape named before it exists.
#include "machine/machine_fixture.h"

#include <filesystem>

#include "machine/devices/acia.h"
#include "machine/media_change.h"
#include "machine/tape.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

class FrontEndRules : public MachineTest {};

TEST_F(FrontEndRules, EscResetsThenTypesEscapeReplacingAnUnreadKey) {
    startPaste("typed ahead");
    // Leaves 'A' unread in RDR, so the check for Esc fails if a waiting key keeps a new one out.
    keyCharacter('A');
    machine.cpu.PC = 0x1234;
    pressEscape();
    EXPECT_EQ(machine.RDR, uint32_t(ESC_KEY));
    EXPECT_EQ(pasteRemaining(), 0u) << "the reset forgets what was typed ahead";
    EXPECT_NE(machine.cpu.PC, 0x1234) << "the processor was reset";

    machine.poweredOn = 0;
    // RDR still holds Esc from the first half. It is emptied first, so anything found there
    // afterwards could only come from pressEscape.
    keyCharacter(0);
    pressEscape();
    EXPECT_EQ(machine.RDR, 0u) << "a machine switched off takes no key";
}

// The match is on ".txt" anywhere in the name, not just at its end, and it is case-sensitive:
// "notes.txt.bak" counts, "a.TXT" does not.
TEST(TapeNames, TextTapesAreTheNamesHoldingDotTxt) {
    for (const char* text : {"a.txt", "notes.txt.bak", "/x/y.txt"})
        EXPECT_TRUE(isTextTapeName(text)) << text;
    for (const char* k7 : {"a.k7", "a.TXT", "txt", "a_txt", ""})
        EXPECT_FALSE(isTextTapeName(k7)) << k7;
}

// True means a file is there, whether just made or already present. Missing parent folders are not
// created, so such a path returns false.
TEST(BlankTapes, AMissingTapeIsMadeEmptyAndAnExistingOneIsNeverTouched) {
    TempDir dir;
    const std::string fresh = dir.file("new.k7");
    EXPECT_TRUE(makeBlankTapeIfMissing(fresh));
    EXPECT_TRUE(std::filesystem::is_regular_file(fresh));
    EXPECT_EQ(std::filesystem::file_size(fresh), 0u);

    const std::string kept = dir.write("kept.k7", std::vector<uint8_t>{1, 2, 3});
    EXPECT_TRUE(makeBlankTapeIfMissing(kept));
    EXPECT_EQ(readFile(kept), (std::vector<uint8_t>{1, 2, 3}));

    EXPECT_FALSE(makeBlankTapeIfMissing(dir.file("no/such/folder/t.k7")));
}

} // namespace
