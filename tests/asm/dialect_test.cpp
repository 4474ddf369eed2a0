// The lwasm and asm6809 dialects: lines of each rule with the bytes that assembler gives
// (lwasm --6809 and asm6809, as run on the same snippets), the default dialect's reading of
// what only one of them takes, and the warnings where two of them read a line differently.
#include "asm_support.h"

namespace {

// One case of the table below: a complete source, assembled alone, with the result expected of it.
struct Line {
    Dialect dialect;
    // Shown when the case fails. A text that starts with `...` carries on from the case above it,
    // so cases should not be reordered without care.
    const char* what;
    // Lines are separated by \n. The first column belongs to the label, so a line that starts with
    // a mnemonic needs a blank before it; without one the mnemonic would be read as a label.
    const char* source;
    // An empty string is not the same as nullptr: it means that the source is accepted and gives
    // no bytes, as with the lwasm macro that lacks its ENDM.
    const char* bytes; // hex; nullptr when that assembler refuses the source
};

// One-letter names keep each case of the tables short enough to read as a row.
constexpr Dialect L = Dialect::Lwasm;
constexpr Dialect S = Dialect::Asm6809;
constexpr Dialect Q = Dialect::Qorva;

// Bytes run from the lowest to the highest address, with FF in whatever was not written: a NOP at
// 0 followed by code at $10 shows fifteen FF between them, and a reserved byte shows as FF too.
// Branch offsets count from the next instruction. In `lab: nop` and `bra lab` the branch takes
// addresses 1 and 2, so the way back from 3 to 0 is FD, and 20FE is a branch to itself. Several
// rules are shown by a pair of cases, one accepted and one refused, or by the same source under
// two dialects; keep both halves when changing one.
const Line lines[] = {
    // Where the operand ends, comments.
    {L, "a blank ends the operand", " ldb #5 * 2 x", "C605"},
    {L, "...also before an operator", "zp equ $80\n lda zp + 3", "9680"},
    {L, "...so a list may not hold one", " fcb 1, 2", nullptr},
    {L, "free text after an instruction without operand", " nop hi", "12"},
    {L, "';' glued to an operand is no comment", " lda #1;c", nullptr},
    {L, "...nor glued to a mnemonic", " nop;c", nullptr},
    {L, "'#' lines are ignored, #pragma too", "#pragma cescapes\n fcc \"a\\n\"", "615C6E"},
    {L, "'#' in the mnemonic field ends the line", "lab #text\n bra lab", "20FE"},
    {L, "no blanks inside brackets", " ldx [ $1234 ]", nullptr},
    {L, "...or parentheses", " lda #( 1 + 2 )", nullptr},
    {S, "';' starts a comment anywhere", " lda #1;c", "8601"},
    {S, "no '#' lines", "#pragma x", nullptr},
    {S, "the operand goes on over blanks", " ldb #5 * 2 twice", "C60A"},
    {S, "...so an operator after a blank continues it", " lda #1 +c", nullptr},
    {S, "a word after a name joins it", " jsr outch print it\noutch rts", nullptr},
    {S, "a word after a number is a comment", " lda #5 c", "8605"},
    {S, "'(' after a name is a comment", "v1 equ 1\n fdb v1 (one)", "0001"},
    {S, "a word after a register is a comment", " pshs a,b save", "3406"},
    {S, "no text after an instruction without operand", " nop hi", nullptr},
    {S, "...nor after RTS", " rts back", nullptr},
    {S, "blanks inside brackets", " ldx [ $1234 ]", "AE9F1234"},
    {S, "blanks in a list", " fcb 1, 2", "0102"},
    {S, "the rest after an unusable character is dropped", " fdb $80h,1", "0080"},
    {S, "...80h is 80", " fdb 80h", "0050"},
    {S, "...0X is no hex prefix", " fdb 0X1F", "0000"},
    {S, "...no q suffix", " fdb 17q,1", "0011"},
    {S, "...'abc' is 'a", " fcc 'abc'", "61"},
    {S, "...a second string needs a comma", " fcc \"a\"\"b\"", "61"},
    {S, "...'NO is 'N", " ldd #'NO", "CC004E"},
    {S, "...&64 leaves an empty list", " fdb &64,1", "0000"},
    {S, "...an empty immediate is refused", " lda #&64", nullptr},
    {S, "...^ is no unary operator", " fdb ^0", "0000"},

    // Labels and local labels.
    {L, "a colon after a label", "lab: nop\n bra lab", "1220FD"},
    {L, "'.' names are global", ".x nop\ng nop\n bra .x", "121220FC"},
    {L, "...and defined once", ".x nop\ng nop\n.x nop", nullptr},
    {L, "register names may be labels", "a nop\n bra a", "1220FD"},
    {L, "digits and a blank are a line number", "1 nop\n bra nop", "20FE"},
    {L, "'@' locals end only at a blank line", "g1 nop\na@ bra a@\ng2 nop\na@ bra a@", nullptr},
    {L, "...there", "g1 nop\na@ bra a@\n\ng2 nop\na@ bra a@", "1220FE1220FE"},
    {L, "'$' names are local too", "a$ nop\n\na$ bra a$", "1220FE"},
    {L, "...unless nodollarlocal", " pragma nodollarlocal\na$ nop\n\na$ nop", nullptr},
    {L, "each macro expansion has its own locals", "m macro\nx@ bra x@\n endm\n m\n m", "20FE20FE"},
    {L, "'!' labels with '<' and '>'", "! nop\n nop\n bra <\n bra >\n nop\n! nop",
     "121220FC20011212"},
    {S, "numeric locals across global labels", "1 nop\ng1 nop\n bra 1B", "121220FC"},
    {S, "'!' is local 0", "! nop\n bra <\n bra >\n! nop", "1220FD200012"},
    {S, "no '$' in names", "a$ nop", nullptr},
    {S, "no leading '.'", ".x nop", nullptr},
    {S, "no register names as labels", "a nop", nullptr},

    // Numbers and operators.
    {L, "1b and 10b are binary", " fcb 1b,10b", "0102"},
    {L, "suffixes, prefixes, a leading 0 decimal", " fcb 0FFH,80h,%101,101b,@17,17q,17o,&64,010",
     "FF8005050F0F0F400A"},
    {L, "a suffix needs a leading digit", "FFh equ 3\n fcb FFh", "03"},
    {L, "no $80h", " fcb $80h", nullptr},
    {L, "no 0b", " fcb 0b101", nullptr},
    {L, "characters, closing quote optional", " fcb 'c,'d'", "6364"},
    {L, "\"ab is two characters", " fdb \"ab", "6162"},
    {L, "...so \"AB\" in FCB is its low byte", " fcb \"AB\"", "42"},
    {L, "operators, / truncates", " fcb 7/2,7%3,1+2*3,-1&$FF,~0&$FF", "030107FFFF"},
    {L, "no <<", " fcb 1<<2", nullptr},
    {L, "no ==", " fcb 1==1", nullptr},
    {L, "no <", " fcb 1<2", nullptr},
    {L, "no !", " fcb !1", nullptr},
    {L, "no =", " fcb 1=1", nullptr},
    {L, "a leading '*' forces direct; (*) is the address",
     " org $1000\n inc *-3\n lda *+5\n jmp *\n jmp (*)", "0CFD96050E007E1006"},
    {S, "a leading 0 is octal", " fdb 010", "0008"},
    {S, "no suffixes", " fdb 0FFH", nullptr},
    {S, "fractions, / divides exactly", " fdb 1.5*2,7/2*2", "00030007"},
    {S, "?:", " fdb 0?5:6", "0006"},
    {S, "strings as numbers", " ldd #\"D:\"", "CC443A"},
    {S, "...not in FDB", " fdb \"AB\"", nullptr},
    {S, "C's operators", " fcb 1<<2,1==1,1!=1,2>1,!0", "0401000101"},

    // Strings.
    {L, "any delimiter", " fcc xabcx\n fcc / H I /", "6162632048204920"},
    {L, "FCN adds 0, FCS sets bit 7", " fcn \"ab\"\n fcs \"ab\"", "61620061E2"},
    {L, "glued text", " fcc \"abc\"d", nullptr},
    {L, "one string", " fcc \"abc\",13", nullptr},
    {L, "...unless m80ext", " pragma m80ext\n fcc \"abc\",13", "6162630D"},
    {L, "no strings in FCB", " fcb \"abc\"", nullptr},
    {L, "...between slashes neither", " fcb /x/", nullptr},
    {L, "escapes with cescapes", " pragma cescapes\n fcc \"a\\n\"", "610A"},
    {S, "FCB is FCC", " fcb \"abc\",0", "61626300"},
    {S, "slashes", " fcb / H I /", "2048204920"},
    {S, "FCN", "cr equ 13\nlf equ 10\n fcn cr,lf,\"ab\"", "0D0A616200"},
    {S, "escapes always", " fcc \"\\n\\r\\t\\\\\\\"\"", "0A0D745C22"},
    {S, "no empty string", " fcc \"\"", nullptr},
    {S, "FCS marks each string", " fcs \"ab\",\"cd\"", "61E263E4"},

    // Forward references.
    {L, "forward: extended", " lda zp\nzp equ $80", "B60080"},
    {L, "forward: 16-bit offset", " lda off,x\noff equ 5", "A6890005"},
    {L, "...even when 0", " lda off,x\noff equ 0", "A6890000"},
    {L, "forward: 16-bit PCR", " leax t,pcr\n nop\nt nop", "308D00011212"},
    {L, "forward: indirect PCR", " lda [t,pcr]\nt", "A69D0000"},
    {L, "an EQU of a later symbol", " lda zp\nzp equ later\nlater equ $80", "B60080"},
    {L, "backward: smallest", "off equ 5\n lda off,x", "A605"},
    {L, "*PRAGMA noforwardrefmax", "*pragma noforwardrefmax\n lda zp\nzp equ $80", "9680"},
    {L, "PRAGMA noforwardrefmax", " pragma noforwardrefmax\n lda off,x\noff equ 5", "A605"},
    {L, "OPT noforwardrefmax", " opt noforwardrefmax\n leax t,pcr\n nop\nt nop", "308C011212"},
    {L, "IFPRAGMA", " ifpragma forwardrefmax\n fcb 1\n endc\n ifpragma cescapes\n fcb 2\n endc",
     "01"},
    {S, "forward: smallest", " lda off,x\noff equ 5", "A605"},
    {S, "forward PCR: smallest", " leax t,pcr\n nop\nt nop", "308C011212"},

    // Index offsets.
    {L, "indirect has no 5 bits", " lda [5,x]", "A69805"},
    {L, "a literal 0 keeps its offset", " lda 0,x\n lda [0,x]", "A600A69800"},
    {L, "a symbol worth 0 drops it", "z equ 0\n lda z,x", "A684"},
    {L, "...unless noindex0tonone", " pragma noindex0tonone\nz equ 0\n lda z,x", "A600"},
    {L, "<<, < and >", " lda <<5,x\n lda <5,x\n lda >5,x", "A605A68805A6890005"},
    {L, "...checked", " lda <<20,x", nullptr},
    {L, "...8 bits too", " lda <200,x", nullptr},
    {L, "n,PC is the offset", " lda 5,pc", "A68C05"},
    {L, "...or with pcaspcr relative", " pragma pcaspcr\n org $10\n lda $20,pc", "A68C0D"},
    {S, "any 0 drops the offset", " lda 0,x\n lda [0,x]", "A684A694"},
    {S, "forced sizes keep the low bits", " lda <<20,x\n lda <200,x", "A614A688C8"},
    {S, "[,x+] is taken", " lda [,x+]", "A690"},
    {S, "a PCR target worth 0 is offset 0", " org 0\nlab nop\n org $10\n leax lab,pcr",
     "12FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF308C00"},

    // Direct page.
    {L, "page 0 without SETDP", "zp equ $80\n lda zp\n jmp zp", "96800E80"},
    {L, "SETDP keeps the low 8 bits", " setdp $1200\n lda $34", "9634"},
    {L, "'<' outside the page: the low byte", " setdp $12\n lda <$3456", "9656"},
    {S, "no page without SETDP", "zp equ $80\n lda zp", "B60080"},
    {S, "'<' outside the page: the low byte", " lda <$1234", "9634"},
    {S, "SETDP", " setdp $12\n lda $1234", "9634"},
    {S, "SETDP may be forward", " setdp later\n lda $1234\nlater equ $12", "9634"},

    // Values too wide.
    {L, "byte directives keep the low bits", " fcb 256\n fdb $12345\n ldx #$12345", "0023458E2345"},
    {L, "an 8-bit immediate must fit", " lda #256", nullptr},
    {L, "...also for ANDCC", " andcc #$1FF", nullptr},
    {S, "everything keeps the low bits", " lda #256\n lda #-129\n andcc #$1FF\n fcb $1234",
     "8600867F1CFF34"},

    // Conditionals.
    {L, "an undefined symbol in a condition", " if nosym\n fcb 1\n endc", nullptr},
    {L, "...is 0 with condundefzero",
     " pragma condundefzero\n if nosym\n fcb 1\n else\n fcb 2\n endc", "02"},
    {L, "a condition must be known at its line", " if later\n fcb 1\n endc\nlater equ 1", nullptr},
    {L, "IFDEF of a later symbol is false",
     " ifdef later\n fcb 1\n else\n fcb 2\n endc\nlater equ 1", "02"},
    {L, "ENDC without IF", " nop\n endc", "12"},
    {L, "IFP1 keeps its lines", " ifp1\n fcb 1\n endc", "01"},
    {L, "no ELSIF", " if 1\n elsif 0\n endc", nullptr},
    {S, "an undefined symbol is 0, = compares", " if NOSYM=1\n fcb 1\n else\n fcb 2\n endif", "02"},
    {S, "ELSIF", " if 0\n fcb 1\n elsif 1\n fcb 2\n else\n fcb 3\n endif", "02"},
    {S, "a forward symbol settles", " if later\n fcb 1\n endif\nlater equ 1", "01"},
    {S, "no ENDC", " nop\n endc", nullptr},
    {S, "no IFDEF", " ifdef x\n endif", nullptr},

    // Macros.
    {L, "arguments end at a blank", "m macro\n fcb \\1\n fcb 9\\2\n endm\n m 1, 2", "0109"},
    {L, "\\0 is the name, {n} an argument", "m macro\n fcc \"\\0\"\n fcb {2}\n endm\n m 1,2",
     "6D02"},
    {L, "\\* is every argument", "m macro\n fcb \\*\n endm\n m 1,2", "0102"},
    {L, "no ENDMACRO: the rest is the body", "m macro\n nop\n endmacro\n fcb 1", ""},
    {S, "quotes keep commas", "m macro\n fcc \\1\n endm\n m \"a,b\"", "612C62"},
    {S, "a quoted argument pastes into a name",
     "go_r equ 5\nm macro\n lda #go_\\1\n endm\n m \"r\"", "8605"},
    {S, "no \\*", "m macro\n fcb \\*\n endm\n m 1", "00"},
    {S, "\\{n}, &{n}, blanks between arguments", "m macro\n fcb \\{1}+&{2}\n endm\n m 1, 2", "03"},
    {S, "&n inside strings", "m macro\n fcc \"&1\"\n endm\n m x", "78"},

    // Pragmas and directives.
    {L, "a blank ends a pragma list", " pragma cescapes, condundefzero", nullptr},
    {L, "m80ext: 'AB is two characters", " pragma m80ext\n ldd #'NO", "CC4E4F"},
    {L, "autobranchlength", " pragma autobranchlength\n bra far\nfar equ $1000", "160FFD"},
    {L, "6809conv", " pragma 6809conv\n clrd\n tstd", "4F5FED7E"},
    {L, "6800compat", " pragma 6800compat\n clc", "1CFE"},
    {L, "the other assemblers' directive names",
     " .db 1\n .dw 2\n .ascii \"a\"\n .ds 1\n .byte 3\n zmd 1", "01000261FF030000"},
    {L, "ALIGN pads with 0", " fcb 1\n align 4\n fcb 2", "0100000002"},
    {L, "STRUCT", "pt struct\nx rmb 2\ny fcb 0\n endstruct\nv pt\n ldb #pt\n lda #v.y", "C6038602"},
    {L, "REORG", " org $100\n fcb 1\n org $200\n reorg\nhere fdb here", "010101"},
    {L, "no CODE", " code", nullptr},
    {L, "no PUT", " put $100", nullptr},
    {S, "no PRAGMA", " pragma cescapes", nullptr},
    {S, "*PRAGMA is a comment", "*pragma cescapes\n fcc \"a\"", "61"},
    {S, "OPT's operand is read", " opt l", nullptr},
    {S, "...as a value", " opt 1\n nop", "12"},
    {S, "NAM's too", " nam test", nullptr},
    {S, "...as a string", " nam \"test\"\n nop", "12"},
    {S, "no =", "x = 2", nullptr},
    {S, "no ERROR", " error oops", nullptr},
    {S, "sections in the order of first use",
     " org $1000\n code\n fcb 1\n data\n fcb 2\n code\n fcb 3", "010302"},

    // The default dialect takes what only one of them does, as that one does.
    {Q, "FCB between slashes", " FCB / H I G H /", "204820492047204820"},
    {Q, "FCN between another delimiter", " FCN !a b!", "61206200"},
    {Q, "blanks inside brackets", " JMP [ IRQOLD ]\nIRQOLD FDB 0", "6E9F00040000"},
    {Q, "an operand cut at a blank that does not fit",
     "SCREEN_BASEx8 EQU $4000\n LDA #SCREEN_BASEx8 / $100", "8640"},
    {Q, "$80h, &64 and @17", " FCB $80h,&64,@17", "80400F"},
    {Q, "CODE and DATA", " CODE\n FCB 1\n DATA\n FCB 2\n CODE\n FCB 3", "010302"},
    {Q, "#pragma lines", "#pragma cescapes\n NOP", "12"},
    {Q, "a '.' label before any global label", ".x NOP\ng NOP\n BRA .x", "121220FC"},
    {Q, "lwasm's '?' locals", "a? NOP\n\na? BRA a?", "1220FE"},
    {Q, "ELSIF", " IF 0\n FCB 1\n ELSIF 1\n FCB 2\n ENDIF", "02"},
    {Q, "PRAGMA", " PRAGMA cescapes\n FCC \"a\\n\"", "610A"},
    {Q, "STRUCT", "pt STRUCT\nx RMB 2\n ENDSTRUCT\n LDB #pt", "C602"},
    {Q, "ALIGN with a value pads", " FCB 1\n ALIGN 4,$EE\n FCB 2", "01EEEEEE02"},
    {Q, "<< forces 5 bits", " LDA <<3,X", "A603"},
    {Q, "decimal fractions", " FDB 1.5*2,2.5", "00030002"},
    // ...while what its sources wrote before keeps its meaning.
    {Q, "an '@' label of digits stays a label", "G NOP\n@1 NOP\n BRA @1\n FCB @17", "121220FD0F"},
    {Q, "a macro named as one of the directives taken", "DATA MACRO\n FCB 7\n ENDM\n DATA", "07"},

    // PRAGMA compat= (also OPT, *PRAGMA) changes the dialect from its line on.
    {Q, "PRAGMA compat=lwasm", " PRAGMA compat=lwasm\n LDA zp\nzp EQU $80", "B60080"},
    {Q, "OPT compat=asm6809", " OPT compat=asm6809\n LDB #5 * 2 twice", "C60A"},
    {Q, "*PRAGMA compat=asm6809", "*PRAGMA compat=asm6809\nzp equ $80\n lda zp", "B60080"},
    {L, "back to qorva", " opt compat=qorva\n LDA 0,X", "A684"},
    {Q, "each pass starts in the first dialect", " LDA zp\nzp EQU $40\n PRAGMA compat=lwasm",
     "9640"},
    {Q, "an unknown dialect", " PRAGMA compat=nosuch", nullptr},
};

TEST(AssemblerDialects, GiveTheBytesOfTheirAssembler) {
    for (const Line& l : lines) {
        AssembledAs result = assembleAs(l.dialect, l.source);
        // The dialect's name goes in front because the same description may stand under more than
        // one dialect.
        const std::string what = std::string(dialectName(l.dialect)) + ": " + l.what;
        // For a refusal only the failure is checked, not the wording of the error. The continue is
        // needed: hexBytes takes a std::string, which must not be built from a null pointer.
        if (!l.bytes) {
            EXPECT_FALSE(result.ok) << what;
            continue;
        }
        // The first error is shown only when there is one, since indexing an empty vector is
        // undefined.
        EXPECT_TRUE(result.ok) << what << ": " << (result.errors.empty() ? "" : result.errors[0]);
        // Compared even when assembly failed, so the report shows the bytes beside the error.
        EXPECT_EQ(result.bytes, hexBytes(l.bytes)) << what;
    }
}

// One source that is accepted, with the warning it must give about other dialects or about its own
// doubtful lines.
struct Warned {
    // The dialect that gives the bytes marked `here` in the message; the others named there are
    // those it is compared with.
    Dialect dialect;
    // Each source gives one warning at most, on the line that the message names. Lines before that
    // one only set up symbols.
    const char* source;
    // Compared in full, with file name, line, bytes and reason, so a change of wording in the
    // assembler has to be made here too.
    const char* warning; // the whole message; nullptr when there is none
};

// When two assemblers differ on one line, a single message names both: `LDA early` is 96 40 here,
// while lwasm and asm6809 both give B6 00 40, each for its own reason. The difference need not be
// in bytes: it can be the value of an EQU ($82 against $80), the outcome of a condition, or a
// number read as a line number. The rows with nullptr matter as much as the others, because they
// show what silences a warning: a size forced with `<` or `>`, or a SETDP that names the page.
const Warned warned[] = {
    // Another assembler's size, direct page, zero offset or operand.
    {Q, " LDA $12",
     "test.asm:1: warning: 'LDA $12': 96 12 here (qorva); asm6809 gives B6 00 12 (no direct "
     "page is assumed without SETDP)"},
    {Q, " LDA 0,X",
     "test.asm:1: warning: 'LDA 0,X': A6 84 here (qorva); lwasm gives A6 00 (a literal 0 offset "
     "keeps its offset byte)"},
    {Q, " LEAX data,PCR\ndata FCB 7",
     "test.asm:1: warning: 'LEAX data,PCR': 30 8C 00 here (qorva); lwasm gives 30 8D 00 00 (a "
     "forward reference takes the largest form)"},
    {Q, " LDA early\nearly EQU $40",
     "test.asm:1: warning: 'LDA early': 96 40 here (qorva); lwasm gives B6 00 40 (a forward "
     "reference takes the largest form); asm6809 gives B6 00 40 (no direct page is assumed "
     "without SETDP)"},
    {Q, " FDB $80h,1",
     "test.asm:1: warning: 'FDB $80h,1': 00 80 00 01 here (qorva); asm6809 gives 00 80 (it reads "
     "the operand as '$80')"},
    {Q, " SWI #5",
     "test.asm:1: warning: 'SWI #5': 3F 05 here (qorva); lwasm gives 3F (it reads no operand)"},
    {Q, "X EQU 2\n IF X&2=2\n ENDIF",
     "test.asm:2: warning: 'IF X&2=2': the condition holds here (qorva); asm6809 gives the "
     "condition fails"},
    {Q, "1 DECA", "test.asm:1: warning: lwasm reads '1' as a line number and 'DECA' as a label"},
    {L, "zp equ $80\n lda zp + 3",
     "test.asm:2: warning: 'lda zp + 3': 96 80 here (lwasm); asm6809 gives B6 00 83 (it reads "
     "the operand as 'zp + 3')"},
    {L, " lda off,x\noff equ 5",
     "test.asm:1: warning: 'lda off,x': A6 89 00 05 here (lwasm); asm6809 gives A6 05 (here a "
     "forward reference takes the largest form)"},
    {S, "mos_vars equ $80\nSWI3V equ mos_vars + 2",
     "test.asm:2: warning: 'SWI3V equ mos_vars + 2': $82 here (asm6809); lwasm gives $80 (it "
     "reads the operand as 'mos_vars')"},
    {S, " fdb 010", "test.asm:1: warning: 'fdb 010': 00 08 here (asm6809); lwasm gives 00 0A"},
    {S, " lda [,x+]", "test.asm:1: warning: indirect ,R+ and ,-R are not valid 6809 modes"},
    {L, "m macro\n nop",
     "test.asm:1: warning: MACRO without ENDM: the rest of the source is its body (lwasm drops "
     "it)"},
    {L, " pragma nosuch", "test.asm:1: warning: pragma 'nosuch' is unknown here: ignored"},
    // Nothing to say: the source chose, or both read it alike.
    {Q, " LDA <$12\n LDA >$12\n LDA <0,X\n LDA ,X\n LEAX <*,PCR", nullptr},
    {Q, " SETDP 0\n LDA $12", nullptr},
    {Q, " FCB 1, 2\n JMP [ $1234 ]", nullptr},
    {L, " lda >zp\n lda <off,x\nzp equ $80\noff equ 5", nullptr},
    {S, " setdp 0\n lda $12\n lda ,x", nullptr},
};

// Warnings must never make assembly fail, so `ok` is checked for every row before the messages
// are.
TEST(AssemblerDialects, WarnWhereAnotherAssemblerReadsTheLineOtherwise) {
    for (const Warned& w : warned) {
        AssembledAs result = assembleAs(w.dialect, w.source);
        EXPECT_TRUE(result.ok) << w.source << ": "
                               << (result.errors.empty() ? "" : result.errors[0]);
        // Stays empty for a row with nullptr, which turns that row into a check that nothing at
        // all is reported.
        std::vector<std::string> expected;
        if (w.warning) expected.push_back(w.warning);
        // The whole list is compared, so a second, unexpected warning fails the row just as a
        // missing one does.
        EXPECT_EQ(result.warnings, expected) << w.source;
    }
}

// Checks what can be set on an Assembler before the source is read, in place of directives inside
// the source. Each case is chosen so that its bytes would differ if the setting were ignored.
TEST(AssemblerDialects, StartSettings) {
    const struct {
        const char* what;
        Dialect dialect;
        // Take effect as if they stood before the first line. Here noforwardrefmax turns lwasm's
        // B6 00 80 for a forward `zp` into 96 80.
        std::vector<std::string> pragmas;
        // The direct page at the start. A number from 0 up is the page itself, -1 means no page,
        // and -2 leaves the dialect its own rule. So page 0 makes asm6809 use 96 12 where it would
        // otherwise take the extended form, and -1 makes the default dialect give B6 00 12 for the
        // same operand.
        int page;
        // Symbols with their values, known from the first line on, so that a condition can test
        // them: DEBUG=5 holds and the FCB writes 05.
        std::vector<std::pair<std::string, int64_t>> defines;
        const char* source;
        const char* bytes;
    } cases[] = {
        {"pragmas before the first line",
         L,
         {"noforwardrefmax"},
         -2,
         {},
         " lda zp\nzp equ $80",
         "9680"},
        {"no direct page", Q, {}, -1, {}, " LDA $12", "B60012"},
        {"a direct page for asm6809", S, {}, 0, {}, " lda $12", "9612"},
        {"defines", Q, {}, -2, {{"DEBUG", 5}}, " IF DEBUG=5\n FCB DEBUG\n ENDIF", "05"},
    };
    // Not done through assembleAs, which can set only the dialect.
    for (const auto& c : cases) {
        Assembler assembler;
        // All four settings have to be in place before assembleText, which reads the source in the
        // same call.
        assembler.dialect = c.dialect;
        assembler.pragmas = c.pragmas;
        assembler.startPage = c.page;
        assembler.defines = c.defines;
        // ASSERT ends the whole test here, unlike the EXPECT in the tables above, because without
        // a listing there is no image to compare.
        ASSERT_TRUE(assembler.assembleText("test.asm", c.source)) << c.what;
        std::vector<uint8_t> image;
        std::vector<std::string> errors;
        // Empty ranges ask for the lowest to the highest address assembled, as assembleAs does.
        ASSERT_TRUE(buildImage(assembler.listing(), {}, 0xFF, image, errors)) << c.what;
        EXPECT_EQ(image, hexBytes(c.bytes)) << c.what;
    }
    // Without the comparisons, not a word.
    Assembler quiet;
    // Both lines below get a warning in the table above, so an empty list shows that the switch
    // silences the comparison and not that there was nothing to compare.
    quiet.compareDialects = false;
    ASSERT_TRUE(quiet.assembleText("test.asm", " LDA $12\n LDA 0,X\n"));
    EXPECT_TRUE(quiet.diagnostics().empty());
}

// Uses real files, since the point is what END does inside an included one.
TEST(AssemblerDialects, Asm6809EndsOnlyTheIncludedFile) {
    TempDir dir;
    dir.write("main.asm", " include \"part.asm\"\n fcb 2\n");
    // The 9 after END must not appear under either dialect. What differs is whether the 2 in
    // main.asm, after the include, is still reached.
    dir.write("part.asm", " fcb 1\n end\n fcb 9\n");
    for (Dialect d : {S, L}) {
        Assembler assembler;
        assembler.dialect = d;
        ASSERT_TRUE(assembler.assembleFile(dir.file("main.asm")));
        std::vector<uint8_t> image;
        std::vector<std::string> errors;
        ASSERT_TRUE(buildImage(assembler.listing(), {}, 0xFF, image, errors));
        // lwasm's END stops everything.
        EXPECT_EQ(image, d == S ? hexBytes("0102") : hexBytes("01")) << dialectName(d);
    }
}

// PUT separates the address that labels see from the place where bytes are stored. The first FCB
// is assembled at $1000 but stored at $1010, so `lab` is worth $1001 although its byte lies at
// $1011. The later ORG ends this: the FDB is stored at $1002, where it was assembled.
TEST(AssemblerDialects, PutPlacesTheBytesElsewhere) {
    AssembledAs result =
        assembleAs(S, " org $1000\n put $1010\n fcb 1\nlab fcb 2\n org $1002\n fdb lab\n");
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
    // The image starts at $1002, the lowest place written, with the value of `lab`, high byte
    // first. It shows $1001 and not $1011.
    std::vector<uint8_t> expected = hexBytes("1001");
    // The twelve untouched bytes from $1004 to $100F, with the fill value that assembleAs uses.
    expected.insert(expected.end(), 12, 0xFF);
    // The two bytes stored at $1010 and $1011 end the image.
    expected.push_back(1);
    expected.push_back(2);
    EXPECT_EQ(result.bytes, expected);
}

// In lwasm a name with `@` or `$` is local, while one with a leading dot is global.
TEST(AssemblerDialects, LocalsStayOutOfTheSymbolFile) {
    Assembler assembler;
    assembler.dialect = L;
    // Each line is a one-byte NOP, so the local labels still take up addresses and `.c` stands at
    // 3.
    ASSERT_TRUE(assembler.assembleText("test.asm", "g nop\na@ nop\nb$ nop\n.c nop\n"));
    // The names come out sorted and not in source order: `.c` is defined last but listed before
    // `g`.
    EXPECT_EQ(formatSymbols(assembler.symbols()), ".c $0003\ng $0000\n");
}

} // namespace
