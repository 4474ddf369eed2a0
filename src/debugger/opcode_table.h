// The 6809 instruction set as the disassembler lists it (and the assembler reads it):
// entries 0-255 page 0, 256-511 after a $10 prefix, 512-767 after $11.
#pragma once

#include <cstdint>

// Operand formats.
enum OperandFormat : uint8_t {
    FMT_NONE = 0,
    FMT_INHERENT = 1,
    FMT_DIRECT = 2,
    FMT_IMM8 = 3,
    FMT_IMM16 = 4,
    FMT_REL8 = 5,
    FMT_REL16 = 6,
    FMT_INDEXED = 7,
    FMT_EXTENDED = 8,
    FMT_SWI_BYTE = 9,
    FMT_REG_PAIR = 10,
    FMT_PUSH_S = 11,
    FMT_PULL_S = 12,
    FMT_PUSH_U = 13,
    FMT_PULL_U = 14,
};

struct OpcodeEntry {
    uint8_t cycles;   // base count; above 50 two counts, tens and units
    uint8_t format;   // OperandFormat
    int16_t mnemonic; // index into mnemonicTable; 0 for an undefined opcode
};

extern const OpcodeEntry opcodeTable[768];
extern const char mnemonicTable[][6];
extern const int mnemonicCount;
