// A debugger run with the Exec, Read and Write breaks all checked on an address the program
// never reaches: each tick of the run timer is one runBatch of up to 5,000 single steps, with
// the break checks after each and the views rebuilt at the end. Then the machine running on
// its own with the debugging tools: no breakpoint, one on another page, and a trace.
#include <benchmark/benchmark.h>

#include <cstring>

#include "debugger/debugger_model.h"
#include "debugger/execution_state.h"
#include "machine/address_map.h"
#include "machine/builtin_font.h"
#include "machine/display.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/memory_map.h"
#include "machine/timing.h"
#include "support/temp_dir.h"

namespace {

// loop: LDA $2000 / STA $2001 / INC $2002 / LDB 3,X / BRA loop, with X = $2000: reads,
// writes and a read-modify-write, none of them on the watched address.
const uint8_t program[] = {0xB6, 0x20, 0x00, 0xB7, 0x20, 0x01, 0x7C,
                           0x20, 0x02, 0xE6, 0x03, 0x20, 0xF3};
constexpr uint16_t START = 0x1000;

void setUpMachine() {
    installQuietHost();
    machine.settings = Settings{};
    machine.paused = 0;
    machine.debuggerWindowOpen = 0;
    machine.readHook = busRead;
    machine.writeHook = busWrite;
    machine.fontImage = builtinFont;
    clearMemory();
    for (int page = 0; page < 16; ++page)
        busWrite(uint16_t(PAGE_SWITCH_BASE + page), uint8_t(0xF0 | page));
    std::memcpy(&machine.bankedRam[15][START], program, sizeof program);
    machine.crtcRegisters[4] = 24;
    machine.crtcRegisters[9] = 11;
    setPalette();
    machine.cpu = CpuState{};
    machine.cpu.PC = START;
    machine.cpu.S = 0x0F00;
    machine.cpu.X = 0x2000;
}

void BM_RunBatchWithEveryBreakChecked(benchmark::State& state) {
    setUpMachine();
    DebuggerModel model;
    model.open();
    model.breakExec = model.breakRead = model.breakWrite = true;
    model.startRun(RUN_GO, "3000");
    long long batches = 0;
    for (auto _ : state) {
        model.runBatch();
        ++batches;
    }
    if (!model.isRunning()) state.SkipWithError("the run stopped on a break it should not hit");
    state.counters["instructions/s"] =
        benchmark::Counter(double(batches) * RUN_BATCH_INSTRUCTIONS, benchmark::Counter::kIsRate);
    model.close();
}
BENCHMARK(BM_RunBatchWithEveryBreakChecked)->Unit(benchmark::kMillisecond);

// The machine on its own, as the sound output runs it in long calls, with `kinds` of
// breakpoint at $5000, a page the program never touches (0: no breakpoint at all).
void runOnItsOwn(benchmark::State& state, unsigned kinds) {
    setUpMachine();
    executionState().reset();
    if (kinds) {
        BreakpointSettings settings;
        settings.kinds = kinds;
        settings.from = "5000";
        std::string error;
        if (!executionState().addBreakpoint(settings, error)) state.SkipWithError(error.c_str());
    }
    long long cycles = 0;
    for (auto _ : state)
        cycles += runCycles(46080);
    if (machine.paused) state.SkipWithError("a breakpoint stopped the run");
    state.counters["emulated_cycles"] =
        benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
    executionState().reset();
}

void BM_RunCyclesWithNoBreakpoint(benchmark::State& state) {
    runOnItsOwn(state, 0);
}
BENCHMARK(BM_RunCyclesWithNoBreakpoint);

void BM_RunCyclesWithAnExecutionBreakpointElsewhere(benchmark::State& state) {
    runOnItsOwn(state, BREAK_EXECUTE);
}
BENCHMARK(BM_RunCyclesWithAnExecutionBreakpointElsewhere);

void BM_RunCyclesWithAWriteBreakpointElsewhere(benchmark::State& state) {
    runOnItsOwn(state, BREAK_WRITE);
}
BENCHMARK(BM_RunCyclesWithAWriteBreakpointElsewhere);

// Tracing to a file: lines written per second.
void BM_TraceLines(benchmark::State& state) {
    setUpMachine();
    executionState().reset();
    TempDir dir;
    std::string error;
    if (!executionState().startTrace(dir.file("bench.trace"), error))
        state.SkipWithError(error.c_str());
    for (auto _ : state)
        runCycles(46080);
    const long long lines = executionState().trace().lines();
    if (!executionState().stopTrace(error)) state.SkipWithError(error.c_str());
    state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
    executionState().reset();
}
BENCHMARK(BM_TraceLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
