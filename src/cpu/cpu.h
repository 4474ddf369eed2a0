// The 68B09 processor: one instruction (or one interrupt entry) per cpuStep, over the two
// bus hooks of MachineState. The register record is machine.cpu (cpu_state.h).
//
// The processor touches memory only through machine.readHook and machine.writeHook, byte by
// byte, in the order the instruction set defines, and never reads ahead: a read can have a
// side effect (a device register), so every byte is read exactly where and as often as the
// instruction needs it. Addresses and stack pointers wrap modulo 65,536.
#pragma once

#include <cstdint>

// Runs one instruction or interrupt entry. Returns its cycle count (2 or more), or minus
// the operation code (page * 256 + opcode) for an invalid code, PC then just past it.
int cpuStep();
// Processor reset: registers cleared, CC = $10, PC from the vector at $FFFE.
void cpuReset();

// The bus transfers, stack moves and addressing modes are in bus_access.h.

// Common interrupt entry: stack by pushMask, CC |= setMask, PC from vector.
void enterInterrupt(uint8_t pushMask, uint8_t setMask, uint16_t vector);
