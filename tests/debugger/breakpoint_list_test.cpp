// The breakpoint list: each kind, conditions, ignore counts and logpoints, in the debugger's
// runs and while the machine runs on its own.
#include "machine/page_table.h"
#include "machine/timing.h"
#include "tools_fixture.h"

namespace {

// Counts from 1 in COUNT, reading and writing BUF as it goes, with a subroutine call.
const char* const PROGRAM = R"(
COUNT   EQU $2000
BUF     EQU $2100
        ORG $1000
START   LDX #BUF
        CLR COUNT
LOOP    INC COUNT
        LDA COUNT
        STA ,X+
        JSR SHOW
        CMPA #10
        BNE LOOP
DONE    BRA DONE
SHOW    LDB BUF
        RTS
)";

// Lives at namespace scope because the callback that increments it captures nothing. SetUp puts it
// back to 0, so a test reads only the calls since its own last SetUp.
int stopsAsked = 0;

// Gives the tests two ways to run the same program from START: through the debugger model, or with
// the machine running freely. The breakpoints are added to the shared execution state first, so
// one entry can be checked under both.
class Breakpoints : public ToolsTest {
  protected:
    void SetUp() override {
        ToolsTest::SetUp();
        assembleWithSymbols(PROGRAM);
        stopsAsked = 0;
        machine.host.debuggerStopped = [] { ++stopsAsked; };
    }
    // The entry must be accepted. A refusal fails the test with the reason in the message, and the
    // id returned is then 0 unless the call set it.
    int add(BreakpointSettings settings) {
        int id = 0;
        std::string error;
        EXPECT_TRUE(executionState().addBreakpoint(settings, error, &id)) << error;
        return id;
    }
    // Builds an entry from the fields that most tests vary; ignore count, enabled flag, action and
    // log text keep their defaults. An empty `to` means one address, and an empty condition means
    // the entry fires on each access.
    static BreakpointSettings on(unsigned kinds, const char* from, const char* condition = "",
                                 const char* to = "") {
        BreakpointSettings s;
        s.kinds = kinds;
        s.from = from;
        s.to = to;
        s.condition = condition;
        return s;
    }
    // Runs from START in the debugger until a stop (at most `batches` ticks).
    void runInDebugger(int batches = 10) {
        if (!model.isOpen()) model.open();
        // PC is set for each run, because an earlier run leaves it wherever it stopped.
        machine.cpu.PC = 0x1000;
        model.startRun(RUN_GO, "0000");
        runUntilStop(batches);
    }
    // Runs from START as the machine does with the debugger closed.
    void runOnItsOwn(int cycles = 20000) {
        // The default budget is ample: LDX and CLR take 10 cycles and each of the ten rounds takes
        // 41 with its call, so the program reaches DONE after about 420 and then spins there.
        machine.cpu.PC = 0x1000;
        machine.paused = 0;
        runCycles(cycles);
    }
    // Reads COUNT ($2000) straight from the RAM array. No CPU instruction is involved, so looking
    // at the value is not an access that a watch on COUNT could notice.
    static uint8_t count() { return machine.bankedRam[15][0x2000]; }
};

