// Small text helpers shared by the assembler's parsers: a cursor over one operand field
// and the quote-aware searches the operand syntax needs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
