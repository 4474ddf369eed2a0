// Instruction execution: the prefix fetch and its bound, branches, calls, stack and
// register transfers, and the exact bus traffic of the cases where it matters.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cpu_fixture.h"

using Log = std::vector<BusAccess>;

TEST_F(CpuTest, PrefixRunsTheLastPrefixDecides) {
    EXPECT_EQ(run(0x1000, {0x10, 0x10, 0x10, 0x8E, 0x12, 0x34}), 4); // LDY #$1234
    EXPECT_EQ(cpu.Y, 0x1234);
    EXPECT_EQ(cpu.PC, 0x1006);

    bus->setWord(0xFFF2, 0x4000);
    cpu.S = 0x8000;
    EXPECT_EQ(run(0x1000, {0x10, 0x11, 0x3F}), 20); // SWI3
    EXPECT_EQ(cpu.PC, 0x4000);
    EXPECT_EQ(bus->word(0x7FFE), 0x1003); // stacked PC: after the opcode

    EXPECT_EQ(run(0x1000, {0x11, 0x10, 0x8E, 0xAB, 0xCD}), 4); // LDY again
    EXPECT_EQ(cpu.Y, 0xABCD);

    CpuState before = cpu;
    EXPECT_EQ(run(0x1000, {0x10, 0x11, 0x8E}), -4494); // $118E does not exist
    EXPECT_EQ(cpu.PC, 0x1003);
    before.PC = 0x1003;
    EXPECT_TRUE(sameState(cpu, before));
}

// A step reads at most 256 bytes for its operation code.
TEST_F(CpuTest, PrefixRunBound) {
    // 255 prefixes and an opcode: still an ordinary instruction.
    std::memset(mem + 0x1000, 0x10, 255);
    bus->load(0x1000 + 255, {0x8E, 0x12, 0x34});
    cpu.PC = 0x1000;
    EXPECT_EQ(cpuStep(), 4);
    EXPECT_EQ(cpu.Y, 0x1234);
    EXPECT_EQ(cpu.PC, 0x1000 + 258);

    struct {
        uint8_t fill, last2, last;
        int result;
    } cases[] = {
        {0x10, 0x10, 0x10, -0x1010}, // -4112
        {0x10, 0x10, 0x11, -0x1011},
        {0x10, 0x11, 0x10, -0x1110},
        {0x11, 0x11, 0x11, -0x1111},
    };
    for (auto& t : cases) {
        std::memset(mem, t.fill, 65536);
        mem[0x1000 + 254] = t.last2, mem[0x1000 + 255] = t.last;
        cpu = CpuState{};
        cpu.PC = 0x1000, cpu.A = 0x5A, cpu.S = 0x7000;
        CpuState before = cpu;
        bus->startLog();
        EXPECT_EQ(cpuStep(), t.result);
        bus->stopLog();
        EXPECT_EQ(bus->reads(), 256);
        EXPECT_EQ(bus->writes(), 0);
        before.PC = 0x1000 + 256;
        EXPECT_TRUE(sameState(cpu, before));
    }

    // Memory that reads $10 everywhere: every step ends, and the run wraps past $FFFF.
    std::memset(mem, 0x10, 65536);
    cpu.PC = 0xFFF0;
    EXPECT_EQ(cpuStep(), -4112);
    EXPECT_EQ(cpu.PC, 0x00F0);
}

TEST_F(CpuTest, ShortBranchesLoopAndWrap) {
    EXPECT_EQ(run(0x1000, {0x20, 0xFE}), 3); // BRA *
    EXPECT_EQ(cpu.PC, 0x1000);
    EXPECT_EQ(run(0x1000, {0x20, 0x80}), 3);
    EXPECT_EQ(cpu.PC, 0x1002 - 128);
    EXPECT_EQ(run(0xFFFE, {0x20, 0x05}), 3); // target past $FFFF
    EXPECT_EQ(cpu.PC, 0x0005);
}

