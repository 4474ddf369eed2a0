// The 6809 instruction set as the disassembler lists it (and the assembler reads it):
// entries 0-255 page 0, 256-511 after a $10 prefix, 512-767 after $11.
//
// The counts are the MC6809's base counts; an indexed form's addressing surcharge and a
// stack instruction's per-register cost are added by the disassembler. Entries that encode
// two counts (long conditional branches 65 = 6/5, RTI 167 = 16/7) hold them as tens and
// units. Undefined opcodes, and the $10/$11 prefix bytes themselves, are mnemonic 0 ("???"),
// format 0, 0 cycles.
#pragma once

#include <array>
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

extern const std::array<OpcodeEntry, 768> opcodeTable;
extern const char mnemonicTable[][6];
extern const int mnemonicCount;

// Index of `name` in mnemonicTable, ignoring letter case; -1 when it is not a 6809
// mnemonic ("???" is not one).
int findMnemonic(const char* name);
// The opcodeTable index (page * 256 + opcode, page 0, 1 or 2) of `mnemonic` with operand
// `format`, or -1 when the instruction has no such form. BRN answers $21, its usual
// encoding, not the second one at $01. Page 1 is reached with a $10 prefix, page 2 with $11.
int findOpcode(int mnemonic, int format);
