// A debugger run with the Exec, Read and Write breaks all checked on an address the program
// never reaches: each tick of the run timer is one runBatch of up to 5,000 single steps, with
// the break checks after each and the views rebuilt at the end.
#include <benchmark/benchmark.h>

#include <cstring>

#include "debugger/debugger_model.h"
#include "machine/builtin_font.h"
#include "machine/display.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/memory_map.h"
#include "machine/address_map.h"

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

} // namespace

BENCHMARK_MAIN();
