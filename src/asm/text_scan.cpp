/*
 * Finds where operands, list items and quoted texts end in a source line. The quote-aware searches
 * all step over quotes with skipQuoted, which relies on quotedStringEnd to tell a string 'text'
 * from a character 'c. operandEndFor picks one of three scanners by dialect: two walk characters
 * until a blank, while readOnEnd follows the tokens and stops where the next one cannot continue
 * the expression. Results are indexes or views into the caller's text, so that text must outlive
 * them.
 */
#include "asm/text_scan.h"

#include <algorithm>
#include <cctype>
#include <cstring>

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

bool isIdentStart(char c) {
    // The cast matters: std::isalpha is undefined for a negative char, which a byte above 127 can
    // be.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '@';
}

bool isIdentChar(char c) {
    return isIdentStart(c) || std::isdigit(static_cast<unsigned char>(c));
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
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
    // This moves pos past the blanks, so even a test for the end changes the scanner.
    skipBlanks();
    return pos >= text.size();
}

bool Scanner::take(char c) {
    // The blanks stay consumed when c is not found, so a caller can try several characters in
    // turn.
    skipBlanks();
    if (peek() != c) return false;
    ++pos;
    return true;
}

// After 'c, a character that could not continue an expression starts a string 'text'.
static bool continuesExpression(char c) {
    return c == '\0' || isBlank(c) ||
           std::string_view("'+-*/%&|^<>=!),;").find(c) != std::string_view::npos;
}

size_t quotedStringEnd(std::string_view text, size_t i) {
    if (i >= text.size()) return std::string_view::npos;
    if (text[i] == '"') {
        size_t close = text.find('"', i + 1);
        return close == std::string_view::npos ? close : close + 1;
    }
    // The character after the first quoted one decides. In 'A' it is a quote and in 'A+1 an
    // operator, so both are characters; in 'AB' it is B, so a string starts.
    if (text[i] != '\'' || i + 2 >= text.size() || continuesExpression(text[i + 2]))
        return std::string_view::npos;
    // Two characters are already known to be content, so the closing quote can be at i + 3 at the
    // earliest.
    size_t close = text.find('\'', i + 3);
    return close == std::string_view::npos ? close : close + 1;
}

size_t skipQuoted(std::string_view text, size_t i) {
    // The caller must pass i inside the text. The result is then always greater than i, which
    // keeps the loops that call this moving forward.
    if (text[i] == '"') {
        size_t close = text.find('"', i + 1);
        return close == std::string_view::npos ? text.size() : close + 1;
    }
    size_t string = quotedStringEnd(text, i);
    if (string != std::string_view::npos) return string;
    i += 2; // the quote and the character
    if (i < text.size() && text[i] == '\'') ++i;
    // A quote as the last character would step one past the end, so the index is held to the
    // text's size.
    return i > text.size() ? text.size() : i;
}

std::string_view trimItem(std::string_view text) {
    size_t first = 0;
    while (first < text.size() && isBlank(text[first]))
        ++first;
    // end stays just past the last non-blank or quoted character, so trailing blanks drop off
    // without a second scan from the back.
    size_t end = first;
    size_t i = first;
    while (i < text.size()) {
        if (text[i] == '"' || text[i] == '\'') {
            // A quoted blank is part of the item.
            i = skipQuoted(text, i);
            end = i;
            continue;
        }
        if (!isBlank(text[i])) end = i + 1;
        ++i;
    }
    return text.substr(first, end - first);
}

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
    // operandEnd skips the same leading blanks, so its result is never below start and the length
    // cannot wrap around.
    return rest.substr(start, operandEnd(rest) - start);
}

