// The processor's bus transfers, stack moves and addressing modes: the one set of these
// operations, used by the processor and by tests and tools that move its stack themselves.
// Everything goes through the two hook pointers of the global machine; uint16_t arithmetic
// gives the 16-bit wrap for free. Inline, as they are the processor's hot path.
#pragma once

#include <cstdint>

#include "machine/machine_state.h"

// The hot helpers must inline into the step's switch; -O2 alone leaves some as calls.
#if defined(__GNUC__)
#define CPU_INLINE inline __attribute__((always_inline))
#else
#define CPU_INLINE inline
#endif

CPU_INLINE CpuState& regs() {
    return machine.cpu;
}

CPU_INLINE uint8_t read8(uint16_t address) {
    return machine.readHook(address);
}
CPU_INLINE void write8(uint16_t address, uint8_t value) {
    machine.writeHook(address, value);
}

// High byte at address, low at address + 1.
CPU_INLINE uint16_t read16(uint16_t address) {
    uint16_t high = read8(address);
    return uint16_t(high << 8 | read8(uint16_t(address + 1)));
}
CPU_INLINE void write16(uint16_t address, uint16_t value) {
    write8(address, uint8_t(value >> 8));
    write8(uint16_t(address + 1), uint8_t(value));
}

// Operand bytes of the instruction, read at PC.
CPU_INLINE uint8_t fetch8() {
    return read8(machine.cpu.PC++);
}
CPU_INLINE uint16_t fetch16() {
    uint16_t value = read16(machine.cpu.PC);
    machine.cpu.PC += 2;
    return value;
}

// stack is machine.cpu.S or machine.cpu.U. A push decrements, then writes.
CPU_INLINE void push8(uint16_t& stack, uint8_t value) {
    write8(--stack, value);
}
// Low byte first, so the word ends high byte first in memory.
CPU_INLINE void push16(uint16_t& stack, uint16_t value) {
    write8(--stack, uint8_t(value));
    write8(--stack, uint8_t(value >> 8));
}
CPU_INLINE uint8_t pull8(uint16_t& stack) {
    return read8(stack++);
}
CPU_INLINE uint16_t pull16(uint16_t& stack) {
    uint16_t value = read16(stack);
    stack += 2;
    return value;
}

// Effective addresses; each also leaves the address in effectiveAddress.
CPU_INLINE uint16_t directAddress() {
    CpuState& c = machine.cpu;
    return c.effectiveAddress = uint16_t(c.DP << 8 | fetch8());
}
CPU_INLINE uint16_t extendedAddress() {
    return machine.cpu.effectiveAddress = fetch16();
}
// Out of line: the 256 post-bytes. Also sets addedCycles.
uint16_t indexedAddress();

// PSHS/PSHU and PULS/PULU: mask bit 6 names the other stack. Each byte moved adds 1 to
// addedCycles.
void pushRegisters(uint16_t& stack, uint8_t mask);
void pullRegisters(uint16_t& stack, uint8_t mask);
