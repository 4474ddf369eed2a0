// The whole machine loop: a program in banked RAM filling the screen through the page
// switches as a monitor maps them, rendered row by row as it runs.
#include <benchmark/benchmark.h>

#include <cstring>

#include "machine/address_map.h"
#include "machine/builtin_font.h"
#include "machine/cpu.h"
#include "machine/display.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/memory_map.h"
#include "machine/timing.h"

namespace {

// LDX #$E000 / LDB #'A' / loop: STB ,X+ / INCB / BNE +2 / LDB #' ' / CMPX #$E7D0 / BNE loop /
// BRA start: fills the 2,000 cells of a 25-row screen, over and over.
const uint8_t program[] = {0x8E, 0xE0, 0x00, 0xC6, 0x41, 0xE7, 0x80, 0x5C, 0x26, 0x02,
                           0xC6, 0x20, 0x8C, 0xE7, 0xD0, 0x26, 0xF4, 0x20, 0xED};
constexpr uint16_t START = 0x0100;

// The processor benchmark's mixed loop (loads and stores in several modes, ADDD, MUL, EXG,
// JSR/RTS, PSHS/PULS, branches), for the whole machine on the same instruction mix.
const uint8_t mixedProgram[] = {
    0x10, 0xCE, 0x80, 0x00, 0x86, 0x20, 0x1F, 0x8B, 0x8E, 0x20, 0x00, 0x10, 0x8E, 0x30, 0x00, 0x86,
    0x40, 0x97, 0x00, 0xA6, 0x80, 0x8B, 0x03, 0xA7, 0xA0, 0x34, 0x06, 0xBD, 0x02, 0x00, 0x35, 0x06,
    0xE6, 0xA8, 0x10, 0xD3, 0x10, 0xDD, 0x10, 0x3D, 0x0A, 0x00, 0x26, 0xE7, 0x20, 0xDA};
const uint8_t mixedSubroutine[] = {0x48, 0x1E, 0x89, 0x24, 0x01, 0x4C, 0x39};

void setUpMachine(bool mixed = false) {
    installQuietHost();
    machine.settings = Settings{};
    machine.paused = 0;
    machine.readHook = busRead;
    machine.writeHook = busWrite;
    machine.fontImage = builtinFont;
    clearMemory();
    std::memset(machine.romImage, 0, sizeof machine.romImage);
    machine.romImage[0x3FFE] = START >> 8;
    machine.romImage[0x3FFF] = START & 0xFF;

    // RAM of bank 1 at $0000-$3FFF and $8000-$DFFF, the EPROM at $4000-$7FFF, video RAM at
    // $E000 and the device page at $F000.
    const uint8_t entries[16] = {0x10, 0x11, 0x12, 0x13, 0xF4, 0xF5, 0xF6, 0xF7,
                                 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0xFE, 0xFF};
    for (int page = 0; page < 16; ++page)
        // The mixed loop keeps its stack below $8000: RAM there instead of the EPROM.
        busWrite(uint16_t(PAGE_SWITCH_BASE + page),
                 mixed && page >= 4 && page <= 7 ? uint8_t(0x10 + page) : entries[page]);
    if (mixed) {
        for (size_t i = 0; i < sizeof mixedProgram; ++i)
            busWrite(uint16_t(START + i), mixedProgram[i]);
        for (size_t i = 0; i < sizeof mixedSubroutine; ++i)
            busWrite(uint16_t(0x0200 + i), mixedSubroutine[i]);
    } else {
        for (size_t i = 0; i < sizeof program; ++i)
            busWrite(uint16_t(START + i), program[i]);
    }

    const int crtc[16] = {99, 80, 84, 10, 24, 0, 25, 26, 0, 11, 0x60, 11, 0, 0, 0, 80};
    for (int reg = 0; reg < 16; ++reg) {
        busWrite(CRTC_INDEX, uint8_t(reg));
        busWrite(CRTC_DATA, uint8_t(crtc[reg]));
    }
    setPalette();
    machineReset();
}

// One audio buffer's worth per iteration: 512 samples of 90 cycles.
void BM_RunCyclesFillingTheScreen(benchmark::State& state) {
    setUpMachine();
    long long cycles = 0;
    for (auto _ : state) {
        for (int sample = 0; sample < 512; ++sample)
            cycles += runCycles(90);
    }
    // The figure only counts if the program really drew characters on the screen.
    bool drawn = false;
    for (uint32_t pixel : machine.frameBuffer)
        drawn = drawn || pixel == machine.palette[1];
    if (!drawn) state.SkipWithError("nothing was drawn");
    state.counters["emulated_cycles"] =
        benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunCyclesFillingTheScreen);

// The processor benchmark's loop inside the machine, paced as the sound output paces it
// (90 cycles a call) with the screen rendered: what the machine costs on the same mix.
void BM_RunCyclesMixedProgram(benchmark::State& state) {
    setUpMachine(true);
    long long cycles = 0;
    for (auto _ : state) {
        for (int sample = 0; sample < 512; ++sample)
            cycles += runCycles(90);
    }
    if (machine.cpu.PC < START || machine.cpu.PC >= 0x0210)
        state.SkipWithError("the program left its loop");
    state.counters["emulated_cycles"] =
        benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunCyclesMixedProgram);

// The same in long calls, as the headless runner and warp make them: the cost of the
// machine itself, without that of a call every sample.
void BM_RunCyclesMixedProgramLongCalls(benchmark::State& state) {
    setUpMachine(true);
    long long cycles = 0;
    for (auto _ : state)
        cycles += runCycles(46080);
    if (machine.cpu.PC < START || machine.cpu.PC >= 0x0210)
        state.SkipWithError("the program left its loop");
    state.counters["emulated_cycles"] =
        benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunCyclesMixedProgramLongCalls);

// The bus alone: translated reads across the pages a program touches.
void BM_BusRead(benchmark::State& state) {
    setUpMachine();
    uint16_t address = 0;
    unsigned sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < 4096; ++i) {
            sum += busRead(address);
            address = uint16_t(address + 0x1235);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_BusRead);

} // namespace

BENCHMARK_MAIN();
