// Processor speed: a fixed mixed 6809 program over flat RAM, run by cpuRun and step by step
// through the bus hooks, reported as emulated cycles per host second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "machine/cpu.h"
#include "machine/flat_bus.h"

namespace {

// Hand-assembled; the loop runs forever, 64 inner rounds per outer round.
const uint8_t mainProgram[] = {
    0x10, 0xCE, 0x80, 0x00, // $0100 LDS #$8000
    0x86, 0x20,             // $0104 LDA #$20
    0x1F, 0x8B,             // $0106 TFR A,DP
    0x8E, 0x20, 0x00,       // $0108 outer: LDX #$2000
    0x10, 0x8E, 0x30, 0x00, // $010B LDY #$3000
    0x86, 0x40,             // $010F LDA #64
    0x97, 0x00,             // $0111 STA <$00       counter
    0xA6, 0x80,             // $0113 loop: LDA ,X+
    0x8B, 0x03,             // $0115 ADDA #3
    0xA7, 0xA0,             // $0117 STA ,Y+
    0x34, 0x06,             // $0119 PSHS B,A
    0xBD, 0x02, 0x00,       // $011B JSR $0200
    0x35, 0x06,             // $011E PULS A,B
    0xE6, 0xA8, 0x10,       // $0120 LDB 16,Y
    0xD3, 0x10,             // $0123 ADDD <$10
    0xDD, 0x10,             // $0125 STD <$10
    0x3D,                   // $0127 MUL
    0x0A, 0x00,             // $0128 DEC <$00
    0x26, 0xE7,             // $012A BNE loop
    0x20, 0xDA,             // $012C BRA outer
};
const uint8_t subroutine[] = {
    0x48,       // $0200 ASLA
    0x1E, 0x89, // $0201 EXG A,B
    0x24, 0x01, // $0203 BCC $0206
    0x4C,       // $0205 INCA
    0x39,       // $0206 RTS
};

// The program loaded and past its first rounds; false if it hit an invalid code.
bool startProgram(FlatBus& bus) {
    bus.install();
    bus.load(0x0100, mainProgram, sizeof mainProgram);
    bus.load(0x0200, subroutine, sizeof subroutine);
    bus.reset(0x0100);
    for (int i = 0; i < 100000; ++i)
        if (cpuStep() < 0) return false;
    return true;
}

void reportRates(benchmark::State& state, int64_t cycles, int64_t steps) {
    benchmark::DoNotOptimize(machine.cpu.A);
    state.counters["cycles_per_second"] =
        benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
    state.counters["steps_per_second"] =
        benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
    state.counters["cycles_per_step"] = double(cycles) / double(steps);
}

// The processor's run loop, as tools and tests run it: about 1,000 steps per call.
void BM_CpuMixedProgram(benchmark::State& state) {
    auto bus = std::make_unique<FlatBus>();
    if (!startProgram(*bus)) {
        state.SkipWithError("the program hit an invalid operation code");
        return;
    }
    int64_t cycles = 0, steps = 0;
    for (auto _ : state) {
        const CpuRunResult run = cpuRun(5600);
        if (run.invalidCode != 0) {
            state.SkipWithError("the program hit an invalid operation code");
            return;
        }
        cycles += run.cycles;
        steps += run.steps;
    }
    reportRates(state, cycles, steps);
}
BENCHMARK(BM_CpuMixedProgram);

// One cpuStep call per instruction, through the bus hooks.
void BM_CpuMixedProgramStepByStep(benchmark::State& state) {
    auto bus = std::make_unique<FlatBus>();
    if (!startProgram(*bus)) {
        state.SkipWithError("the program hit an invalid operation code");
        return;
    }
    int64_t cycles = 0, steps = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            cycles += cpuStep();
        steps += 1000;
    }
    reportRates(state, cycles, steps);
}
BENCHMARK(BM_CpuMixedProgramStepByStep);

} // namespace

BENCHMARK_MAIN();
