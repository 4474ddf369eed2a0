// Turns one instruction (mnemonic and operand text) into its bytes: picks the addressing
// mode and operand size by the dialect's rules, checks ranges.
//
// Sizes of direct/extended addresses, indexed offsets and PC-relative offsets:
// - qorva and asm6809: the smallest form the value allows; a value not yet known takes the
//   largest form, and the passes shrink it.
// - lwasm: the same for a symbol defined above the line; a forward reference (or an EQU of
//   one) takes the largest form (its forwardrefmax pragma, on by default).
// Direct page: qorva and lwasm assume page 0 until SETDP, asm6809 no page. A forced '<'
// outside the page is an error for qorva, its low byte for the others. A zero offset: qorva
// and asm6809 drop it (0,X is ,X); lwasm keeps a literal 0 (0,X is 5 bits, [0,X] 8).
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

    // Filled in by the encoding.
    std::string operand; // the operand field as read
    std::string note;    // a dialect's rule that chose the size, for messages
};

// The rules an environment reads by (qorva's defaults when it names none).
const Rules& rulesOf(const EvalEnv& env);

// `rest` is the line after the mnemonic, comment included; `field`, when given, is the
// operand to read instead of the dialect's own cut of `rest`.
bool encodeInstruction(std::string_view name, const InstructionForms& forms, std::string_view rest,
                       EncodeEnv& env, std::vector<uint8_t>& out, std::string& error,
                       const std::string_view* field = nullptr);

// True when the instruction's operand is an address or a value (not a register list).
bool takesOperand(const InstructionForms& forms, Dialect dialect = Dialect::Qorva);

// lwasm's convenience instructions (6809conv, 6800compat pragmas): their bytes, or empty.
std::vector<uint8_t> pseudoInstruction(std::string_view upperName, const Rules& rules);

// Shared range checks; a value not yet known passes.
bool fitsByte(const ExprValue& v);
bool fitsWord(const ExprValue& v);
// A 16-bit offset is added modulo $10000, so -$FFFF to $FFFF all have a meaning.
bool fitsOffset(const ExprValue& v);
std::string hexText(int64_t value);
