// Symbol files of the three assemblers, the names in the code lists, and addresses typed as
// names in the debugger's boxes.
#include "debugger/debug_expression.h"
#include "debugger/symbolic_disassembly.h"
#include "tools_fixture.h"

namespace {

// Labels fall at START $1000, LOOP $1005, TABLE $100F and VECTOR $1012, and later tests rely on
// these numbers. TABLE is that close because LEAX takes the short 3-byte form: $1008 + 3 for LEAX
// + 4 for JMP [VECTOR] = $100F. Adding or resizing an instruction moves the expected addresses and
// list rows.
const char* const PROGRAM = R"(
PUTCH   EQU $F8E1
COUNT   EQU $0040
        ORG $1000
START   LDA <COUNT+1
        JSR PUTCH
LOOP    DECA
        BNE LOOP
        LEAX TABLE,PCR
        JMP [VECTOR]
TABLE   FCB 1,2,3
VECTOR  FDB START
)";

TEST(SymbolFiles, TheThreeFormatsAreRecognisedByTheirLines) {
    const struct {
        const char* what;
        const char* text;
        std::vector<std::pair<std::string, uint16_t>> expected;
    } cases[] = {
        {"qorva-asm", "COUNT $0040\nPUTCH $F8E1\n", {{"COUNT", 0x40}, {"PUTCH", 0xF8E1}}},
        {"lwasm",
         "cnt EQU $0042\nneg EQU $FFFFFFFE\nvar SET $1000\n",
         {{"cnt", 0x42}, {"var", 0x1000}}},
        {"asm6809",
         "cnt\tequ\t66\n.exec\tequ\t4096\nhalf\tequ\t1.500000\nm\tequ\t-2\ns\tequ\t/AB/\n",
         {{"cnt", 66}}},
        {"CR LF, comments and blank lines",
         "; made by hand\r\n\r\n* old style\r\nA.b@ $00FF\r\n",
         {{"A.b@", 0xFF}}},
        {"mixed, 0x and decimal",
         "a $1\nb EQU 0x20\nc\tequ\t0x30\n",
         {{"a", 1}, {"b", 0x20}, {"c", 0x30}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<NamedAddress> read;
        std::string error;
        ASSERT_TRUE(parseSymbolText(c.text, "f.sym", read, error)) << error;
        // Stops the test on a count mismatch, since the loop below indexes c.expected by the
        // position in read.
        ASSERT_EQ(read.size(), c.expected.size());
        for (size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].name, c.expected[i].first);
            EXPECT_EQ(read[i].value, c.expected[i].second);
        }
    }
}

TEST(SymbolFiles, ADamagedFileIsRefusedWithItsLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"A $1000\nB $10G0\n", "f.sym:2: \"$10G0\" is not a value"},
        {"A $1000\n\nB\n", "f.sym:3: not a symbol line"},
        {"A EQU $1000 extra\n", "f.sym:1: not a symbol line"},
        {"1ABC $1000\n", "f.sym:1: \"1ABC\" is not a name"},
        {"A{ $1000\n", "f.sym:1: \"A{\" is not a name"},
        {"A equ twelve\n", "f.sym:1: \"twelve\" is not a value"},
        {"A $1000\n\x01\x02\x03\n", "f.sym:2: not a symbol line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The entry placed here beforehand must survive the failed parse, which shows that the
        // output is left as it was and not filled halfway.
        std::vector<NamedAddress> read = {{"kept", 1}};
        std::string error;
        EXPECT_FALSE(parseSymbolText(c.text, "f.sym", read, error));
        // Compares the beginning of the message only, because the full text may go on to list the
        // accepted forms, as the next test shows.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error);
        EXPECT_EQ(read.size(), 1u); // nothing of the file
    }
}