namespace {
// Positions of the commas outside quotes and parentheses.
std::vector<size_t> topLevelCommas(std::string_view text) {
    std::vector<size_t> commas;
    // Only round parentheses count, so the comma in "[1,X]" is a top-level one, while the comma in
    // "(1,2)" is not.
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

std::vector<std::string_view> splitTopLevel(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t comma : topLevelCommas(text)) {
        pieces.push_back(trimItem(text.substr(start, comma - start)));
        start = comma + 1;
    }
    // The text after the last comma is always a piece, so an empty text gives one empty piece and
    // "1,,2" gives three, the middle one empty.
    pieces.push_back(trimItem(text.substr(start)));
    return pieces;
}

bool isNameStart(char c, Dialect dialect) {
    const bool letter = std::isalpha(static_cast<unsigned char>(c)) || c == '_';
    switch (dialect) {
    case Dialect::Asm6809: return letter;
    case Dialect::Lwasm:
    case Dialect::Qorva: break;
    }
    return letter || c == '.' || c == '@';
}

bool isNameChar(char c, Dialect dialect) {
    const bool word = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
    switch (dialect) {
    case Dialect::Asm6809: return word;
    case Dialect::Lwasm: return word || c == '@' || c == '$' || c == '?';
    case Dialect::Qorva: break;
    }
    return word || c == '@' || c == '$' || c == '?';
}

bool isRegisterName(std::string_view word) {
    static const char* const names[] = {"A",  "B",  "D",  "X",   "Y",   "U",  "S",
                                        "PC", "CC", "DP", "PCR", "CCR", "DPR"};
    // The whole word must match, in either case: "pcr" is a register name, "XY" is not.
    const std::string upper = toUpper(word);
    for (const char* name : names)
        if (upper == name) return true;
    return false;
}

namespace {

// qorva: operandEnd, where in a byte list an item starting with '/' is a string up to the
// next '/'.
size_t qorvaOperandEnd(std::string_view rest, bool dataList) {
    size_t i = 0;
    while (i < rest.size() && isBlank(rest[i]))
        ++i;
    // A '/' opens a string only as the first character of an item; in "5/2" it is an ordinary
    // character. In "/a b/,2" the blank is inside the string, so the operand ends at 7.
    bool itemStart = true;
    while (i < rest.size()) {
        char c = rest[i];
        if (c == ';' || isBlank(c)) break;
        if (dataList && itemStart && c == '/') {
            size_t close = rest.find('/', i + 1);
            // Without a closing '/' the string takes the rest of the line.
            i = close == std::string_view::npos ? rest.size() : close + 1;
            itemStart = false;
            continue;
        }
        itemStart = false;
        if (c == '"' || c == '\'') {
            i = skipQuoted(rest, i);
            continue;
        }
        ++i;
        // Blanks after '#' or after a list's ',' cannot end the operand.
        if (c == '#' || c == ',') {
            while (i < rest.size() && isBlank(rest[i]))
                ++i;
            // A '#' does not begin a new item, so a '/' after it is not a string delimiter.
            itemStart = c == ',';
        }
    }
    return i;
}

// lwasm: the first blank ends the operand, unless it is the character of a constant ('
// takes one, " two).
size_t lwasmOperandEnd(std::string_view rest) {
    size_t i = 0;
    while (i < rest.size() && isBlank(rest[i]))
        ++i;
    while (i < rest.size() && !isBlank(rest[i])) {
        // The character after the quote is stepped over unseen, so in "#'  note" the first blank
        // is the constant and the second ends the operand at 3. A ';' has no special meaning here.
        if (rest[i] == '\'')
            i += 2;
        else if (rest[i] == '"')
            i += 3;
        else
            ++i;
    }
    // The steps of two and three can pass the end of a line that stops inside a constant.
    return i < rest.size() ? i : rest.size();
}

bool isOperatorStart(char c) {
    return std::string_view("+-*/%&|^<>=!?:").find(c) != std::string_view::npos;
}

// The length of the binary operator at text[i], 0 when none starts there.
size_t binaryOperator(std::string_view text, size_t i) {
    static constexpr std::string_view pairs[] = {
        "<<", ">>", "<=", ">=", "==", "!=", "<>", "&&", "||"};
    // Pairs are tried before single characters so that "<=" is taken whole. A lone '!' is no
    // binary operator, though "!=" is one.
    std::string_view two = text.substr(i, 2);
    for (std::string_view pair : pairs)
        if (two == pair) return 2;
    char c = text[i];
    return c != '!' && isOperatorStart(c) ? 1 : 0;
}

} // namespace

size_t readOnEnd(std::string_view rest, const Rules& rules, bool dataList) {
    // Each dialect other than qorva is read with asm6809's name and number rules.
    const Dialect names = rules.is(Dialect::Qorva) ? Dialect::Qorva : Dialect::Asm6809;
    size_t i = 0;
    const size_t n = rest.size();
    auto skip = [&](size_t at) {
        while (at < n && isBlank(rest[at]))
            ++at;
        return at;
    };
    i = skip(0);
    size_t end = i; // just past the last token taken
    // Value expects an operand and After has just read one. The other two follow an index register
    // and its '+', where ordinary operators no longer apply. In "#1 + 2 load" the tokens '#', 1,
    // '+' and 2 are taken, then "load" cannot follow a value, so the result is 6. A ';' needs no
    // test of its own, as no token outside quotes starts with it.
    enum State { Value, After, AfterRegister, AfterIncrement } state = Value;
    int depth = 0;
    bool first = true;
    bool afterComma = false; // a register name after ',' ends a list or an index
    for (;;) {
        size_t at = skip(i);
        if (at >= n) break;
        char c = rest[at];
        auto take = [&](size_t length, State next) {
            i = at + length;
            end = i;
            state = next;
        };
        if (state == Value) {
            if (c == '#' && first) {
                take(1, Value);
            } else if (c == '<' || c == '>') {
                take(rest.substr(at, 2) == "<<" ? 2 : 1, Value);
            } else if (c == '(' || c == '[') {
                ++depth;
                take(1, Value);
            } else if (c == '-' || c == '+' || c == '~' || c == '!' || c == ',') {
                take(1, Value);
            } else if (c == '*') {
                // Where a value is due, '*' is a value itself; after a value it is an operator. So
                // "**2" reads as value, operator, value.
                take(1, After);
            } else if (c == '"' || (dataList && c == '/')) {
                size_t j = at + 1;
                while (j < n && rest[j] != c) {
                    // A backslash hides the next character only in double quotes. This can carry j
                    // past n, which the test at the take below covers.
                    if (rest[j] == '\\' && c == '"') ++j;
                    ++j;
                }
                take(j < n ? j + 1 - at : n - at, After);
            } else if (c == '\'') {
                // Only one character is taken, with an optional closing quote; unlike skipQuoted,
                // this knows no 'text' strings.
                size_t j = std::min(at + 2, n);
                if (j < n && rest[j] == '\'') ++j;
                take(j - at, After);
            } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '$' || c == '%' ||
                       (c == '@' && names == Dialect::Asm6809) ||
                       (c == '&' && names == Dialect::Qorva)) {
                size_t j = at + 1;
                auto digitsOf = [&](const char* set) {
                    // strchr also matches the terminating zero of the set, so a zero character in
                    // the text has to be ruled out separately.
                    while (j < n && std::strchr(set, rest[j]) && rest[j])
                        ++j;
                };
                if (names == Dialect::Qorva) {
                    while (j < n && isNameChar(rest[j], Dialect::Qorva))
                        ++j;
                } else if (c == '0' && j < n && rest[j] == 'x') {
                    ++j;
                    digitsOf("0123456789abcdefABCDEF");
                } else if (c == '0' && j + 1 < n && rest[j] == 'b' &&
                           (rest[j + 1] == '0' || rest[j + 1] == '1')) {
                    // This form needs a binary digit after the b: "0b1" is a number, while a bare
                    // "0b" falls to the branch below and is read as a digit with a label letter.
                    ++j;
                    digitsOf("01");
                } else {
                    const bool hex = c == '$';
                    while (j < n && (std::isdigit(static_cast<unsigned char>(rest[j])) ||
                                     (hex && std::isxdigit(static_cast<unsigned char>(rest[j])))))
                        ++j;
                    // A decimal fraction, or one local label letter (1B, 2f).
                    if (!hex && c != '%' && c != '@' && j + 1 < n && rest[j] == '.' &&
                        std::isdigit(static_cast<unsigned char>(rest[j + 1]))) {
                        // The dot belongs to the number only when a digit follows, so "1.5" is one
                        // token but "1." ends before the dot.
                        ++j;
                        while (j < n && std::isdigit(static_cast<unsigned char>(rest[j])))
                            ++j;
                    } else if (std::isdigit(static_cast<unsigned char>(c)) && j < n &&
                               std::string_view("bBfF").find(rest[j]) != std::string_view::npos) {
                        ++j;
                    }
                }
                take(j - at, After);
            } else if (isNameStart(c, names)) {
                size_t j = at;
                while (j < n && isNameChar(rest[j], names))
                    ++j;
                // Only the first word is tested. A register name is not joined to what follows, so
                // in "X print" the operand is just X.
                bool reg = isRegisterName(rest.substr(at, j - at));
                // asm6809 joins a word after a name to it ("outch print" is outchprint).
                while (!reg && names == Dialect::Asm6809) {
                    size_t next = skip(j);
                    if (next >= n || !isNameChar(rest[next], names) || next == j) break;
                    j = next;
                    while (j < n && isNameChar(rest[j], names))
                        ++j;
                }
                take(j - at, reg && afterComma ? AfterRegister : After);
            } else {
                break;
            }
            // After any token a '#' can no longer be taken, so it ends the operand.
            first = false;
            afterComma = c == ',';
            continue;
        }
        // One depth serves both kinds of bracket. A closing one with nothing open ends the
        // operand.
        if ((c == ')' || c == ']') && depth > 0) {
            --depth;
            take(1, After);
        } else if (c == ',') {
            take(1, Value);
            afterComma = true;
        } else if (state == AfterRegister || state == AfterIncrement) {
            // After ",X" only '+', ',' or a closing bracket goes on, so ",X++ next" ends at 4 and
            // ",X - note" at 2.
            if (c != '+') break;
            take(1, AfterIncrement);
        } else if (size_t length = binaryOperator(rest, at)) {
            // An operator always extends the operand, even if a remark was meant: "1 - see" is
            // read to its end at 7.
            take(length, Value);
        } else {
            break;
        }
    }
    return end;
}

size_t operandEndFor(std::string_view rest, const Rules& rules, bool dataList) {
    switch (rules.dialect) {
    case Dialect::Lwasm: return lwasmOperandEnd(rest);
    case Dialect::Asm6809: return readOnEnd(rest, rules, dataList);
    case Dialect::Qorva: break;
    }
    return qorvaOperandEnd(rest, dataList);
}

std::string_view operandFieldFor(std::string_view rest, const Rules& rules, bool dataList) {
    size_t start = 0;
    while (start < rest.size() && isBlank(rest[start]))
        ++start;
    size_t end = operandEndFor(rest, rules, dataList);
    // A line with only blanks or a comment leaves end equal to start and gives an empty view.
    return end > start ? rest.substr(start, end - start) : std::string_view();
}