TEST_F(CpuTest, LongBranchesWrapAndCountTheTakenCycle) {
    EXPECT_EQ(run(0xFFF0, {0x16, 0x00, 0x20}), 5); // LBRA
    EXPECT_EQ(cpu.PC, 0x0013);
    cpu.CC = 0;
    EXPECT_EQ(run(0xFFF0, {0x10, 0x26, 0x00, 0x20}), 6); // LBNE taken
    EXPECT_EQ(cpu.PC, 0x0014);
    cpu.CC = CC_Z;
    EXPECT_EQ(runLogged(0x1000, {0x10, 0x26, 0x00, 0x20}), 5); // not taken: no offset read
    EXPECT_EQ(bus->log, (Log{R(0x1000, 0x10), R(0x1001, 0x26)}));
    EXPECT_EQ(cpu.PC, 0x1004);
}

namespace {

struct BranchCase {
    uint8_t condition; // low nibble of the opcode
    uint8_t takenCC, notTakenCC;
};
constexpr uint8_t N = CC_N, Z = CC_Z, V = CC_V, C = CC_C;
const BranchCase branchCases[] = {
    {0x2, 0, C},
    {0x2, 0, Z}, // BHI
    {0x3, C, 0},
    {0x3, Z, 0}, // BLS
    {0x4, Z, C},
    {0x5, C, Z}, // BCC, BCS
    {0x6, C, Z},
    {0x7, Z, C}, // BNE, BEQ
    {0x8, C, V},
    {0x9, V, C}, // BVC, BVS
    {0xA, V, N},
    {0xB, N, V}, // BPL, BMI
    {0xC, N | V, N},
    {0xC, 0, V}, // BGE
    {0xD, N, N | V},
    {0xD, V, 0}, // BLT
    {0xE, N | V, Z},
    {0xE, 0, N}, // BGT
    {0xF, Z, N | V},
    {0xF, V, 0},                // BLE
    {0x0, N | Z | V | C, 0xFF}, // BRA is always taken (notTaken row ignored)
};

} // namespace

// Taken branches read their offset; untaken ones read only the opcode bytes.
TEST_F(CpuTest, BranchConditions) {
    for (const BranchCase& t : branchCases) {
        SCOPED_TRACE(testing::Message() << "condition " << int(t.condition));
        uint8_t shortOp = 0x20 | t.condition;
        cpu.CC = t.takenCC;
        EXPECT_EQ(runLogged(0x1000, {shortOp, 0x10}), 3);
        EXPECT_EQ(cpu.PC, 0x1012);
        EXPECT_EQ(bus->reads(), 2);
        if (t.condition == 0) {
            EXPECT_EQ(run(0x1000, {0x16, 0x01, 0x00}), 5);
            EXPECT_EQ(cpu.PC, 0x1103);
            continue;
        }
        EXPECT_EQ(run(0x1000, {0x10, shortOp, 0x01, 0x00}), 6);
        EXPECT_EQ(cpu.PC, 0x1104);

        cpu.CC = t.notTakenCC;
        EXPECT_EQ(runLogged(0x1000, {shortOp, 0x10}), 3);
        EXPECT_EQ(cpu.PC, 0x1002);
        EXPECT_EQ(bus->reads(), 1);
        EXPECT_EQ(runLogged(0x1000, {0x10, shortOp, 0x01, 0x00}), 5);
        EXPECT_EQ(cpu.PC, 0x1004);
        EXPECT_EQ(bus->reads(), 2);
        EXPECT_EQ(cpu.CC, t.notTakenCC);
    }
}

TEST_F(CpuTest, BranchNeverReadsNothingPastItsOpcodes) {
    cpu.CC = 0xFF;
    EXPECT_EQ(runLogged(0x1000, {0x21, 0x10}), 3); // BRN
    EXPECT_EQ(bus->log, (Log{R(0x1000, 0x21)}));
    EXPECT_EQ(runLogged(0x1000, {0x10, 0x21, 0x10, 0x00}), 5); // LBRN
    EXPECT_EQ(bus->log, (Log{R(0x1000, 0x10), R(0x1001, 0x21)}));
    EXPECT_EQ(cpu.PC, 0x1004);

    // $01: the second BRN consumes its offset byte and accesses nothing at that address.
    cpu = CpuState{};
    cpu.A = 1, cpu.X = 2, cpu.CC = 0x2F, cpu.DP = 0x30;
    CpuState before = cpu;
    EXPECT_EQ(runLogged(0x1000, {0x01, 0x40}), 3);
    EXPECT_EQ(bus->log, (Log{R(0x1000, 0x01), R(0x1001, 0x40)}));
    before.PC = 0x1002, before.effectiveAddress = cpu.effectiveAddress;
    EXPECT_TRUE(sameState(cpu, before));
}