TEST_F(ToolsTest, AFileThatCannotBeReadIsNamed) {
    std::string error;
    EXPECT_FALSE(executionState().loadSymbolFile(dir.file("missing.sym"), error));
    EXPECT_NE(error.find("missing.sym"), std::string::npos);
    const std::string bad = write("bad.sym", "OK $1000\nnot one at all\n");
    EXPECT_FALSE(executionState().loadSymbolFile(bad, error));
    EXPECT_EQ(error, bad + ":2: not a symbol line (NAME $HHHH, NAME EQU $HHHH or NAME equ VALUE)");
    // The first line of bad.sym was valid, yet OK is not kept: a refused file adds nothing to the
    // symbol set.
    EXPECT_TRUE(executionState().symbols().empty());
}

// Lists the same bytes three times: without symbols, with them, and after unloading them. The
// first list is the reference for the last.
TEST_F(ToolsTest, CodeListsShowLabelLinesAndOperandsByName) {
    assemble(PROGRAM);
    model.open();
    // With direct page 0 the operand byte $41 means address $0041, which is COUNT+1.
    machine.cpu.DP = 0x00;
    model.listCodeFrom(0x1000);
    // A copy, to be compared with lists made later.
    const std::vector<std::string> bare = model.texts().code;

    const std::string path = dir.file("test.sym");
    // Assembles the same program again, this time also writing the symbol file; the bytes in
    // memory do not change.
    assemble(PROGRAM, path);
    model.loadSymbolFile(path);
    ASSERT_EQ(model.lastError(), "");
    model.listCodeFrom(0x1000);
    const std::vector<std::string>& code = model.texts().code;
    // Label lines take rows of the fixed-length list instead of lengthening it. From here an
    // instruction sits further down than in the bare list: JSR is row 2 here and row 1 there.
    ASSERT_EQ(code.size(), size_t(CODE_LIST_LINES));
    EXPECT_EQ(code[0], "1000 START:");
    EXPECT_EQ(code[1].substr(0, 31), "1000 9641       LDA    <COUNT+1");
    EXPECT_EQ(code[2].substr(0, 28), "1002 BDF8E1     JSR    PUTCH");
    EXPECT_EQ(code[3], "1005 LOOP:");
    // Column 16 is where the mnemonic starts, after the address and the instruction bytes.
    EXPECT_EQ(code[5].substr(16, 14), "BNE    LOOP   ");
    EXPECT_EQ(code[6].substr(16, 17), "LEAX   TABLE,PCR ");
    EXPECT_EQ(code[7].substr(16, 15), "JMP    [VECTOR]");
    // The cycle column keeps its place where the name fits.
    EXPECT_EQ(code[2].substr(42), bare[1].substr(42));
    // The memory panel's list too.
    model.refreshMemoryPanel("START");
    EXPECT_EQ(model.texts().memory.code[0], "1000 START:");
    // The name given to the panel is turned into its hexadecimal address.
    EXPECT_EQ(model.texts().memory.address, "1000");

    // Unloaded, every list is as before.
    model.unloadAllSymbols();
    model.listCodeFrom(0x1000);
    EXPECT_EQ(model.texts().code, bare);
}

// Row 0 of the list is now a label and not an instruction, so the step-over target has to come
// from the JSR behind it: $1000 + 3 bytes = $1003.
TEST_F(ToolsTest, StepOverKnowsACallBehindALabelLine) {
    assembleWithSymbols("        ORG $1000\nCALLER  JSR SUB\n        NOP\nSUB     RTS\n");
    model.open();
    model.listCodeFrom(0x1000);
    EXPECT_EQ(model.texts().code[0], "1000 CALLER:");
    EXPECT_EQ(model.stepOverTarget(), 0x1003);
}

