// What public Motorola-style 6809 sources use beyond the core syntax, each with the bytes
// the 6809 datasheet gives for it.
#include "asm_support.h"

namespace {

// One accepted source and the exact image it must give. The name in what serves only to tell which
// case failed.
struct Construct {
    const char* what;
    // Lines begin with a blank unless they define a label or a macro, since a word in the first
    // column is taken as a name. The last line needs no newline.
    const char* source;
    std::vector<uint8_t> bytes;
};

// Some results need working out. In the numeric label case the last BRA sits at 11 and ends at 13,
// and 1B is the nearest 1 above it, at 6, so the offset is 6 - 13 = -7, $F9. An offset of -32769
// becomes 65536 - 32769 = $7FFF. Calling delay without arguments makes \0 zero and \2 empty, so
// \2+1 reads as +1 and gives 1. DOWN 2 calls itself with 1 and then 0, where its IF stops it.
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
    {"other assemblers' names for the same directives", " FCN /ab/\n RZB 2", {'a', 'b', 0, 0, 0}},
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
    // Macros.
    {"a macro with arguments",
     "ADD16 MACRO\n LDD \\1\n ADDD \\2\n STD \\1\n ENDM\nstart ADD16 $10,#1\n ADD16 $20, $30",
     {0xDC, 0x10, 0xC3, 0x00, 0x01, 0xDD, 0x10, 0xDC, 0x20, 0xD3, 0x30, 0xDD, 0x20}},
    {"MACRO name, \\@ labels, \\0 and missing arguments",
     " MACRO delay\nL\\@ DECA\n BNE L\\@\n FCB \\0,\\2+1\n ENDM\n delay\n delay 7,8",
     {0x4A, 0x26, 0xFD, 0, 1, 0x4A, 0x26, 0xFD, 2, 9}},
    {"macros calling macros, and a recursive one that stops",
     "INNER MACRO\n FCB \\1\n ENDM\nOUTER MACRO\n INNER \\1+1\n ENDM\n OUTER 1\n"
     "DOWN MACRO\n FCB \\1\n IF \\1>0\n DOWN \\1-1\n ENDIF\n ENDM\n DOWN 2",
     {2, 2, 1, 0}},
    {"a macro defined inside a macro",
     "MAKER MACRO\n\\1 MACRO\n FCB \\2\n ENDM\n ENDM\n MAKER FOUR,4\n FOUR\n FOUR",
     {4, 4}},
    {"a label on a call takes the address; the macro name is no symbol",
     "M MACRO\n NOP\n ENDM\n NOP\nhere M\n FDB here",
     {0x12, 0x12, 0x00, 0x01}},
    // Numeric local labels.
    {"numeric labels forward and backward",
     "1 DECA\n BNE 1B\n BRA 1F\n NOP\n1 NOP\n BRA 1b\n2 BRA 2f\n2 BRA 1B",
     {0x4A, 0x26, 0xFD, 0x20, 0x01, 0x12, 0x12, 0x20, 0xFD, 0x20, 0x00, 0x20, 0xF9}},
    {"numeric labels leave the local scope alone",
     "g NOP\n.x NOP\n1 NOP\n BRA .x",
     {0x12, 0x12, 0x12, 0x20, 0xFC}},
    {"numeric labels inside a macro, one per call",
     "W MACRO\n1 DECB\n BNE 1B\n ENDM\n W\n W",
     {0x5A, 0x26, 0xFD, 0x5A, 0x26, 0xFD}},
    // More register names and number forms.
    {"CCR, DPR and PCR in pairs and lists",
     " TFR PCR,X\n TFR A,CCR\n EXG dpr,B\n PSHS CCR,DPR,PCR\n PULU ccr",
     {0x1F, 0x51, 0x1F, 0x8A, 0x1E, 0xB9, 0x34, 0x89, 0x37, 0x01}},
    {"0b binary and h-suffixed hex",
     " FCB 0FFh,1Bh,0b101,0B11,10H,0bh",
     {0xFF, 0x1B, 5, 3, 16, 11}},
    // 16-bit offsets wrap at $10000 whichever sign they are written with.
    {"16-bit offsets modulo $10000",
     " LDA -32769,X\n LDA 40000,X\n LDA -65535,Y\n LDA 65535,X\n LDA -40000,PC",
     {0xA6, 0x89, 0x7F, 0xFF, 0xA6, 0x89, 0x9C, 0x40, 0xA6, 0xA9,
      0x00, 0x01, 0xA6, 0x89, 0xFF, 0xFF, 0xA6, 0x8D, 0x63, 0xC0}},
    {"PAG and WARNING assemble nothing", " PAG\n WARNING \"check this\"\n FCB 1", {1}},
};

TEST(AssemblerConstructs, GiveTheirBytes) {
    for (const Construct& c : constructs) {
        // No ranges are passed, so the image runs from the lowest to the highest address
        // assembled, and a case that uses no ORG gives just its own bytes.
        Assembled result = assembleSource(c.source);
        // The check for an empty list covers a failure that left no message, where errors[0] would
        // not exist. Both checks are EXPECT, so one bad construct does not hide the ones after it.
        EXPECT_TRUE(result.ok) << c.what << ": " << (result.errors.empty() ? "" : result.errors[0]);
        EXPECT_EQ(result.bytes, c.bytes) << c.what;
    }
}

