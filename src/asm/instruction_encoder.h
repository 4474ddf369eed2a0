// Turns one instruction (mnemonic and operand text) into its bytes: picks the addressing
// mode and operand size, checks ranges.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "asm/expression.h"
#include "asm/opcode_lookup.h"

struct EncodeEnv {
    EvalEnv eval;        // eval.location is the instruction's address
    int directPage = 0;  // SETDP value, -1 when no page is assumed
    std::string warning; // valid code the author may not have meant
};

// `rest` is the line after the mnemonic, comment included.
bool encodeInstruction(std::string_view name, const InstructionForms& forms, std::string_view rest,
                       EncodeEnv& env, std::vector<uint8_t>& out, std::string& error);

// True when the instruction's operand is an address or a value (not a register list).
bool takesOperand(const InstructionForms& forms);

// Shared range checks; a value not yet known passes.
bool fitsByte(const ExprValue& v);
bool fitsWord(const ExprValue& v);
// A 16-bit offset is added modulo $10000, so -$FFFF to $FFFF all have a meaning.
bool fitsOffset(const ExprValue& v);
std::string hexText(int64_t value);