TEST_F(ToolsTest, BoxesTakeNamesOffsetsAndHex) {
    assembleWithSymbols(PROGRAM);
    const SymbolSet& names = executionState().symbols();
    // Plain digits are hexadecimal, & marks decimal (START+&10 is $100A) and names match in either
    // case. With a limit of four digits, 12345 reads as $1234. An unknown name gives 0. The -1 is
    // a marker that the loop replaces with $0ADD.
    const struct {
        const char* box;
        int expected;
    } cases[] = {
        {"LOOP", 0x1005},      {"loop", 0x1005},      {"TABLE+2", 0x100F + 2}, {"VECTOR-1", 0x1011},
        {"PUTCH+$10", 0xF8F1}, {"START+&10", 0x100A}, {"1234", 0x1234},        {"12345", 0x1234},
        {"$ADD", -1},          {"COUNT + 1", 0x41},   {"nosuch", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        const int expected = c.expected == -1 ? 0x0ADD : c.expected;
        EXPECT_EQ(readAddressBox(c.box, names, 4) & 0xFFFF, expected);
    }
    model.open();
    model.startRun(RUN_NEXT_STEP, "LOOP+1");
    // The run's address box takes expressions too: LOOP is $1005, plus 1.
    EXPECT_EQ(machine.settings.breakAddress, 0x1006);
    RegisterTexts boxes = {"START", "01", "02", "00", "00", "TABLE", "0", "0F00", "0"};
    model.applyRegisterEdits(boxes);
    // The first register text goes to PC and the sixth to X, both given here as names.
    EXPECT_EQ(machine.cpu.PC, 0x1000);
    EXPECT_EQ(machine.cpu.X, 0x100F);
}

// Unlike the boxes, which turn an unknown name into 0, parseAddress returns false with a message.
// LOOPS is in the list because it begins with a known name, which must not be enough for a match.
TEST_F(ToolsTest, AddressesOfTheOptionsRefuseWhatTheyCannotRead) {
    assembleWithSymbols(PROGRAM);
    uint16_t address = 0;
    std::string error;
    EXPECT_TRUE(parseAddress("LOOP+2", executionState().symbols(), address, error));
    EXPECT_EQ(address, 0x1007);
    for (const char* bad : {"", "LOOPS", "LOOP+", "(LOOP", "A=1", "[1000]"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseAddress(bad, executionState().symbols(), address, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(ToolsTest, SeveralFilesAndTheBuiltInMonitorsNames) {
    const std::string a = write("a.sym", "ALPHA $1000\n");
    const std::string b = write("b.sym", "BETA EQU $2000\n");
    std::string error;
    ExecutionState& e = executionState();
    ASSERT_TRUE(e.loadSymbolFile(a, error));
    ASSERT_TRUE(e.loadSymbolFile(b, error));
    ASSERT_TRUE(e.loadSymbolFile(a, error)); // again: replaced, not doubled
    EXPECT_EQ(e.symbols().files().size(), 2u);
    EXPECT_EQ(valueOf("BETA"), 0x2000);
    // Index 0 is still a.sym after its second loading, so ALPHA goes away.
    ASSERT_TRUE(e.unloadSymbolFile(0));
    uint16_t v;
    EXPECT_FALSE(e.symbols().valueOf("ALPHA", v));

    // Static, so that the array outlives the test body while the machine refers to it.
    static const uint8_t rom[16384] = {};
    machine.builtinRom = rom;
    machine.settings.romImageName.clear();
    e.setBuiltInSymbolText("MONITOR $F800\n");
    EXPECT_TRUE(e.symbols().hasBuiltIn());
    EXPECT_EQ(valueOf("MONITOR"), 0xF800);
    // Another ROM: its names go.
    machine.settings.romImageName = "other.rom";
    // The setting was changed directly, so the symbol set has to be told to look at the ROM name
    // again.
    e.syncBuiltInSymbols();
    EXPECT_FALSE(e.symbols().hasBuiltIn());
    machine.settings.romImageName.clear();
    e.syncBuiltInSymbols();
    EXPECT_TRUE(e.symbols().hasBuiltIn());
    // Unloaded by the user, they stay away.
    e.unloadAllSymbols();
    e.syncBuiltInSymbols();
    EXPECT_FALSE(e.symbols().hasBuiltIn());
    e.setBuiltInSymbolsWanted(true);
    EXPECT_TRUE(e.symbols().hasBuiltIn());
}

} // namespace