// One refused source and the text of its first error, including the file and line it is reported
// at.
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
    {" BRA 1B", "test.asm:1: error: undefined symbol '1B'"},
    {" BRA 3F\n NOP", "test.asm:1: error: undefined symbol '3F'"},
    {" LDA 65536,X", "test.asm:1: error: offset $10000 does not fit in 16 bits"},
    {" LDA -65536,X", "test.asm:1: error: offset -$10000 does not fit in 16 bits"},
    {" INCBIN \"nowhere.bin\"", "test.asm:1: error: cannot find include file 'nowhere.bin'"},
    {"M MACRO\n NOP", "test.asm:1: error: MACRO without ENDM"},
    {" NOP\n ENDM", "test.asm:2: error: ENDM without MACRO"},
    {" MACRO", "test.asm:1: error: MACRO needs a name"},
    {"M MACRO\n ENDM\nM MACRO\n ENDM",
     "test.asm:3: error: macro 'M' is already defined (at test.asm:1)"},
    {"M MACRO\n FCB \\1\n ENDM\n M 1,2,3,4,5,6,7,8,9,10",
     "test.asm:4: error: too many arguments for macro 'M' (10, at most 9)"},
    {"M MACRO\n M\n ENDM\n NOP\n M",
     "test.asm:5: error: macros nested too deeply (M) (in macro M)"},
    {"M MACRO\n LDA #\\1\n ENDM\n M 300",
     "test.asm:4: error: value $12C does not fit in 8 bits (in macro M)"},
};

TEST(AssemblerConstructs, RefuseWhatIsMalformed) {
    for (const BadConstruct& bad : badConstructs) {
        Assembled result = assembleSource(bad.source);
        EXPECT_FALSE(result.ok) << bad.source;
        // This has to be an ASSERT, because the next line reads errors[0]. It ends the whole test,
        // so the cases after it are not tried.
        ASSERT_FALSE(result.errors.empty()) << bad.source;
        // Only the first error is compared; a malformed source may cause more after it.
        EXPECT_EQ(result.errors[0], bad.message) << bad.source;
    }
}

TEST(AssemblerConstructs, IncbinTakesAFileAsItIs) {
    TempDir dir;
    // FCB takes $100 and the four bytes of the table $101 to $104, so after is $105. The empty
    // blank.bin adds nothing, and FDB stores 01 05 at that same address. The words behind the
    // quoted name are a comment, and a name without quotes works too.
    dir.write("main.asm", " ORG $100\n FCB 1\n INCBIN \"data/table.bin\" the table\n"
                          "after INCBIN blank.bin\n FDB after\n");
    // The length is needed because the first byte is zero. The bytes $0A and $0D are there to show
    // that line endings are not translated.
    dir.write("data/table.bin", std::string("\x00\x0A\xFF\x0D", 4));
    dir.write("blank.bin", "");
    Assembler assembler;
    ASSERT_TRUE(assembler.assembleFile(dir.file("main.asm")));
    std::vector<uint8_t> image;
    std::vector<std::string> errors;
    // The empty range list again means lowest to highest address, so the image starts at $100 and
    // not at 0.
    ASSERT_TRUE(buildImage(assembler.listing(), {}, 0xFF, image, errors));
    EXPECT_EQ(image, (std::vector<uint8_t>{1, 0x00, 0x0A, 0xFF, 0x0D, 0x01, 0x05}));
    dir.write("big.asm", " INCBIN big.bin\n");
    // $10001 is 65537 bytes, one more than the 64 KB allowed.
    dir.write("big.bin", std::string(0x10001, 'x'));
    EXPECT_FALSE(assembler.assembleFile(dir.file("big.asm")));
    // The whole list is compared, so the refused file must cause this one error and no others.
    EXPECT_EQ(assembler.errors(),
              std::vector<std::string>{dir.file("big.asm") +
                                       ":1: error: cannot read binary file 'big.bin' "
                                       "(unreadable, or over 64 KB)"});
}

TEST(AssemblerConstructs, NumericLabelsStayOutOfTheSymbolFile) {
    Assembler assembler;
    // The branch to 1B needs the numeric label, so the label does resolve; yet only name, at $0001
    // after the one-byte NOP, may appear in the symbols.
    ASSERT_TRUE(assembler.assembleText("test.asm", "1 NOP\nname BRA 1B\n"));
    EXPECT_EQ(formatSymbols(assembler.symbols()), "name $0001\n");
}

TEST(AssemblerConstructs, WarningTextIsTheAuthors) {
    Assembler assembler;
    ASSERT_TRUE(assembler.assembleText("test.asm", " IF 0\n WARNING skipped\n ENDIF\n"
                                                   " WARN 'slow path'\n"));
    // The quotes around the text are dropped, and comparing the full list also proves that the
    // skipped warning is absent.
    EXPECT_EQ(assembler.diagnostics(), std::vector<std::string>{"test.asm:4: warning: slow path"});
}

} // namespace
