// The 68B09 processor: one instruction (or one interrupt entry) per cpuStep, over the two
// bus hooks of MachineState. The register record is machine.cpu (cpu_state.h).
#pragma once

#include <cstdint>

// Runs one instruction or interrupt entry. Returns its cycle count (2 or more), or minus
// the operation code (page * 256 + opcode) for an invalid code, PC then just past it.
int cpuStep();
// Processor reset: registers cleared, CC = $10, PC from the vector at $FFFE.
void cpuReset();

// Bus transfers and addressing, used by the processor and exposed for tests.
uint16_t read16(uint16_t address);
void pushRegisters(uint16_t& stack, uint8_t mask);
void pullRegisters(uint16_t& stack, uint8_t mask);
void directAddress();
void extendedAddress();
void indexedAddress();
// Common interrupt entry: stack by pushMask, CC |= setMask, PC from vector.
void enterInterrupt(uint8_t pushMask, uint8_t setMask, uint16_t vector);
