// Expressions: C operators and precedence over 64-bit integers, with $hex, %binary,
// 0xhex, decimal, 'c' characters, symbols and '*' for the current address.
#pragma once

#include <cstdint>
#include <string>

#include "asm/symbol_table.h"
#include "asm/text_scan.h"

struct ExprValue {
    int64_t value = 0;
    bool known = true; // false while a forward reference has no value yet
};

struct EvalEnv {
    const SymbolTable* symbols = nullptr;
    int64_t location = 0;  // value of '*'
    std::string scope;     // last global label, for local names
    std::string undefined; // first name that had no value, if any
};

// Parses one expression at the scanner; stops before the first character that cannot
// continue it. Returns false with a message on a syntax or arithmetic error.
bool parseExpression(Scanner& scan, EvalEnv& env, ExprValue& out, std::string& error);

// Parses a whole text as one expression; trailing text is an error.
bool evaluateText(std::string_view text, EvalEnv& env, ExprValue& out, std::string& error);
