// qorva-headless: the emulated machine on the command line, for scripts, tests and speed
// measurements, or to use the machine in a terminal. It starts up as the program does
// (settings defaults, the built-in monitor, the files named on the command line, cold start),
// runs unthrottled or, interactive, at the machine's speed until the user quits, then reports.
#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "debugger/debug_expression.h"
#include "debugger/execution_state.h"
#include "debugger/gdb_stub.h"
#include "headless/headless_options.h"
#include "headless/headless_session.h"
#include "headless/interactive_session.h"
#include "headless/run_report.h"
#include "headless/run_steps.h"
#include "headless/screen_text.h"
#include "headless/test_run.h"
#include "machine/display.h"
#include "machine/file_slots.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/media.h"
#include "machine/media_change.h"
#include "machine/program_load.h"
#include "machine/run_watch.h"
#include "machine/settings.h"
#include "machine/tape.h"
#include "machine/timing.h"
#include "settings/locale_language.h"
#include "support/atomic_write.h"
#include "support/regular_file.h"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "qorva-headless: %s\n", message.c_str());
    return EXIT_BAD_OPTION;
}

// The size of a regular file that can be read; negative otherwise.
long long readableSize(const std::string& path) {
    long long size = 0;
    std::FILE* file = openRegularFile(path, size);
    if (!file) return -1;
    std::fclose(file);
    return size;
}

// A short image still loads (its missing end keeps what was there), but the screen may then
// be garbage, so the user learns why.
void warnIfShort(const char* what, const std::string& path, long long size, long long expected) {
    if (size < expected)
        std::fprintf(stderr,
                     "qorva-headless: warning: the %s %s is %lld bytes, not %lld; the bytes past "
                     "its end keep what was there before\n",
                     what, path.c_str(), size, expected);
}

// The command line's --tape with --tape-writable is the one file a tape restored from a machine
// state may be saved to; the state's own name never is. Offered once, so a failing write ends.
std::string writableTapePath;

int saveUnsavedTapeToTheNamedFile(int) {
    if (!machine.tapeDetached || writableTapePath.empty()) return TAPE_KEEP;
    machine.chosenPath = writableTapePath;
    writableTapePath.clear();
    return TAPE_SAVE_AS;
}

std::string registerText() {
    const CpuState& c = machine.cpu;
    char text[96];
    std::snprintf(text, sizeof text, "A=%02X B=%02X X=%04X Y=%04X U=%04X S=%04X DP=%02X CC=%02X",
                  c.A, c.B, c.X, c.Y, c.U, c.S, c.DP, c.CC);
    return text;
}

// "87" or, with its prefix, "10 87".
std::string operationCodeText(int code) {
    char text[16];
    if (code > 0xFF)
        std::snprintf(text, sizeof text, "%02X %02X", code >> 8 & 0xFF, code & 0xFF);
    else
        std::snprintf(text, sizeof text, "%02X", code);
    return text;
}

// At most this much of a script is read; far more than anyone writes.
constexpr long long SCRIPT_LIMIT = 1 << 20;

struct ScriptSteps {
    std::string name;
    std::vector<Step> steps;
};

int scriptError(const std::string& message) {
    std::fprintf(stderr, "qorva-headless: %s\n", message.c_str());
    return EXIT_SCRIPT_ERROR;
}

