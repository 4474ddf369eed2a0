/*
 * Hands the debugger model text as a user would type it, then checks both the machine's globals
 * and the texts the model shows in return. The poke, panel and load tests open the model first,
 * act, and read the result through the ROM image, bank 15 RAM or the bus. Loads also pass through
 * a recorded host, whose file choice is set beforehand and whose notices are read afterwards.
 * Change flags build up in the model until taken, so a test that checks them empties them first.
 * The clipboard tests need no machine and work on plain lines.
 */
#include <algorithm>

#include "debugger_fixture.h"
#include "formats/program_files.h"
#include "support/temp_dir.h"
#include "texts/text_ids.h"

namespace {

TEST_F(DebuggerTest, OpeningPausesAndClosingPutsBackWhatItFound) {
    for (int before : {0, 1}) {
        SCOPED_TRACE(before);
        machine.paused = before;
        model.open();
        EXPECT_EQ(machine.paused, 1);
        // This request must have no effect while the debugger is open; the pause found at opening
        // returns only with close().
        setPaused(0); // the main window's keys and menus cannot run the machine meanwhile
        EXPECT_EQ(machine.paused, 1);
        EXPECT_EQ(model.runMode(), RUN_NEXT_STEP);
        EXPECT_EQ(model.takeChanges(), unsigned(CHANGED_ALL));
        model.close();
        EXPECT_EQ(machine.paused, before);
        EXPECT_EQ(machine.debuggerWindowOpen, 0);
    }
}

TEST_F(DebuggerTest, RegisterEditsReadLenientlyToTheirWidths) {
    model.open();
    // The boxes run PC, A, B, DP, CC, X, Y, S, U. Reading stops at the register's width, so "1ff"
    // gives A $1F and "12345" gives X $1234. Text without a hex digit gives 0, and "-1" fills the
    // register with ones. The blank in " 0a" does not use up one of the two digits, or CC would be
    // 0.
    RegisterTexts boxes = {"f800", "1ff", "xyz", "-1", " 0a", "12345", "", "-1", "+7"};
    model.applyRegisterEdits(boxes);
    const CpuState& c = machine.cpu;
    EXPECT_EQ(c.PC, 0xF800);
    EXPECT_EQ(c.A, 0x1F);
    EXPECT_EQ(c.B, 0);
    EXPECT_EQ(c.DP, 0xFF);
    EXPECT_EQ(c.CC, 0x0A);
    EXPECT_EQ(c.X, 0x1234);
    EXPECT_EQ(c.Y, 0);
    EXPECT_EQ(c.S, 0xFFFF);
    EXPECT_EQ(c.U, 7);
    EXPECT_EQ(lineAddress(model.texts().code[0]), "F800");
    EXPECT_EQ(model.texts().processor.registers[BOX_PC], "f800");
    EXPECT_EQ(model.texts().processor.registers[BOX_CC], "0a");
}

TEST_F(DebuggerTest, PokeIntoTheEpromWindowReachesTheRomAndAdvances) {
    model.open();
    // $4000 is the first byte of the EPROM window, so it lands at offset 0 of the ROM image. The
    // write enable must read 0 afterwards, or the running program could change the ROM as well.
    model.pokeMemory("4000", "55");
    EXPECT_EQ(machine.romImage[0], 0x55);
    EXPECT_EQ(machine.settings.memoryViewAddress, 0x4001);
    EXPECT_EQ(model.texts().memory.address, "4001");
    EXPECT_EQ(machine.romWriteEnable, 0);
    // The monitor ROM too, and the panel shows what was written.
    model.pokeMemory("f900", "1a7");
    EXPECT_EQ(machine.romImage[0x3900], 0x1A);
    // The poke moved the panel on to $F901, so it has to be sent back to show the byte just
    // written.
    model.refreshMemoryPanel("f900");
    EXPECT_EQ(model.texts().memory.value, "1a");

    // The same write by the processor is dropped.
    place(0x1000, {0x86, 0x66, 0xB7, 0x40, 0x00}); // LDA #$66; STA $4000
    model.singleStep();
    model.singleStep();
    EXPECT_EQ(machine.romImage[0], 0x55);
}

TEST_F(DebuggerTest, PokeKeepsTheProgramsBankAndWatch) {
    model.open();
    machine.currentBank = 3;
    machine.watchAddress = 0x2000;
    model.pokeMemory("2000", "01");
    // The byte goes to bank 15 because the fixture's page switches map page 2 there, whatever the
    // current bank says. Poking the watched address must not count as a hit.
    EXPECT_EQ(machine.bankedRam[15][0x2000], 1);
    EXPECT_EQ(machine.currentBank, 3);
    EXPECT_EQ(machine.watchHit, 0);
    EXPECT_EQ(model.texts().bank, "3");
}

TEST_F(DebuggerTest, PokeAtTheTopLeavesAnEmptyPanel) {
    model.open();
    model.pokeMemory("ffff", "12");
    EXPECT_EQ(machine.romImage[0x3FFF], 0x12);
    // The stored address steps one past the top and is not wrapped, which is how the panel knows
    // there is nothing left to list, though the address box shows the low 16 bits.
    EXPECT_EQ(machine.settings.memoryViewAddress, 0x10000);
    EXPECT_EQ(model.texts().memory.address, "0000");
    EXPECT_TRUE(model.texts().memory.code.empty());
    EXPECT_TRUE(model.texts().memory.dump.empty());
}

TEST_F(DebuggerTest, ANegativePanelAddressIsCutTo16Bits) {
    model.open();
    model.refreshMemoryPanel("-1");
    EXPECT_EQ(machine.settings.memoryViewAddress, 0xFFFF);
    const MemoryViews& v = model.texts().memory;
    EXPECT_EQ(v.address, "ffff");
    ASSERT_EQ(v.code.size(), 1u);
    EXPECT_EQ(lineAddress(v.code[0]), "FFFF");
    EXPECT_LT(v.code[0].size(), 48u);
    // A value from elsewhere that is out of range is cut the same way.
    machine.settings.memoryViewAddress = -16;
    model.refreshMemoryViews();
    EXPECT_EQ(model.texts().memory.address, "fff0");
}

// Makes the host's file chooser answer with a given path, and keeps the files in a directory
// belonging to the test.
class BinaryLoad : public DebuggerTest {
  protected:
    void choose(const std::string& path) {
        hostRecord.choice = path;
        hostRecord.chooseResult = 0;
    }
    TempDir dir;
};

TEST_F(BinaryLoad, AFileAtTheTopWrapsToZero) {
    choose(dir.write("three.bin", std::vector<uint8_t>{0xA1, 0xA2, 0xA3}));
    model.open();
    // Drops the flags raised by opening, so that the check at the end sees those of the load
    // alone.
    model.takeChanges();
    model.loadBinaryFile("fffe");
    EXPECT_EQ(hostRecord.chosenKinds, std::vector<int>{FILE_BINARY_LOAD});
    EXPECT_EQ(machine.settings.binaryLoadAddress, 0xFFFE);
    // $FFFE and $FFFF show the ROM, so that is where the bytes go.
    EXPECT_EQ(busRead(0xFFFE), 0xA1);
    EXPECT_EQ(busRead(0xFFFF), 0xA2);
    EXPECT_EQ(busRead(0x0000), 0xA3);
    EXPECT_EQ(machine.romWriteEnable, 0);
    EXPECT_EQ(model.texts().memory.loadAddress, "fffe");
    EXPECT_NE(model.takeChanges() & CHANGED_MEMORY, 0u);
}

TEST_F(BinaryLoad, CancelledOrUnreadableLeavesMemoryAndStillRefreshes) {
    machine.bankedRam[15][0x2000] = 0x77;
    model.open();
    // The cancelled round comes first; choose() then sets the result back to 0, so the second
    // round gets as far as opening a file that was never written.
    for (bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled);
        if (cancelled)
            hostRecord.chooseResult = -1;
        else
            choose(dir.file("missing.bin"));
        model.takeChanges();
        model.loadBinaryFile("2000");
        EXPECT_EQ(machine.bankedRam[15][0x2000], 0x77);
        EXPECT_NE(model.takeChanges() & CHANGED_MEMORY, 0u);
    }
}

