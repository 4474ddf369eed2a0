// Reset, hardware interrupts, software interrupts, RTI, CWAI, SYNC and invalid codes.
#include <gtest/gtest.h>

#include <vector>

#include "cpu_fixture.h"

namespace {

constexpr uint8_t E = CC_E, F = CC_F, I = CC_I;

// Every vector points to an address of its own, so PC alone tells which interrupt was taken. The
// registers start with values that differ from one another, so a byte restored to the wrong
// register shows.
class InterruptTest : public CpuTest {
  protected:
    void SetUp() override {
        CpuTest::SetUp();
        bus->setWord(0xFFF2, 0x3300); // SWI3
        bus->setWord(0xFFF4, 0x3400); // SWI2
        bus->setWord(0xFFF6, 0x3600); // FIRQ
        bus->setWord(0xFFF8, 0x3800); // IRQ
        bus->setWord(0xFFFA, 0x3A00); // SWI
        bus->setWord(0xFFFC, 0x3C00); // NMI
        // A NOP takes 2 cycles and moves PC by one, which tells a step that ran an instruction
        // from one that entered an interrupt (19 or 10 cycles).
        mem[0x3300] = mem[0x3400] = mem[0x3600] = mem[0x3800] = mem[0x3A00] = mem[0x3C00] =
            0x12; // NOP at every routine
        cpu.S = 0x8000, cpu.PC = 0x1000;
        cpu.A = 0x11, cpu.B = 0x22, cpu.DP = 0x33, cpu.X = 0x4444, cpu.Y = 0x5555, cpu.U = 0x6666;
        mem[0x1000] = 0x12;
    }
};

} // namespace

TEST_F(InterruptTest, ResetClearsEverythingAndReadsTheVectorHighFirst) {
    cpu.pendingInterrupts = 7, cpu.syncState = 2, cpu.addedCycles = 5, cpu.CC = 0xFF;
    cpu.effectiveAddress = 0x1234;
    bus->setWord(0xFFFE, 0xF800);
    bus->startLog();
    cpuReset();
    EXPECT_EQ(bus->log, (std::vector<BusAccess>{R(0xFFFE, 0xF8), R(0xFFFF, 0x00)}));
    CpuState expected{};
    expected.CC = 0x10, expected.PC = 0xF800;
    EXPECT_TRUE(sameState(cpu, expected));
}

// Entering an interrupt is a step of its own: it clears only the request it serves, and the
// routine's first instruction waits for the next cpuStep.
TEST_F(InterruptTest, NmiFirstThenMasksHoldTheOthers) {
    cpu.CC = 0, cpu.pendingInterrupts = NMI_LINE | FIRQ_LINE | IRQ_LINE;
    EXPECT_EQ(cpuStep(), 19);
    EXPECT_EQ(cpu.CC, E | F | I);
    EXPECT_EQ(cpu.pendingInterrupts, FIRQ_LINE | IRQ_LINE);
    EXPECT_EQ(cpu.PC, 0x3C00);
    // PC, U, Y and X take two bytes each, DP, B, A and CC one each: 8 + 4 = 12. S ends at $7FF4
    // with CC there and PC at $7FFE.
    EXPECT_EQ(cpu.S, 0x8000 - 12);
    EXPECT_EQ(mem[0x8000 - 12], E); // stacked CC, E set before stacking
    EXPECT_EQ(bus->word(0x8000 - 2), 0x1000);
    EXPECT_EQ(cpuStep(), 2); // the NOP of the routine; F and I hold FIRQ and IRQ
    EXPECT_EQ(cpu.PC, 0x3C01);
    EXPECT_EQ(cpu.pendingInterrupts, FIRQ_LINE | IRQ_LINE);
}

