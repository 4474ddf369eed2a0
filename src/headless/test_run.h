// Carrying out steps (run_steps.h) against the machine: typing, the stop conditions, the
// waits, the checks and the files, with what each check expected and found, for the messages,
// the exit code and the reports.
#pragma once

#include <string>
#include <vector>

#include "headless/headless_session.h"
#include "headless/run_steps.h"

// The exit codes of qorva-headless, stable: scripts and CI systems act on them. With
// --exit-port the program's own value replaces 0 and any of these but 1 and 5.
enum ExitCode : int {
    EXIT_DONE = 0,
    EXIT_BAD_OPTION = 1,     // a bad option, or a file named on the command line
    EXIT_TYPED_NOT_READ = 2, // the typed text was not all read by the end
    EXIT_CHECK_FAILED = 3,   // an expectation was not met
    EXIT_TIMEOUT = 4,        // the time ran out before the stop that was waited for
    EXIT_SCRIPT_ERROR = 5,   // a script line that cannot be read or carried out
};

// A wait for a text or for idleness without its own MS lasts at most this long.
constexpr double DEFAULT_WAIT_MS = 10000;

struct CheckResult {
    std::string source; // "FILE:LINE" or the option
    std::string check;  // the step as a script line
    bool passed = false;
    std::string expected, found;
};

// One script, or the command line's own steps.
struct TestCase {
    std::string name;
    std::vector<CheckResult> checks;
    std::string error; // a script error, "SOURCE: message"
    // A wait for a text or idleness, the expected stop or the whole run's budget met its
    // time first; `timeoutMessage` says which.
    bool timedOut = false;
    std::string timeoutMessage;
    long long cycles = 0; // run during this case
    bool ran = false;     // false when an earlier case ended the run
};

// Resolves the addresses and register values of the steps in place, with the symbols loaded
// now. False with "SOURCE: message" at the first that names no address.
bool resolveSteps(std::vector<Step>& steps, std::string& error);

class TestRun {
  public:
    // `budgetCycles` caps all the waits together (negative: no cap): reaching it ends the
    // run as a timeout.
    TestRun(TypedInput& input, long long budgetCycles) : input(input), budget(budgetCycles) {}

    // Runs `steps` as the test case `name`. False when the run ends there: a script error,
    // the exit port, a wait's or the budget's timeout.
    bool run(const std::vector<Step>& steps, const std::string& name);
    // The run ended before `name` could run; it is reported as not run.
    void skip(const std::string& name);
    // The last steps, run whatever ended the run: in a case of their own when `ownCase` and
    // they hold a check, otherwise with the last case.
    void finish(const std::vector<Step>& steps, const std::string& name, bool ownCase);

    std::vector<TestCase> cases;
    StopHit lastStop;             // of the last wait; kind None when nothing ran
    long long lastStopCycles = 0; // the cycles of the whole run when it came
    long long cycles = 0;
    bool exited = false; // the exit port ended the run
    int exitValue = 0;
    bool paused = false, waitedForTape = false;
    bool fileFailed = false; // a step from the command line could not write its file

    // What the run ends with, before the typed text is looked at.
    int exitCode() const;
    bool anyTimeout() const;
    bool anyFailure() const;
    bool anyScriptError() const;

  private:
    bool runStep(const Step& step, TestCase& current);
    void wait(long long maxCycles, long long settleCycles, const std::string* text);
    void check(TestCase& current, const Step& step, bool passed, std::string expected,
               std::string found);
    bool stepFailed(TestCase& current, const Step& step, const std::string& message);

    TypedInput& input;
    long long budget;
    RunPorts ports;
    std::string untilText;
    bool untilTextArmed = false;
    long long untilIdleSettle = -1; // cycles; negative: not armed
};

// What stopped a run, in words: "break at $1000", "timeout after 2000 cycles".
std::string stopText(const StopHit& stop, long long cycles);
