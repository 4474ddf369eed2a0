/*
 * Parses a hexadecimal box in one forward pass: skip blanks, cut the field to length, take a sign,
 * then gather digits until hexDigit answers -1.
 */
#include "debugger/hex_field.h"

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

int readHexField(std::string_view text, int maxChars) {
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    // The sign uses up one of the characters: with 4 allowed, "-1234" reads as -$123. A negative
    // maxChars becomes 0, as size_t would turn it into a huge length.
    const std::string_view field = text.substr(start, size_t(maxChars > 0 ? maxChars : 0));
    size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    unsigned value = 0; // wraps rather than overflows for a long field
    for (; i < field.size(); ++i) {
        const int digit = hexDigit(field[i]);
        if (digit < 0) break;
        value = value * 16 + unsigned(digit);
    }
    return int(negative ? 0u - value : value);
}
