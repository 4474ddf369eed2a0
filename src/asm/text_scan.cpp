/*
 * Cuts operand text into pieces: it finds where an operand ends and its comment begins, splits
 * lists at commas and trims blanks, all without breaking quoted text. operandEnd, trimItem and
 * topLevelCommas step over quotes through skipQuoted, so they agree on where a quoted item ends.
 * The pieces are views into the caller's text and must not outlive it.
 */
#include "asm/text_scan.h"

#include <cctype>

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

bool isIdentStart(char c) {
    // The cast matters for bytes above 127: as negative numbers they are outside what isalpha
    // accepts.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '@';
}

bool isIdentChar(char c) {
    return isIdentStart(c) || std::isdigit(static_cast<unsigned char>(c));
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Larger than any digit, so a comparison with a number base up to 16 refuses the character.
    return 99;
}

std::string toUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view text) {
    size_t first = 0;
    while (first < text.size() && isBlank(text[first]))
        ++first;
    size_t last = text.size();
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

void Scanner::skipBlanks() {
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
}

bool Scanner::atEnd() {
    skipBlanks();
    return pos >= text.size();
}

bool Scanner::take(char c) {
    skipBlanks();
    // On a mismatch the blanks stay skipped, but the character is left for the next call.
    if (peek() != c) return false;
    ++pos;
    return true;
}

// After 'c, a character that could not continue an expression starts a string 'text'.
static bool continuesExpression(char c) {
    return c == '\0' || isBlank(c) ||
           std::string_view("'+-*/%&|^<>=!),;").find(c) != std::string_view::npos;
}

// Gives the index just past the closing quote, or npos when the item is a single character or the
// string is not closed.
size_t quotedStringEnd(std::string_view text, size_t i) {
    if (i >= text.size()) return std::string_view::npos;
    if (text[i] == '"') {
        size_t close = text.find('"', i + 1);
        return close == std::string_view::npos ? close : close + 1;
    }
    // With 'AB' the third character is B, so this is a string ending at index 4. With 'A'+1 it is
    // a quote, so this is the character A.
    if (text[i] != '\'' || i + 2 >= text.size() || continuesExpression(text[i + 2]))
        return std::string_view::npos;
    size_t close = text.find('\'', i + 3);
    return close == std::string_view::npos ? close : close + 1;
}

// Steps over a quoted item starting at i: "..." or 'text' up to its closing quote, 'c with
// an optional closing quote. Returns the index just past it.
static size_t skipQuoted(std::string_view text, size_t i) {
    if (text[i] == '"') {
        size_t close = text.find('"', i + 1);
        // An unclosed string takes the rest of the text, blanks and semicolons included.
        return close == std::string_view::npos ? text.size() : close + 1;
    }
    size_t string = quotedStringEnd(text, i);
    if (string != std::string_view::npos) return string;
    i += 2; // the quote and the character
    if (i < text.size() && text[i] == '\'') ++i;
    // A quote as the very last character would step one past the end.
    return i > text.size() ? text.size() : i;
}

// Differs from trim in keeping a quoted blank at the end, as in a quote followed by a space, which
// trim would cut off.
std::string_view trimItem(std::string_view text) {
    size_t first = 0;
    while (first < text.size() && isBlank(text[first]))
        ++first;
    size_t end = first;
    size_t i = first;
    while (i < text.size()) {
        if (text[i] == '"' || text[i] == '\'') {
            // A quoted blank is part of the item.
            i = skipQuoted(text, i);
            // `end` moves only past quoted items and non-blanks, so unquoted blanks at the end are
            // dropped while inner ones stay.
            end = i;
            continue;
        }
        if (!isBlank(text[i])) end = i + 1;
        ++i;
    }
    return text.substr(first, end - first);
}

// The first blank outside quotes ends the operand, so a comment needs no semicolon: "#5 load it"
// gives 2. In "1, 2 text" the blank after the comma is passed over and the result is 4.
size_t operandEnd(std::string_view rest) {
    size_t i = 0;
    while (i < rest.size() && isBlank(rest[i]))
        ++i;
    while (i < rest.size()) {
        char c = rest[i];
        if (c == ';' || isBlank(c)) break;
        if (c == '"' || c == '\'') {
            i = skipQuoted(rest, i);
            continue;
        }
        ++i;
        // Blanks after '#' or after a list's ',' cannot end the operand.
        if (c == '#' || c == ',')
            while (i < rest.size() && isBlank(rest[i]))
                ++i;
    }
    return i;
}

std::string_view stripComment(std::string_view rest) {
    size_t start = 0;
    while (start < rest.size() && isBlank(rest[start]))
        ++start;
    // operandEnd counts from the start of `rest`, leading blanks included, so `start` is taken
    // off. A line of blanks gives an empty view.
    return rest.substr(start, operandEnd(rest) - start);
}

namespace {
// Positions of the commas outside quotes and parentheses.
std::vector<size_t> topLevelCommas(std::string_view text) {
    // In "(A,B),C" only the comma at index 5 is found, because the one at 2 lies at depth 1.
    std::vector<size_t> commas;
    int depth = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '"' || c == '\'') {
            i = skipQuoted(text, i);
            continue;
        }
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (c == ',' && depth == 0)
            commas.push_back(i);
        ++i;
    }
    return commas;
}
} // namespace

size_t lastTopLevelComma(std::string_view text) {
    std::vector<size_t> commas = topLevelCommas(text);
    return commas.empty() ? std::string_view::npos : commas.back();
}

// Gives one piece more than there are commas: "A,,B" makes three, the middle one empty. Empty text
// still gives one empty piece, which is why callMacro tests for an empty field before calling.
std::vector<std::string_view> splitTopLevel(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t comma : topLevelCommas(text)) {
        pieces.push_back(trimItem(text.substr(start, comma - start)));
        start = comma + 1;
    }
    pieces.push_back(trimItem(text.substr(start)));
    return pieces;
}
