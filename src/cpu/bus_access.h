// Inline bus helpers for the processor's hot path. Everything goes through the two hook
// pointers of the global machine; uint16_t arithmetic gives the 16-bit wrap for free.
#pragma once

#include <cstdint>

#include "machine/machine_state.h"

// The hot helpers must inline into the step's switch; -O2 alone leaves some as calls.
#if defined(__GNUC__)
#define CPU_INLINE inline __attribute__((always_inline))
#else
#define CPU_INLINE inline
#endif

namespace cpu {

CPU_INLINE CpuState& regs() {
    return machine.cpu;
}

CPU_INLINE uint8_t rd(uint16_t address) {
    return machine.readHook(address);
}
CPU_INLINE void wr(uint16_t address, uint8_t value) {
    machine.writeHook(address, value);
}

CPU_INLINE uint16_t rd16(uint16_t address) {
    uint16_t high = rd(address);
    return uint16_t(high << 8 | rd(uint16_t(address + 1)));
}
CPU_INLINE void wr16(uint16_t address, uint16_t value) {
    wr(address, uint8_t(value >> 8));
    wr(uint16_t(address + 1), uint8_t(value));
}

// Operand bytes of the instruction, read at PC.
CPU_INLINE uint8_t fetch8() {
    return rd(machine.cpu.PC++);
}
CPU_INLINE uint16_t fetch16() {
    uint16_t value = rd16(machine.cpu.PC);
    machine.cpu.PC += 2;
    return value;
}

CPU_INLINE void pushByte(uint16_t& stack, uint8_t value) {
    wr(--stack, value);
}
CPU_INLINE void pushWord(uint16_t& stack, uint16_t value) {
    wr(--stack, uint8_t(value));
    wr(--stack, uint8_t(value >> 8));
}
CPU_INLINE uint8_t pullByte(uint16_t& stack) {
    return rd(stack++);
}
CPU_INLINE uint16_t pullWord(uint16_t& stack) {
    uint16_t value = rd16(stack);
    stack += 2;
    return value;
}

// Effective addresses; each also leaves the address in effectiveAddress.
CPU_INLINE uint16_t direct() {
    CpuState& c = machine.cpu;
    return c.effectiveAddress = uint16_t(c.DP << 8 | fetch8());
}
CPU_INLINE uint16_t extended() {
    return machine.cpu.effectiveAddress = fetch16();
}
uint16_t indexed(); // out of line: the 256 post-bytes

} // namespace cpu
