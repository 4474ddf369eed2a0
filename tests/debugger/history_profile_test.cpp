// The history after a stop, the stopwatch across a known loop, the profile of nested calls
// and the trace file.
#include <map>

#include "machine/timing.h"
#include "tools_fixture.h"

namespace {

class Tools : public ToolsTest {
  protected:
    int add(unsigned kinds, const char* at) {
        BreakpointSettings settings;
        settings.kinds = kinds;
        settings.from = at;
        int id = 0;
        std::string error;
        EXPECT_TRUE(executionState().addBreakpoint(settings, error, &id)) << error;
        return id;
    }
    void go() {
        model.startRun(RUN_GO, "0000");
        runUntilStop();
        ASSERT_FALSE(model.isRunning());
    }
};

// Ten turns of a loop whose cycles the datasheet gives: LDA ,X+ 4+2, DECB 2, BNE 3.
const char* const LOOP = R"(
        ORG $1000
START   LDX #$2000
        LDB #10
LOOP    LDA ,X+
        DECB
        BNE LOOP
DONE    NOP
)";

TEST_F(Tools, TheStopwatchCountsAKnownLoop) {
    assembleWithSymbols(LOOP);
    model.open();
    const int first = add(BREAK_EXECUTE, "LOOP");
    add(BREAK_EXECUTE, "DONE");
    go();
    EXPECT_EQ(machine.cpu.PC, valueOf("LOOP"));
    EXPECT_EQ(executionState().cyclesSinceStop(), 3u + 2u); // LDX #, LDB #
    model.removeBreakpoint(first);
    go();
    EXPECT_EQ(machine.cpu.PC, valueOf("DONE"));
    EXPECT_EQ(executionState().cyclesSinceStop(), 10u * (6 + 2 + 3));
    EXPECT_EQ(model.texts().tools.sinceStop, "110");
    EXPECT_EQ(executionState().totalCycles(), 115u);
    model.resetStopwatch();
    EXPECT_EQ(model.texts().tools.totalCycles, "0");
    model.startRun(RUN_NEXT_STEP, "0000"); // the NOP
    EXPECT_EQ(executionState().cyclesSinceStop(), 2u);
    EXPECT_EQ(executionState().totalCycles(), 2u);
}

TEST_F(Tools, TheHistoryHoldsTheLastInstructionsBeforeAStop) {
    assembleWithSymbols(LOOP);
    add(BREAK_EXECUTE, "DONE");
    // On its own, the machine keeps the history while a breakpoint is set.
    machine.cpu.PC = 0x1000;
    runCycles(1000);
    ASSERT_EQ(machine.paused, 1);
    const std::vector<HistoryLine> history = executionState().history();
    ASSERT_EQ(history.size(), 2u + 3 * 10);
    EXPECT_EQ(history.front().entry.at(), 0x1000);
    EXPECT_EQ(history.front().entry.X(), 0x2000);
    const HistoryLine& last = history.back();
    EXPECT_EQ(last.entry.at(), valueOf("LOOP") + 3); // BNE, not taken
    EXPECT_EQ(last.entry.PC(), valueOf("DONE"));
    EXPECT_EQ(last.entry.B(), 0);
    EXPECT_EQ(last.entry.X(), 0x200A);
    EXPECT_EQ(last.text.substr(0, 4), "1008");
    EXPECT_NE(last.text.find("BNE    LOOP"), std::string::npos);
    EXPECT_NE(last.text.find("B=00 X=200A"), std::string::npos);
    // The debugger opens on the stop and shows it.
    model.open();
    EXPECT_EQ(model.texts().tools.history.size(), history.size());
    EXPECT_EQ(model.texts().tools.history.back(), last.text);
    EXPECT_EQ(model.texts().tools.stopReason, "Point d'arrêt 1 : exécution en $100A");

    // The last 256 only, whatever ran before.
    executionState().clearHistory();
    model.startRun(RUN_NEXT_STEP, "0000");
    ASSERT_EQ(executionState().history().size(), 1u);
    machine.cpu.PC = 0x1000;
    for (int n = 0; n < 300; ++n)
        executionState().step();
    EXPECT_EQ(executionState().history().size(), size_t(HISTORY_LENGTH));
}

// A main line calling OUTER, which calls INNER twice.
const char* const NESTED = R"(
        ORG $1000
MAIN    LDS #$0F00
        JSR OUTER
        LBSR INNER
END     NOP
OUTER   BSR INNER
        BSR INNER
        RTS
INNER   NOP
        RTS
)";

