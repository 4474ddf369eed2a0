// What public Motorola-style 6809 sources use beyond the core syntax, each with the bytes
// the 6809 datasheet gives for it.
#include "asm_support.h"

namespace {

struct Construct {
    const char* what;
    const char* source;
    std::vector<uint8_t> bytes;
};

const Construct constructs[] = {
    // Strings inside byte lists.
    {"FCB with a string", " FCB 3,\"BYE\"", {3, 'B', 'Y', 'E'}},
    {"FCB with a single-quoted string", " FCB 'MUL',0,'ab',\"\"", {'M', 'U', 'L', 0, 'a', 'b'}},
    {"FCC then bytes",
     "EOT EQU 4\n FCC 'MUL',EOT\n FCC /text/,0,\"!\"",
     {'M', 'U', 'L', 4, 't', 'e', 'x', 't', 0, '!'}},
    {"FCZ and FCS over the whole list",
     " FCZ /ab/,'c'\n FCS \"x\",'y'",
     {'a', 'b', 'c', 0, 'x', 'y' | 0x80}},
    {"characters stay characters in lists", " FCB 'a,'b,'c'+1,' ", {'a', 'b', 'd', ' '}},
    // Blanks where the meaning is plain.
    {"blank after '#'", " ADDB # 48\n LDX #  $1234", {0xCB, 48, 0x8E, 0x12, 0x34}},
    {"blanks after list commas",
     " FCB 1, 2,  3\n FDB 1, $203 low\n PSHS A, B, X",
     {1, 2, 3, 0, 1, 2, 3, 0x34, 0x16}},
    {"blank after an indexed comma", " LDA 5, X\n TFR A, B", {0xA6, 0x05, 0x1F, 0x89}},
    {"a blank character constant with no closing quote",
     " LDA #' ; a blank\n CMPA #' \n FCB ' ",
     {0x86, ' ', 0x81, ' ', ' '}},
};

TEST(AssemblerConstructs, GiveTheirBytes) {
    for (const Construct& c : constructs) {
        Assembled result = assembleSource(c.source);
        EXPECT_TRUE(result.ok) << c.what << ": " << (result.errors.empty() ? "" : result.errors[0]);
        EXPECT_EQ(result.bytes, c.bytes) << c.what;
    }
}

struct BadConstruct {
    const char* source;
    const char* message; // the whole first error
};

const BadConstruct badConstructs[] = {
    {" FCB 1,\"ab", "test.asm:1: error: unterminated string"},
    {" FCB \"ab\"c", "test.asm:1: error: unexpected text after the string"},
    {" FCC /ab/,", "test.asm:1: error: missing item after ','"},
    {" FCC /ab/,256", "test.asm:1: error: value $100 does not fit in 8 bits"},
};

TEST(AssemblerConstructs, RefuseWhatIsMalformed) {
    for (const BadConstruct& bad : badConstructs) {
        Assembled result = assembleSource(bad.source);
        EXPECT_FALSE(result.ok) << bad.source;
        ASSERT_FALSE(result.errors.empty()) << bad.source;
        EXPECT_EQ(result.errors[0], bad.message) << bad.source;
    }
}

} // namespace
