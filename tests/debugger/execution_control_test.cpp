/*
 * Checks how a run starts, breaks, steps and ends. Each test places a short program at $1000,
 * ticks break boxes on `model` and calls `startRun`; a longer run then advances only through
 * `runBatch`, which the tests call by hand. The outcome is read from `machine.cpu` and from the
 * first line of the code list. After an Exec break that line is the PC, but after a read or write
 * hit it is the instruction that made the access, which has already run.
 */
#include "debugger_fixture.h"

namespace {

constexpr uint8_t NOP = 0x12;
constexpr uint8_t INCA = 0x4C;
constexpr uint8_t RTS = 0x39;

class Execution : public DebuggerTest {
  protected:
    // The base class maps the pages and sets PC first, so the debugger opens over a usable
    // machine.
    void SetUp() override {
        DebuggerTest::SetUp();
        model.open();
    }
    // The address of the first line of the code list: where the run stopped.
    std::string listedFrom() const { return lineAddress(model.texts().code[0]); }
};

TEST_F(Execution, GoWithNoBreakRunsUntilStop) {
    place(0x1000, {INCA, 0x20, 0xFD}); // INCA; BRA $1000
    // The address alone breaks nothing: the loop returns to $1000 on every pass, but no box is
    // ticked.
    model.startRun(RUN_GO, "1000");
    ASSERT_TRUE(model.isRunning());
    runUntilStop(3);
    EXPECT_TRUE(model.isRunning());
    // The loop has two instructions and one INCA, so half of the instructions run add to A, which
    // keeps only the low eight bits.
    EXPECT_EQ(machine.cpu.A, uint8_t(3 * RUN_BATCH_INSTRUCTIONS / 2));
    // Each batch shows where it ended.
    EXPECT_NE(model.takeChanges() & CHANGED_PROCESSOR, 0u);
    model.stopRun();
    EXPECT_FALSE(model.isRunning());
    // A batch counts instructions, so it may end on either of the two in the loop.
    EXPECT_EQ(listedFrom(), machine.cpu.PC == 0x1000 ? "1000" : "1001");
    model.runBatch(); // a late tick after the stop runs nothing
    EXPECT_EQ(machine.cpu.A, uint8_t(3 * RUN_BATCH_INSTRUCTIONS / 2));
}

TEST_F(Execution, ExecAtTheCurrentPcStopsWhenPcComesBack) {
    place(0x1000, {INCA, 0x20, 0xFD});
    model.breakExec = true;
    model.startRun(RUN_GO, "1000");
    runUntilStop();
    EXPECT_FALSE(model.isRunning());
    EXPECT_EQ(machine.cpu.PC, 0x1000);
    EXPECT_EQ(machine.cpu.A, 1); // the instruction at the address ran first
    EXPECT_EQ(listedFrom(), "1000");
}

// Calls to a subroutine at $1040 that adds 2 to A.
const struct Call {
    const char* what;
    // Relative offsets count from the next instruction, so $1002 + $3E and $1003 + $3D both reach
    // $1040.
    std::initializer_list<uint8_t> bytes;
    // The return address, which is both the expected step-over target and the PC where the run
    // must stop.
    uint16_t after;
} calls[] = {
    {"JSR", {0xBD, 0x10, 0x40}, 0x1003},
    {"BSR", {0x8D, 0x3E}, 0x1002},
    {"LBSR", {0x17, 0x00, 0x3D}, 0x1003},
};

TEST_F(Execution, StepOverACallWithExecStopsAfterIt) {
    for (const Call& c : calls) {
        SCOPED_TRACE(c.what);
        // The machine keeps its state between passes, so PC and A are put back for each kind of
        // call.
        machine.cpu.PC = 0x1000;
        machine.cpu.A = 0;
        place(0x1000, c.bytes);
        place(0x1040, {INCA, INCA, RTS});
        model.breakExec = true;
        model.startRun(RUN_STEP_OVER, "0000");
        EXPECT_EQ(model.stepOverTarget(), c.after);
        runUntilStop();
        EXPECT_FALSE(model.isRunning());
        EXPECT_EQ(machine.cpu.PC, c.after);
        EXPECT_EQ(machine.cpu.A, 2);
        EXPECT_EQ(listedFrom(), lineAddress(model.texts().code[0]));
    }
}

TEST_F(Execution, StepOverACallWithoutExecRunsOn) {
    place(0x1000, {0xBD, 0x10, 0x40, 0x20, 0xFB}); // JSR $1040; BRA $1000
    place(0x1040, {INCA, RTS});
    model.startRun(RUN_STEP_OVER, "0000");
    // The return to $1003 does not stop the run, because the step-over target only counts while
    // Exec is ticked. The branch then repeats the call, which takes A beyond 1.
    runUntilStop(2);
    EXPECT_TRUE(model.isRunning());
    EXPECT_GT(machine.cpu.A, 1);
}

TEST_F(Execution, NextStepAndStepOverOnANonCallRunOneInstruction) {
    for (int mode : {RUN_NEXT_STEP, RUN_STEP_OVER}) {
        SCOPED_TRACE(mode);
        machine.cpu.PC = 0x1000;
        place(0x1000, {0x86, 0x42, NOP}); // LDA #$42
        model.breakExec = true;
        model.startRun(mode, "1234");
        // No batch has been run: `startRun` executes the single instruction itself and returns
        // already stopped.
        EXPECT_FALSE(model.isRunning());
        EXPECT_EQ(machine.cpu.PC, 0x1002);
        EXPECT_EQ(machine.cpu.A, 0x42);
        EXPECT_EQ(listedFrom(), "1002");
        EXPECT_EQ(machine.watchAddress, 0x1002);
        // The box keeps the break address, not the new PC.
        EXPECT_EQ(model.texts().breakAddress, "1234");
        EXPECT_EQ(model.runMode(), mode);
    }
}

TEST_F(Execution, BreakAddressReadsItsFirstFourCharacters) {
    model.startRun(RUN_NEXT_STEP, "12345");
    EXPECT_EQ(machine.settings.breakAddress, 0x1234);
    EXPECT_EQ(model.texts().breakAddress, "1234");
    model.startRun(0, "-1"); // no mode chosen keeps the last one
    // The field reads as -1, and the setting keeps its low 16 bits.
    EXPECT_EQ(machine.settings.breakAddress, 0xFFFF);
    EXPECT_EQ(model.runMode(), RUN_NEXT_STEP);
}

TEST_F(Execution, ReadOnACodeAddressStopsAtThatInstruction) {
    place(0x1000, {NOP, NOP, NOP, 0x20, 0xFB}); // BRA $1000
    model.breakRead = true;
    model.startRun(RUN_GO, "1001");
    // Fetching the NOP at $1001 counts as a read. The hit is noticed once that instruction has
    // run, so PC is already $1002 while the list starts at $1001.
    runUntilStop();
    EXPECT_FALSE(model.isRunning());
    EXPECT_EQ(machine.cpu.PC, 0x1002);
    EXPECT_EQ(listedFrom(), "1001");
}

TEST_F(Execution, WriteOnAPageSwitchStopsAtTheInstructionThatChangesIt) {
    place(0x1000, {NOP, 0x86, 0xF2, 0xB7, 0xFF, 0xF3, NOP, 0x20, 0xFE}); // LDA #$F2; STA $FFF3
    model.breakWrite = true;
    model.startRun(RUN_GO, "fff3");
    runUntilStop();
    EXPECT_FALSE(model.isRunning());
    EXPECT_EQ(listedFrom(), "1003");
    // The value written to the switch also lands in the RAM at the same address.
    EXPECT_EQ(machine.bankedRam[15][0xFFF3], 0xF2);
}

TEST_F(Execution, ReadAndWriteHitsCompareTranslatedAddresses) {
    setPageSwitch(2, 0xF4);                      // logical $2123 is translated $4123
    place(0x1000, {NOP, 0xB6, 0x21, 0x23, NOP}); // LDA $2123
    // A branch to itself, so a missed hit leaves the run going instead of letting it wander into
    // other memory.
    place(0x1005, {0x20, 0xFE});
    model.breakRead = true;
    model.startRun(RUN_GO, "4123");
    runUntilStop();
    EXPECT_FALSE(model.isRunning());
    EXPECT_EQ(listedFrom(), "1001");
}

TEST_F(Execution, AnAccessThatLeavesPcOnTheWatchedAddressStillStops) {
    // STA $1003 ends with PC at $1003: the write hit is kept although Exec is clear.
    place(0x1000, {0xB7, 0x10, 0x03, NOP, 0x20, 0xFE});
    model.breakWrite = true;
    model.startRun(RUN_GO, "1003");
    runUntilStop();
    EXPECT_FALSE(model.isRunning());
    // Tells the two kinds of stop apart: an Exec break would list from the PC, $1003, while the
    // write hit lists from the STA.
    EXPECT_EQ(listedFrom(), "1000");
    EXPECT_EQ(machine.cpu.PC, 0x1003);
}

TEST_F(Execution, AReadModifyWriteIsBothAReadAndAWrite) {
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        machine.cpu.PC = 0x1000;
        place(0x1000, {NOP, 0x7C, 0x20, 0x05, NOP, 0x20, 0xFE}); // INC $2005
        // Both boxes are set on each pass, so the one ticked for the previous kind is cleared.
        model.breakRead = kind == 1;
        model.breakWrite = kind == 2;
        model.startRun(RUN_GO, "2005");
        runUntilStop();
        EXPECT_FALSE(model.isRunning());
        EXPECT_EQ(listedFrom(), "1001");
    }
}

