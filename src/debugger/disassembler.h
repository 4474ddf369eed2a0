// 6809 disassembly and hex dump lines, reading memory through the bus hooks.
#pragma once

#include <cstdint>

// One instruction at `address` into `line` (room for 48 characters); returns the address
// of the next instruction, not wrapped at $10000.
int disassembleLine(char* line, int address);
// The 16 bytes from `address` into `line` (room for 71 characters); returns address + 16.
int dumpLine(char* line, int address);
