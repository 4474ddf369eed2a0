// Emulated cycles per host second of the whole machine (processor, memory map, renderer,
// timing loop) running the built-in monitor: waiting for a key, and running a busy loop.
#include <benchmark/benchmark.h>

#include "headless/headless_session.h"
#include "machine/machine_state.h"
#include "machine/timing.h"

namespace {

constexpr int SLICE = 2000;

void boot(const std::string& keys) {
    startHeadless();
    coldStart();
    TypedInput input{keys};
    RunLimits limits;
    limits.maxCycles = cyclesForMs(1000);
    limits.settleCycles = 0;
    runHeadless(input, limits);
}

void runMachine(benchmark::State& state) {
    long long cycles = 0;
    for (auto _ : state)
        cycles += runCycles(SLICE);
    state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
    state.counters["x real time"] = benchmark::Counter(
        double(cycles) / (1000.0 * machine.settings.cpuFrequencyKHz), benchmark::Counter::kIsRate);
}

void MonitorWaitingForAKey(benchmark::State& state) {
    boot("");
    runMachine(state);
}
BENCHMARK(MonitorWaitingForAKey);

void BusyLoopCalledFromTheMonitor(benchmark::State& state) {
    // LDU #$2000; loop: LDA ,U; ADDA #1; STA ,U+; CMPU #$3000; BNE loop; BRA start
    const uint8_t program[] = {0xCE, 0x20, 0x00, 0x8E, 0x00, 0x00, 0xA6, 0xC4, 0x8B, 0x01,
                               0xA7, 0xC0, 0x11, 0x83, 0x30, 0x00, 0x26, 0xF4, 0x20, 0xEC};
    boot("");
    for (size_t i = 0; i < sizeof program; ++i)
        machine.bankedRam[0][0x1000 + i] = program[i];
    TypedInput input{"G 1000\r"};
    RunLimits limits;
    limits.maxCycles = cyclesForMs(10);
    runHeadless(input, limits);
    runMachine(state);
}
BENCHMARK(BusyLoopCalledFromTheMonitor);

} // namespace

BENCHMARK_MAIN();
