// Source snippets and the bytes they must give: mode and size choices, passes, expressions,
// directives, local labels.
#include "asm_support.h"

namespace {

// One row of the table below: a source that must assemble without error, and the exact image it
// gives.
struct Snippet {
    // Printed when the row fails, so it should tell the rows apart.
    const char* what;
    const char* source;
    // The image begins at the lowest address that holds code, not at 0: a source with ORG $1234
    // has no padding in front. Gaps between pieces of code do appear, as $FF.
    std::vector<uint8_t> bytes;
};

// Many bytes depend on the instruction's own length. At $1000, LEAX *+3,PCR takes 3 bytes and aims
// at $1003, the next instruction, so its offset is 0. LEAX *+200,PCR at $1003 needs a 16-bit
// offset and takes 4 bytes: $10CB - $1007 = $C4. In "FDB *,**2" at $1234 both stars mean the start
// of the line, giving $1234 and $2468. BRA $0010 at $FFFE is followed by address $0000, so its
// offset is $10.
const Snippet snippets[] = {
    // Direct or extended.
    {"page 0 address goes direct", " LDA $12", {0x96, 0x12}},
    {"sizes follow values, not digits", " LDA $0012", {0x96, 0x12}},
    {"'>' forces extended", " LDA >$12", {0xB6, 0x00, 0x12}},
    {"'<' and '/' force direct", " LDA <$12\n STA /$34", {0x96, 0x12, 0x97, 0x34}},
    {"SETDP moves the page",
     "port EQU $2012\n SETDP $20\n LDA port\n LDA $12\n LDA <$2034",
     {0x96, 0x12, 0xB6, 0x00, 0x12, 0x96, 0x34}},
    {"outside the page is extended", " SETDP $20\n JSR $12", {0xBD, 0x00, 0x12}},
    {"a literal address in the SETDP page goes direct",
     " SETDP $F0\n LDA $F012\n STA $F0FF",
     {0x96, 0x12, 0x97, 0xFF}},
    // Indexed sizes.
    {"zero offset", " LDA 0,X\n LDA ,Y\n LDA [0,U]", {0xA6, 0x84, 0xA6, 0xA4, 0xA6, 0xD4}},
    {"5, 8 and 16-bit offsets",
     " LDA -16,X\n LDA 15,S\n LDA -17,X\n LDA 128,X",
     {0xA6, 0x10, 0xA6, 0x6F, 0xA6, 0x88, 0xEF, 0xA6, 0x89, 0x00, 0x80}},
    {"indirect has no 5-bit form", " LDA [1,X]", {0xA6, 0x98, 0x01}},
    {"'<' and '>' force offset sizes",
     " LDA <1,X\n LDA >1,X",
     {0xA6, 0x88, 0x01, 0xA6, 0x89, 0x00, 0x01}},
    {"accumulator offsets and auto steps",
     " LDA A,X\n LDA B,Y\n LDA D,U\n LDA ,-S\n LDA [,--X]",
     {0xA6, 0x86, 0xA6, 0xA5, 0xA6, 0xCB, 0xA6, 0xE2, 0xA6, 0x93}},
    {"PCR near and far",
     " ORG $1000\n LEAX *+3,PCR\n LEAX *+200,PCR\n LEAX <*,PCR\n LEAX >*,PCR",
     {0x30, 0x8C, 0x00, 0x30, 0x8D, 0x00, 0xC4, 0x30, 0x8C, 0xFD, 0x30, 0x8D, 0xFF, 0xFC}},
    {"plain PC offset is the offset itself", " LDA 5,PC", {0xA6, 0x8C, 0x05}},
    {"extended indirect", " JMP [$FFFE]", {0x6E, 0x9F, 0xFF, 0xFE}},
    // Forward references change sizes until they settle.
    {"forward symbol becomes direct",
     " LDA early\n BRA done\nearly EQU $40\ndone RTS",
     {0x96, 0x40, 0x20, 0x00, 0x39}},
    {"forward offset becomes 5 bits", " LDA off,X\n FDB *\noff EQU 3", {0xA6, 0x03, 0x00, 0x02}},
    {"forward PCR target becomes 8 bits", " LEAX data,PCR\ndata FCB 7", {0x30, 0x8C, 0x00, 0x07}},
    {"chained EQU forward", "a EQU b+1\nb EQU c*2\nc EQU 3\n FCB a,b,c", {7, 6, 3}},
    // Expressions.
    {"precedence and operators",
     " FCB 1+2*3,(1+2)*3,7/2,7%3,1<<4,$F0>>4,$F0&$3C,$F0|$0F,$F0^$FF",
     {7, 9, 3, 1, 16, 0x0F, 0x30, 0xFF, 0x0F}},
    {"unary, bases, characters",
     " FDB -1,~$FF&$FFFF,%1010,0x1F,'A'+1,-(2-5)",
     {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00, 0x1F, 0x00, 0x42, 0x00, 0x03}},
    {"'*' is the current address",
     " ORG $1234\n FDB *,**2\n FDB *",
     {0x12, 0x34, 0x24, 0x68, 0x12, 0x38}},
    {"immediate 16-bit and character", " LDX #-2\n CMPA #'z'", {0x8E, 0xFF, 0xFE, 0x81, 0x7A}},
    // Directives.
    {"strings",
     " FCC /a;b/\n FCC \"x y\"\n FCZ \"ok\"\n FCS 'AB'",
     {'a', ';', 'b', 'x', ' ', 'y', 'o', 'k', 0, 'A', 'B' | 0x80}},
    {"RMB, ALIGN and FILL",
     " ORG 1\n FCB 1\n ALIGN 4\n FCB 2\n RMB 2\n FILL $AA,2",
     {1, 0xFF, 0xFF, 2, 0xFF, 0xFF, 0xAA, 0xAA}},
    {"SET redefines, EQU and = do not",
     "n SET 1\n FCB n\nn SET n+1\n FCB n\nk = 9\n FCB k",
     {1, 2, 9}},
    {"label on ORG takes the new address", " ORG 0\nhere ORG $10\n FDB here", {0x00, 0x10}},
    {"END stops", " FCB 1\n END\n FCB 2", {1}},
    // Labels and layout.
    {"local labels per global label",
     "one LDA #1\n.loop BRA .loop\ntwo LDA #2\n.loop BRA .loop\n@x BRA one.loop",
     {0x86, 1, 0x20, 0xFE, 0x86, 2, 0x20, 0xFE, 0x20, 0xF8}},
    {"an '@' local is reached from elsewhere as global@local",
     "SUB1 NOP\n@lp BRA @lp\nSUB2 BRA SUB1@lp",
     {0x12, 0x20, 0xFE, 0x20, 0xFC}},
    {"labels with colons, anywhere", "a: NOP\n   b: NOP\n BRA a", {0x12, 0x12, 0x20, 0xFC}},
    {"comments and case",
     "* note\n ; note\n lda #1 ; one\n RTS return to caller\n Pshs a,b",
     {0x86, 1, 0x39, 0x34, 0x06}},
    {"a blank ends the operand: the rest is a comment",
     "v EQU 2 the value\n LDA #1 + 2\n LDX v,X index, 5 bits\n FCC /a b/ text\n"
     " FCB 1,v two bytes\n CMPA #' ' a blank\n JSR ,X call it",
     {0x86, 1, 0xAE, 0x02, 'a', ' ', 'b', 1, 2, 0x81, ' ', 0xAD, 0x84}},
    {"Motorola listing controls are ignored; BSZ and ZMB give zeros",
     " NAM demo\n TTL A title here\n OPT l\n PAGE\n SPC 2\n BSZ 2\n ZMB 1",
     {0, 0, 0}},
    {"stack lists in any order, empty list",
     " PULS PC,A,CC\n PSHU D,S\n PSHS",
     {0x35, 0x83, 0x36, 0x46, 0x34, 0x00}},
    {"aliases and SWI forms",
     " LSLA\n BHS *\n LBLO *\n SWI\n SWI #$05\n SWI3",
     {0x48, 0x24, 0xFE, 0x10, 0x25, 0xFF, 0xFC, 0x3F, 0x3F, 0x05, 0x11, 0x3F}},
    {"branch target wraps at $FFFF", " ORG $FFFE\n BRA $0010", {0x20, 0x10}},
};

// Both checks are EXPECTs, so one run reports every row that is wrong.
TEST(AssemblerSnippets, GiveTheirBytes) {
    for (const Snippet& s : snippets) {
        Assembled result = assembleSource(s.source);
        // The message is built from errors[0] only when there is one; a failed result with an
        // empty list must not be indexed.
        EXPECT_TRUE(result.ok) << s.what << ": " << (result.errors.empty() ? "" : result.errors[0]);
        EXPECT_EQ(result.bytes, s.bytes) << s.what;
    }
}

TEST(AssemblerSnippets, RangesAreConcatenatedWithFill) {
    // Both ends of a range are included, so each range here is two bytes long. They are written in
    // the order given, not by address: $F000 holds 1, $F001 and $000F hold no code and become $FF,
    // and $0010 holds 2.
    Assembled result =
        assembleSource(" ORG $F000\n FCB 1\n ORG $10\n FCB 2", {{0xF000, 0xF001}, {0x0F, 0x10}});
    ASSERT_TRUE(result.ok);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ(result.bytes, (std::vector<uint8_t>{1, 0xFF, 0xFF, 2}));
}

// Three lookups are chained. main.asm finds sub/first.asm from its own directory; first.asm finds
// second.asm beside itself in sub, though main.asm is elsewhere; lib.asm is not in sub, so it
// comes from the include directory.
TEST(AssemblerSnippets, IncludeSearchesBesideTheFileThenTheDirectories) {
    TempDir dir;
    // Text after the closing quote is a comment, as after any operand.
    dir.write("main.asm", " INCLUDE \"sub/first.asm\" the first part\n FCB 3\n");
    dir.write("sub/first.asm", " FCB 1\n INCLUDE \"second.asm\"\n");
    // A file name without quotes is accepted too.
    dir.write("sub/second.asm", " INCLUDE lib.asm\n");
    dir.write("lib/lib.asm", "value EQU 2\n FCB value\n");
    Assembler assembler;
    // Has to be set before assembleFile, which looks up the includes as it reads.
    assembler.sources.includeDirs = {dir.file("lib")};
    ASSERT_TRUE(assembler.assembleFile(dir.file("main.asm")));
    std::vector<uint8_t> image;
    std::vector<std::string> errors;
    // With no ranges given, the image covers just the code that was assembled; $FF would fill any
    // gap, but the three bytes here are adjacent.
    ASSERT_TRUE(buildImage(assembler.listing(), {}, 0xFF, image, errors));
    // The order 1, 2, 3 shows that each included file's code lands at its INCLUDE line, before the
    // rest of the including file.
    EXPECT_EQ(image, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(AssemblerSnippets, AnIncludeLineIsListedOnce) {
    TempDir dir;
    dir.write("main.asm", " INCLUDE \"part.asm\"\n FCB 2\n");
    dir.write("part.asm", " FCB 1\n");
    Assembler assembler;
    ASSERT_TRUE(assembler.assembleFile(dir.file("main.asm")));
    // The INCLUDE line comes first, with the current address and no bytes, and the lines of
    // part.asm follow it. FCB 2 then stands at 0001, after the one included byte.
    EXPECT_EQ(formatListing(assembler.listing()), "0000                   INCLUDE \"part.asm\"\n"
                                                  "0000 01                FCB 1\n"
                                                  "0001 02                FCB 2\n");
}

TEST(AssemblerSnippets, ListingAndSymbolFile) {
    Assembler assembler;
    ASSERT_TRUE(assembler.assembleText("test.asm", " ORG $F800\nzed LDX #$1234\nabc EQU 5\n"
                                                   "loop FCC /0123456789/\n"));
    // A row shows at most eight bytes. The ten characters at $F803 therefore take two rows, the
    // second at $F803 + 8 = $F80B with no source text. An EQU line emits nothing, so it shows its
    // value after '=' in place of an address.
    EXPECT_EQ(formatListing(assembler.listing()), "F800                   ORG $F800\n"
                                                  "F800 8E1234           zed LDX #$1234\n"
                                                  "     =0005            abc EQU 5\n"
                                                  "F803 3031323334353637 loop FCC /0123456789/\n"
                                                  "F80B 3839\n");
    // Symbols are listed by name, not in the order of definition, which was zed, abc, loop. EQU
    // values and addresses look the same here.
    EXPECT_EQ(formatSymbols(assembler.symbols()), "abc $0005\nloop $F803\nzed $F800\n");
}

} // namespace
