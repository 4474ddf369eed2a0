// Bad sources: each gives one message "FILE:LINE: error: text" and no image.
#include <sys/stat.h>

#include "asm_support.h"

namespace {

// One row of the table below: a source text and the message it must give. Rows need no cleanup, as
// both members are string literals.
struct BadSource {
    // A mnemonic has a space before it because text in the first column is read as a label: "1abc
    // NOP" gives "bad label". Each \n starts a new line, which the number in the message counts
    // from 1.
    const char* source;
    const char* message; // the whole first message
};

// Many rows sit just past a limit. " BRA *+130" counts from the end of the two-byte branch, so 130
// - 2 = 128, one more than a signed byte holds; -129 is one below -128. In the last row, if LDA v
// takes 3 bytes, here is 3 and v is 0, which selects the 2-byte direct form; then here is 2 and v
// is 256, which needs the 3-byte form again, so the passes never agree.
const BadSource badSources[] = {
    {" NOP\n FOO 1", "test.asm:2: error: unknown mnemonic 'FOO'"},
    {" STA #1", "test.asm:1: error: immediate is not a mode of STA"},
    {" LEAX $1234", "test.asm:1: error: extended is not a mode of LEAX"},
    {" LDA", "test.asm:1: error: missing operand for LDA"},
    {" LDA nowhere", "test.asm:1: error: undefined symbol 'nowhere'"},
    {"a NOP\na NOP", "test.asm:2: error: duplicate symbol 'a' (first defined at test.asm:1)"},
    {"a EQU 1\na SET 2", "test.asm:2: error: duplicate symbol 'a' (first defined at test.asm:1)"},
    {" BRA *+130", "test.asm:1: error: branch out of range (128 bytes) for BRA"},
    {"x BEQ y\n FILL 0,200\ny RTS", "test.asm:1: error: branch out of range (200 bytes) for BEQ"},
    {" LDA #$100", "test.asm:1: error: value $100 does not fit in 8 bits"},
    {" LDX #$10000", "test.asm:1: error: value $10000 does not fit in 16 bits"},
    {" FCB 1,256", "test.asm:1: error: value $100 does not fit in 8 bits"},
    {" FCB -129", "test.asm:1: error: value -$81 does not fit in 8 bits"},
    {" FCC \"abc", "test.asm:1: error: unterminated string"},
    {" LDA <$1234", "test.asm:1: error: address $1234 is not in the direct page"},
    {" LDA <1000,X", "test.asm:1: error: offset $3E8 does not fit in 8 bits"},
    {" LDA ,Q", "test.asm:1: error: bad index register 'Q'"},
    {" LDA [,X+]", "test.asm:1: error: indirect mode needs ,R++ or ,--R"},
    {" LDA 1,X+", "test.asm:1: error: auto increment and decrement take no offset"},
    {" PSHS A,S", "test.asm:1: error: PSHS cannot name its own stack pointer S"},
    {" PULU U", "test.asm:1: error: PULU cannot name its own stack pointer U"},
    {" TFR A", "test.asm:1: error: expected two registers, as in A,B"},
    {" EXG A,Q", "test.asm:1: error: unknown register 'Q'"},
    {" FDB 1/0", "test.asm:1: error: division by zero"},
    {" FCB (1+2", "test.asm:1: error: missing ')'"},
    // Exact values within -$FFFFFFFF..$FFFFFFFF: nothing wraps, whatever spelled it.
    {" FCB $FFFFFFFF*$FFFFFFFF",
     "test.asm:1: error: value out of range (beyond -$FFFFFFFF..$FFFFFFFF)"},
    {"X EQU $FFFFFFFF\n FCB X*X",
     "test.asm:2: error: value out of range (beyond -$FFFFFFFF..$FFFFFFFF)"},
    {" FDB $FFFFFFFF", "test.asm:1: error: value $FFFFFFFF does not fit in 16 bits"},
    {" FDB $FFFFFFFF+0", "test.asm:1: error: value $FFFFFFFF does not fit in 16 bits"},
    {" FDB $100000000", "test.asm:1: error: number out of range (above $FFFFFFFF)"},
    {" FDB 99999999999999999999", "test.asm:1: error: number out of range (above $FFFFFFFF)"},
    {" FDB $FFFFFFFF+1", "test.asm:1: error: value out of range (beyond -$FFFFFFFF..$FFFFFFFF)"},
    {" FDB -$FFFFFFFF-1", "test.asm:1: error: value out of range (beyond -$FFFFFFFF..$FFFFFFFF)"},
    {" FDB ~$FFFFFFFF", "test.asm:1: error: value out of range (beyond -$FFFFFFFF..$FFFFFFFF)"},
    {" FDB 1<<32", "test.asm:1: error: value out of range (beyond -$FFFFFFFF..$FFFFFFFF)"},
    {" FDB -1<<63", "test.asm:1: error: value out of range (beyond -$FFFFFFFF..$FFFFFFFF)"},
    {" FDB 1<<-1", "test.asm:1: error: negative shift count"},
    {" FCB 12AB", "test.asm:1: error: bad digit 'A' in number"},
    {" EQU 3", "test.asm:1: error: EQU needs a label"},
    {"1abc NOP", "test.asm:1: error: bad label"},
    {" ORG $FFFF\n FDB 1", "test.asm:2: error: code beyond address $FFFF"},
    {" ORG 0\n FCB 1\n ORG 0\n FCB 2",
     "test.asm:4: error: code at $0000 overlaps code from test.asm:2"},
    // Each pass flips this between the direct and the extended form.
    {" LDA v\nhere\nv EQU (3-here)*256",
     "test.asm:2: error: 'here' does not settle after 20 passes"},
};

// Only the first message is compared, so a row may produce further ones. The source is printed
// with each failure, since the loop otherwise hides which row it was.
TEST(AssemblerErrors, EachBadSourceIsReportedAtItsLine) {
    for (const BadSource& bad : badSources) {
        Assembled result = assembleSource(bad.source);
        EXPECT_FALSE(result.ok) << bad.source;
        // This must come before errors[0], which is undefined on an empty vector. ASSERT leaves
        // the test, so the rows after a silent one are not tried.
        ASSERT_FALSE(result.errors.empty()) << bad.source;
        EXPECT_EQ(result.errors[0], bad.message) << bad.source;
    }
}

TEST(AssemblerErrors, BytesOutsideTheRangesNameTheirLine) {
    // The single output range is $4000 to $77FF. The first NOP lies inside it and the second, at
    // $8000, outside.
    Assembled result = assembleSource(" ORG $4000\n NOP\n ORG $8000\n NOP", {{0x4000, 0x77FF}});
    EXPECT_FALSE(result.ok);
    // Comparing the whole list also proves that the NOP at $4000 is not reported.
    EXPECT_EQ(result.errors, std::vector<std::string>{
                                 "test.asm:4: error: code at $8000 is outside every output range"});
}

TEST(AssemblerErrors, IncludeProblems) {
    TempDir dir;
    dir.write("loop.asm", " NOP\n INCLUDE \"inner.asm\"\n");
    dir.write("inner.asm", " INCLUDE \"loop.asm\"\n");
    dir.write("missing.asm", "\n INCLUDE \"nowhere.asm\"\n");
    Assembler assembler;
    EXPECT_FALSE(assembler.assembleFile(dir.file("loop.asm")));
    EXPECT_EQ(assembler.errors(), std::vector<std::string>{
                                      dir.file("inner.asm") +
                                      ":1: error: include loop: 'loop.asm' is already being read"});
    // The same Assembler is used again, and the exact comparison below holds only if the messages
    // of the first run are gone.
    EXPECT_FALSE(assembler.assembleFile(dir.file("missing.asm")));
    EXPECT_EQ(assembler.errors(),
              std::vector<std::string>{dir.file("missing.asm") +
                                       ":2: error: cannot find include file 'nowhere.asm'"});
}

TEST(AssemblerErrors, WhatIsNotARegularSourceFileIsRefused) {
    TempDir dir;
    // An ordinary open for reading waits on a pipe that has no writer, so an assembler that simply
    // opened this path would hang instead of reporting an error.
    ASSERT_EQ(::mkfifo(dir.file("pipe.asm").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder.asm"));
    // One byte over the limit. It is reached both directly and through main.asm, where the error
    // belongs to the including line.
    dir.write("big.asm", std::string(size_t(SourceFiles::SOURCE_LIMIT) + 1, '\n'));
    dir.write("main.asm", " NOP\n INCLUDE \"big.asm\"\n");
    // Files refused as the main source have no line in their message, because no line was read.
    const struct {
        std::string path, message;
    } cases[] = {
        {dir.file("pipe.asm"), dir.file("pipe.asm") + ": error: cannot read the source file"},
        {dir.file("folder.asm"), dir.file("folder.asm") + ": error: cannot read the source file"},
        {dir.file("big.asm"), dir.file("big.asm") + ": error: the source file is over 1 MiB"},
        {dir.file("main.asm"),
         dir.file("main.asm") + ":2: error: include file 'big.asm' is over 1 MiB"},
    };
    for (const auto& c : cases) {
        // A new Assembler for each case keeps one refusal from affecting the next.
        Assembler assembler;
        EXPECT_FALSE(assembler.assembleFile(c.path)) << c.path;
        EXPECT_EQ(assembler.errors(), std::vector<std::string>{c.message}) << c.path;
    }
}

} // namespace

namespace {

// Each level of nesting within its limit, but the lines doubling at every one: the pass
// stops at its bound of lines with an error instead of filling the memory.
TEST(AssemblerErrors, ARepeatWithoutEndIsAnErrorNotAnEndlessPass) {
    // M calls itself twice, so the calls go 2, 4, 8 and so on; the 17th level alone would hold
    // 131072, above the 100000 lines allowed. A depth limit alone ends one branch but leaves its
    // siblings to expand.
    const Assembled twice = assembleSource("M MACRO\n M\n M\n ENDM\n M\n");
    ASSERT_FALSE(twice.ok);
    EXPECT_EQ(twice.errors,
              (std::vector<std::string>{
                  "test.asm:5: error: macros nested too deeply (M) (in macro M)",
                  "test.asm:5: error: macro calls give more than 100000 lines (M) (in macro M)"}));
}

TEST(AssemblerErrors, DeepNestingIsAnErrorNotACrash) {
    // None of the 5000 parentheses is closed, so the nesting error must come before any complaint
    // about a missing ')'.
    Assembled result = assembleSource(" FCB " + std::string(5000, '(') + "1");
    ASSERT_FALSE(result.errors.empty());
    EXPECT_EQ(result.errors[0], "test.asm:1: error: expression nested too deeply");
}

} // namespace