TEST_F(InterruptTest, FirqStacksPcAndCcWithEClear) {
    // E is set beforehand so that the test can see the entry clear it. The masked step runs the
    // NOP at $1000, which is why $1001 is stacked later.
    cpu.CC = F | E | CC_C, cpu.pendingInterrupts = FIRQ_LINE;
    EXPECT_EQ(cpuStep(), 2); // masked: the instruction runs, the request waits
    EXPECT_EQ(cpu.pendingInterrupts, FIRQ_LINE);
    cpu.CC = E | CC_C;
    EXPECT_EQ(cpuStep(), 10);
    EXPECT_EQ(cpu.S, 0x8000 - 3);
    EXPECT_EQ(mem[0x8000 - 3], CC_C); // E cleared in the stacked CC
    EXPECT_EQ(bus->word(0x8000 - 2), 0x1001);
    EXPECT_EQ(cpu.CC, F | I | CC_C);
    EXPECT_EQ(cpu.PC, 0x3600);
    EXPECT_EQ(cpu.pendingInterrupts, 0);
    // Back with RTI: 3 bytes, 7 cycles.
    mem[0x3600] = 0x3B;
    // RTI pulls CC first and lets its E bit decide how much follows. E is clear here, so only PC
    // comes back and S rises by 3, from $7FFD to $8000.
    EXPECT_EQ(cpuStep(), 7);
    EXPECT_EQ(cpu.PC, 0x1001);
    EXPECT_EQ(cpu.CC, CC_C);
    EXPECT_EQ(cpu.S, 0x8000);
}

TEST_F(InterruptTest, IrqSetsIOnlyAndRtiRestoresEverything) {
    cpu.CC = I, cpu.pendingInterrupts = IRQ_LINE;
    EXPECT_EQ(cpuStep(), 2); // masked
    cpu.CC = 0;
    EXPECT_EQ(cpuStep(), 19);
    EXPECT_EQ(cpu.CC, E | I); // F left as it was
    EXPECT_EQ(cpu.PC, 0x3800);
    EXPECT_EQ(cpu.pendingInterrupts, 0);
    // The registers are wiped while in the routine, so the values checked below can only have come
    // from the stack.
    cpu.A = cpu.B = cpu.DP = 0;
    cpu.X = cpu.Y = cpu.U = 0;
    mem[0x3800] = 0x3B;
    EXPECT_EQ(cpuStep(), 16);
    EXPECT_EQ(cpu.S, 0x8000);
    EXPECT_EQ(cpu.PC, 0x1001);
    EXPECT_EQ(cpu.CC, E);
    EXPECT_EQ(cpu.A, 0x11);
    EXPECT_EQ(cpu.B, 0x22);
    EXPECT_EQ(cpu.DP, 0x33);
    EXPECT_EQ(cpu.X, 0x4444);
    EXPECT_EQ(cpu.Y, 0x5555);
    EXPECT_EQ(cpu.U, 0x6666);
}

// $78 sets bits 3 to 6 and none of the low three. CC is 0, so no mask can be the reason that the
// NOP runs.
TEST_F(InterruptTest, OtherRequestBitsAreIgnored) {
    cpu.CC = 0, cpu.pendingInterrupts = 0x78;
    EXPECT_EQ(cpuStep(), 2);
    EXPECT_EQ(cpu.PC, 0x1001);
}

TEST_F(InterruptTest, SoftwareInterrupts) {
    struct {
        std::vector<uint8_t> code;
        int cycles;
        uint16_t vector;
    } cases[] = {{{0x3F}, 19, 0x3A00}, {{0x10, 0x3F}, 20, 0x3400}, {{0x11, 0x3F}, 20, 0x3300}};
    for (auto& t : cases) {
        cpu.S = 0x8000, cpu.CC = 0;
        for (size_t i = 0; i < t.code.size(); ++i)
            mem[0x1000 + i] = t.code[i];
        cpu.PC = 0x1000;
        bus->startLog();
        EXPECT_EQ(cpuStep(), t.cycles);
        bus->stopLog();
        EXPECT_EQ(cpu.CC, E | F | I);
        EXPECT_EQ(cpu.PC, t.vector);
        EXPECT_EQ(cpu.S, 0x8000 - 12);
        EXPECT_EQ(bus->writes(), 12);
        EXPECT_EQ(mem[0x8000 - 12], E);
        EXPECT_EQ(bus->word(0x8000 - 2), 0x1000 + t.code.size()); // after the opcode
    }
}

// CC becomes (CC AND operand) OR E: $FF with $EF gives $EF, and $0F with $00 gives $80. With no
// request pending the instruction completes in one step, and S shows that nothing stays stacked.
TEST_F(InterruptTest, CwaiMasksSetsEAndGoesOn) {
    cpu.CC = 0xFF;
    EXPECT_EQ(run(0x1000, {0x3C, 0xEF, 0x12}), 20);
    EXPECT_EQ(cpu.CC, 0xEF);
    EXPECT_EQ(cpu.S, 0x8000);
    EXPECT_EQ(cpu.PC, 0x1002);
    EXPECT_EQ(cpuStep(), 2); // the NOP after it
    EXPECT_EQ(cpu.PC, 0x1003);
    cpu.CC = 0x0F;
    EXPECT_EQ(run(0x1000, {0x3C, 0x00}), 20);
    EXPECT_EQ(cpu.CC, E);
}

