/*
 * Reads the command line into HeadlessOptions, then turns those into the steps of a run. One
 * option table serves both the parser and the usage text, and its rows write straight into the
 * options object they were built with. parseHeadlessOptions must succeed first, since it refuses
 * the combinations that commandLineSteps does not check again. commandLineSteps then splits the
 * work into what drives the run and what is done once it has ended. Typed text and keys gather in
 * one string on the way and become a single step.
 */
#include "headless/headless_options.h"

#include "machine/program_load.h"

#include "headless/typed_text.h"

#include "support/regular_file.h"
#include <algorithm>
#include <cstdio>

namespace {

// The column the help of each option starts at.
constexpr size_t HELP_COLUMN = 21;

// Used when neither --ms nor --cycles is given and there is no script. The usage text spells out
// the same three values (1000 ms, 600 s, 200 ms), so change them together.
constexpr double DEFAULT_MS = 1000;
constexpr double TYPING_CAP_MS = 600000;
constexpr double DEFAULT_SETTLE_MS = 200;

// Fifteen significant digits write whole numbers below 1e15 exactly and without a trailing
// ".000000": 200 gives "200", 0.5 gives "0.5".
std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// Makes a step from an option that has a field of its own instead of a place in options.steps. The
// parse message is dropped, so the argument must already be in the form the verb reads, which is
// why callers pass numbers through numberText and typed text through encodeTypedText.
Step optionStep(Verb verb, const std::string& option, const std::string& argument) {
    Step step;
    step.verb = verb;
    step.source = option;
    step.argument = argument;
    std::string ignored;
    parseStepArgument(step, ignored);
    return step;
}

// The row of a step option: its value read as the script reads the verb's argument.
OptionRow stepOption(Verb verb, std::string placeholder, std::vector<std::string> help,
                     HeadlessOptions& o) {
    OptionRow row;
    const std::string name = verbOption(verb);
    row.names = {name};
    // Even an address or a number is taken as Text, because parseStepArgument does the reading and
    // the checking.
    row.value = verbTakesValue(verb) ? OptionValue::Text : OptionValue::None;
    row.placeholder = std::move(placeholder);
    row.help = std::move(help);
    // The verb and the name are copied because they are gone when the row is used; the options are
    // held by reference, so they must outlive the row.
    row.take = [verb, name, &o](const std::string& text, double, std::string& error) {
        Step step;
        step.verb = verb;
        step.source = name;
        step.argument = text;
        std::string message;
        if (!parseStepArgument(step, message)) {
            error = name + " " + message;
            return false;
        }
        // A key is typed in its place among the --type texts.
        if (verb == Verb::Key) {
            // No Key step enters o.steps. A key alone therefore does not make main treat the run
            // as a test, and --interactive still accepts it.
            o.typed += step.text;
            o.hasTyped = true;
        } else {
            o.steps.push_back(step);
        }
        return true;
    };
    return row;
}

// Decodes into a separate string, so a bad escape leaves the text gathered so far untouched.
// Repeated options add to the text in the order they are parsed.
bool typeText(HeadlessOptions& options, const std::string& text, std::string& error) {
    std::string decoded, message;
    if (!decodeTypedText(text, decoded, message)) {
        error = "--type: " + message;
        return false;
    }
    options.typed += decoded;
    // Records that the option was given, even with an empty text. commandLineSteps goes by this
    // flag when it chooses between the short default run and waiting for the program to go idle.
    options.hasTyped = true;
    return true;
}

// A file over the limit gets a message that names the limit; every other read failure shares the
// general one. The contents pass through typedTextFromFile, which reports no error, whereas --type
// can refuse its text.
bool typeFile(HeadlessOptions& options, const std::string& path, std::string& error) {
    std::string contents;
    const ReadOutcome read = readRegularFile(path, TYPE_FILE_LIMIT, contents);
    if (read == ReadOutcome::TooLarge) {
        error = "the text to type from " + path + " is larger than the " +
                std::to_string(TYPE_FILE_LIMIT) + " bytes a typed file may hold";
        return false;
    }
    if (read != ReadOutcome::Read) {
        error = "cannot read the text to type from " + path;
        return false;
    }
    options.typed += typedTextFromFile(contents);
    options.hasTyped = true;
    return true;
}

} // namespace

