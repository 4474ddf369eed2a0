// Mnemonic -> operation code for each operand format, derived once from the processor's
// opcode table so the assembler and the disassembler cannot disagree.
#pragma once

#include <string_view>

constexpr int FORMAT_COUNT = 15;

struct InstructionForms {
    // Operation code (page * 256 + opcode byte) for each OperandFormat, or -1.
    int code[FORMAT_COUNT];
    bool has(int format) const { return code[format] >= 0; }
};

// Looks up an upper-case mnemonic (or one of the usual alias names); nullptr if unknown.
const InstructionForms* findInstruction(std::string_view upperName);
