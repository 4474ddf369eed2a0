// Pasted text typed into the ACIA: folded as host text, and paced by the program's reads.
#include <cstring>

#include "machine/devices/acia.h"
#include "machine/machine_fixture.h"
#include "machine/timing.h"

namespace {

TEST(PasteText, FoldsLineEndsAndCharacters) {
    const struct {
        const char* name;
        std::string host;
        std::string typed;
    } cases[] = {
        {"crlf", "10 A\r\n20 B\r\n", "10 A\r20 B\r"},
        {"lf", "a\nb\n\n", "a\rb\r\r"},
        {"cr", "a\rb", "a\rb"},
        {"lf-then-cr", "a\n\rb", "a\r\rb"},
        {"utf8", "caf\xC3\xA9 \xC2\xB0", "caf\xE9 \xB0"},
        {"beyond-latin1", "\xE2\x82\xAC!", "?!"},
        {"not-utf8", "caf\xE9", "caf\xE9"},
        {"bom-and-nul", std::string("\xEF\xBB\xBFx\0y", 6), "xy"},
        {"tab-and-controls", "a\tb\x03\x1B", "a\tb\x03\x1B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pasteTextFromHost(c.host), c.typed);
    }
}

class Paste : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        setPageSwitch(15, 0xFF); // the device page
        setPageSwitch(2, 0x02);  // $2000 as itself in bank 0
        // At $0100: wait for a character, store it at $2000 onwards, then spend about 8,200
        // cycles (more than two character rows) before looking again.
        const uint8_t reader[] = {
            0x8E, 0x20, 0x00,       // LDX #$2000
            0xB6, 0xF0, 0x04,       // wait: LDA $F004
            0x85, 0x01,             //       BITA #1
            0x27, 0xF9,             //       BEQ wait
            0xB6, 0xF0, 0x05,       //       LDA $F005
            0xA7, 0x80,             //       STA ,X+
            0x10, 0x8E, 0x04, 0x00, //       LDY #$0400
            0x31, 0x3F,             // slow: LEAY -1,Y
            0x26, 0xFC,             //       BNE slow
            0x20, 0xEA,             //       BRA wait
        };
        std::memcpy(&machine.bankedRam[0][0x0100], reader, sizeof reader);
        machine.cpu.PC = 0x0100;
    }
    static std::string received(size_t n) {
        return std::string(reinterpret_cast<const char*>(&machine.bankedRam[0][0x2000]), n);
    }
};

TEST_F(Paste, ASlowReaderGetsEveryCharacterInOrder) {
    const std::string text = "10 PRINT \"CAF\xC3\x89\"\r\n20 GOTO 10\n";
    const std::string typed = "10 PRINT \"CAF\xC9\"\r20 GOTO 10\r";
    EXPECT_EQ(startPaste(text), typed.size());
    // One character per read: after the first read the rest waits.
    runCycles(4000);
    EXPECT_EQ(pasteRemaining(), typed.size() - 1);
    runCycles(int(typed.size()) * 9000 + 20000);
    EXPECT_EQ(pasteRemaining(), 0u);
    EXPECT_EQ(received(typed.size() + 1), typed + '\0');
    EXPECT_EQ(machine.RDR, 0u);
}

TEST_F(Paste, NothingIsOverwrittenWhileTheProgramDoesNotRead) {
    machine.cpu.PC = 0x0300;
    machine.bankedRam[0][0x0300] = 0x20; // BRA *: never reads
    machine.bankedRam[0][0x0301] = 0xFE;
    startPaste("AB");
    runCycles(100000);
    EXPECT_EQ(machine.RDR, uint32_t('A'));
    EXPECT_EQ(pasteRemaining(), 1u);
    // A second paste queues behind the first.
    startPaste("C");
    EXPECT_EQ(pasteRemaining(), 2u);
    machine.paused = 1; // a paused machine takes nothing
    EXPECT_EQ(busRead(0xF005), 'A');
    runCycles(100000);
    EXPECT_EQ(machine.RDR, 0u);
    machine.paused = 0;
    runCycles(10000);
    EXPECT_EQ(machine.RDR, uint32_t('B'));
}