TEST_F(CpuTest, SubroutineCallsPushBeforeReadingTheOffset) {
    // LBSR at $2000 with S = $2003: the return address lands on the offset bytes first.
    cpu.S = 0x2003;
    EXPECT_EQ(runLogged(0x2000, {0x17, 0x00, 0x10}), 9);
    EXPECT_EQ(bus->log, (Log{R(0x2000, 0x17), W(0x2002, 0x03), W(0x2001, 0x20), R(0x2001, 0x20),
                             R(0x2002, 0x03)}));
    EXPECT_EQ(cpu.PC, 0x4006);
    EXPECT_EQ(cpu.S, 0x2001);

    // BSR: the same, one offset byte.
    cpu.S = 0x2002;
    EXPECT_EQ(runLogged(0x2000, {0x8D, 0x10}), 7);
    EXPECT_EQ(bus->log, (Log{R(0x2000, 0x8D), W(0x2001, 0x02), W(0x2000, 0x20), R(0x2001, 0x02)}));
    EXPECT_EQ(cpu.PC, 0x2004);

    cpu.S = 0x8000;
    EXPECT_EQ(run(0x1000, {0x8D, 0xFE}), 7); // BSR backwards
    EXPECT_EQ(cpu.PC, 0x1000);
    EXPECT_EQ(bus->word(0x7FFE), 0x1002);
    EXPECT_EQ(run(0x1000, {0x39}), 5); // RTS
    EXPECT_EQ(cpu.PC, 0x1002);
    EXPECT_EQ(cpu.S, 0x8000);
}

TEST_F(CpuTest, JumpsTouchNothingAtTheTarget) {
    cpu.X = 0x3000, cpu.S = 0x8000;
    EXPECT_EQ(runLogged(0x1000, {0xAD, 0x89, 0x01, 0x00}), 11); // JSR $100,X
    EXPECT_EQ(bus->log, (Log{R(0x1000, 0xAD), R(0x1001, 0x89), R(0x1002, 0x01), R(0x1003, 0x00),
                             W(0x7FFF, 0x04), W(0x7FFE, 0x10)}));
    EXPECT_EQ(cpu.PC, 0x3100);
    EXPECT_EQ(runLogged(0x1000, {0x7E, 0x56, 0x78}), 4); // JMP $5678
    EXPECT_EQ(bus->reads(), 3);
    EXPECT_EQ(cpu.PC, 0x5678);
    cpu.DP = 0x12;
    EXPECT_EQ(run(0x1000, {0x0E, 0x34}), 3);
    EXPECT_EQ(cpu.PC, 0x1234);
    EXPECT_EQ(run(0x1000, {0x9D, 0x00}), 7);
    EXPECT_EQ(run(0x1000, {0xBD, 0x20, 0x00}), 8);
    EXPECT_EQ(run(0x1000, {0x6E, 0x98, 0x10}), 7); // JMP [16,X]: 3 + 4
}

TEST_F(CpuTest, ClearWritesWithoutReadingAndTestReadsOnce) {
    mem[0xF005] = 0x99;
    cpu.CC = CC_N | CC_C;
    EXPECT_EQ(runLogged(0x1000, {0x7F, 0xF0, 0x05}), 7); // CLR $F005
    EXPECT_EQ(bus->log, (Log{R(0x1000, 0x7F), R(0x1001, 0xF0), R(0x1002, 0x05), W(0xF005, 0x00)}));
    EXPECT_EQ(cpu.CC, CC_Z);
    mem[0xF005] = 0x80;
    EXPECT_EQ(runLogged(0x1000, {0x7D, 0xF0, 0x05}), 7); // TST $F005
    EXPECT_EQ(bus->log, (Log{R(0x1000, 0x7D), R(0x1001, 0xF0), R(0x1002, 0x05), R(0xF005, 0x80)}));
    EXPECT_EQ(cpu.CC, CC_N);
}

