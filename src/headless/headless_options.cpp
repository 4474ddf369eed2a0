#include "headless/headless_options.h"

#include "machine/program_load.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "headless/run_steps.h"
#include "headless/typed_text.h"
#include "support/regular_file.h"

namespace {

constexpr double DEFAULT_MS = 1000;
constexpr double TYPING_CAP_MS = 600000;
constexpr double DEFAULT_SETTLE_MS = 200;

std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

Step optionStep(Verb verb, const std::string& option, const std::string& argument) {
    Step step;
    step.verb = verb;
    step.source = option;
    step.argument = argument;
    std::string ignored;
    parseStepArgument(step, ignored);
    return step;
}

bool parseNumber(const std::string& text, double low, double high, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

} // namespace

const char* headlessUsage() {
    return "usage: qorva-headless [options]\n"
           "Runs the emulated Goupil G3 without a window, as fast as the host allows\n"
           "(with --interactive, at its own speed in the terminal).\n"
           "Machine:\n"
           "  --rom FILE         monitor ROM image (default: the built-in QORVA monitor)\n"
           "  --font FILE        character generator, 4096 bytes (default: the built-in font)\n"
           "  --tape FILE        K7 tape image, or a .txt text file that becomes one\n"
           "  --tape-writable    let programs write the tape (FILE is created empty if missing)\n"
           "  --no-tape-unit     run with the tape unit disconnected\n"
           "  --freq KHZ         processor frequency, 100-9999 (default 2000)\n"
           "  --stop-on-invalid  stop the run at an invalid operation code\n"
           "  --load FILE@ADDR   after the cold start, put FILE into bank 0 RAM at hex ADDR\n"
           "                     (within $0000-$3FFF or $8000-$DFFF, as the monitor maps them)\n"
           "  --load FILE        the same for S-records (.s19 .srec .mot), Intel HEX (.hex) and\n"
           "                     the first binary file of a K7 tape (.k7), at their own addresses\n"
           "Input:\n"
           "  --type TEXT        keys to type (UTF-8, within Latin-1), given as the program\n"
           "                     reads them; escapes:\n"
           "                     \\r or \\n Return, \\t Tab, \\b Backspace, \\e Esc (which also\n"
           "                     resets the program, as the Esc key does), \\\\, \\xHH\n"
           "  --type-file FILE   keys to type from a file, each line ending with Return (UTF-8\n"
           "                     becomes Latin-1, ? beyond it; at most 1 MiB)\n"
           "Run length:\n"
           "  --ms N             emulated milliseconds to run\n"
           "  --cycles N         processor cycles to run\n"
           "  --settle MS        stop MS emulated milliseconds after the program has read all\n"
           "                     the typed text and waits for a key again\n"
           "  Without --ms or --cycles: 1000 ms, or with text to type until it is read and\n"
           "  done plus --settle (default 200 ms), at most 600 s.\n"
           "Stop conditions (the first that happens ends the run, which says which; the\n"
           "run length above is the timeout). ADDR: hex, $hex or 0xhex:\n"
           "  --break ADDR       execution reaches ADDR\n"
           "  --watch-read ADDR[-ADDR]   the program reads ADDR (or within the range)\n"
           "  --watch-write ADDR[-ADDR]  the program writes there\n"
           "  --until-text TEXT  the screen shows TEXT\n"
           "  --until-idle       the program waits for a key with nothing left to type\n"
           "  --stop-on-invalid  an invalid operation code (see Machine)\n"
           "  --exit-port ADDR   a write of V at ADDR ends the run with exit status V\n"
           "  --print-port ADDR  each byte written at ADDR goes to stdout\n"
           "Checks (at the end; each failure is one line on stderr, expected and found):\n"
           "  --expect-text TEXT         the screen shows TEXT\n"
           "  --expect-memory ADDR=HEXBYTES  memory from ADDR holds the bytes (2A 39 or 2A39)\n"
           "  --expect-register NAME=VALUE   A B D X Y U S PC DP CC holds VALUE (hex)\n"
           "  --expect-stop KIND  the run ended by break, watch-read, watch-write, text, idle,\n"
           "                     invalid, exit or timeout\n"
           "Scripts and reports:\n"
           "  --script FILE      run FILE's lines in order (repeatable; one test case each):\n"
           "                     type TEXT, key NAME, wait-text TEXT [MS], wait-idle [MS],\n"
           "                     wait-ms N, wait-cycles N, break ADDR, watch-read, watch-write,\n"
           "                     until-text, until-idle [MS], stop-on-invalid, exit-port,\n"
           "                     print-port, expect-text, expect-memory, expect-register,\n"
           "                     expect-stop, screenshot FILE, screen [FILE], dump ADDR-ADDR\n"
           "                     FILE, save-state FILE, load-state FILE, insert-tape FILE,\n"
           "                     rewind, cold-start, reset; # starts a comment line. With a\n"
           "                     script, --ms or --cycles caps the whole run\n"
           "  --key NAME         a key to type: Return, Esc, Tab, Backspace, Ctrl-X...\n"
           "  --report FILE      write the outcome as JSON (stop, cycles, registers, checks)\n"
           "  --junit FILE       write a JUnit XML report (one test case per script)\n"
           "  --print-script     print the steps as a script, and run nothing\n"
           "  --print-options    print a one-run script's steps as options, and run nothing\n"
           "Output (at the end of the run):\n"
           "  --screen           print the screen as text on stdout\n"
           "  --screenshot FILE  write the screen as a 672 x 640 picture: PNG when FILE ends\n"
           "                     with .png, otherwise a Windows bitmap (BMP)\n"
           "  --speed            print cycles, host time and speed on stderr\n"
           "  --lang fr|en       language of the notices printed on stderr (default: fr when\n"
           "                     LC_ALL, LC_MESSAGES or LANG begins with fr, else en)\n"
           "Interactive:\n"
           "  -i, --interactive  run at the machine's own speed in this terminal, the screen\n"
           "                     kept up to date and keys going to the machine, until Ctrl-];\n"
           "                     Ctrl-\\ cold start, Esc resets the program (needs a\n"
           "                     terminal on stdin and stdout; no --ms, --cycles, --settle)\n"
           "  -h, --help         this text\n"
           "  --version          the version\n"
           "A modified writable tape is written back at the end.\n"
           "Exit status: 0 done, 1 bad option or file, 2 the typed text was not all read by\n"
           "the end of the run, 3 a check failed, 4 the time ran out before the stop that was\n"
           "waited for (--expect-stop, wait-text, wait-idle, a script's whole budget), 5 a\n"
           "script error; with --exit-port, the value the program wrote there.\n";
}

bool parseHeadlessOptions(int argc, const char* const* argv, HeadlessOptions& options,
                          std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = option + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        double number = 0;
        if (option == "-h" || option == "--help") {
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else if (option == "-i" || option == "--interactive") {
            options.interactive = true;
        } else if (option == "--rom") {
            if (!value(options.romPath)) return false;
        } else if (option == "--font") {
            if (!value(options.fontPath)) return false;
        } else if (option == "--tape") {
            if (!value(options.tapePath)) return false;
        } else if (option == "--tape-writable") {
            options.tapeWritable = true;
        } else if (option == "--no-tape-unit") {
            options.tapeUnitOff = true;
        } else if (option == "--stop-on-invalid") {
            options.stopOnInvalid = true;
        } else if (option == "--screen") {
            options.printScreen = true;
        } else if (option == "--speed") {
            options.printSpeed = true;
        } else if (option == "--screenshot") {
            if (!value(options.screenshotPath)) return false;
        } else if (option == "--type") {
            if (!value(v)) return false;
            std::string decoded, message;
            if (!decodeTypedText(v, decoded, message)) {
                error = "--type: " + message;
                return false;
            }
            options.typed += decoded;
            options.hasTyped = true;
        } else if (option == "--type-file") {
            if (!value(v)) return false;
            std::string contents;
            const ReadOutcome read = readRegularFile(v, TYPE_FILE_LIMIT, contents);
            if (read == ReadOutcome::TooLarge) {
                error = "the text to type from " + v + " is larger than the " +
                        std::to_string(TYPE_FILE_LIMIT) + " bytes a typed file may hold";
                return false;
            }
            if (read != ReadOutcome::Read) {
                error = "cannot read the text to type from " + v;
                return false;
            }
            options.typed += typedTextFromFile(contents);
            options.hasTyped = true;
        } else if (option == "--load") {
            if (!value(v)) return false;
            BinaryLoad load;
            if (!parseProgramLoad(v, load, error)) return false;
            options.loads.push_back(load);
        } else if (option == "--ms") {
            if (!value(v)) return false;
            if (!parseNumber(v, 0, 1e9, options.ms)) {
                error = "--ms needs a number of milliseconds, not " + v;
                return false;
            }
        } else if (option == "--cycles") {
            if (!value(v)) return false;
            if (!parseNumber(v, 0, 1e15, number) ||
                number != double(static_cast<long long>(number))) {
                error = "--cycles needs a whole number of cycles, not " + v;
                return false;
            }
            options.cycles = static_cast<long long>(number);
        } else if (option == "--settle") {
            if (!value(v)) return false;
            if (!parseNumber(v, 0, 1e9, options.settleMs)) {
                error = "--settle needs a number of milliseconds, not " + v;
                return false;
            }
        } else if (option == "--freq") {
            if (!value(v)) return false;
            if (!parseNumber(v, 100, 9999, number) || number != double(static_cast<int>(number))) {
                error = "--freq needs a whole number of kHz from 100 to 9999, not " + v;
                return false;
            }
            options.frequencyKHz = static_cast<int>(number);
        } else if (option == "--lang") {
            if (!value(v)) return false;
            if (v == "fr")
                options.language = 0;
            else if (v == "en")
                options.language = 1;
            else {
                error = "--lang takes fr or en, not " + v;
                return false;
            }
        } else if (option == "--script") {
            if (!value(v)) return false;
            options.scripts.push_back(v);
        } else if (option == "--report") {
            if (!value(options.reportPath)) return false;
        } else if (option == "--junit") {
            if (!value(options.junitPath)) return false;
        } else if (option == "--print-script") {
            options.printScript = true;
        } else if (option == "--print-options") {
            options.printOptions = true;
        } else if (Verb verb; stepOptionVerb(option, verb)) {
            Step step;
            step.verb = verb;
            step.source = option;
            if (verbTakesValue(verb) && !value(step.argument)) return false;
            std::string message;
            if (!parseStepArgument(step, message)) {
                error = option + " " + message;
                return false;
            }
            // A key is typed in its place among the --type texts.
            if (verb == Verb::Key) {
                options.typed += step.text;
                options.hasTyped = true;
            } else {
                options.steps.push_back(step);
            }
        } else {
            error = "unknown option " + option + " (see --help)";
            return false;
        }
    }
    if (options.ms >= 0 && options.cycles >= 0) {
        error = "give --ms or --cycles, not both";
        return false;
    }
    if (options.interactive && (options.ms >= 0 || options.cycles >= 0 || options.settleMs >= 0)) {
        error = "--interactive runs until you quit; --ms, --cycles and --settle do not apply";
        return false;
    }
    if (options.interactive && (!options.steps.empty() || !options.scripts.empty())) {
        error = "--interactive runs until you quit; stop conditions, checks and scripts do not "
                "apply";
        return false;
    }
    return true;
}

void commandLineSteps(const HeadlessOptions& options, std::vector<Step>& before,
                      std::vector<Step>& after) {
    before.clear();
    after.clear();
    if (options.hasTyped)
        before.push_back(optionStep(Verb::Type, "--type", encodeTypedText(options.typed)));
    if (options.stopOnInvalid)
        before.push_back(optionStep(Verb::StopOnInvalid, "--stop-on-invalid", ""));
    for (const Step& step : options.steps)
        if (step.verb <= Verb::PrintPort) before.push_back(step);
    if (options.settleMs >= 0)
        before.push_back(optionStep(Verb::UntilIdle, "--settle", numberText(options.settleMs)));
    if (options.scripts.empty()) {
        if (options.cycles >= 0)
            before.push_back(
                optionStep(Verb::WaitCycles, "--cycles", numberText(double(options.cycles))));
        else if (options.ms >= 0)
            before.push_back(optionStep(Verb::WaitMs, "--ms", numberText(options.ms)));
        else {
            // Typed text runs until it is read and the program waits again, plus a settle.
            if (options.hasTyped && options.settleMs < 0)
                before.push_back(
                    optionStep(Verb::UntilIdle, "--settle", numberText(DEFAULT_SETTLE_MS)));
            before.push_back(optionStep(Verb::WaitMs, "--ms",
                                        numberText(options.hasTyped ? TYPING_CAP_MS : DEFAULT_MS)));
        }
    }
    for (const Step& step : options.steps)
        if (step.verb > Verb::PrintPort) after.push_back(step);
    if (!options.screenshotPath.empty())
        after.push_back(optionStep(Verb::Screenshot, "--screenshot", options.screenshotPath));
    if (options.printScreen) after.push_back(optionStep(Verb::Screen, "--screen", ""));
}
