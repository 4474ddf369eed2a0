// Expressions: C operators and precedence over exact integers from -$FFFFFFFF to $FFFFFFFF
// (comparisons and && || ! below the bitwise ones); a literal or a result outside that range
// is an error, never a wrapped value, with $hex, %binary, 0xhex, 0b binary, hex with an h after it,
// decimal, 'c' characters, symbols, numeric local labels (1B, 1F) and '*' for the current
// address.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "asm/symbol_table.h"
#include "asm/text_scan.h"

// Every value of an expression lies within -EXPR_LIMIT..EXPR_LIMIT.
constexpr int64_t EXPR_LIMIT = 0xFFFFFFFFLL;

struct ExprValue {
    int64_t value = 0;
    bool known = true; // false while a forward reference has no value yet
};

struct EvalEnv {
    const SymbolTable* symbols = nullptr;
    int64_t location = 0;  // value of '*'
    std::string scope;     // last global label, for local names
    std::string undefined; // first name that had no value, if any
    // Definitions so far in this pass of each numeric local label ("1" ... "1B", "1F").
    const std::map<std::string, int>* numericCounts = nullptr;
};

// Parses one expression at the scanner; stops before the first character that cannot
// continue it. Returns false with a message on a syntax or arithmetic error.
bool parseExpression(Scanner& scan, EvalEnv& env, ExprValue& out, std::string& error);

// Parses a whole text as one expression; trailing text is an error.
bool evaluateText(std::string_view text, EvalEnv& env, ExprValue& out, std::string& error);