TEST_F(CpuTest, StoresWriteHighByteFirstAndNeverRead) {
    cpu.A = 0x12, cpu.B = 0x34;
    EXPECT_EQ(runLogged(0x1000, {0xFD, 0x20, 0x00}), 6); // STD $2000
    EXPECT_EQ(bus->log, (Log{R(0x1000, 0xFD), R(0x1001, 0x20), R(0x1002, 0x00), W(0x2000, 0x12),
                             W(0x2001, 0x34)}));
    cpu.DP = 0x30;
    EXPECT_EQ(runLogged(0x1000, {0x97, 0x07}), 4); // STA <$07
    EXPECT_EQ(bus->log, (Log{R(0x1000, 0x97), R(0x1001, 0x07), W(0x3007, 0x12)}));
    cpu.CC = CC_V;
    cpu.U = 0;
    EXPECT_EQ(run(0x1000, {0xFF, 0x20, 0x00}), 6); // STU: flags of the stored value
    EXPECT_EQ(cpu.CC, CC_Z);
}

TEST_F(CpuTest, StackInstructions) {
    cpu.S = 0x7FF4;
    bus->load(0x7FF4, {1, 2, 3, 4, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0x30, 0x00});
    EXPECT_EQ(run(0x1000, {0x35, 0xFF}), 17); // PULS all: CC first, PC last (a jump)
    EXPECT_EQ(cpu.S, 0x8000);
    EXPECT_EQ(cpu.CC, 1);
    EXPECT_EQ(cpu.A, 2);
    EXPECT_EQ(cpu.DP, 4);
    EXPECT_EQ(cpu.Y, 0x7788);
    EXPECT_EQ(cpu.U, 0x99AA);
    EXPECT_EQ(cpu.PC, 0x3000);
    EXPECT_EQ(runLogged(0x1000, {0x34, 0x00}), 5); // PSHS nothing
    EXPECT_EQ(bus->log.size(), 2u);
    EXPECT_EQ(cpu.S, 0x8000);
    cpu.U = 0x6000, cpu.S = 0x1234;
    EXPECT_EQ(run(0x1000, {0x36, 0x46}), 5 + 4); // PSHU S,B,A
    EXPECT_EQ(cpu.U, 0x5FFC);
    EXPECT_EQ(bus->word(0x5FFE), 0x1234);
    cpu.S = 0;
    EXPECT_EQ(run(0x1000, {0x37, 0x46}), 5 + 4); // PULU A,B,S
    EXPECT_EQ(cpu.S, 0x1234);
    EXPECT_EQ(cpu.U, 0x6000);
}

namespace {

struct TransferCase {
    uint8_t op, post;
    uint8_t a, b, cc;
    uint16_t x, outX;
    uint8_t outA, outB, outCC;
};
const TransferCase transferCases[] = {
    // op    post  A     B     CC    X       X out   A out B out CC out
    {0x1F, 0x81, 0x12, 0x00, 0x00, 0x0000, 0xFF12, 0x12, 0x00, 0x00}, // TFR A,X
    {0x1F, 0x18, 0x00, 0x00, 0x00, 0xABCD, 0xABCD, 0xCD, 0x00, 0x00}, // TFR X,A
    {0x1F, 0x61, 0x00, 0x00, 0x00, 0x1234, 0xFFFF, 0x00, 0x00, 0x00}, // TFR 6,X
    {0x1F, 0x16, 0x00, 0x00, 0x00, 0x1234, 0x1234, 0x00, 0x00, 0x00}, // TFR X,6
    {0x1F, 0x01, 0x12, 0x34, 0x00, 0x0000, 0x1234, 0x12, 0x34, 0x00}, // TFR D,X
    {0x1F, 0x10, 0x00, 0x00, 0x00, 0xABCD, 0xABCD, 0xAB, 0xCD, 0x00}, // TFR X,D
    {0x1F, 0x8A, 0x5F, 0x00, 0x00, 0x0000, 0x0000, 0x5F, 0x00, 0x5F}, // TFR A,CC
    {0x1F, 0xA9, 0x00, 0x00, 0xC3, 0x0000, 0x0000, 0x00, 0xC3, 0xC3}, // TFR CC,B
    {0x1F, 0xC0, 0x11, 0x22, 0x00, 0x0000, 0x0000, 0xFF, 0xFF, 0x00}, // TFR 12,D
    {0x1E, 0x81, 0x12, 0x00, 0x00, 0xABCD, 0xFF12, 0xCD, 0x00, 0x00}, // EXG A,X
    {0x1E, 0x89, 0x12, 0x34, 0x00, 0x0000, 0x0000, 0x34, 0x12, 0x00}, // EXG A,B
    {0x1E, 0x01, 0x12, 0x34, 0x00, 0xABCD, 0x1234, 0xAB, 0xCD, 0x00}, // EXG D,X
    {0x1E, 0x71, 0x00, 0x00, 0x00, 0xABCD, 0xFFFF, 0x00, 0x00, 0x00}, // EXG 7,X
};

} // namespace

