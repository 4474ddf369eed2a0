// Expressions over exact integers from -$FFFFFFFF to $FFFFFFFF; a literal or a result outside
// that range is an error, never a wrapped value. '*' is the current address. Each dialect
// has its own number forms and operators:
// - qorva: C operators with the comparisons (= == <> != < > <= >=) and && || ! below the
//   bitwise ones; $hex (a trailing h allowed), %binary, 0x hex, 0b binary, @octal, &decimal,
//   hex with an h after it (0FFh), octal with q or o after it, decimal, decimal fractions
//   (exact through + - * /, as asm6809's), 'c' characters, "ab" strings as numbers, symbols,
//   numeric local labels (1B, 1F).
// - lwasm: + - * / % over & | ^ over && || (each group left to right), unary - ~ ^ +;
//   $hex, 0x, h/b/q/o suffixes, %bin, @oct, &dec, decimal even with a leading 0; 'c and "ab.
// - asm6809: C operators and precedence, with = for == and ?:; decimal, $ and 0x hex,
//   % and 0b binary, @ and leading-0 octal, decimal fractions (/ divides exactly, the value is
//   truncated where it is used), 'c, "ab" strings as numbers, nB/nF local labels.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "asm/dialect.h"
#include "asm/symbol_table.h"
#include "asm/text_scan.h"

// Every value of an expression lies within -EXPR_LIMIT..EXPR_LIMIT.
constexpr int64_t EXPR_LIMIT = 0xFFFFFFFFLL;

struct ExprValue {
    int64_t value = 0;   // the value, truncated towards 0 when it is a fraction
    bool known = true;   // false while a forward reference has no value yet
    bool isReal = false; // asm6809: a fraction, exactly `real`
    double real = 0;
};

struct EvalEnv {
    const SymbolTable* symbols = nullptr;
    int64_t location = 0;         // value of '*'
    const Rules* rules = nullptr; // the syntax; nullptr for qorva's defaults
    Names names;                  // how a name is looked up
    // Definitions so far in this pass of each numeric local label ("1" ... "1B", "1F").
    const std::map<std::string, int>* numericCounts = nullptr;
    bool forwardIsZero = false; // a name not yet defined at this line is 0 (lwasm's condundefzero)

    // Filled in by the evaluation.
    std::string undefined; // first name that had no value, if any
    bool forward = false;  // a name not yet defined at this line of the pass (lwasm's view)
    std::vector<std::string> pending; // those names (for an EQU whose value waits on them)
    int namesUsed = 0;                // symbols and local labels read
};

// Parses one expression at the scanner; stops before the first character that cannot
// continue it. Returns false with a message on a syntax or arithmetic error.
bool parseExpression(Scanner& scan, EvalEnv& env, ExprValue& out, std::string& error);

// Parses a whole text as one expression; trailing text is an error. A text that is only '<'
// or '>' is the previous or next '!' label.
bool evaluateText(std::string_view text, EvalEnv& env, ExprValue& out, std::string& error);
