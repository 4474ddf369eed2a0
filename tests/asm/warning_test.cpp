// Valid code the author may not have meant: assembled as written, with a warning
// "FILE:LINE: warning: text" beside the errors, which stay empty.
#include "asm_support.h"

namespace {

struct Warned {
    const char* source;
    std::vector<uint8_t> bytes;
    const char* warning; // the whole message, or nullptr for none
};

const Warned warned[] = {
    {" TFR A,X", {0x1F, 0x81}, "test.asm:1: warning: TFR A,X mixes an 8-bit and a 16-bit register"},
    {" NOP\n exg d,dp", {0x12, 0x1E, 0x0B},
     "test.asm:2: warning: EXG d,dp mixes an 8-bit and a 16-bit register"},
    {" TFR A,B\n TFR X,Y\n EXG CC,DP", {0x1F, 0x89, 0x1F, 0x12, 0x1E, 0xAB}, nullptr},
};

TEST(AssemblerWarnings, AssembleAsWrittenAndSaySo) {
    for (const Warned& w : warned) {
        Assembler assembler;
        ASSERT_TRUE(assembler.assembleText("test.asm", w.source)) << w.source;
        std::vector<uint8_t> image;
        std::vector<std::string> errors;
        ASSERT_TRUE(buildImage(assembler.listing(), {}, 0xFF, image, errors));
        EXPECT_EQ(image, w.bytes) << w.source;
        EXPECT_TRUE(assembler.errors().empty()) << w.source;
        std::vector<std::string> expected;
        if (w.warning) expected.push_back(w.warning);
        EXPECT_EQ(assembler.diagnostics(), expected) << w.source;
        EXPECT_EQ(assembler.warningCount(), w.warning ? 1 : 0) << w.source;
    }
}

} // namespace
