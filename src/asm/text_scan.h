// Small text helpers shared by the assembler's parsers: a cursor over one operand field
// and the quote-aware searches the operand syntax needs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "asm/dialect.h"

struct Scanner {
    std::string_view text;
    size_t pos = 0;

    char peek(size_t ahead = 0) const {
        return pos + ahead < text.size() ? text[pos + ahead] : '\0';
    }
    void skipBlanks();
    // True when only blanks remain.
    bool atEnd();
    // Skips blanks, then consumes c if it is next.
    bool take(char c);
};

bool isBlank(char c);
bool isIdentStart(char c);
bool isIdentChar(char c);
// 0-15 for a hex digit of either case, 99 (above every base) for anything else.
int digitValue(char c);
std::string toUpper(std::string_view text);
std::string_view trim(std::string_view text);

// Like trim, but a blank quoted as a character (' ) stays.
std::string_view trimItem(std::string_view text);
// Index just past a string "text" or 'text' (two or more characters) starting at i, or
// npos when none starts there ('c and 'c' are characters, not strings).
size_t quotedStringEnd(std::string_view text, size_t i);

// Steps over a quoted item starting at i: "..." or 'text' up to its closing quote, 'c with
// an optional closing quote. Returns the index just past it.
size_t skipQuoted(std::string_view text, size_t i);

// The operand field: from its first non-blank up to a blank or ';' outside quotes. As in
// Motorola sources, whatever follows is a comment, with or without a ';'. Blanks right
// after '#' or ',' belong to the operand ("# 48", "1, 2").
std::string_view stripComment(std::string_view rest);
// Index in `rest` where the operand field ends (the comment, if any, starts there).
size_t operandEnd(std::string_view rest);
// Position of the last ',' outside quotes and parentheses, or npos.
size_t lastTopLevelComma(std::string_view text);
// Splits a list at the ',' outside quotes and parentheses; pieces are trimmed (trimItem).
std::vector<std::string_view> splitTopLevel(std::string_view text);

// Name characters of each dialect: qorva and lwasm take letters, digits, '_', '.' and '@' (not
// a digit first) and '$' and '?' inside a name; asm6809 takes letters, digits, '_' and '.'
// inside a name.
bool isNameStart(char c, Dialect dialect);
bool isNameChar(char c, Dialect dialect);
bool isRegisterName(std::string_view word);

// Where the operand field ends in `rest` (the line after the mnemonic) under a dialect's
// rules; a comment starts there. qorva: stripComment's rule, with /text/ strings in byte
// lists. lwasm: the first blank outside a character constant. asm6809: readOnEnd.
size_t operandEndFor(std::string_view rest, const Rules& rules, bool dataList);
// The operand field so ended, without its leading blanks.
std::string_view operandFieldFor(std::string_view rest, const Rules& rules, bool dataList);
// asm6809's reading: blanks may sit between the tokens of an operand, which goes on as long
// as the next token can continue it (an operator after a value, a value after an operator,
// a name after a name); the rest is a comment. In byte lists /text/ is a string. With the
// qorva dialect a word that starts with a digit is one number (0FFh, 17q).
size_t readOnEnd(std::string_view rest, const Rules& rules, bool dataList);