TEST_F(Paste, AResetStopsThePasteBeforeTheProgramRestarts) {
    startPaste(std::string(500, 'x'));
    runCycles(30000);
    ASSERT_GT(pasteRemaining(), 0u);
    // Esc in the window: reset, then Esc itself is typed.
    machineReset();
    keyCharacter(0x1B);
    EXPECT_EQ(pasteRemaining(), 0u);
    EXPECT_EQ(received(1), "x");
    std::memset(&machine.bankedRam[0][0x2000], 0, 16);
    machine.cpu.PC = 0x0100; // the program starts again
    runCycles(100000);
    EXPECT_EQ(received(2), std::string("\x1B\0", 2));
}

TEST_F(Paste, KeysTypedFasterThanTheProgramReadsAllArriveInOrder) {
    // Three keys between two bursts of the machine: the first is in the register, the
    // others wait, and none replaces another.
    typeKey('D');
    typeKey(' ');
    typeKey('1');
    EXPECT_EQ(machine.RDR, uint32_t('D'));
    EXPECT_EQ(pasteRemaining(), 2u);
    runCycles(40000);
    EXPECT_EQ(received(4), std::string("D 1\0", 4));
    // With nothing waiting, a key goes straight into the empty register.
    typeKey('2');
    EXPECT_EQ(machine.RDR, uint32_t('2'));
    EXPECT_EQ(pasteRemaining(), 0u);
}

TEST_F(Paste, TypingAheadKeepsAsMuchAsAPasteAndSaysWhatItDrops) {
    machine.cpu.PC = 0x0300;
    machine.bankedRam[0][0x0300] = 0x20; // BRA *: never reads
    machine.bankedRam[0][0x0301] = 0xFE;
    machine.settings.language = 1;
    for (int i = 0; i < 100; ++i)
        typeKey('a' + i % 26);
    EXPECT_EQ(machine.RDR, uint32_t('a'));
    EXPECT_EQ(pasteRemaining(), 99u);
    EXPECT_TRUE(hostRecord.statusMessages.empty());

    // Only a full queue drops keys, and each drop is said with the count so far.
    startPaste(std::string(TYPE_AHEAD_LIMIT - 99, 'x'));
    typeKey('y');
    typeKey('z');
    EXPECT_EQ(pasteRemaining(), TYPE_AHEAD_LIMIT);
    ASSERT_EQ(hostRecord.statusMessages.size(), 2u);
    EXPECT_EQ(hostRecord.statusMessages.back(), "Keyboard queue full: 2 character(s) lost");

    // The count starts again once the queue has emptied.
    stopPaste();
    machine.RDR = 0;
    typeKey('k');
    startPaste(std::string(TYPE_AHEAD_LIMIT, 'x'));
    machine.settings.language = 0;
    typeKey('q');
    EXPECT_EQ(hostRecord.statusMessages.back(), "Clavier saturé : 1 caractère(s) perdu(s)");
}

TEST_F(Paste, AnOverlongPasteIsCutAtTheLimit) {
    EXPECT_EQ(startPaste(std::string(PASTE_LIMIT - 2, 'a')), PASTE_LIMIT - 2);
    EXPECT_TRUE(hostRecord.statusMessages.empty());
    machine.settings.language = 1;
    EXPECT_EQ(startPaste("bcd"), 2u);
    EXPECT_EQ(pasteRemaining(), PASTE_LIMIT);
    ASSERT_EQ(hostRecord.statusMessages.size(), 1u);
    EXPECT_EQ(hostRecord.statusMessages[0], "Keyboard queue full: 1 character(s) lost");
    EXPECT_EQ(machine.pasteText.back(), 'c');
    stopPaste();
    EXPECT_EQ(pasteRemaining(), 0u);
}

} // namespace
