// Reset and the interrupt entries of the processor.
#pragma once

#include <cstdint>

// Processor reset: registers cleared, CC = $10, PC from the vector at $FFFE.
void cpuReset();

// Common interrupt entry: stack by pushMask, CC |= setMask, PC from vector.
void enterInterrupt(uint8_t pushMask, uint8_t setMask, uint16_t vector);
