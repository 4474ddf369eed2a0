/*
 * Tests the loop that runs the emulated processor for a budget of cycles and, from the cycles
 * spent, paces rows, frames and blinking. The fixture fills the address space with two-cycle NOPs,
 * so results can be worked out by hand: a step moves PC by one and the cycle count by two. A
 * budget of 1 means a single step and works even while the machine is paused. The last tests check
 * what a program reset and a cold start change and what they leave alone.
 */
#include <algorithm>
#include <cstring>

#include "machine/builtin_font.h"
#include "machine/display.h"
#include "machine/image_loading.h"
#include "machine/tape.h"
#include "machine/timing.h"
#include "machine_fixture.h"
#include "support/temp_dir.h"

namespace {

constexpr uint8_t NOP = 0x12; // 2 cycles
constexpr uint8_t INVALID = 0x02;
constexpr int FRAME_GREY = 0x202020;

class Timing : public MachineTest {
  protected:
    // With the page switches cleared every address below $F800 is bank 0 page 0, so filling
    // that page and the ROM fills the whole address space.
    static void fillMemory(uint8_t code) {
        std::memset(machine.bankedRam[0], code, 0x1000);
        std::memset(machine.romImage, code, sizeof machine.romImage);
    }
    void SetUp() override {
        MachineTest::SetUp();
        fillMemory(NOP);
        setCrtc(4, 27);
        setCrtc(9, 10);
        setPalette();
        machine.videoRam[0] = 'A';
    }
    // Whether row 0's first cell has been drawn.
    static bool firstCellDrawn() { return machine.frameBuffer[11 * FRAME_WIDTH + 16] != 0; }
};

TEST_F(Timing, EmptyBudgetsRunNothingButClearTheLevel) {
    for (int budget : {0, -5}) {
        machine.levelAccumulator = 77;
        EXPECT_EQ(runCycles(budget), 0);
        EXPECT_EQ(machine.levelAccumulator, 0);
        EXPECT_EQ(machine.cpu.PC, 0);
    }
}

TEST_F(Timing, BudgetIsRunAtLeastInWholeSteps) {
    // A budget that ends inside an instruction still lets it finish: 90 cycles are exactly 45
    // NOPs, while 91 needs a 46th and returns 92.
    EXPECT_EQ(runCycles(90), 90);
    EXPECT_EQ(machine.cpu.PC, 45);
    EXPECT_EQ(runCycles(91), 92);
}

TEST_F(Timing, PausedMachineRunsOnlyASingleStep) {
    machine.paused = 1;
    EXPECT_EQ(runCycles(90), 0);
    EXPECT_EQ(machine.cpu.PC, 0);
    EXPECT_EQ(runCycles(1), 2);
    EXPECT_EQ(machine.cpu.PC, 1);
}

TEST_F(Timing, RowNeedsMoreThan3200Cycles) {
    EXPECT_EQ(runCycles(3200), 3200);
    EXPECT_EQ(machine.rowCycles, 3200);
    EXPECT_EQ(machine.currentRow, 0);
    EXPECT_FALSE(firstCellDrawn());

    // One NOP adds 2 cycles. From 3198 the count reaches 3200, which is not yet past the row; from
    // 3199 it reaches 3201, ends the row and keeps 1. From 6000 it reaches 6002 and keeps 2802.
    const struct {
        int before;
        int row;
        int after;
    } cases[] = {{3198, 0, 3200}, {3199, 1, 1}, {6000, 1, 2802}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        std::memset(machine.frameBuffer, 0, sizeof machine.frameBuffer);
        machine.currentRow = 0;
        machine.rowCycles = c.before;
        runCycles(1);
        EXPECT_EQ(machine.currentRow, c.row);
        EXPECT_EQ(machine.rowCycles, c.after); // one row per step; the excess is kept
        EXPECT_EQ(firstCellDrawn(), c.row == 1);
    }
}

TEST_F(Timing, FrameIsR4Plus1RowsThenPresentsAndRefreshes) {
    // The top bit of r4 is ignored: $83 counts as 3 and gives 4 rows. With r4 at 0 a frame is a
    // single row.
    const struct {
        int r4;
        int rows;
    } cases[] = {{27, 28}, {0x83, 4}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r4);
        setCrtc(4, c.r4);
        machine.rowCycles = machine.currentRow = 0;
        hostRecord.presents = hostRecord.statusWrites = 0;
        // Row k is drawn by the first step that passes 3,200 k cycles.
        runCycles(3 * c.rows * 3200);
        // The budget ends exactly on the boundary of the third frame, and a row has to go past its
        // boundary, so just two frames have been presented. The next NOP finishes the third.
        EXPECT_EQ(hostRecord.presents, 2);
        runCycles(2);
        EXPECT_EQ(hostRecord.presents, 3);
        EXPECT_EQ(hostRecord.statusWrites, 3);
        EXPECT_EQ(machine.currentRow, 0);
    }
}

