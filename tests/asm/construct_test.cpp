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
    // Comparison and logical operators give 1 or 0.
    {"comparisons and logic",
     " FCB 1=1,1==2,1<>2,1!=1,1<2,2<1,2>1,2<=2,3>=4,!0,!5,1&&2,1&&0,0||3,0||0",
     {1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1, 0}},
    {"comparisons bind less than bitwise and arithmetic",
     " FCB $85&$80=$80,1+1=2,1<2&&3>2||0,2<<1>3",
     {1, 1, 1, 1}},
    // Conditional assembly.
    {"IF and ELSE",
     "DEBUG EQU 1\n IF DEBUG\n FCB 1\n ELSE\n FCB 2\n ENDIF\n"
     " IF DEBUG=0\n FCB 3\n ELSE\n FCB 4\n ENDC",
     {1, 4}},
    {"IFEQ, IFNE and the signs",
     " IFEQ 0\n FCB 1\n ENDIF\n IFNE 0\n FCB 2\n ENDIF\n"
     " IFGT -1\n FCB 3\n ENDIF\n IFLT -1\n FCB 4\n ENDIF\n"
     " IFGE 0\n FCB 5\n ENDIF\n IFLE 1\n FCB 6\n ENDIF",
     {1, 4, 5}},
    {"IFDEF sees the names defined above it",
     "here NOP\n IFDEF here\n FCB 1\n ENDIF\n IFNDEF there\n FCB 2\n ENDIF\n"
     " IFDEF there\n FCB 3\n ENDIF\nthere NOP",
     {0x12, 1, 2, 0x12}},
    {"nested conditions; a false branch skips even bad lines",
     " IF 0\n IF 1\n FCB 1\n ELSE\n FCB 2\n ENDIF\n garbage (( here\n1bad NOP\n ELSE\n"
     " IF 1\n FCB 3\n ENDIF\n ENDIF",
     {3}},
    {"a skipped label is not defined", " IF 0\nx NOP\n ENDIF\nx FCB 9", {9}},
    {"a condition on a forward symbol settles over passes",
     " IF SIZE>2\n FCB 1\n ENDIF\nSIZE EQU 3",
     {1}},
    {"PAG and WARNING assemble nothing", " PAG\n WARNING \"check this\"\n FCB 1", {1}},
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
    {" IF 1\n FCB 1", "test.asm:1: error: IF without ENDIF"},
    {" IF 1\n IF 0\n ENDIF", "test.asm:1: error: IF without ENDIF"},
    {" ELSE", "test.asm:1: error: ELSE without IF"},
    {" NOP\n ENDC", "test.asm:2: error: ENDC without IF"},
    {" IF 1\n ELSE\n ELSE\n ENDIF", "test.asm:3: error: second ELSE for the IF at line 1"},
    {" IFDEF 3\n ENDIF", "test.asm:1: error: IFDEF needs a symbol name"},
    {" IF nowhere\n ENDIF", "test.asm:1: error: undefined symbol 'nowhere'"},
    {" IF 1\n ERROR \"table too big\"\n ENDIF", "test.asm:2: error: table too big"},
    {" FAIL no room left", "test.asm:1: error: no room left"},
    {" ERR", "test.asm:1: error: ERR"},
};

TEST(AssemblerConstructs, RefuseWhatIsMalformed) {
    for (const BadConstruct& bad : badConstructs) {
        Assembled result = assembleSource(bad.source);
        EXPECT_FALSE(result.ok) << bad.source;
        ASSERT_FALSE(result.errors.empty()) << bad.source;
        EXPECT_EQ(result.errors[0], bad.message) << bad.source;
    }
}

TEST(AssemblerConstructs, WarningTextIsTheAuthors) {
    Assembler assembler;
    ASSERT_TRUE(assembler.assembleText("test.asm", " IF 0\n WARNING skipped\n ENDIF\n"
                                                   " WARN 'slow path'\n"));
    EXPECT_EQ(assembler.diagnostics(), std::vector<std::string>{"test.asm:4: warning: slow path"});
}

} // namespace
