/*
 * Checks the two ways text becomes keystrokes: decodeTypedText resolves escapes and UTF-8 or
 * refuses with a message, while typedTextFromFile ends each line with a carriage return and has no
 * way to refuse.
 */
#include <gtest/gtest.h>

#include "headless/typed_text.h"

namespace {

struct Decoded {
    const char* raw;
    const char* typed; // nullptr: refused
};

TEST(TypedText, EscapesAndRefusals) {
    // The doubled backslashes are C++ spelling: the first raw text ends in a backslash and an r.
    // Both the \n escape and a real line feed become a carriage return.
    const Decoded cases[] = {
        {"D 1000\\r", "D 1000\r"},
        {"a\\nb\n", "a\rb\r"},
        {"\\t\\b\\e\\\\", "\t\b\x1B\\"},
        {"\\x41\\xe9", "A\xE9"},
        {"\\x00", nullptr},
        {"\\x4", nullptr},
        {"\\q", nullptr},
        {"end\\", nullptr},
        {"", ""},
        // UTF-8 as the terminal gives it becomes the keyboard's Latin-1.
        {"caf\xC3\xA9 \xC2\xA0", "caf\xE9 \xA0"},
        {"\xE9t\xE9", nullptr},      // not UTF-8
        {"5 \xE2\x82\xAC", nullptr}, // beyond Latin-1
    };
    for (const Decoded& c : cases) {
        std::string out, error;
        const bool ok = decodeTypedText(c.raw, out, error);
        // A null typed expects a refusal with a message; an empty one is accepted text.
        if (c.typed) {
            EXPECT_TRUE(ok) << c.raw << ": " << error;
            EXPECT_EQ(out, c.typed) << c.raw;
        } else {
            EXPECT_FALSE(ok) << c.raw;
            EXPECT_FALSE(error.empty()) << c.raw;
        }
    }
}

TEST(TypedText, FileLinesEndWithReturn) {
    // Escapes are not resolved in files: the backslash and r stay two characters.
    EXPECT_EQ(typedTextFromFile(std::string("a\r\nb\nc\r\\r", 10)), "a\rb\rc\r\\r\r");
    EXPECT_EQ(typedTextFromFile(std::string("x\0y", 3)), "xy\r");
    EXPECT_EQ(typedTextFromFile("D 1000\nG 1000"), "D 1000\rG 1000\r"); // last line unended
    EXPECT_EQ(typedTextFromFile("a\r"), "a\r");
    EXPECT_EQ(typedTextFromFile(""), "");
    EXPECT_EQ(typedTextFromFile("\xC3\xA9\xE2\x82\xAC\n"), "\xE9?\r"); // UTF-8 as tapes take it
    EXPECT_EQ(typedTextFromFile("\xE9\n"), "\xE9\r");                  // Latin-1 kept
}

} // namespace