TEST_F(Timing, BlinkTogglesOnlyPastThePeriod) {
    // The counter must go past 500000, not just reach it. From 1200000 one step gives 1200002 and
    // takes off a single period, leaving 700002, so the phase toggles once.
    const struct {
        int before;
        int phase;
        int after;
    } cases[] = {{499998, 0, 500000}, {499999, 1, 1}, {1200000, 1, 700002}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        machine.blinkPhase = 0;
        machine.blinkCounter = c.before;
        runCycles(1);
        EXPECT_EQ(machine.blinkPhase, c.phase);
        EXPECT_EQ(machine.blinkCounter, c.after);
    }
}

TEST_F(Timing, InvalidCodeWithStopSettingPausesAndPostsNotice) {
    machine.bankedRam[0][0] = INVALID;
    machine.settings.stopOnInvalidOpcode = 1;
    // The invalid code costs no cycles and PC has already moved past it, so a resumed machine goes
    // on with the next byte.
    EXPECT_EQ(runCycles(90), 0);
    EXPECT_EQ(machine.paused, 1);
    EXPECT_EQ(hostRecord.notices, std::vector<int>{105});
    EXPECT_EQ(hostRecord.pauseItems, std::vector<int>{1});
    EXPECT_EQ(machine.cpu.PC, 1);
    EXPECT_EQ(runCycles(90), 0); // stays paused until resumed
    EXPECT_EQ(hostRecord.notices.size(), 1u);
}

TEST_F(Timing, InvalidCodeCostsNothingAndTheLoopGoesOn) {
    machine.bankedRam[0][0] = INVALID;
    EXPECT_EQ(runCycles(90), 90);
    // One free step for the invalid code, then 45 NOPs for the 90 cycles: PC ends at 46.
    EXPECT_EQ(machine.cpu.PC, 46);
    EXPECT_TRUE(hostRecord.notices.empty());

    // A single step executes the invalid code alone, at no cost, and still pauses.
    machine.cpu.PC = 0;
    machine.settings.stopOnInvalidOpcode = 1;
    EXPECT_EQ(runCycles(1), 0);
    EXPECT_EQ(machine.cpu.PC, 1);
    EXPECT_EQ(machine.paused, 1);
    EXPECT_EQ(hostRecord.notices, std::vector<int>{105});
    EXPECT_EQ(runCycles(1), 2); // the next step is the next instruction
    EXPECT_EQ(machine.cpu.PC, 2);
}

TEST_F(Timing, MemoryFullOfInvalidCodesCannotHangTheLoop) {
    for (uint8_t code : {INVALID, uint8_t(0x10)}) {
        SCOPED_TRACE(int(code));
        fillMemory(code);
        // The budget is reported as used up although no instruction spent a cycle; if free steps
        // counted for nothing, this loop would not end. The check of rowCycles below shows that
        // this charge does not reach the display timing.
        EXPECT_EQ(runCycles(90), 90);
        const uint16_t pc = machine.cpu.PC;
        EXPECT_EQ(runCycles(1), 0); // one free step, not a long run of them
        if (code == INVALID) {
            EXPECT_EQ(machine.cpu.PC, uint16_t(pc + 1));
        }
        EXPECT_EQ(machine.paused, 0);
        EXPECT_EQ(machine.rowCycles, 0); // no emulated cycles were really spent
    }
}