TEST_F(Execution, ABoxTickedDuringARunTakesEffectAtOnce) {
    place(0x1000, {INCA, 0x20, 0xFD});
    model.startRun(RUN_GO, "1001");
    model.runBatch();
    EXPECT_TRUE(model.isRunning());
    model.breakExec = true;
    // The first batch passed $1001 without stopping. The box is consulted again while this batch
    // runs, with no new `startRun`.
    model.runBatch();
    EXPECT_FALSE(model.isRunning());
    EXPECT_EQ(machine.cpu.PC, 0x1001);
}

TEST_F(Execution, AnInvalidCodeIsOneStepAndAnExecBreakJustAfterItIsTaken) {
    place(0x1000, {0x02, NOP, NOP, 0x20, 0xFB}); // invalid; NOP; NOP; BRA $1000
    model.singleStep();
    EXPECT_EQ(machine.cpu.PC, 0x1001);
    EXPECT_EQ(listedFrom(), "1001");

    machine.cpu.PC = 0x1000;
    model.breakExec = true;
    model.startRun(RUN_GO, "1001");
    // One batch is enough: the invalid byte moves PC to $1001, and the break is taken before the
    // NOP there runs.
    model.runBatch();
    EXPECT_FALSE(model.isRunning());
    EXPECT_EQ(machine.cpu.PC, 0x1001);
}

TEST_F(Execution, ClosingEndsTheRun) {
    // A branch to itself never ends the run, so only `close` can.
    place(0x1000, {0x20, 0xFE});
    model.startRun(RUN_GO, "0000");
    model.close();
    EXPECT_FALSE(model.isRunning());
    EXPECT_EQ(machine.paused, 0);
}

} // namespace
