// The processor's out-of-line pieces shared between its source files.
#pragma once

#include <cstdint>

namespace cpu {

int serviceInterrupts();                 // 0 when no entry was made
void softwareInterrupt(uint16_t vector); // stacks everything, sets I and F
int returnFromInterrupt();
int cwai();
int sync();
int stepPrefixed(uint8_t prefix); // the rest of a step that began with $10 or $11

uint16_t readTransferRegister(int code);
void writeTransferRegister(int code, uint16_t value);

} // namespace cpu
