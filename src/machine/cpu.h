// The 68B09 processor: one instruction (or one interrupt entry) per cpuStep, over the two
// bus hooks of MachineState. The register record is machine.cpu (cpu_state.h).
//
// The processor touches memory only through machine.readHook and machine.writeHook, byte by
// byte, in the order the instruction set defines, and never reads ahead: a read can have a
// side effect (a device register), so every byte is read exactly where and as often as the
// instruction needs it. Addresses and stack pointers wrap modulo 65,536.
//
// This header gathers the processor's interface for its users: the step (cpu_step.h), reset
// and interrupts (interrupts.h), and the bus transfers and addressing modes (bus_access.h).
#pragma once

#include "machine/bus_access.h"
#include "machine/cpu_step.h"
#include "machine/interrupts.h"