// What the assembler writes loads at its own addresses, whatever the box says.
TEST_F(BinaryLoad, SRecordsAndK7TapesGoToTheirOwnAddresses) {
    ProgramFile program;
    program.segments = {{0x3000, {0x86, 0x41}}, {0x3100, {0x39}}};
    program.start = 0x3000;
    const std::string s19 = writeSRecords(program, "PROG");
    const std::vector<uint8_t> k7 = writeK7Binary(program, "PROG");
    for (const std::string& name : {std::string("prog.s19"), std::string("prog.k7")}) {
        SCOPED_TRACE(name);
        // Cleared for each format, since bytes left by the S-record round would let the K7 round
        // pass without loading anything.
        machine.bankedRam[15][0x3000] = machine.bankedRam[15][0x3001] = 0;
        machine.bankedRam[15][0x3100] = 0;
        if (name.ends_with(".k7"))
            choose(dir.write(name, k7));
        else
            choose(dir.write(name, std::vector<uint8_t>(s19.begin(), s19.end())));
        model.open();
        model.loadBinaryFile("2000");
        EXPECT_EQ(busRead(0x3000), 0x86);
        EXPECT_EQ(busRead(0x3001), 0x41);
        EXPECT_EQ(busRead(0x3100), 0x39);
        EXPECT_EQ(busRead(0x2000), 0x00);
    }
}

