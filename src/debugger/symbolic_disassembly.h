// Disassembly with names: the line the disassembler writes, with the addresses of its
// operand given by name where a symbol is near (JSR PUTCH, BNE LOOP+2, LDA <COUNT+1 for a
// direct address on the page DP names, LEAX TABLE,PCR, JMP [VECTOR]). Immediate values and
// index offsets stay numbers: they are values, not addresses. With no symbols every line is
// the disassembler's own.
#pragma once

#include <cstdint>
#include <string>

#include "debugger/disassembler.h"

class SymbolSet;

struct DecodedInstruction {
    std::string line;     // the whole line, as disassembleLine lays it out
    std::string bytes;    // "BD F8 E1"
    std::string mnemonic; // "JSR"
    std::string operand;  // "PUTCH"
    int cycles = 0;       // the listed count (the larger of two)
    int next = 0;         // the address after it, not wrapped
};

// The instruction at `address`, read through `read`; `dp` places direct addresses.
DecodedInstruction decodeInstruction(int address, ByteReader read, const SymbolSet& symbols,
                                     uint8_t dp);
// Its line alone (for the code lists).
std::string symbolicLine(int address, ByteReader read, const SymbolSet& symbols, uint8_t dp,
                         int& next);
// The label line a list shows before the instruction at `address` when a name is defined
// there: "F8E1 PUTCH:"; empty when there is none.
std::string labelLine(uint16_t address, const SymbolSet& symbols);