// A word as the shell reads it back.
std::string shellWord(const std::string& word) {
    bool plain = !word.empty();
    for (char c : word)
        if (!std::isalnum(static_cast<unsigned char>(c)) &&
            std::string("_@%+=:,./-$").find(c) == std::string::npos)
            plain = false;
    if (plain) return word;
    std::string out = "'";
    for (char c : word)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// --print-script and --print-options: the steps written out, nothing run.
int printSteps(const HeadlessOptions& options, const std::vector<Step>& before,
               const std::vector<ScriptSteps>& scripts, const std::vector<Step>& after) {
    std::vector<Step> all = before;
    for (const ScriptSteps& script : scripts)
        all.insert(all.end(), script.steps.begin(), script.steps.end());
    all.insert(all.end(), after.begin(), after.end());
    if (options.printOptions) {
        std::vector<std::string> words;
        std::string error;
        if (!stepsAsOptions(all, words, error)) return fail(error);
        std::string line;
        for (const std::string& word : words)
            line += (line.empty() ? "" : " ") + shellWord(word);
        std::puts(line.c_str());
    }
    if (options.printScript) {
        if (!scripts.empty() && (options.ms >= 0 || options.cycles >= 0))
            std::printf("# the whole run at most %s\n",
                        options.cycles >= 0 ? (std::to_string(options.cycles) + " cycles").c_str()
                                            : (std::to_string(options.ms) + " ms").c_str());
        std::fputs(stepsAsScript(all).c_str(), stdout);
    }
    return EXIT_DONE;
}

// The command line's steps and each script in turn, as one test case each; the pictures and
// checks of the command line come last whatever ended the run.
void runTests(TestRun& run, const std::vector<Step>& before,
              const std::vector<ScriptSteps>& scripts, const std::vector<Step>& after) {
    bool going = true;
    if (scripts.empty()) {
        going = run.run(before, "command line");
    } else {
        for (size_t i = 0; i < scripts.size(); ++i) {
            if (!going) {
                run.skip(scripts[i].name);
                continue;
            }
            std::vector<Step> steps = i == 0 ? before : std::vector<Step>();
            steps.insert(steps.end(), scripts[i].steps.begin(), scripts[i].steps.end());
            going = run.run(steps, scripts[i].name);
        }
    }
    run.finish(after, "command line", !scripts.empty());
}

// Each failure on its own line, and what stopped the run.
void tellOutcome(const TestRun& run) {
    for (const TestCase& c : run.cases) {
        bool told = false;
        for (const CheckResult& check : c.checks)
            if (!check.passed) {
                told = true;
                std::fprintf(stderr, "qorva-headless: %s: %s: expected %s, found %s\n",
                             check.source.c_str(), check.check.c_str(), check.expected.c_str(),
                             check.found.c_str());
            }
        if (!c.error.empty()) std::fprintf(stderr, "qorva-headless: %s\n", c.error.c_str());
        if (c.timedOut && !told)
            std::fprintf(stderr, "qorva-headless: %s\n", c.timeoutMessage.c_str());
    }
    std::fprintf(stderr, "qorva-headless: stopped by %s\n",
                 stopText(run.lastStop, run.lastStopCycles).c_str());
}

bool writeReports(const HeadlessOptions& options, const TestRun& run, int status,
                  const TypedInput& input) {
    ReportFacts facts;
    facts.exitCode = status;
    facts.typedUnread = input.text.size() - input.next + (machine.RDR != 0 ? 1 : 0);
    bool ok = true;
    const struct {
        const std::string& path;
        std::string text;
    } reports[] = {{options.reportPath, options.reportPath.empty() ? "" : jsonReport(run, facts)},
                   {options.junitPath, options.junitPath.empty() ? "" : junitReport(run, facts)}};
    for (const auto& report : reports)
        if (!report.path.empty() &&
            !writeFileAtomically(report.path, report.text.data(), report.text.size())) {
            fail("cannot write the report " + report.path);
            ok = false;
        }
    return ok;
}

} // namespace

// The run as a GDB client drives it: listens, waits for the client with the machine paused,
// and ends when the client detaches, kills the run or goes away after it came.
bool serveGdbClient(const HeadlessOptions& options, std::string& error) {
    GdbStub& stub = gdbStub();
    if (options.gdbBeyondLoopback)
        std::fprintf(stderr,
                     "qorva-headless: warning: the GDB stub listens on %s: anyone who can reach "
                     "port %d controls this machine's memory\n",
                     options.gdbHost.c_str(), options.gdbPort);
    if (!stub.start(options.gdbHost, options.gdbPort, error)) {
        error = "cannot listen for GDB on " + options.gdbHost + ":" +
                std::to_string(options.gdbPort) + ": " + error;
        return false;
    }
    // The monitor first sets the machine up (its page switches map the programs' RAM) and
    // waits for a key; the client finds it there, paused.
    TypedInput none;
    RunLimits boot;
    boot.maxCycles = cyclesForMs(2000);
    boot.settleCycles = 0;
    runHeadless(none, boot);
    setPaused(1);
    std::fprintf(stderr, "qorva-headless: waiting for GDB on %s:%d\n", options.gdbHost.c_str(),
                 stub.port());
    std::fflush(stderr);
    bool came = false;
    // A slice short enough that Ctrl-C answers at once, long enough to cost nothing.
    constexpr int SLICE_CYCLES = 20000;
    for (;;) {
        stub.service(50, SLICE_CYCLES);
        if (stub.takeKill()) break;
        if (stub.clientConnected())
            came = true;
        else if (came)
            break;
    }
    stub.stop();
    std::fprintf(stderr, "qorva-headless: the GDB client left\n");
    return true;
}