// A waiting SYNC leaves PC on itself, so each step runs it again. It still returns 4 cycles, so a
// caller that counts cycles keeps advancing.
TEST_F(InterruptTest, SyncWithoutRequestHoldsTheProcessor) {
    mem[0x1000] = 0x13;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cpuStep(), 4);
        EXPECT_EQ(cpu.PC, 0x1000);
        EXPECT_EQ(cpu.syncState, 1);
    }
}

// The first step only enters the wait, even with a request already there; the second one ends it.
// The request stays pending because the mask stops it from being served.
TEST_F(InterruptTest, SyncEndsOnAMaskedIrq) {
    mem[0x1000] = 0x13;
    cpu.CC = I, cpu.pendingInterrupts = IRQ_LINE;
    EXPECT_EQ(cpuStep(), 4);
    EXPECT_EQ(cpu.PC, 0x1000);
    EXPECT_EQ(cpu.syncState, 1);
    EXPECT_EQ(cpuStep(), 4);
    EXPECT_EQ(cpu.PC, 0x1001);
    EXPECT_EQ(cpu.syncState, 0);
    EXPECT_EQ(cpu.pendingInterrupts, IRQ_LINE);
}

// Serving the IRQ moves syncState from 1 to 2. RTI returns to the SYNC itself, so that state is
// what tells it to finish instead of waiting again.
TEST_F(InterruptTest, SyncServesAnUnmaskedIrqThenEnds) {
    mem[0x1000] = 0x13;
    mem[0x3800] = 0x3B; // RTI
    cpu.CC = 0;
    EXPECT_EQ(cpuStep(), 4);
    cpu.pendingInterrupts = IRQ_LINE;
    EXPECT_EQ(cpuStep(), 19);
    EXPECT_EQ(cpu.syncState, 2);
    EXPECT_EQ(bus->word(0x8000 - 2), 0x1000); // stacked PC on the SYNC
    EXPECT_EQ(cpuStep(), 16);                 // RTI
    EXPECT_EQ(cpu.PC, 0x1000);
    EXPECT_EQ(cpuStep(), 4); // SYNC finds state 2 and ends
    EXPECT_EQ(cpu.PC, 0x1001);
    EXPECT_EQ(cpu.syncState, 0);
}

// After the NMI routine returns, the SYNC goes back to waiting in state 1, where an IRQ would have
// left state 2 and let it end.
TEST_F(InterruptTest, NmiDoesNotEndSync) {
    mem[0x1000] = 0x13;
    mem[0x3C00] = 0x3B;
    EXPECT_EQ(cpuStep(), 4);
    cpu.pendingInterrupts = NMI_LINE;
    EXPECT_EQ(cpuStep(), 19);
    EXPECT_EQ(cpuStep(), 16);
    EXPECT_EQ(cpuStep(), 4);
    EXPECT_EQ(cpu.PC, 0x1000);
    EXPECT_EQ(cpu.syncState, 1);
}

// A negative result is the code with its sign changed, the last prefix in the high byte: $10 $02
// gives -$1002 = -4098. In the last case both $10 bytes are read, but only one counts in $1020.
TEST_F(InterruptTest, InvalidCodesChangeOnlyPc) {
    struct {
        std::vector<uint8_t> code;
        int result;
    } cases[] = {{{0x02}, -2},
                 {{0x10, 0x02}, -4098},
                 {{0x11, 0xFF}, -4607},
                 {{0xCF}, -0xCF},
                 {{0x10, 0x10, 0x20}, -0x1020}};
    for (auto& t : cases) {
        cpu.PC = 0x1000, cpu.CC = 0x5A;
        for (size_t i = 0; i < t.code.size(); ++i)
            mem[0x1000 + i] = t.code[i];
        CpuState before = cpu;
        bus->startLog();
        EXPECT_EQ(cpuStep(), t.result);
        bus->stopLog();
        EXPECT_EQ(bus->reads(), int(t.code.size()));
        EXPECT_EQ(bus->writes(), 0);
        before.PC = uint16_t(0x1000 + t.code.size());
        EXPECT_TRUE(sameState(cpu, before));
        EXPECT_EQ(mem[cpu.PC - 1], t.code.back()); // PC - 1 is the invalid opcode byte
    }
}
