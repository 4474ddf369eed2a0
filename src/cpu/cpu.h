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

// Bus transfers and addressing, used by the processor and exposed for tests and for the
// parts of the machine that move the stack themselves.
uint16_t read16(uint16_t address);            // high byte at address, low at address + 1
void push8(uint16_t& stack, uint8_t value);   // stack := stack - 1, then write
void push16(uint16_t& stack, uint16_t value); // low byte first, ends high byte first
uint8_t pull8(uint16_t& stack);
uint16_t pull16(uint16_t& stack);
// stack is machine.cpu.S or machine.cpu.U; mask bit 6 names the other one. Each byte moved
// adds 1 to addedCycles.
void pushRegisters(uint16_t& stack, uint8_t mask);
void pullRegisters(uint16_t& stack, uint8_t mask);
// Each leaves the operand address in effectiveAddress; indexedAddress also sets addedCycles.
void directAddress();
void extendedAddress();
void indexedAddress();
// Common interrupt entry: stack by pushMask, CC |= setMask, PC from vector.
void enterInterrupt(uint8_t pushMask, uint8_t setMask, uint16_t vector);
