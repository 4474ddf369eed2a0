#include <gtest/gtest.h>

#include "headless/typed_text.h"

namespace {

struct Decoded {
    const char* raw;
    const char* typed; // nullptr: refused
};

TEST(TypedText, EscapesAndRefusals) {
    const Decoded cases[] = {
        {"D 1000\\r", "D 1000\r"}, {"a\\nb\n", "a\rb\r"}, {"\\t\\b\\e\\\\", "\t\b\x1B\\"},
        {"\\x41\\xe9", "A\xE9"},   {"\\x00", nullptr},    {"\\x4", nullptr},
        {"\\q", nullptr},          {"end\\", nullptr},    {"", ""},
    };
    for (const Decoded& c : cases) {
        std::string out, error;
        const bool ok = decodeTypedText(c.raw, out, error);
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
    EXPECT_EQ(typedTextFromFile(std::string("a\r\nb\nc\r\\r", 10)), "a\rb\rc\r\\r");
    EXPECT_EQ(typedTextFromFile(std::string("x\0y", 3)), "xy");
}

} // namespace
