// 6809 disassembly and hex dump lines. Memory is read through machine.readHook, or through the
// reader given (the debugger's display reads, which change nothing).
#pragma once

#include <cstdint>

using ByteReader = uint8_t (*)(uint16_t address);

// One instruction at `address` into `line` (room for 48 characters); returns the address
// of the next instruction, not wrapped at $10000. The line shows the address in 16 bits.
int disassembleLine(char* line, int address);
int disassembleLine(char* line, int address, ByteReader read);
// The 16 bytes from `address` into `line` (room for 71 characters); returns address + 16.
int dumpLine(char* line, int address);
int dumpLine(char* line, int address, ByteReader read);
