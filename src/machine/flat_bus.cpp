#include "machine/flat_bus.h"

#include <climits>

#include "cpu/vectors.h"

#include "cpu/cpu_core.h"

FlatBus* FlatBus::active = nullptr;

namespace {

uint8_t plainRead(uint16_t address) {
    return FlatBus::active->memory[address];
}
void plainWrite(uint16_t address, uint8_t value) {
    FlatBus::active->memory[address] = value;
}

uint8_t loggedRead(uint16_t address) {
    uint8_t value = FlatBus::active->memory[address];
    FlatBus::active->log.push_back({false, address, value});
    return value;
}
void loggedWrite(uint16_t address, uint8_t value) {
    FlatBus::active->memory[address] = value;
    FlatBus::active->log.push_back({true, address, value});
}

// The processor's bus straight onto the array, for cpuRun.
struct FlatMemory {
    static constexpr bool PLAIN_ACCESSES = true;
    uint8_t* memory;
    CPU_INLINE uint8_t read(uint16_t address) { return memory[address]; }
    CPU_INLINE void write(uint16_t address, uint8_t value) { memory[address] = value; }
    CPU_INLINE uint16_t read16(uint16_t address) {
        return uint16_t(memory[address] << 8 | memory[uint16_t(address + 1)]);
    }
};

// A step can overshoot the budget by at most one instruction's cycles.
constexpr int MAX_RUN_BUDGET = INT_MAX - 256;

// Inlined into each caller, so a caller's local register record stays its own.
template <class Bus> CPU_INLINE CpuRunResult runSteps(CpuCore<Bus>& core, int budget) {
    CpuRunResult result;
    do {
        const int cycles = core.step();
        result.steps += 1;
        if (cycles < 0) {
            result.invalidCode = -cycles;
            break;
        }
        result.cycles += cycles;
    } while (result.cycles < budget);
    return result;
}

// Kept out of cpuRun, so that the flat loop's function holds only its own step.
[[gnu::noinline]] CpuRunResult runThroughHooks(int budget) {
    CpuCore<HookBus> core(machine.cpu, machine.cpu.PC, HookBus{});
    return runSteps(core, budget);
}

} // namespace

FlatBus::~FlatBus() {
    if (active == this) {
        active = nullptr;
        machine.readHook = openBusRead;
        machine.writeHook = openBusWrite;
    }
}

void FlatBus::install() {
    active = this;
    machine.readHook = plainRead;
    machine.writeHook = plainWrite;
}

void FlatBus::startLog() {
    active = this;
    log.clear();
    log.reserve(64);
    machine.readHook = loggedRead;
    machine.writeHook = loggedWrite;
}

void FlatBus::stopLog() {
    install();
}

void FlatBus::load(uint16_t address, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes)
        memory[address++] = b;
}

void FlatBus::load(uint16_t address, const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i)
        memory[address++] = bytes[i];
}

uint16_t FlatBus::word(uint16_t address) const {
    return uint16_t(memory[address] << 8 | memory[uint16_t(address + 1)]);
}

void FlatBus::setWord(uint16_t address, uint16_t value) {
    memory[address] = uint8_t(value >> 8);
    memory[uint16_t(address + 1)] = uint8_t(value);
}

void FlatBus::reset(uint16_t vector) {
    setWord(RESET_VECTOR, vector);
    cpuReset();
}

int FlatBus::reads() const {
    int n = 0;
    for (const BusAccess& a : log)
        n += !a.write;
    return n;
}

int FlatBus::writes() const {
    return int(log.size()) - reads();
}

CpuRunResult cpuRun(int budget) {
    if (budget <= 0) return {};
    if (budget > MAX_RUN_BUDGET) budget = MAX_RUN_BUDGET;
    // Nothing a run does can raise an interrupt request, so a run that starts with none
    // pending never has one to serve and skips the check; one that does steps as cpuStep.
    if (FlatBus::active == nullptr || machine.readHook != plainRead ||
        machine.writeHook != plainWrite ||
        (machine.cpu.pendingInterrupts & (NMI_LINE | FIRQ_LINE | IRQ_LINE))) {
        return runThroughHooks(budget);
    }
    CpuState registers = machine.cpu;
    uint16_t pc = registers.PC;
    CpuCore<FlatMemory> core(registers, pc, FlatMemory{FlatBus::active->memory});
    CpuRunResult result;
    // Counting up to 0 from minus the budget keeps one value fewer in host registers.
    core.ran = -budget;
    do {
        const int cycles = core.stepInstruction();
        result.steps += 1;
        if (cycles < 0) {
            result.invalidCode = -cycles;
            break;
        }
        core.ran += cycles;
    } while (core.ran < 0);
    result.cycles = core.ran + budget;
    // An invalid code sets nothing, so the step that ran it leaves 0.
    registers.addedCycles = result.invalidCode ? 0 : core.addedCyclesAfterRun();
    registers.PC = pc;
    storeRegisters(machine.cpu, registers);
    return result;
}
