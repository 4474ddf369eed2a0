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
    {" NOP\n exg d,dp",
     {0x12, 0x1E, 0x0B},
     "test.asm:2: warning: EXG d,dp mixes an 8-bit and a 16-bit register"},
    {" TFR A,B\n TFR X,Y\n EXG CC,DP", {0x1F, 0x89, 0x1F, 0x12, 0x1E, 0xAB}, nullptr},
    // A blank ends the operand; an operator after it was most likely meant as part of it.
    {"ZP EQU 5\n LDA ZP + 3",
     {0x96, 0x05},
     "test.asm:2: warning: '+ 3' after a blank is a comment, not part of the operand"},
    {"ZP EQU 5\n FCB 1 +ZP",
     {0x01},
     "test.asm:2: warning: '+ZP' after a blank is a comment, not part of the operand"},
    {"x EQU 3 * 4\n FCB x",
     {0x03},
     "test.asm:1: warning: '* 4' after a blank is a comment, not part of the operand"},
    // Words that are not symbols, inherent instructions and ';' comments say nothing.
    {" LDA 5 - load it\n NOP + 3\n LDA #1 ; + 3\n PSHS A + B",
     {0x96, 0x05, 0x12, 0x86, 0x01, 0x34, 0x02},
     nullptr},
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