// Builds the table anew for the given options. The rows keep references to their fields, so the
// table must not be used after the options object is gone. The headings are rows too, which lets
// the usage text keep its groups. A limit such as 100 to 9999 for --freq stands in the help, the
// range and the message, and all three must agree.
OptionTable headlessOptionTable(HeadlessOptions& o) {
    OptionTable table = {
        helpLine("Machine:"),
        sharedOption("--rom"),
        sharedOption("--font"),
        sharedOption("--tape"),
        flagOption({"--tape-writable"},
                   {"let programs write the tape (FILE is created empty if missing)"},
                   o.tapeWritable),
        flagOption({"--no-tape-unit"}, {"run with the tape unit disconnected"}, o.tapeUnitOff),
        numberOption({"--freq"}, "KHZ", {"processor frequency, 100-9999 (default 2000)"},
                     {100, 9999, true},
                     "--freq needs a whole number of kHz from 100 to 9999, not {}",
                     [&o](double kHz) { o.frequencyKHz = int(kHz); }),
        flagOption({"--stop-on-invalid"}, {"stop the run at an invalid operation code"},
                   o.stopOnInvalid),
        sharedOption("--load"),
        helpLine("  Without --rom or --font: the built-in QORVA monitor and font."),
        helpLine("Input:"),
        valueOption(
            {"--type"}, "TEXT",
            {"keys to type (UTF-8, within Latin-1), given as the program", "reads them; escapes:",
             "\\r or \\n Return, \\t Tab, \\b Backspace, \\e Esc (which also",
             "resets the program, as the Esc key does), \\\\, \\xHH"},
            [&o](const std::string& text, std::string& error) { return typeText(o, text, error); }),
        valueOption(
            {"--type-file"}, "FILE",
            {"keys to type from a file, each line ending with Return (UTF-8",
             "becomes Latin-1, ? beyond it; at most 1 MiB)"},
            [&o](const std::string& path, std::string& error) { return typeFile(o, path, error); }),
        helpLine("Run length:"),
        numberOption({"--ms"}, "N", {"emulated milliseconds to run"}, {0, 1e9},
                     "--ms needs a number of milliseconds, not {}", [&o](double ms) { o.ms = ms; }),
        numberOption({"--cycles"}, "N", {"processor cycles to run"}, {0, 1e15, true},
                     "--cycles needs a whole number of cycles, not {}",
                     [&o](double cycles) { o.cycles = static_cast<long long>(cycles); }),
        numberOption({"--settle"}, "MS",
                     {"stop MS emulated milliseconds after the program has read all",
                      "the typed text and waits for a key again"},
                     {0, 1e9}, "--settle needs a number of milliseconds, not {}",
                     [&o](double ms) { o.settleMs = ms; }),
        helpLine("  Without --ms or --cycles: 1000 ms, or with text to type until it is read and\n"
                 "  done plus --settle (default 200 ms), at most 600 s."),
        helpLine("Stop conditions (the first that happens ends the run, which says which; the\n"
                 "run length above is the timeout). ADDR: hex ($hex, 0xhex), a symbol,\n"
                 "symbol+offset, or an expression of them:"),
        stepOption(Verb::Break, "ADDR", {"execution reaches ADDR"}, o),
        stepOption(Verb::WatchRead, "ADDR[-ADDR]", {"the program reads ADDR (or within the range)"},
                   o),
        stepOption(Verb::WatchWrite, "ADDR[-ADDR]", {"the program writes there"}, o),
        stepOption(Verb::UntilText, "TEXT", {"the screen shows TEXT"}, o),
        stepOption(Verb::UntilIdle, "", {"the program waits for a key with nothing left to type"},
                   o),
        stepOption(Verb::ExitPort, "ADDR", {"a write of V at ADDR ends the run with exit status V"},
                   o),
        stepOption(Verb::PrintPort, "ADDR", {"each byte written at ADDR goes to stdout"}, o),
        helpLine("  --stop-on-invalid (see Machine) stops there too."),
        helpLine("Checks (at the end; each failure is one line on stderr, expected and found):"),
        stepOption(Verb::ExpectText, "TEXT", {"the screen shows TEXT"}, o),
        stepOption(Verb::ExpectMemory, "ADDR=HEXBYTES",
                   {"memory from ADDR holds the bytes (2A39 or '2A 39')"}, o),
        stepOption(Verb::ExpectRegister, "NAME=VALUE",
                   {"register A B D X Y U S PC DP CC holds VALUE (hex, or an",
                    "ADDR for the 16-bit ones)"},
                   o),
        stepOption(Verb::ExpectStop, "KIND",
                   {"the run ended by KIND: break, watch-read, watch-write,",
                    "text, idle, invalid, exit or timeout"},
                   o),
        helpLine("Scripts and reports:"),
        valueOption({"--script"}, "FILE",
                    {"run FILE's steps, one a line (repeatable; one test case",
                     "each): type TEXT, key NAME, wait-text TEXT [MS], wait-idle",
                     "[MS], wait-ms N, wait-cycles N, break ADDR, watch-read,",
                     "watch-write, until-text, until-idle [MS], stop-on-invalid,",
                     "exit-port, print-port, expect-text, expect-memory,",
                     "expect-register, expect-stop, screenshot FILE, screen",
                     "[FILE], dump ADDR-ADDR FILE, save-state FILE, load-state",
                     "FILE, insert-tape FILE, rewind, cold-start, reset; a line",
                     "starting with # is a comment. With scripts, --ms or",
                     "--cycles caps the whole run"},
                    [&o](const std::string& path, std::string&) {
                        // Only the path is kept here. main reads and parses the scripts after the
                        // checks on combined options have passed, in the order of this list.
                        o.scripts.push_back(path);
                        return true;
                    }),
        stepOption(Verb::Key, "NAME",
                   {"a key to type: Return, Esc, Tab, Backspace, Space, Delete,",
                    "Ctrl-A to Ctrl-Z, Ctrl-\\, Ctrl-], Ctrl-^, Ctrl-_ or one", "character"},
                   o),
        textOption({"--report"}, "FILE",
                   {"write the outcome as JSON: the stop, cycles, registers and", "each check"},
                   o.reportPath),
        textOption(
            {"--junit"}, "FILE",
            {"write a JUnit XML report: one test case per script, a", "failure per failed check"},
            o.junitPath),
        flagOption({"--print-script"}, {"print the steps as a script, and run nothing"},
                   o.printScript),
        flagOption({"--print-options"},
                   {"print the steps of a one-run script as options, and run", "nothing"},
                   o.printOptions),
        helpLine("Output (at the end of the run):"),
        flagOption({"--screen"}, {"print the screen as text on stdout"}, o.printScreen),
        textOption({"--screenshot"}, "FILE",
                   {"write the screen as a 672 x 640 picture: PNG when FILE ends",
                    "with .png, otherwise a Windows bitmap (BMP)"},
                   o.screenshotPath),
        flagOption({"--speed"}, {"print cycles, host time and speed on stderr"}, o.printSpeed),
        sharedOption("--lang"),
        sharedOption("--gdb"),
        helpLine("  Without --lang, the notices on stderr are in French when LC_ALL, LC_MESSAGES\n"
                 "  or LANG begins with fr, otherwise in English."),
        helpLine("Debugging:"),
        sharedOption("--symbols"),
        textOption({"--trace"}, "FILE",
                   {"write a line per instruction run to FILE: cycle, +cycles,",
                    "address, bytes, instruction with names, registers after"},
                   o.tracePath),
        textOption({"--profile"}, "FILE",
                   {"write the run's profile to FILE at the end: per routine and",
                    "per address, by cycles; CSV when FILE ends with .csv"},
                   o.profilePath),
        helpLine("Interactive:"),
        flagOption({"-i", "--interactive"},
                   {"run at the machine's own speed in this terminal, the screen",
                    "kept up to date and keys going to the machine, until Ctrl-];",
                    "Ctrl-\\ cold start, Esc resets the program (needs a",
                    "terminal on stdin and stdout; no --ms, --cycles, --settle)"},
                   o.interactive),
        helpOption(o.help),
        versionOption(o.version),
    };
    // The sharedOption rows above give only a name and a place; their definitions come from
    // machineOptionTable, bound to the same options. A new shared row needs its entry there as
    // well.
    placeSharedOptions(table, machineOptionTable(o));
    return table;
}

