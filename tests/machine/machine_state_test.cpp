/*
 * Pins down what resetMachine leaves behind, by comparing the global machine with a newly built
 * MachineState and by running the processor over the memory hooks that a reset installs. The first
 * test dirties the global record, resets it and passes both records to expectSameStart. A field is
 * covered only when it is both dirtied there and compared here, so a new field of MachineState
 * needs a line in each place.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "machine/cpu.h"
#include "machine/machine_state.h"

namespace {

// Every field a test fixture or a headless session used to set by hand.
void expectSameStart(const MachineState& a, const MachineState& b) {
    // The tables are compared as raw memory: one differing byte in any bank fails the check, but
    // the message names only the table, not the offset.
    EXPECT_EQ(std::memcmp(a.bankedRam, b.bankedRam, sizeof a.bankedRam), 0);
    EXPECT_EQ(std::memcmp(a.videoRam, b.videoRam, sizeof a.videoRam), 0);
    EXPECT_EQ(std::memcmp(a.romImage, b.romImage, sizeof a.romImage), 0);
    EXPECT_EQ(std::memcmp(a.loadedFont, b.loadedFont, sizeof a.loadedFont), 0);
    EXPECT_EQ(std::memcmp(a.crtcRegisters, b.crtcRegisters, sizeof a.crtcRegisters), 0);
    EXPECT_EQ(std::memcmp(a.frameBuffer, b.frameBuffer, sizeof a.frameBuffer), 0);
    EXPECT_EQ(std::memcmp(a.palette, b.palette, sizeof a.palette), 0);
    EXPECT_EQ(std::memcmp(a.diskImage, b.diskImage, sizeof a.diskImage), 0);
    // This compares the pointers, not the glyphs. Each record has its own loadedFont, so a start
    // value pointing into that buffer would differ between the two.
    EXPECT_EQ(a.fontImage, b.fontImage);
    // The hooks are plain function pointers, so equality means that both records call the very
    // same function.
    EXPECT_EQ(a.readHook, b.readHook);
    EXPECT_EQ(a.writeHook, b.writeHook);
    EXPECT_EQ(a.crtcIndex, b.crtcIndex);
    EXPECT_EQ(a.CR, b.CR);
    EXPECT_EQ(a.TDR, b.TDR);
    EXPECT_EQ(a.RDR, b.RDR);
    EXPECT_EQ(a.currentBank, b.currentBank);
    EXPECT_EQ(a.watchAddress, b.watchAddress);
    EXPECT_EQ(a.watchHit, b.watchHit);
    EXPECT_EQ(a.videoRamView, b.videoRamView);
    EXPECT_EQ(a.pageSwitchView, b.pageSwitchView);
    EXPECT_EQ(a.romWriteEnable, b.romWriteEnable);
    EXPECT_EQ(a.blinkPeriod, b.blinkPeriod);
    EXPECT_EQ(a.blinkCounter, b.blinkCounter);
    EXPECT_EQ(a.blinkPhase, b.blinkPhase);
    EXPECT_EQ(a.rowCycles, b.rowCycles);
    EXPECT_EQ(a.currentRow, b.currentRow);
    EXPECT_EQ(a.levelAccumulator, b.levelAccumulator);
    EXPECT_EQ(a.paused, b.paused);
    EXPECT_EQ(a.poweredOn, b.poweredOn);
    EXPECT_EQ(a.debuggerWindowOpen, b.debuggerWindowOpen);
    EXPECT_EQ(a.fullScreen, b.fullScreen);
    // Compares the contents as well as the size, so ten leftover 0xAA bytes would show here even
    // if tapeLength had gone back to its start value.
    EXPECT_EQ(a.tapeImage, b.tapeImage);
    EXPECT_EQ(a.tapeCapacity, b.tapeCapacity);
    EXPECT_EQ(a.tapeLength, b.tapeLength);
    EXPECT_EQ(a.tapePosition, b.tapePosition);
    EXPECT_EQ(a.tapeModified, b.tapeModified);
    EXPECT_EQ(a.tapeLoaded, b.tapeLoaded);
    EXPECT_EQ(a.cpu.A, b.cpu.A);
    EXPECT_EQ(a.cpu.S, b.cpu.S);
    EXPECT_EQ(a.cpu.PC, b.cpu.PC);
    EXPECT_EQ(a.cpu.pendingInterrupts, b.cpu.pendingInterrupts);
    EXPECT_EQ(a.cpu.syncState, b.cpu.syncState);
    EXPECT_EQ(a.cpu.effectiveAddress, b.cpu.effectiveAddress);
    EXPECT_EQ(a.programDir, b.programDir);
    EXPECT_EQ(a.chosenPath, b.chosenPath);
    EXPECT_EQ(a.noticeDetail, b.noticeDetail);
    EXPECT_EQ(a.settings.language, b.settings.language);
    EXPECT_EQ(a.settings.tapeUnitConnected, b.settings.tapeUnitConnected);
    EXPECT_EQ(a.settings.cpuFrequencyKHz, b.settings.cpuFrequencyKHz);
    EXPECT_EQ(a.settings.tapeImageName, b.settings.tapeImageName);
    EXPECT_EQ(a.host.postNotice, b.host.postNotice);
}

TEST(ResetMachine, LeavesTheRecordOfAFreshProcess) {
    // Built on the heap because the record holds the banked memory, the video RAM and the disk
    // images inside itself, which is a lot to put on a stack.
    const auto fresh = std::make_unique<MachineState>();
    machine.bankedRam[3][0x1234] = 9;
    machine.videoRam[7] = 1;
    machine.romImage[5] = machine.loadedFont[6] = 2;
    machine.crtcRegisters[12] = 3;
    machine.frameBuffer[100] = machine.palette[2] = 4;
    machine.diskImage[1][99] = 5;
    // Points the font at the record's own buffer, so the reset has to restore the pointer as well
    // as clear the bytes.
    machine.fontImage = machine.loadedFont;
    // Returns 0 where the hook left by a reset returns $FF. The lambdas capture nothing, which is
    // what lets them convert to function pointers.
    machine.readHook = [](uint16_t) -> uint8_t { return 0; };
    machine.writeHook = [](uint16_t, uint8_t) {};
    machine.crtcIndex = machine.currentBank = 6;
    machine.CR = machine.TDR = machine.RDR = 7;
    machine.watchAddress = 0x2000;
    machine.watchHit = machine.videoRamView = machine.pageSwitchView = machine.romWriteEnable = 1;
    machine.blinkPeriod = machine.blinkCounter = machine.blinkPhase = 8;
    machine.rowCycles = machine.currentRow = machine.levelAccumulator = 9;
    machine.paused = machine.debuggerWindowOpen = machine.fullScreen = 1;
    // Here 0 is the dirty value: a reset machine is switched on, so storing 1 as for the flags
    // above would leave the reset nothing to undo.
    machine.poweredOn = 0;
    machine.tapeImage.assign(10, 0xAA);
    machine.tapeCapacity = machine.tapeLength = machine.tapePosition = 10;
    machine.tapeModified = machine.tapeLoaded = 1;
    machine.cpu.A = 1;
    machine.cpu.S = machine.cpu.PC = machine.cpu.effectiveAddress = 0x1234;
    machine.cpu.pendingInterrupts = machine.cpu.syncState = 2;
    machine.programDir = machine.chosenPath = machine.noticeDetail = "x";
    machine.settings.language = 1;
    machine.settings.tapeUnitConnected = 0;
    machine.settings.cpuFrequencyKHz = 100;
    machine.settings.tapeImageName = "t.k7";
    machine.host.postNotice = [](int) {};

    resetMachine();
    expectSameStart(machine, *fresh);
}

TEST(ResetMachine, LeavesAnOpenBusThatReadsFFAndIgnoresWrites) {
    resetMachine();
    EXPECT_EQ(machine.readHook(0x1234), 0xFF);
    // The value written is $00 because a stored $FF could not be told from the $FF that the open
    // bus returns anyway.
    machine.writeHook(0x1234, 0x00);
    EXPECT_EQ(machine.readHook(0x1234), 0xFF);
    // The processor runs over it: the reset vector reads $FFFF, and the code there ($FF, STU
    // extended to $FFFF) completes.
    cpuReset();
    // Both bytes of the vector read $FF, which makes the start address $FFFF.
    EXPECT_EQ(machine.cpu.PC, 0xFFFF);
    EXPECT_EQ(cpuStep(), 6);
    // The three-byte instruction wraps round the top of memory: opcode at $FFFF, operand at $0000
    // and $0001, next instruction at $0002.
    EXPECT_EQ(machine.cpu.PC, 0x0002);
}

} // namespace
