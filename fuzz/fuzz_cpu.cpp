// The processor alone over a flat 64 KB of fuzzed memory, from fuzzed registers, with
// interrupts raised part-way. Only the processor's registers are set back per input: the
// rest of the machine record (megabytes) is never read by it.
#include <memory>

#include "fuzz_support.h"
#include "machine/cpu_step.h"
#include "machine/flat_bus.h"

namespace {
// A program has run into whatever it runs into long before: most go wild within a few hundred
// instructions, and an interrupt comes within the first 256.
constexpr int STEPS = 2000;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FlatBus* bus = new FlatBus();
    InputReader in{data, size};
    machine.cpu = CpuState{};
    bus->install();
    std::fill(std::begin(bus->memory), std::end(bus->memory), uint8_t(0x12));
    CpuState& c = machine.cpu;
    c.A = in.byte(), c.B = in.byte(), c.DP = in.byte(), c.CC = in.byte();
    c.X = in.word(), c.Y = in.word(), c.U = in.word(), c.S = in.word(), c.PC = in.word();
    const uint8_t interruptAt = in.byte();
    const uint8_t interrupts = in.byte();
    // Vectors from the input too, then the program at PC.
    for (int v = 0xFFF0; v <= 0xFFFF; ++v)
        bus->memory[v] = in.byte();
    bus->load(c.PC, in.data, in.size);
    for (int step = 0; step < STEPS; ++step) {
        if (step == interruptAt) c.pendingInterrupts |= interrupts & 7;
        cpuStep();
    }
    return 0;
}