// The text is built on the first call and kept for the rest of the program, so the returned
// pointer stays valid. The options object inside exists only because the table needs fields to
// refer to; nothing is parsed into it.
const char* headlessUsage() {
    static const std::string text = [] {
        HeadlessOptions unused;
        return "usage: qorva-headless [options]\n"
               "Runs the emulated Goupil G3 without a window, as fast as the host allows\n"
               "(with --interactive, at its own speed in the terminal).\n" +
               optionHelp(headlessOptionTable(unused), HELP_COLUMN) +
               "A modified writable tape is written back at the end.\n"
               "Exit status: 0 done, 1 bad option or file, 2 the typed text was not all read by\n"
               "the end of the run, 3 a check failed, 4 the time ran out before the stop that was\n"
               "waited for (--expect-stop, wait-text, wait-idle, a script's whole budget), 5 a\n"
               "script error; with --exit-port, the value the program wrote there (which may be\n"
               "any of these).\n";
    }();
    return text.c_str();
}

// On failure the error is set and the options may already be partly filled, so the caller must not
// go on with them.
bool parseHeadlessOptions(int argc, const char* const* argv, HeadlessOptions& options,
                          std::string& error) {
    if (!parseOptions(argc, argv, headlessOptionTable(options), OptionRules{}, error)) return false;
    // A negative value means not given, so 0 counts as given: --ms 0 together with --cycles 0 is
    // refused too.
    if (options.ms >= 0 && options.cycles >= 0) {
        error = "give --ms or --cycles, not both";
        return false;
    }
    if (options.interactive && (options.ms >= 0 || options.cycles >= 0 || options.settleMs >= 0)) {
        error = "--interactive runs until you quit; --ms, --cycles and --settle do not apply";
        return false;
    }
    // Typed text is not refused here: main hands it to the interactive session as its first input.
    if (options.interactive && (!options.steps.empty() || !options.scripts.empty() ||
                                !options.reportPath.empty() || !options.junitPath.empty())) {
        error = "--interactive runs until you quit; stop conditions, checks, scripts and "
                "reports do not apply";
        return false;
    }
    return true;
}

