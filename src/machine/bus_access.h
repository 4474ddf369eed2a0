// The processor's bus transfers, stack moves and addressing modes over the two hook pointers
// of the global machine: the operations cpuStep uses, open to tests and tools that move the
// processor's stack themselves. Each is CpuCore's own (cpu_core.h) over the hook bus, so
// there is one definition of every operation.
#pragma once

#include <cstdint>

#include "cpu/cpu_core.h"
#include "cpu/cpu_inline.h"
#include "machine/machine_state.h"
#include "machine/run_watch.h"

// Memory through machine.readHook and machine.writeHook, one call per byte; accesses to the
// pages a debugger marked are reported to it (run_watch.h).
struct HookBus {
    CPU_INLINE uint8_t read(uint16_t address) {
        const uint8_t value = machine.readHook(address);
        if (runWatch.marks[address >> 8] & MARK_READ) noteWatchedAccess(address, value, MARK_READ);
        return value;
    }
    CPU_INLINE void write(uint16_t address, uint8_t value) {
        if (runWatch.marks[address >> 8] & MARK_WRITE)
            noteWatchedAccess(address, value, MARK_WRITE);
        machine.writeHook(address, value);
    }
    CPU_INLINE uint16_t read16(uint16_t address) {
        uint16_t high = read(address);
        return uint16_t(high << 8 | read(uint16_t(address + 1)));
    }
};

// The processor over the global register record and the hooks.
CPU_INLINE CpuCore<HookBus> hookCore() {
    return CpuCore<HookBus>(machine.cpu, machine.cpu.PC, HookBus{});
}

CPU_INLINE CpuState& regs() {
    return machine.cpu;
}

CPU_INLINE uint8_t read8(uint16_t address) {
    return hookCore().read8(address);
}
CPU_INLINE void write8(uint16_t address, uint8_t value) {
    hookCore().write8(address, value);
}
// High byte at address, low at address + 1.
CPU_INLINE uint16_t read16(uint16_t address) {
    return hookCore().read16(address);
}
CPU_INLINE void write16(uint16_t address, uint16_t value) {
    hookCore().write16(address, value);
}

// Operand bytes of the instruction, read at PC.
CPU_INLINE uint8_t fetch8() {
    return hookCore().fetch8();
}
CPU_INLINE uint16_t fetch16() {
    return hookCore().fetch16();
}

// stack is machine.cpu.S or machine.cpu.U. A push decrements, then writes; a 16-bit push
// writes the low byte first, so the word ends high byte first in memory.
CPU_INLINE void push8(uint16_t& stack, uint8_t value) {
    hookCore().push8(stack, value);
}
CPU_INLINE void push16(uint16_t& stack, uint16_t value) {
    hookCore().push16(stack, value);
}
CPU_INLINE uint8_t pull8(uint16_t& stack) {
    return hookCore().pull8(stack);
}
CPU_INLINE uint16_t pull16(uint16_t& stack) {
    return hookCore().pull16(stack);
}

// Effective addresses; each also leaves the address in effectiveAddress.
CPU_INLINE uint16_t directAddress() {
    return hookCore().directAddress();
}
CPU_INLINE uint16_t extendedAddress() {
    return hookCore().extendedAddress();
}
// The 256 post-bytes. Also sets addedCycles.
uint16_t indexedAddress();

// PSHS/PSHU and PULS/PULU: mask bit 6 names the other stack. Each byte moved adds 1 to
// addedCycles.
void pushRegisters(uint16_t& stack, uint8_t mask);
void pullRegisters(uint16_t& stack, uint8_t mask);