TEST_F(BinaryLoad, ADamagedSRecordFileChangesNothingAndSaysWhy) {
    // The bytes 05, 10, 00, AA and BB add up to $17A, and the complement of $7A is $85, so FF
    // cannot match.
    const std::string bad = "S1051000AABBFF\n"; // wrong checksum
    choose(dir.write("bad.s19", std::vector<uint8_t>(bad.begin(), bad.end())));
    model.open();
    model.loadBinaryFile("2000");
    EXPECT_EQ(machine.bankedRam[15][0x1000], 0x00);
    ASSERT_FALSE(hostRecord.notices.empty());
    EXPECT_EQ(hostRecord.notices.back(), NOTICE_MEDIA_UNREADABLE);
    EXPECT_NE(machine.noticeDetail.find("bad.s19"), std::string::npos);
}

TEST(ClipboardText, CopiesTheChosenLinesWithOrWithoutTheRightColumn) {
    // Two disassembly lines (cycle column from 42) and a dump line (text column from 53).
    const std::string code1 = "1000 8E1234      LDX    #$1234              3";
    const std::string code2 = "1003 12          NOP                        2";
    const std::string dump = "1000\t41\t42\t00\tff\t00\t00\t00\t00\t00\t00\t00\t00\t00\t00\t00\t00"
                             "  AB..............";
    const std::vector<std::string> lines = {code1, code2, dump};

    const std::string whole = clipboardText(lines, true);
    std::string dumpSpaced = dump;
    std::replace(dumpSpaced.begin(), dumpSpaced.end(), '\t', ' ');
    EXPECT_EQ(whole, code1 + "\r\n" + code2 + "\r\n" + dumpSpaced + "\r\n");

    // The dump's address and bytes take 4 + 16 * 3 = 52 characters, so a cut at 53 keeps one blank
    // and drops the text. Tabs become single spaces, which leaves these positions unchanged.
    const std::string cut = clipboardText(lines, false);
    EXPECT_EQ(cut, code1.substr(0, 42) + "\r\n" + code2.substr(0, 42) + "\r\n" +
                       dumpSpaced.substr(0, 53) + "\r\n");
}

TEST(ClipboardText, StopsAtTheLastWholeLineThatFits) {
    const std::vector<std::string> lines(3000, std::string(98, 'x')); // 100 bytes a line
    const std::string text = clipboardText(lines, true);
    // 2499 lines make 249,900 bytes and one more would make 250,000. The line that does not fit is
    // left out whole, never cut.
    EXPECT_EQ(text.size(), 2499u * 100u); // a 2500th line would pass 249,996
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

} // namespace
