/*
 * Checks the texts the debugger shows: the processor views, the code list and the memory panel.
 * Each test puts known values into the shared `machine`, then either calls a build function
 * directly or drives `model` and reads its `texts()`. The expectations are exact characters,
 * because columns and tabs are part of what is shown. Several tests also check the machine
 * afterwards, since building a view must not disturb the program being debugged.
 */
#include <algorithm>
#include <cstdio>

#include "debugger_fixture.h"

namespace {

TEST_F(DebuggerTest, ProcessorViewsShowRegistersFlagsAciaCrtcAndThePageOfPc) {
    CpuState& c = machine.cpu;
    c.PC = 0xE123;
    c.X = 0xABCD;
    c.Y = 0x0001;
    c.S = 0x7F00;
    c.U = 0x00FF;
    c.A = 0x0A;
    c.B = 0xB0;
    c.DP = 0x20;
    c.CC = 0x09; // N and C
    // Makes page 14 show bank 15, page 4. PC $E123 therefore prints as "(F4) F:4123": the switch
    // value, its high digit as the bank, and its low digit in place of the address's top digit.
    setPageSwitch(14, 0xF4);
    machine.CR = 0x15;
    machine.TDR = 0x41;
    machine.RDR = 0x4B;
    machine.crtcRegisters[0] = 0x7F;
    machine.crtcRegisters[15] = 0xC3;
    machine.bankedRam[15][0xF010] = 'Q';

    const ProcessorViews v = buildProcessorViews();
    EXPECT_EQ(v.flags, "N:1   Z:0   V:0   C:1");
    EXPECT_EQ(v.acia, (std::vector<std::string>{"CR:15", "TDR:41", "RDR:4B", "SR:01"}));
    const RegisterTexts registers = {"e123", "0a",   "b0",   "20",  "09",
                                     "abcd", "0001", "7f00", "00ff"};
    EXPECT_EQ(v.registers, registers);
    EXPECT_EQ(v.crtc[0], "7F");
    EXPECT_EQ(v.crtc[15], "C3");
    EXPECT_EQ(v.pageLine, "(F4) F:4123");
    ASSERT_EQ(v.devicePage.size(), 16u);
    EXPECT_EQ(v.devicePage[0].substr(0, 4), "F000");
    // A cell is a tab and two digits, so 18 characters from column 4 cover six bytes, $F000 to
    // $F005.
    EXPECT_EQ(v.devicePage[0].substr(4, 18), "\t00\t00\t00\t00\t01\t4b"); // SR and RDR as read
    EXPECT_EQ(v.devicePage[1].substr(0, 7), "F010\t51");
    EXPECT_EQ(v.devicePage[15].substr(0, 4), "F0F0");

    // SR follows RDR when the view is built: 01 while RDR is nonzero, 02 once it is zero, with TDR
    // unchanged.
    machine.RDR = 0;
    EXPECT_EQ(buildProcessorViews().acia[3], "SR:02");
}

TEST_F(DebuggerTest, LookingTakesNoKeyMovesNoBankAndHitsNoWatch) {
    machine.RDR = 'K';
    machine.currentBank = 7;
    // The watch sits on the receive register, which the panel below lists from, so a view that
    // read it as the program does would show up here.
    machine.watchAddress = 0xF005;
    machine.settings.memoryViewAddress = 0xF000;
    model.open();
    model.refreshProcessorViews();
    model.listCodeFrom(0xF000);
    model.refreshMemoryPanel("f005");
    EXPECT_EQ(machine.RDR, uint32_t('K'));
    EXPECT_EQ(machine.currentBank, 7);
    EXPECT_EQ(machine.watchHit, 0);
    // The "Ram bank" box shows the program's bank, not that of the window's last read.
    EXPECT_EQ(model.texts().bank, "7");
    EXPECT_EQ(model.texts().processor.acia[2], "RDR:4B");

    // The program stepped afterwards still finds the key.
    place(0x1000, {0xB6, 0xF0, 0x05}); // LDA $F005
    // A real step has the effects the views must avoid: the load empties RDR, and the accesses
    // through switches $F1 and $FF leave bank 15 current.
    model.singleStep();
    EXPECT_EQ(machine.cpu.A, 'K');
    EXPECT_EQ(machine.RDR, 0u);
    EXPECT_EQ(model.texts().bank, "15");
}

TEST_F(DebuggerTest, CodeListHas20LinesAndKnowsCalls) {
    const struct {
        const char* what;
        std::initializer_list<uint8_t> bytes;
        // The address just after the instruction when it has a step-over target, otherwise -1. The
        // two-byte BSR at $1000 gives $1002.
        int target;
    } cases[] = {
        {"JSR extended", {0xBD, 0x20, 0x00}, 0x1003},
        {"JSR indexed", {0xAD, 0x84}, 0x1002},
        {"BSR", {0x8D, 0x10}, 0x1002},
        {"LBSR", {0x17, 0x01, 0x00}, 0x1003},
        {"ASRA is taken for a call", {0x47}, 0x1001},
        {"LSR direct", {0x04, 0x10}, 0x1002},
        {"NOP", {0x12}, -1},
        {"RTS", {0x39}, -1},
        {"STA extended", {0xB7, 0x10, 0x03}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        place(0x1000, c.bytes);
        model.listCodeFrom(0x1000);
        EXPECT_EQ(model.stepOverTarget(), c.target);
        ASSERT_EQ(model.texts().code.size(), 20u);
        EXPECT_EQ(lineAddress(model.texts().code[0]), "1000");
    }
}

TEST_F(DebuggerTest, CodeListWrapsPastTheTopTo16Bits) {
    int target;
    // $FFFE holds the reset vector's ROM bytes: zeros, two-byte NEGs.
    const std::vector<std::string> lines = buildCodeList(0xFFFE, target);
    // Opcode 00 and its operand fill $FFFE and $FFFF, so the next line starts at 0x10000 and must
    // print as 0000.
    EXPECT_EQ(lineAddress(lines[0]), "FFFE");
    EXPECT_EQ(lineAddress(lines[1]), "0000");
    EXPECT_EQ(lineAddress(lines[2]), "0002");
    for (const std::string& line : lines)
        EXPECT_EQ(line.substr(16, 3), "NEG") << line;
}

TEST_F(DebuggerTest, MemoryPanelListsUpToItsLimit) {
    const struct {
        int address;
        // A dump line covers 16 bytes and must start below the limit, the smaller of address +
        // 4096 and $FFFF. Code may also start on the limit itself, which is why $FFFF gives one
        // instruction but no dump line.
        size_t dumpLines;
        bool someCode;
    } cases[] = {
        {0x1000, 256, true}, // 4 KB
        {0xF000, 256, true}, // up to $FFF0's line
        {0xFFF5, 1, true},   // near the top: fewer lines
        {0xFFFF, 0, true},   // one instruction, no dump
        {0x10000, 0, false}, // after a poke at $FFFF
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const MemoryViews v = buildMemoryViews(c.address, 0x1234);
        EXPECT_EQ(v.dump.size(), c.dumpLines);
        EXPECT_EQ(!v.code.empty(), c.someCode);
        EXPECT_LE(v.code.size(), 4096u);
        char address[8];
        std::snprintf(address, sizeof address, "%04x", c.address & 0xFFFF);
        EXPECT_EQ(v.address, address);
        EXPECT_EQ(v.loadAddress, "1234");
        if (!v.code.empty()) {
            // Every listed instruction starts at or below the limit.
            const int limit = std::min(c.address + 4096, 0xFFFF);
            EXPECT_LE(std::stoi(lineAddress(v.code.back()), nullptr, 16), limit);
        }
    }
}

TEST_F(DebuggerTest, VideoRamAndPageSwitchDumpsRaiseTheirViewsAndLowerThem) {
    machine.videoRam[0x0FF0] = 0x141;
    machine.currentBank = 4;
    const MemoryViews v = buildMemoryViews(0x1000, 0);
    ASSERT_EQ(v.videoRam.size(), 256u);
    EXPECT_EQ(v.videoRam[255].substr(0, 7), "0FF0\t41");
    ASSERT_EQ(v.pageSwitches.size(), 1u);
    EXPECT_EQ(v.pageSwitches[0].substr(0, 14), "FFF0\tf0\tf1\tf2\t");
    EXPECT_EQ(v.pageSwitches[0].substr(4 + 15 * 3, 3), "\tff");
    // Both view markers must be back at zero and the bank unchanged, or the program's next
    // accesses would meet state left by the dump.
    EXPECT_EQ(machine.videoRamView, 0);
    EXPECT_EQ(machine.pageSwitchView, 0);
    EXPECT_EQ(machine.currentBank, 4);
}

} // namespace