TEST_F(Tools, TheProfileOfNestedCallsAddsUp) {
    assembleWithSymbols(NESTED);
    model.open();
    add(BREAK_EXECUTE, "END");
    model.startProfile();
    machine.cpu.PC = 0x1000;
    go();
    const Profile& p = executionState().profile();
    // INNER: NOP 2 + RTS 5, three times; OUTER: BSR 7 twice + RTS 5; MAIN: LDS # 4, JSR 8,
    // LBSR 9.
    const unsigned long long inner = 3 * (2 + 5), outer = 7 + 7 + 5, main = 4 + 8 + 9;
    EXPECT_EQ(p.totalCycles(), inner + outer + main);
    EXPECT_EQ(p.instructions(), 3u + 3 + 6);
    std::map<std::string, RoutineProfile> byName;
    for (const RoutineProfile& r : p.routines())
        byName[r.name] = r;
    ASSERT_EQ(byName.size(), 3u);
    EXPECT_EQ(byName["INNER"].calls, 3);
    EXPECT_EQ(byName["INNER"].exclusive, inner);
    EXPECT_EQ(byName["INNER"].inclusive, inner);
    EXPECT_EQ(byName["OUTER"].calls, 1);
    EXPECT_EQ(byName["OUTER"].exclusive, outer);
    EXPECT_EQ(byName["OUTER"].inclusive, outer + 2 * (2 + 5));
    EXPECT_EQ(byName["MAIN"].calls, 0);
    EXPECT_EQ(byName["MAIN"].exclusive, main);
    EXPECT_EQ(byName["MAIN"].inclusive, p.totalCycles());
    // Sorted by exclusive cycles (MAIN and INNER tie, in address order); the share of the
    // total.
    const std::vector<RoutineProfile> sorted = p.routines();
    for (size_t i = 1; i < sorted.size(); ++i)
        EXPECT_GE(sorted[i - 1].exclusive, sorted[i].exclusive);
    const std::string text = p.text(executionState().symbols());
    EXPECT_NE(text.find("# qorva profile: 61 cycles, 12 instructions"), std::string::npos);
    EXPECT_NE(
        text.find("\nINNER                      $1010          3             21             21"
                  "   34.43%   34.43%\n"),
        std::string::npos)
        << text;
    // Per address: the RTS of INNER ran three times.
    bool found = false;
    for (const AddressProfile& a : p.addresses())
        if (a.address == valueOf("INNER") + 1) {
            found = true;
            EXPECT_EQ(a.executed, 3u);
            EXPECT_EQ(a.cycles, 15u);
        }
    EXPECT_TRUE(found);
    const std::string csv = p.csv(executionState().symbols());
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "kind,address,symbol,executed,calls,cycles,inclusive_cycles,share");
    EXPECT_NE(csv.find("\nroutine,1010,INNER,,3,21,21,34.43\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\naddress,1011,INNER+1,3,,15,,24.59\n"), std::string::npos) << csv;
    // The window's table is the same text.
    EXPECT_EQ(model.texts().tools.profile.front(), "# qorva profile: 61 cycles, 12 instructions");
}

TEST_F(Tools, TheTraceHasALinePerInstruction) {
    assembleWithSymbols(NESTED);
    add(BREAK_EXECUTE, "END");
    const std::string path = dir.file("run.trace");
    std::string error;
    ASSERT_TRUE(executionState().startTrace(path, error)) << error;
    machine.cpu.PC = 0x1000;
    runCycles(1000); // on its own, to the breakpoint
    ASSERT_EQ(machine.paused, 1);
    ASSERT_TRUE(executionState().stopTrace(error)) << error;
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "         0 +4 1000  10 CE 0F 00    LDS    #$0F00               A=00 B=00 "
                        "X=0000 Y=0000 U=0000 S=0F00 DP=00 CC=00");
    EXPECT_EQ(lines[1].substr(0, 40), "         4 +8 1004  BD 10 0B       JSR  ");
    EXPECT_NE(lines[1].find("JSR    OUTER "), std::string::npos);
    EXPECT_NE(lines[1].find("S=0EFE"), std::string::npos);
    // The cycle column adds up the instructions' own.
    unsigned long long sum = 0;
    for (const std::string& line : lines) {
        EXPECT_EQ(std::stoull(line.substr(0, 10)), sum);
        sum += std::stoull(line.substr(12, 2));
    }
    EXPECT_EQ(sum, 61u);
    EXPECT_FALSE(runWatch.everyInstruction);
}

} // namespace
