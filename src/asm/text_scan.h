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

// The operand field: from its first non-blank up to a blank or ';' outside quotes. As in
// Motorola sources, whatever follows is a comment, with or without a ';'.
std::string_view stripComment(std::string_view rest);
// Position of the last ',' outside quotes and parentheses, or npos.
size_t lastTopLevelComma(std::string_view text);
// Splits a list at the ',' outside quotes and parentheses; pieces are trimmed.
std::vector<std::string_view> splitTopLevel(std::string_view text);
