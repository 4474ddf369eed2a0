// The out-of-line operations of the hook bus: the larger ones, called from tests and tools.
#include "machine/bus_access.h"

namespace {

uint16_t& otherStack(const uint16_t& stack) {
    CpuState& c = machine.cpu;
    return &stack == &c.S ? c.U : c.S;
}

} // namespace

void pushRegisters(uint16_t& stack, uint8_t mask) {
    machine.cpu.addedCycles += hookCore().pushRegisters(stack, otherStack(stack), mask);
}

void pullRegisters(uint16_t& stack, uint8_t mask) {
    machine.cpu.addedCycles += hookCore().pullRegisters(stack, otherStack(stack), mask);
}

uint16_t indexedAddress() {
    CpuCore<HookBus> core = hookCore();
    const uint16_t address = core.decodeIndexed();
    machine.cpu.addedCycles = core.added;
    return address;
}