TEST_F(CpuTest, RegisterTransfersOfAnyWidth) {
    for (const TransferCase& t : transferCases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(t.op) << " " << int(t.post));
        cpu = CpuState{};
        cpu.A = t.a, cpu.B = t.b, cpu.CC = t.cc, cpu.X = t.x;
        cpu.effectiveAddress = 0x5A5A; // the last operand address, which the debugger shows
        EXPECT_EQ(run(0x1000, {t.op, t.post}), t.op == 0x1E ? 8 : 6);
        EXPECT_EQ(cpu.effectiveAddress, 0x5A5A);
        EXPECT_EQ(cpu.X, t.outX);
        EXPECT_EQ(cpu.A, t.outA);
        EXPECT_EQ(cpu.B, t.outB);
        EXPECT_EQ(cpu.CC, t.outCC);
        EXPECT_EQ(cpu.PC, 0x1002);
    }
}

TEST_F(CpuTest, TransfersWithPc) {
    cpu.X = 0x4000;
    EXPECT_EQ(run(0x1000, {0x1E, 0x15}), 8); // EXG X,PC
    EXPECT_EQ(cpu.PC, 0x4000);
    EXPECT_EQ(cpu.X, 0x1002);
    EXPECT_EQ(run(0x1000, {0x1F, 0x52}), 6); // TFR PC,Y: the address after the post-byte
    EXPECT_EQ(cpu.Y, 0x1002);
    cpu.DP = 0x20;
    EXPECT_EQ(run(0x1000, {0x1F, 0xB5}), 6); // TFR DP,PC jumps to $FF20
    EXPECT_EQ(cpu.PC, 0xFF20);
}

TEST_F(CpuTest, LoadEffectiveAddress) {
    cpu.X = 0x2000, cpu.CC = CC_N | CC_V | CC_C;
    EXPECT_EQ(run(0x1000, {0x30, 0x80}), 6); // LEAX ,X+ leaves X unchanged
    EXPECT_EQ(cpu.X, 0x2000);
    EXPECT_EQ(cpu.CC, CC_N | CC_V | CC_C);
    EXPECT_EQ(run(0x1000, {0x31, 0x80}), 6); // LEAY ,X+ moves X and loads the old X
    EXPECT_EQ(cpu.X, 0x2001);
    EXPECT_EQ(cpu.Y, 0x2000);
    cpu.X = 1;
    EXPECT_EQ(run(0x1000, {0x30, 0x1F}), 5); // LEAX -1,X = 0: Z only
    EXPECT_EQ(cpu.X, 0);
    EXPECT_EQ(cpu.CC, CC_N | CC_Z | CC_V | CC_C);
    cpu.S = 1, cpu.CC = 0;
    EXPECT_EQ(run(0x1000, {0x32, 0x7F}), 5); // LEAS -1,S: no flags
    EXPECT_EQ(cpu.S, 0);
    EXPECT_EQ(cpu.CC, 0);
    EXPECT_EQ(run(0x1000, {0x33, 0x8C, 0x10}), 5); // LEAU 16,PCR
    EXPECT_EQ(cpu.U, 0x1013);
}