TEST_F(Breakpoints, EachKindStopsWhereItShould) {
    // The addresses follow from the code layout: LDX is 3 bytes at $1000, CLR 3 bytes at $1003,
    // and LOOP is $1006. INC and LDA take 3 bytes each, so STA ,X+ is at LOOP+6 and the next
    // instruction at LOOP+8. The first STA writes BUF, so the third is the first one inside BUF+2
    // to BUF+5, and COUNT is then 3. CLR writes COUNT without reading it, which makes INC the
    // first read.
    const struct {
        const char* what;
        BreakpointSettings settings;
        uint16_t pc; // where the machine stopped
        uint16_t at; // where the lists start
        uint8_t count;
        // The access that fired, a single flag even where the entry watches two kinds.
        unsigned kind;
    } cases[] = {
        // Execution stops before the instruction runs.
        {"exec", on(BREAK_EXECUTE, "SHOW"), valueOf("SHOW"), valueOf("SHOW"), 1, BREAK_EXECUTE},
        // A read or write stops after the instruction that made it, the lists at it.
        {"read", on(BREAK_READ, "BUF"), uint16_t(valueOf("SHOW") + 3), valueOf("SHOW"), 1,
         BREAK_READ},
        {"write", on(BREAK_WRITE, "COUNT"), 0x1006, 0x1003, 0, BREAK_WRITE},
        {"write in a range", on(BREAK_WRITE, "BUF+2", "", "BUF+5"), uint16_t(valueOf("LOOP") + 8),
         uint16_t(valueOf("LOOP") + 6), 3, BREAK_WRITE},
        {"read or write, the first is a write", on(BREAK_READ | BREAK_WRITE, "COUNT"), 0x1006,
         0x1003, 0, BREAK_WRITE},
        {"exec or read on data: the read", on(BREAK_EXECUTE | BREAK_READ, "COUNT"),
         uint16_t(valueOf("LOOP") + 3), valueOf("LOOP"), 1, BREAK_READ},
    };
    for (const auto& c : cases) {
        for (bool debugger : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (debugger ? " in the debugger" : " on its own"));
            // Assembles the program again and clears stopsAsked for each pass. The table above was
            // already filled from the symbols of the first SetUp; its addresses stay right because
            // the source is the same.
            SetUp();
            const int id = add(c.settings);
            if (debugger) {
                runInDebugger();
                EXPECT_FALSE(model.isRunning());
                // The first line of the code list must show `at`, not PC: after a read or write
                // stop the two differ by the length of the instruction that made the access.
                EXPECT_EQ(lineAddress(model.texts().code[0]), [&] {
                    char t[8];
                    std::snprintf(t, sizeof t, "%04X", c.at);
                    return std::string(t);
                }());
            } else {
                runOnItsOwn();
                EXPECT_EQ(machine.paused, 1);
                EXPECT_EQ(stopsAsked, 1);
                // Starts at -1 so that the 0 expected below can only come from the call. That 0 is
                // the paused value from before the stop, as runOnItsOwn set it.
                int pausedBefore = -1;
                EXPECT_TRUE(executionState().takeStopRequest(pausedBefore));
                EXPECT_EQ(pausedBefore, 0);
            }
            EXPECT_EQ(machine.cpu.PC, c.pc);
            EXPECT_EQ(count(), c.count);
            const StopReason& stop = executionState().lastStop();
            EXPECT_EQ(stop.kind, STOP_BREAKPOINT);
            EXPECT_EQ(stop.breakpointId, id);
            EXPECT_EQ(stop.at, c.at);
            EXPECT_EQ(stop.accessKind, c.kind);
            if (model.isOpen()) model.close();
            TearDown();
        }
    }
}