// Fills both lists afresh. Typed text, a break and a text check, with no run length, give before =
// Type, Break, UntilIdle 200, WaitMs 600000 and after = the check. The conditions go in ahead of
// the wait they are meant to cut short. main puts the first list in front of the first script's
// steps, and carries out the second at the end whatever stopped the run.
void commandLineSteps(const HeadlessOptions& options, std::vector<Step>& before,
                      std::vector<Step>& after) {
    before.clear();
    after.clear();
    // options.typed holds decoded characters, while a step's argument is read with escapes, so the
    // text is encoded again before optionStep parses it.
    if (options.hasTyped)
        before.push_back(optionStep(Verb::Type, "--type", encodeTypedText(options.typed)));
    if (options.stopOnInvalid)
        before.push_back(optionStep(Verb::StopOnInvalid, "--stop-on-invalid", ""));
    // Relies on the order of the Verb enumeration: the stop conditions and ports come up to
    // PrintPort, the checks after it. A new verb with an option must be declared on the right side
    // of PrintPort, or it lands in the wrong list.
    for (const Step& step : options.steps)
        if (step.verb <= Verb::PrintPort) before.push_back(step);
    // With --settle 500 and --ms 3000 this gives UntilIdle 500 followed by WaitMs 3000: the run
    // ends once the program has settled, or at 3000 ms at the latest.
    if (options.settleMs >= 0)
        before.push_back(optionStep(Verb::UntilIdle, "--settle", numberText(options.settleMs)));
    // With scripts no wait is added, since it would run the machine before the first script's own
    // steps. main makes --ms or --cycles the budget of the whole run instead.
    if (options.scripts.empty()) {
        if (options.cycles >= 0) {
            // The option allows at most 1e15 cycles, which is below 2^53, so the conversion to
            // double loses nothing.
            before.push_back(
                optionStep(Verb::WaitCycles, "--cycles", numberText(double(options.cycles))));
        } else if (options.ms >= 0) {
            before.push_back(optionStep(Verb::WaitMs, "--ms", numberText(options.ms)));
        } else {
            // Typed text runs until it is read and the program waits again, plus a settle.
            const bool idleGiven =
                std::any_of(options.steps.begin(), options.steps.end(),
                            [](const Step& step) { return step.verb == Verb::UntilIdle; });
            // The default settle time is left out when the user gave an idle condition of either
            // kind, so that the 200 ms do not compete with the time they chose.
            if (options.hasTyped && options.settleMs < 0 && !idleGiven)
                before.push_back(
                    optionStep(Verb::UntilIdle, "--settle", numberText(DEFAULT_SETTLE_MS)));
            // Added even after an idle condition, as the limit for a program that never goes idle.
            // If the typed text is read and the program waits again after 3 s, the run ends near
            // 3.2 s, far below the 600 s cap.
            before.push_back(optionStep(Verb::WaitMs, "--ms",
                                        numberText(options.hasTyped ? TYPING_CAP_MS : DEFAULT_MS)));
        }
    }
    // The complement of the test above, so each step goes into exactly one list and keeps its
    // order there. The checks come before the pictures, wherever the options stood on the command
    // line.
    for (const Step& step : options.steps)
        if (step.verb > Verb::PrintPort) after.push_back(step);
    if (!options.screenshotPath.empty())
        after.push_back(optionStep(Verb::Screenshot, "--screenshot", options.screenshotPath));
    if (options.printScreen) after.push_back(optionStep(Verb::Screen, "--screen", ""));
}