TEST_F(Timing, TapeTrapsApplyWhileTheUnitIsConnected) {
    // A trap costs 1000 cycles whether it delivers a byte or waits with PC unchanged, so time
    // moves on during a wait. With the unit disconnected the entry address is ordinary code: the
    // NOP there takes 2 cycles and moves PC by one.
    const struct {
        const char* what;
        int connected;
        int loaded;
        uint16_t pc;
        int cycles;
        uint16_t pcAfter;
        uint8_t a;
    } cases[] = {
        {"no tape: the read waits", 1, 0, TAPE_READ_ENTRY, 1000, TAPE_READ_ENTRY, 0},
        {"no tape: the write waits", 1, 0, TAPE_WRITE_ENTRY, 1000, TAPE_WRITE_ENTRY, 0},
        {"byte read from the tape", 1, 1, TAPE_READ_ENTRY, 1000, TAPE_READ_CONTINUE, 0x42},
        {"unit disconnected: plain code", 0, 1, TAPE_READ_ENTRY, 2, TAPE_READ_ENTRY + 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        machine.settings.tapeUnitConnected = c.connected;
        machine.tapeImage.assign(1, 0x42);
        machine.tapeCapacity = machine.tapeLength = 1;
        machine.tapePosition = 0;
        machine.tapeLoaded = c.loaded;
        machine.cpu.A = 0;
        machine.cpu.PC = c.pc;
        EXPECT_EQ(runCycles(1), c.cycles);
        EXPECT_EQ(machine.cpu.PC, c.pcAfter);
        EXPECT_EQ(machine.cpu.A, c.a);
    }
}

TEST_F(Timing, ProgramResetLeavesMemoryAndScreenAlone) {
    // The reset vector is the last two bytes of the ROM, high byte first, so PC must become $1234.
    machine.romImage[0x3FFE] = 0x12;
    machine.romImage[0x3FFF] = 0x34;
    // These values differ from those a reset sets, so the checks below can tell what was kept from
    // what was set again.
    setPageSwitch(4, 0xF4);
    machine.bankedRam[3][0x100] = 7;
    machine.videoRam[5] = 'Z';
    machine.frameBuffer[100] = 0xABCDEF;
    machine.RDR = 'k';
    machine.currentBank = 3;
    machine.blinkPeriod = 7;
    machine.blinkCounter = 1234;
    machine.blinkPhase = 1;
    machine.rowCycles = 999;
    machine.currentRow = 5;

    machineReset();

    EXPECT_EQ(machine.cpu.PC, 0x1234);
    EXPECT_EQ(machine.currentBank, 15);
    EXPECT_EQ(machine.blinkPeriod, 500000);
    EXPECT_EQ(machine.rowCycles, 0);
    EXPECT_EQ(machine.currentRow, 0);
    EXPECT_EQ(machine.blinkCounter, 1234);
    EXPECT_EQ(machine.blinkPhase, 1);
    EXPECT_EQ(machine.bankedRam[15][0xFFF4], 0xF4);
    EXPECT_EQ(machine.bankedRam[3][0x100], 7);
    EXPECT_EQ(machine.videoRam[5], uint32_t('Z'));
    EXPECT_EQ(machine.frameBuffer[100], 0xABCDEFu);
    EXPECT_EQ(machine.RDR, uint32_t('k'));
    EXPECT_EQ(machine.crtcRegisters[4], 27);
    EXPECT_EQ(hostRecord.statusWrites, 1);
    EXPECT_EQ(hostRecord.presents, 0);
}

TEST_F(Timing, ColdStartLoadsClearsPaintsAndResetsThenRestoresPause) {
    TempDir dir;
    std::vector<uint8_t> rom(16384, 0x77);
    rom[0x3FFE] = 0xF8;
    rom[0x3FFF] = 0x00;
    dir.write("mon.rom", rom);
    dir.write("chars.fnt", std::vector<uint8_t>(4096, 0x11));
    machine.settings.romImageDir = machine.settings.fontImageDir = dir.path;
    machine.settings.romImageName = "mon.rom";
    machine.settings.fontImageName = "chars.fnt";
    machine.settings.displayColor = 2;
    // Cleared to prove that the cold start installs the bus hooks itself.
    machine.readHook = nullptr;
    machine.bankedRam[9][0x1000] = 1;
    machine.videoRam[3] = 'x';
    machine.crtcRegisters[12] = 5;

    coldStart();

    EXPECT_EQ(machine.readHook, &busRead);
    EXPECT_EQ(machine.writeHook, &busWrite);
    EXPECT_EQ(machine.romImage[0], 0x77);
    EXPECT_EQ(machine.fontImage, machine.loadedFont);
    EXPECT_EQ(machine.loadedFont[4095], 0x11);
    EXPECT_EQ(machine.bankedRam[9][0x1000], 0);
    EXPECT_EQ(machine.bankedRam[15][PAGE_SWITCH_BASE + 15], 0);
    EXPECT_EQ(machine.videoRam[3], 0u);
    EXPECT_EQ(machine.crtcRegisters[12], 5); // device registers survive
    EXPECT_EQ(machine.palette[1], 0xFFDF00u);
    EXPECT_TRUE(std::all_of(std::begin(machine.frameBuffer), std::end(machine.frameBuffer),
                            [](uint32_t p) { return p == uint32_t(FRAME_GREY); }));
    EXPECT_EQ(hostRecord.presents, 1);
    // PC comes from the vector in mon.rom, so the ROM has to be loaded before the reset reads it.
    EXPECT_EQ(machine.cpu.PC, 0xF800);
    EXPECT_EQ(machine.paused, 0);
    // The machine is held while it is being rebuilt, then put back to running.
    EXPECT_EQ(hostRecord.pauseItems, (std::vector<int>{1, 0}));
    EXPECT_TRUE(hostRecord.chosenKinds.empty());
}

TEST_F(Timing, ColdStartWithNothingNamedAsksOnceAndKeepsThePause) {
    machine.paused = 1;
    coldStart();
    // The ROM, then the font once: its cancel chose the built-in font for the second load.
    EXPECT_EQ(hostRecord.chosenKinds, (std::vector<int>{FILE_ROM_IMAGE, FILE_FONT_IMAGE}));
    EXPECT_EQ(machine.fontImage, builtinFont);
    EXPECT_EQ(machine.paused, 1);
    EXPECT_TRUE(machine.builtinRomChosen);
    EXPECT_TRUE(machine.builtinFontChosen);

    // Cancel chose the built-in images: later cold starts ask nothing.
    coldStart();
    EXPECT_EQ(hostRecord.chosenKinds.size(), 2u);

    // Until a file is picked: that undoes the choice.
    TempDir dir;
    // From here the recording host answers with a chosen file instead of a cancel.
    hostRecord.chooseResult = 0;
    hostRecord.choice = dir.write("mon.rom", std::vector<uint8_t>(16384, 0x39));
    loadRomImage(true);
    EXPECT_FALSE(machine.builtinRomChosen);
    EXPECT_EQ(machine.romImage[0], 0x39);
}

} // namespace