// At SHOW, A equals COUNT and X is BUF+COUNT, since the store has just moved X on. So X>=BUF+5
// first holds in round 5, and the word at BUF is $0102 once round 2 has stored its byte. The case
// with ^ also fixes precedence: 2 ^ 1 is worked out first, giving 3, so it stops at A=3. If =
// bound tighter, the condition would already be true at A=1.
TEST_F(Breakpoints, ConditionsOverRegistersFlagsAndMemory) {
    const struct {
        const char* condition;
        uint8_t count; // COUNT when it stopped at SHOW
    } cases[] = {
        {"A=$05", 5},
        {"A=5 && X>=BUF+5", 5},
        {"[COUNT]>3", 4},
        {"[COUNT] > 3 && !(A=4)", 5},
        {"[BUF+2]=3", 3},
        {"[BUF].W=$0102", 2},
        {"CC.Z", 0},       // never: the LDA just before leaves Z clear
        {"B=1 || A=7", 2}, // B holds the first byte of BUF from the second call on
        {"(A & 3) = 2 ^ 1", 3},
        {"D=$0701", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        SetUp();
        add(on(BREAK_EXECUTE, "SHOW", c.condition));
        runInDebugger();
        // 0 can stand for "never stops" because INC runs before the first call, so COUNT is at
        // least 1 whenever SHOW is reached.
        if (c.count == 0) {
            EXPECT_TRUE(model.isRunning());
        } else {
            EXPECT_EQ(executionState().lastStop().kind, STOP_BREAKPOINT);
            EXPECT_EQ(count(), c.count);
        }
        model.close();
        TearDown();
    }
}

// Columns in the messages count from 1, and a missing value is reported one past the end: "A=="
// has three characters and the error names column 4.
TEST_F(Breakpoints, BadEntriesAreRefusedWithTheReason) {
    const struct {
        BreakpointSettings settings;
        const char* error;
    } cases[] = {
        {on(BREAK_EXECUTE, "NOWHERE"), "address NOWHERE: unknown name \"NOWHERE\" at column 1"},
        {on(BREAK_EXECUTE, "LOOP", "A=="), "condition: a value is missing at column 4"},
        {on(BREAK_EXECUTE, "LOOP", "CC.Q"), "condition: a flag is E, F, H, I, N, Z, V or C"},
        {on(BREAK_EXECUTE, "LOOP", "[COUNT"), "condition: \"]\" is missing"},
        {on(BREAK_EXECUTE, "LOOP", "A=1)"), "condition: unexpected \")\" at column 4"},
        {on(BREAK_WRITE, "BUF+4", "", "BUF"), "the range ends before it starts"},
        {on(0, "LOOP"), "a breakpoint is on execution, reads or writes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        std::string error;
        EXPECT_FALSE(executionState().addBreakpoint(c.settings, error));
        // Only the start of the message is compared, so an entry may give just the part that
        // matters.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error);
    }
    BreakpointSettings log = on(BREAK_EXECUTE, "LOOP");
    log.action = ACTION_LOG;
    log.logText = "x={X";
    std::string error;
    EXPECT_FALSE(executionState().addBreakpoint(log, error));
    EXPECT_EQ(error, "log line: \"}\" is missing after column 3");
    // A refused entry must leave no trace: nothing is in the list and the watch stays off.
    EXPECT_TRUE(executionState().breakpoints().entries().empty());
    EXPECT_FALSE(runWatch.armed);
}

TEST_F(Breakpoints, IgnoreCountsHitCountersAndTheEnabledFlag) {
    BreakpointSettings settings = on(BREAK_EXECUTE, "SHOW");
    // Three hits pass and the fourth stops. Ignored hits are counted too, so COUNT and the hit
    // counter both read 4.
    settings.ignoreCount = 3;
    const int id = add(settings);
    runInDebugger();
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(executionState().breakpoints().find(id)->hits, 4);
    // Going on stops at every hit from now.
    model.startRun(RUN_GO, "0000");
    // PC still stands on SHOW here. The run must get past that instruction without hitting the
    // same breakpoint at once, or COUNT would still be 4.
    runUntilStop();
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(executionState().breakpoints().find(id)->hits, 5);

    model.setBreakpointEnabled(id, false);
    // With its only entry disabled, the watch is disarmed. SHOW is called five more times below,
    // yet the hit counter stays at 5.
    EXPECT_FALSE(runWatch.armed);
    model.startRun(RUN_GO, "0000");
    runUntilStop(2);
    EXPECT_TRUE(model.isRunning()); // nothing stops it now, and it spins at DONE
    model.stopRun();
    EXPECT_EQ(count(), 10);
    EXPECT_EQ(executionState().breakpoints().find(id)->hits, 5);
    model.resetBreakpointHits();
    EXPECT_EQ(executionState().breakpoints().find(id)->hits, 0);
}

TEST_F(Breakpoints, LogpointsLogAndGoOn) {
    BreakpointSettings settings = on(BREAK_EXECUTE, "SHOW", "A>=8");
    settings.action = ACTION_LOG;
    // Values print in hexadecimal, two digits for a byte and four for a word, unless :d asks for
    // decimal. Doubled braces give literal ones.
    settings.logText = "count={[COUNT]} X={X} d={[COUNT]:d} z={CC.Z} {{ok}}";
    add(settings);
    BreakpointSettings write = on(BREAK_WRITE, "BUF+9");
    write.action = ACTION_LOG;
    write.logText = "last";
    add(write);
    std::vector<std::string> sunk;
    static std::vector<std::string>* into = nullptr;
    // The sink captures nothing, so it reaches this test's vector through the static pointer.
    into = &sunk;
    executionState().logSink = [](const std::string& line) { into->push_back(line); };

    runOnItsOwn();
    EXPECT_EQ(machine.paused, 0); // never stopped
    EXPECT_EQ(stopsAsked, 0);
    EXPECT_EQ(count(), 10);
    // The tenth STA writes BUF+9 before the tenth call of SHOW, which is why "last" comes between
    // the lines for 09 and 0A.
    const std::vector<std::string> expected = {"count=08 X=2108 d=8 z=0 {ok}",
                                               "count=09 X=2109 d=9 z=0 {ok}", "last",
                                               "count=0A X=210A d=10 z=0 {ok}"};
    EXPECT_EQ(executionState().logLines(), expected);
    EXPECT_EQ(sunk, expected);
}

// A table entry covers 256 bytes and is 0 when accesses there must leave the fast path. Reads and
// writes have separate halves, so watching writes to $2100 clears only the write entry of page
// $21, and reads of $3000-$31FF clear only the read entries of $30 and $31.
TEST_F(Breakpoints, OnlyThePagesThatHoldThemLeaveTheFastPath) {
    EXPECT_FALSE(runWatch.armed);
    add(on(BREAK_WRITE, "BUF"));
    add(on(BREAK_READ, "$3000", "", "$31FF"));
    add(on(BREAK_EXECUTE, "$5000"));
    EXPECT_TRUE(runWatch.armed);
    refreshPageTable();
    // Pages of plain RAM; an execution breakpoint needs no page of its own.
    EXPECT_NE(pageTable.base[0x50], 0u);
    for (unsigned page = 1; page < 0x40; ++page) { // page 0 holds the watched address
        SCOPED_TRACE(page);
        const bool read = page == 0x30 || page == 0x31;
        const bool write = page == 0x21;
        EXPECT_EQ(pageTable.base[page] == 0, read);
        EXPECT_EQ(pageTable.base[PAGE_TABLE_WRITES + page] == 0, write);
    }
    executionState().clearBreakpoints();
    EXPECT_FALSE(runWatch.armed);
    // The table is rebuilt after the list changes and before it is looked at, here as above.
    refreshPageTable();
    EXPECT_NE(pageTable.base[0x30], 0u);
    EXPECT_NE(pageTable.base[PAGE_TABLE_WRITES + 0x21], 0u);
}

TEST_F(Breakpoints, NamesFollowTheSymbols) {
    const int id = add(on(BREAK_EXECUTE, "SHOW"));
    executionState().unloadAllSymbols();
    const Breakpoint* b = executionState().breakpoints().find(id);
    ASSERT_NE(b, nullptr);
    // Losing its symbol leaves the entry in the list, merely unresolved. Loading the symbols again
    // gives it its address back without a new add.
    EXPECT_FALSE(b->resolved);
    EXPECT_FALSE(runWatch.armed); // it can fire nowhere
    std::string error;
    ASSERT_TRUE(executionState().loadSymbolFile(dir.file("test.sym"), error)) << error;
    EXPECT_TRUE(executionState().breakpoints().find(id)->resolved);
    EXPECT_EQ(executionState().breakpoints().find(id)->first, valueOf("SHOW"));
}

TEST(BreakpointLines, RoundTripAndRefusals) {
    BreakpointSettings s;
    s.kinds = BREAK_READ | BREAK_WRITE;
    s.from = "BUF";
    s.to = "BUF+$10";
    s.condition = "A=$0D && X>=$2000";
    s.ignoreCount = 7;
    s.enabled = false;
    s.action = ACTION_LOG;
    // The tab in this text comes out as a space in the line, because tabs separate the fields. The
    // round trip therefore compares lines rather than settings.
    s.logText = "count={[COUNT]}\tX={X}";
    const std::string line = breakpointLine(s);
    EXPECT_EQ(line, "rw\tBUF\tBUF+$10\toff\t7\tlog\tA=$0D && X>=$2000\tcount={[COUNT]} X={X}");
    BreakpointSettings back;
    std::string error;
    ASSERT_TRUE(parseBreakpointLine(line, back, error)) << error;
    EXPECT_EQ(breakpointLine(back), line);
    // The first two lines have too few fields. The others have all eight, with one bad value each:
    // the kind, the enabled word, a negative ignore count and the action.
    for (const char* bad : {"", "x\tA", "q\tA\t\ton\t0\tstop\t\t", "x\tA\t\tmaybe\t0\tstop\t\t",
                            "x\tA\t\ton\t-1\tstop\t\t", "x\tA\t\ton\t0\tpause\t\t"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseBreakpointLine(bad, back, error));
    }
}

} // namespace
