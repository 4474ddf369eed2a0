/*
 * Checks that the text is cut to its limit before it is read, sign included, so "-ff" limited to 2
 * gives -$F, and that reading ends at the first non-hex character.
 */
#include <gtest/gtest.h>

#include "debugger/hex_field.h"

namespace {

TEST(HexField, ReadsLenientlyAndNeverFails) {
    const struct {
        const char* text;
        int maxChars;
        int value;
    } cases[] = {
        {"f800", 4, 0xF800}, {"F800", 4, 0xF800}, {"12345", 4, 0x1234}, {"  1a", 4, 0x1A},
        {"-1", 4, -1},       {"+a", 4, 0xA},      {"12g4", 4, 0x12},    {"zz", 4, 0},
        {"", 4, 0},          {"   ", 4, 0},       {"-", 4, 0},          {"123", 2, 0x12},
        {"-ff", 2, -0xF},    {"0x12", 4, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readHexField(c.text, c.maxChars), c.value) << '"' << c.text << '"';
}

} // namespace
