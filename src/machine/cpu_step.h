// One processor step: an instruction, or the entry into a pending interrupt.
#pragma once

// Runs one instruction or interrupt entry. Returns its cycle count (2 or more), or minus
// the operation code (page * 256 + opcode) for an invalid code, PC then just past it.
int cpuStep();