int main(int argc, char** argv) {
    HeadlessOptions options;
    std::string error;
    if (!parseHeadlessOptions(argc, argv, options, error)) return fail(error);
    if (options.help) {
        std::fputs(headlessUsage(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("qorva-headless " QORVA_VERSION);
        return 0;
    }
    if (options.interactive && !haveTerminal())
        return fail("--interactive needs a terminal on stdin and stdout (use --screen to print "
                    "the screen instead)");

    // The steps: the command line's, and each script's, read and checked before anything runs.
    std::vector<Step> before, after;
    commandLineSteps(options, before, after);
    std::vector<ScriptSteps> scripts;
    for (const std::string& path : options.scripts) {
        std::string text;
        const ReadOutcome read = readRegularFile(path, SCRIPT_LIMIT, text);
        if (read != ReadOutcome::Read)
            return fail("cannot read the script " + path +
                        (read == ReadOutcome::TooLarge ? " (larger than 1 MiB)" : ""));
        ScriptSteps script{path, {}};
        if (!parseScript(text, path, script.steps, error)) return scriptError(error);
        scripts.push_back(std::move(script));
    }
    if (options.printScript || options.printOptions)
        return printSteps(options, before, scripts, after);
    const bool testing = !options.steps.empty() || !scripts.empty();
    const bool gdb = options.gdbPort >= 0;
    if (gdb && (testing || options.interactive))
        return fail("--gdb leaves the run to the client: it takes no steps, scripts or "
                    "--interactive");

    startHeadless();
    Settings& settings = machine.settings;
    // The runner reads no configuration file, so without --lang the locale decides.
    settings.language = options.language >= 0 ? options.language : languageFromLocale();
    settings.cpuFrequencyKHz = options.frequencyKHz;
    settings.stopOnInvalidOpcode = options.stopOnInvalid ? 1 : 0;
    settings.tapeUnitConnected = options.tapeUnitOff ? 0 : 1;
    settings.tapeWriteProtect = options.tapeWritable ? 0 : 1;

    // Every file named on the command line is checked before anything runs.
    if (!options.romPath.empty()) {
        const long long size = readableSize(options.romPath);
        if (size < 0) return fail("cannot read the ROM image " + options.romPath);
        warnIfShort("ROM image", options.romPath, size, sizeof machine.romImage);
        setSlotPath(SLOT_ROM, options.romPath);
    }
    if (!options.fontPath.empty()) {
        const long long size = readableSize(options.fontPath);
        if (size < 0) return fail("cannot read the font image " + options.fontPath);
        warnIfShort("font image", options.fontPath, size, sizeof machine.loadedFont);
        setSlotPath(SLOT_FONT, options.fontPath);
    }
    if (!options.tapePath.empty()) {
        if (options.tapeWritable && !makeBlankTapeIfMissing(options.tapePath))
            return fail("cannot create the tape " + options.tapePath);
        const long long size = readableSize(options.tapePath);
        if (size < 0)
            return fail("cannot read the tape " + options.tapePath +
                        (options.tapeWritable ? "" : " (--tape-writable starts a new one)"));
        if (size > TAPE_FILE_LIMIT && !options.tapeUnitOff)
            return fail("cannot load the tape " + options.tapePath + ": it is " +
                        std::to_string(size) + " bytes, more than the " +
                        std::to_string(TAPE_FILE_LIMIT) + " a tape may hold");
        setSlotPath(SLOT_TAPE, options.tapePath);
        if (options.tapeWritable) {
            writableTapePath = slotPath(SLOT_TAPE);
            // What a run killed while writing the tape back left beside it.
            removeStaleTemporaries(machine.settings.tapeImageDir);
        }
    }
    machine.host.askUnsavedTape = saveUnsavedTapeToTheNamedFile;
    // The symbols come first: a --load address may be one of their names.
    ExecutionState& debugging = executionState();
    debugging.syncBuiltInSymbols(); // the built-in monitor's, unless --rom named another
    for (const std::string& path : options.symbolFiles)
        if (!debugging.loadSymbolFile(path, error)) return fail("--symbols " + error);
    if (!resolveLoadAddresses(options.loads, options.loadNames, debugging.symbols(), error))
        return fail(error);
    std::vector<LoadedBytes> loads;
    for (const BinaryLoad& load : options.loads)
        if (!readProgramLoad(load, loads, error)) return fail(error);

    coldStart();
    // Whatever else kept the tape out of the unit stops the run like an unreadable tape.
    if (!options.tapePath.empty() && !options.tapeUnitOff && !machine.tapeLoaded)
        return fail("cannot load the tape " + options.tapePath);
    placeLoadedBytes(loads);

    // The addresses the steps name, with the symbols loaded above, before anything runs.
    if (!resolveSteps(before, error) || !resolveSteps(after, error)) return fail(error);
    for (ScriptSteps& script : scripts)
        if (!resolveSteps(script.steps, error)) return scriptError(error);

    long long budget = -1; // scripts: the whole run's cap
    if (!scripts.empty())
        budget = options.cycles >= 0 ? options.cycles
                 : options.ms >= 0   ? cyclesForMs(options.ms)
                                     : -1;

    TypedInput input{options.interactive ? options.typed : std::string()};
    TestRun run(input, budget);
    if (!options.tracePath.empty() && !debugging.startTrace(options.tracePath, error))
        return fail(error);
    if (!options.profilePath.empty()) debugging.startProfile();

    const auto started = std::chrono::steady_clock::now();
    RunResult result;
    if (options.interactive) {
        const InteractiveResult interactive = runInteractive(input);
        result.cycles = interactive.cycles;
        result.paused = machine.paused != 0;
        result.inputConsumed = true; // the user saw what was typed and chose when to quit
        if (interactive.terminalLost)
            std::fprintf(stderr, "qorva-headless: the terminal went away; stopping\n");
    } else if (gdb) {
        if (!serveGdbClient(options, error)) return fail(error);
        result.cycles = (long long)runWatch.cycles;
        result.paused = machine.paused != 0;
        result.inputConsumed = true;
    } else {
        runTests(run, before, scripts, after);
        result.cycles = run.cycles;
        result.paused = run.paused;
        result.waitedForTape = run.waitedForTape;
        result.inputConsumed = typedTextConsumed(input);
        if (testing) tellOutcome(run);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    int status = options.interactive ? EXIT_DONE : run.exitCode();
    if (!options.tracePath.empty() && !debugging.stopTrace(error)) status = fail(error);
    if (!options.profilePath.empty()) {
        debugging.stopProfile();
        const std::string& path = options.profilePath;
        const bool csv = path.size() >= 4 && path.compare(path.size() - 4, 4, ".csv") == 0;
        const std::string table = csv ? debugging.profile().csv(debugging.symbols())
                                      : debugging.profile().text(debugging.symbols());
        if (!writeFileAtomically(path, table.data(), table.size()))
            status = fail("cannot write the profile " + path);
    }
    saveAllMedia();
    if (tapeHasUnsavedChanges())
        status = fail(machine.tapeDetached
                          ? "the changes to the tape " + machine.detachedTapeName +
                                ", restored from a machine state, were not saved (name a file "
                                "with --tape FILE --tape-writable)"
                          : "the tape could not be written back to " + slotPath(SLOT_TAPE));
    // Interactive, the status line has shown the notices; stderr would have written over it.
    if (!options.interactive) {
        std::fputs(noticeSummary().c_str(), stderr);
        if (result.waitedForTape)
            std::fprintf(stderr, "qorva-headless: a tape routine waited for a tape, but the unit "
                                 "was empty (name one with --tape)\n");
    }
    if (result.paused && machine.settings.stopOnInvalidOpcode && machine.lastInvalidCode != 0)
        std::fprintf(stderr,
                     "qorva-headless: stopped at the invalid operation code %s at $%04X (%s)\n",
                     operationCodeText(machine.lastInvalidCode).c_str(), machine.lastInvalidAddress,
                     registerText().c_str());
    else if (result.paused)
        std::fprintf(stderr, "qorva-headless: the machine paused itself\n");

    if (options.printSpeed) {
        const double perSecond = seconds > 0 ? double(result.cycles) / seconds : 0;
        std::fprintf(stderr,
                     "cycles %lld, host %.3f s, %.2f M cycles/s, %.1f x real time at %d kHz\n",
                     result.cycles, seconds, perSecond / 1e6,
                     perSecond / (1000.0 * settings.cpuFrequencyKHz), settings.cpuFrequencyKHz);
    }
    if (options.hasTyped && !result.inputConsumed) {
        std::fprintf(stderr, "qorva-headless: %zu typed characters were not read\n",
                     input.text.size() - input.next + (machine.RDR != 0 ? 1 : 0));
        if (status == EXIT_DONE && !run.exited) status = EXIT_TYPED_NOT_READ;
    }
    if (!options.interactive && !writeReports(options, run, status, input))
        status = EXIT_BAD_OPTION;
    return status;
}
