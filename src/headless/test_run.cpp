/*
 * Carries out the steps of a test run on the emulated machine, gathers the outcome of the checks
 * in test cases and turns it into an exit code. resolveSteps has to come first, as runStep reads
 * the numbers it fills in. run opens a case and gives its steps to runStep until one says to stop;
 * finish runs the closing steps whatever each returns. Verbs that run the machine go through wait,
 * which combines the step's limits with the armed conditions, the ports and the budget, and keeps
 * the last stop for a later expect-stop. Queued input and ports carry over between cases.
 */
#include "headless/test_run.h"

#include <algorithm>
#include <cstdio>

#include "debugger/execution_state.h"
#include "headless/screen_text.h"
#include "headless/screenshot_file.h"
#include "machine/display.h"
#include "machine/machine_state.h"
#include "machine/media_change.h"
#include "machine/memory_map.h"
#include "machine/save_state.h"
#include "machine/settings.h"
#include "machine/timing.h"
#include "settings/current_texts.h"
#include "support/atomic_write.h"

namespace {

std::string hex2(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

std::string bytesText(const std::vector<uint8_t>& bytes) {
    std::string out;
    for (uint8_t b : bytes)
        out += (out.empty() ? "" : " ") + hex2(b);
    return out;
}

struct RegisterRow {
    const char* name;
    bool wide;
};
const RegisterRow REGISTER_ROWS[] = {{"A", false},  {"B", false}, {"D", true}, {"X", true},
                                     {"Y", true},   {"U", true},  {"S", true}, {"PC", true},
                                     {"DP", false}, {"CC", false}};

// A name that is not in the table counts as a byte register.
bool isWide(const std::string& name) {
    for (const RegisterRow& row : REGISTER_ROWS)
        if (name == row.name) return row.wide;
    return false;
}

// D is A and B joined, A being the high byte: A = $12 and B = $34 give $1234. A name that matches
// none of the tests reads CC.
unsigned registerValue(const std::string& name) {
    const CpuState& c = machine.cpu;
    if (name == "A") return c.A;
    if (name == "B") return c.B;
    if (name == "D") return unsigned(c.A) << 8 | c.B;
    if (name == "X") return c.X;
    if (name == "Y") return c.Y;
    if (name == "U") return c.U;
    if (name == "S") return c.S;
    if (name == "PC") return c.PC;
    if (name == "DP") return c.DP;
    return c.CC;
}

// The last rows with text, for a text that is not on the screen.
std::string screenTail() {
    const std::vector<std::string> lines = screenLines();
    std::vector<std::string> shown;
    // Goes up from the bottom row until three rows with text are found; inserting at the front
    // puts them back in screen order.
    for (auto line = lines.rbegin(); line != lines.rend() && shown.size() < 3; ++line)
        if (!line->empty()) shown.insert(shown.begin(), *line);
    std::string out;
    for (const std::string& line : shown)
        out += (out.empty() ? "\"" : " | \"") + line + "\"";
    return out.empty() ? "a blank screen" : "a screen ending " + out;
}

bool fromCommandLine(const Step& step) {
    // A step's source is the option itself on the command line and FILE:LINE in a script, so the
    // leading dashes tell them apart. This decides how messages are worded and whether a failed
    // step ends the case.
    return step.source.rfind("--", 0) == 0;
}

// A path from a step: a relative one is taken from the current folder, as the options' are.
std::string stepPath(const std::string& path) {
    return (!path.empty() && path[0] == PATH_SEPARATOR) ? path : machine.programDir + path;
}

} // namespace

// Fills in first and last for the steps in place and stops at the first one that cannot be
// resolved, leaving those before it resolved. The symbols have to be loaded by now, since
// addresses may name them.
bool resolveSteps(std::vector<Step>& steps, std::string& error) {
    for (Step& step : steps) {
        std::string message;
        uint16_t value = 0;
        const bool ok = [&] {
            if (!step.address.empty()) {
                if (!resolveAddress(step.address, value, message)) return false;
                // A single address is a range of one, so a dump of it writes one byte.
                step.first = step.last = value;
            }
            if (!step.address2.empty()) {
                if (!resolveAddress(step.address2, value, message)) return false;
                // Equal ends are a valid range of one byte; only a lower end is refused.
                if (value < step.first) {
                    message = "the range " + step.address + "-" + step.address2 +
                              " ends before it starts";
                    return false;
                }
                step.last = value;
            }
            // Summed as size_t, so the end cannot wrap at 16 bits: two bytes at $FFFE reach
            // exactly $10000 and pass, three are refused. The memory check later relies on this
            // when it adds an index to the address.
            if (step.verb == Verb::ExpectMemory &&
                size_t(step.first) + step.bytes.size() > 0x10000) {
                message = "the bytes run past $FFFF";
                return false;
            }
            if (step.verb == Verb::ExpectRegister) {
                // A 16-bit register often holds an address, so its value may be a symbol or an
                // expression, like any other address.
                if (isWide(step.text)) {
                    if (!resolveAddress(step.value, value, message)) return false;
                } else {
                    // The value of a byte register is plain hex.
                    std::string digits = step.value;
                    if (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0)
                        digits = digits.substr(2);
                    else if (!digits.empty() && digits[0] == '$')
                        digits = digits.substr(1);
                    const bool hex =
                        !digits.empty() && digits.size() <= 2 &&
                        digits.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
                    if (!hex) {
                        message = step.text + " holds one byte: give 1 or 2 hex digits, not " +
                                  step.value;
                        return false;
                    }
                    // The test above leaves one or two hex digits, so stoul cannot throw and the
                    // value fits a byte: "$7F" is cut to "7F" and gives 127.
                    value = uint16_t(std::stoul(digits, nullptr, 16));
                }
                // The expected register value shares the field of the addresses; expect-register
                // compares against it.
                step.first = value;
            }
            return true;
        }();
        if (!ok) {
            // A command-line source already names the verb ("--break"), so only a script's message
            // adds it after FILE:LINE.
            error = step.source + ": " +
                    (fromCommandLine(step) ? "" : verbName(step.verb) + std::string(": ")) +
                    message;
            return false;
        }
    }
    return true;
}

// Words a stop for the report; `cycles` is the count to put after it, which the checks pass as the
// run's total at that stop and not the length of the last wait.
std::string stopText(const StopHit& stop, long long cycles) {
    const std::string after = " after " + std::to_string(cycles) + " cycles";
    switch (stop.kind) {
    case EndedBy::None: return "nothing (no run)";
    case EndedBy::Timeout: return "timeout" + after;
    case EndedBy::Break: return "break at " + addressText(stop.address) + after;
    case EndedBy::WatchRead:
    case EndedBy::WatchWrite:
        return std::string(endedByName(stop.kind)) + " of " + addressText(stop.address) +
               " (value $" + hex2(stop.value) + ") by the instruction at " + addressText(stop.pc) +
               after;
    case EndedBy::Text: return "text on the screen" + after;
    case EndedBy::Idle: return "idle, the program waiting for a key" + after;
    // This address comes from the machine and not from the stop, so it is the one the machine
    // holds when the text is made.
    case EndedBy::Invalid:
        return "invalid operation code at " + addressText(machine.lastInvalidAddress) + after;
    case EndedBy::Exit:
        return "exit port " + addressText(stop.address) + " written with $" + hex2(stop.value) +
               after;
    }
    return "";
}

// Runs the machine once and books the result on the current case, so a case has to be open. A
// negative maxCycles means the wait has no limit of its own, a negative settleCycles that it does
// not ask for idle itself, and a null text that it looks for none.
void TestRun::wait(long long maxCycles, long long settleCycles, const std::string* text) {
    RunLimits limits;
    // The budget counts over the whole run: with 1000000 allowed and 900000 used, a wait of 200000
    // is cut to 100000. A wait that would end exactly on the budget is not capped, so its timeout
    // stays an ordinary one. The max keeps the limit at 0 when the cycles already run have passed
    // the budget.
    const bool capped = budget >= 0 && (maxCycles < 0 || cycles + maxCycles > budget);
    limits.maxCycles = capped ? std::max(0LL, budget - cycles) : maxCycles;
    // What the wait asks for itself goes before the armed until-idle and until-text: wait-idle
    // passes a settle of 0 and wait-text its own text, so neither is replaced here.
    if (untilIdleSettle >= 0 && settleCycles < 0) settleCycles = untilIdleSettle;
    limits.settleCycles = settleCycles;
    if (untilTextArmed && !text) text = &untilText;
    limits.untilText = text;
    limits.ports = &ports;
    const RunResult result = runHeadless(input, limits);
    // Both conditions hold for one wait, so they are dropped whatever ended it, and even if the
    // wait's own values took their place.
    untilTextArmed = false;
    untilIdleSettle = -1;
    cycles += result.cycles;
    cases.back().cycles += result.cycles;
    lastStop = result.stop;
    lastStopCycles = cycles;
    // These two flags are only ever set here: a later wait that ends normally does not clear them.
    if (result.paused) paused = true;
    if (result.waitedForTape) waitedForTape = true;
    if (lastStop.kind == EndedBy::Exit) {
        exited = true;
        exitValue = lastStop.value;
    }
    // The whole run's budget ran out: nothing can wait any longer.
    if (capped && lastStop.kind == EndedBy::Timeout) {
        cases.back().timedOut = true;
        cases.back().timeoutMessage = cases.back().name + ": the run's budget of " +
                                      std::to_string(budget) + " cycles ran out";
    }
}

// Records the outcome and nothing more: a failed check does not end the case, the caller's return
// value decides that.
void TestRun::check(TestCase& current, const Step& step, bool passed, std::string expected,
                    std::string found) {
    current.checks.push_back(
        {step.source, scriptLine(step), passed, std::move(expected), std::move(found)});
}

// Returns what runStep should return. A command-line step that fails is reported on stderr and the
// run goes on, with fileFailed deciding the exit code at the end; a script step puts its error in
// the case and ends it.
bool TestRun::stepFailed(TestCase& current, const Step& step, const std::string& message) {
    if (fromCommandLine(step)) {
        fileFailed = true;
        std::fprintf(stderr, "qorva-headless: %s\n", message.c_str());
        return true;
    }
    current.error = step.source + ": " + verbName(step.verb) + ": " + message;
    return false;
}

// Carries out one step and returns whether the steps after it should still run. `current` is the
// last entry of `cases`, the same one wait() writes to, so nothing may add a case while a step
// runs: the vector could move and leave the reference dangling.
bool TestRun::runStep(const Step& step, TestCase& current) {
    const long long ms = step.number >= 0 ? cyclesForMs(step.number) : -1;
    switch (step.verb) {
    case Verb::Type:
    // Only queued: the keys reach the program when a later wait hands `input` to the run loop.
    case Verb::Key: input.text += step.text; return true;
    case Verb::Break:
    case Verb::WatchRead:
    case Verb::WatchWrite: {
        // An entry of the debugger's list, given as written: the list reads it as it reads
        // the window's, symbols and all.
        BreakpointSettings settings;
        settings.kinds = step.verb == Verb::Break       ? BREAK_EXECUTE
                         : step.verb == Verb::WatchRead ? BREAK_READ
                                                        : BREAK_WRITE;
        settings.from = step.address;
        settings.to = step.address2;
        std::string error;
        if (!executionState().addBreakpoint(settings, error))
            return stepFailed(current, step, error);
        return true;
    }
    case Verb::UntilText:
        untilText = step.text;
        untilTextArmed = true;
        return true;
    // Without an argument the settle time is 0, because -1 is the mark for a condition that is not
    // armed.
    case Verb::UntilIdle: untilIdleSettle = ms < 0 ? 0 : ms; return true;
    case Verb::StopOnInvalid: machine.settings.stopOnInvalidOpcode = 1; return true;
    case Verb::ExitPort: ports.exitPort = step.first; return true;
    case Verb::PrintPort: ports.printPort = step.first; return true;
    case Verb::WaitMs:
    case Verb::WaitCycles:
        wait(step.verb == Verb::WaitMs ? ms : (long long)step.number, -1, nullptr);
        // Using up its time is how such a wait normally ends, and a break may end it early; both
        // go on to the next step. The steps end after an exit, or when the case is marked timed
        // out, by the budget or by an earlier expect-stop.
        return !exited && !current.timedOut;
    case Verb::WaitText:
    case Verb::WaitIdle: {
        const bool forText = step.verb == Verb::WaitText;
        const double waitMs = step.number >= 0 ? step.number : DEFAULT_WAIT_MS;
        // The text wait passes no settle time and the idle wait no text, so an armed until-idle or
        // until-text can still end it. That counts as the wrong stop below: a wait-text that ends
        // by idle is a failed check.
        wait(cyclesForMs(waitMs), forText ? -1 : 0, forText ? &step.text : nullptr);
        if (exited || current.timedOut) return false;
        const EndedBy wanted = forText ? EndedBy::Text : EndedBy::Idle;
        if (lastStop.kind == wanted) return true;
        const std::string what = forText ? "the screen to show \"" + step.text + "\""
                                         : std::string("the program to wait for a key");
        // Only running out of time marks the case as timed out. Another stop, such as a break,
        // leaves just the failed check, and exitCode() tells the two apart.
        current.timedOut = lastStop.kind == EndedBy::Timeout;
        const std::string found =
            forText && lastStop.kind == EndedBy::Timeout
                ? stopText(lastStop, lastStopCycles) + ", with " + screenTail()
                : stopText(lastStop, lastStopCycles);
        check(current, step, false, what + " within " + std::to_string((long long)waitMs) + " ms",
              found);
        if (current.timedOut) current.timeoutMessage = step.source + ": " + scriptLine(step);
        return false;
    }
    case Verb::ExpectText: {
        // Searched in the joined rows, which have lost their trailing blanks and end in a newline.
        // A text that runs on from one row into the next is therefore not found, nor are blanks it
        // expects at the end of a row.
        const bool shown = screenText().find(step.text) != std::string::npos;
        check(current, step, shown, "the screen to show \"" + step.text + "\"",
              shown ? "it there" : screenTail());
        return true;
    }
    case Verb::ExpectMemory: {
        std::vector<uint8_t> found;
        for (size_t i = 0; i < step.bytes.size(); ++i)
            found.push_back(peekByte(uint16_t(step.first + i)));
        check(current, step, found == step.bytes,
              addressText(step.first) + " = " + bytesText(step.bytes), bytesText(found));
        return true;
    }
    case Verb::ExpectRegister: {
        const bool wide = isWide(step.text);
        const unsigned value = registerValue(step.text);
        // A 16-bit value is shown as an address, with its symbol if one names it, a byte as two
        // hex digits.
        auto shown = [&](unsigned v) { return wide ? addressText(uint16_t(v)) : "$" + hex2(v); };
        check(current, step, value == step.first, step.text + " = " + shown(step.first),
              shown(value));
        return true;
    }
    case Verb::ExpectStop: {
        // Looks at the last wait, whichever case it ran in, since lastStop is kept across cases.
        const bool met = lastStop.kind == step.stop;
        check(current, step, met, std::string("a stop by ") + endedByName(step.stop),
              stopText(lastStop, lastStopCycles));
        // Another stop was expected and the time ran out first: the case counts as timed out as
        // well as failed, so the exit code reports the timeout.
        if (!met && lastStop.kind == EndedBy::Timeout && step.stop != EndedBy::Timeout) {
            current.timedOut = true;
            current.timeoutMessage = step.source + ": " + scriptLine(step);
        }
        return true;
    }
    case Verb::Screenshot:
        redrawAndPresent(); // every row, so the picture is one whole frame
        if (writeScreenshotFile(stepPath(step.text)) != 0)
            return stepFailed(current, step, "cannot write the screenshot " + step.text);
        return true;
    case Verb::Screen: {
        const std::string text = screenText();
        if (step.text.empty()) {
            std::fputs(text.c_str(), stdout);
            return true;
        }
        if (!writeFileAtomically(stepPath(step.text), text.data(), text.size()))
            return stepFailed(current, step, "cannot write the screen to " + step.text);
        return true;
    }
    case Verb::Dump: {
        std::vector<uint8_t> bytes;
        // The counter is wider than 16 bits because a dump may end at $FFFF: a uint16_t would wrap
        // to 0 there and the loop would not end.
        for (unsigned a = step.first; a <= step.last; ++a)
            bytes.push_back(peekByte(uint16_t(a)));
        if (!writeFileAtomically(stepPath(step.text), bytes.data(), bytes.size()))
            return stepFailed(current, step, "cannot write the dump " + step.text);
        return true;
    }
    case Verb::SaveState: {
        const StateResult result = saveMachineState(stepPath(step.text));
        if (result != StateResult::Ok)
            return stepFailed(current, step, step.text + ": " + textOf(stateResultText(result)));
        return true;
    }
    case Verb::LoadState: {
        const StateResult result = loadMachineState(stepPath(step.text));
        if (result != StateResult::Ok)
            return stepFailed(current, step, step.text + ": " + textOf(stateResultText(result)));
        return true;
    }
    case Verb::InsertTape:
        if (!insertMedia(SLOT_TAPE, stepPath(step.text)))
            return stepFailed(current, step, "cannot load the tape " + step.text);
        return true;
    case Verb::Rewind: rewindTape(); return true;
    case Verb::ColdStart: coldStart(); return true;
    case Verb::Reset: machineReset(); return true;
    }
    return true;
}

// Runs the steps as a new case and returns false when one of them ended it early. The case is
// added before the first step, as wait() and runStep need one to write to; failed expect checks
// alone still give true.
bool TestRun::run(const std::vector<Step>& steps, const std::string& name) {
    cases.push_back({});
    cases.back().name = name;
    cases.back().ran = true;
    for (const Step& step : steps)
        if (!runStep(step, cases.back())) return false;
    return true;
}

// The closing steps join the last case, unless there is none, or the caller wants a case of their
// own and they contain a check. Pictures and dumps alone therefore do not add an empty case to the
// report.
void TestRun::finish(const std::vector<Step>& steps, const std::string& name, bool ownCase) {
    bool checks = false;
    // Relies on the order of Verb: the expect verbs have to stay together, from ExpectText to
    // ExpectStop.
    for (const Step& step : steps)
        if (step.verb >= Verb::ExpectText && step.verb <= Verb::ExpectStop) checks = true;
    if (cases.empty() || (ownCase && checks)) {
        cases.push_back({});
        cases.back().name = name;
        cases.back().ran = true;
    }
    // The result is ignored on purpose of the order here: a step that fails, or a program that has
    // already exited, does not keep the later checks and pictures from being made.
    for (const Step& step : steps)
        runStep(step, cases.back());
}

// Lists a case that did not run: it gets its name, but `ran` is not set and it holds no checks.
void TestRun::skip(const std::string& name) {
    cases.push_back({});
    cases.back().name = name;
}

bool TestRun::anyTimeout() const {
    for (const TestCase& c : cases)
        if (c.timedOut) return true;
    return false;
}

bool TestRun::anyFailure() const {
    for (const TestCase& c : cases)
        for (const CheckResult& check : c.checks)
            if (!check.passed) return true;
    return false;
}

bool TestRun::anyScriptError() const {
    for (const TestCase& c : cases)
        if (!c.error.empty()) return true;
    return false;
}

// The first match wins, from problems with the run itself down to failed checks. A program that
// writes 3 to the exit port gives 3 even if a check failed too; one that writes 0 leaves the
// result to the timeouts and checks.
int TestRun::exitCode() const {
    if (fileFailed) return EXIT_BAD_OPTION;
    if (anyScriptError()) return EXIT_SCRIPT_ERROR;
    if (exited && exitValue != 0) return exitValue;
    if (anyTimeout()) return EXIT_TIMEOUT;
    if (anyFailure()) return EXIT_CHECK_FAILED;
    return EXIT_DONE;
}
