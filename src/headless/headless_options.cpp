#include "headless/headless_options.h"

#include "machine/program_load.h"

#include "headless/typed_text.h"
#include "support/regular_file.h"

namespace {

// The column the help of each option starts at.
constexpr size_t HELP_COLUMN = 21;

bool typeText(HeadlessOptions& options, const std::string& text, std::string& error) {
    std::string decoded, message;
    if (!decodeTypedText(text, decoded, message)) {
        error = "--type: " + message;
        return false;
    }
    options.typed += decoded;
    options.hasTyped = true;
    return true;
}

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
        helpLine("Output (at the end of the run):"),
        flagOption({"--screen"}, {"print the screen as text on stdout"}, o.printScreen),
        textOption({"--screenshot"}, "FILE",
                   {"write the screen as a 672 x 640 picture: PNG when FILE ends",
                    "with .png, otherwise a Windows bitmap (BMP)"},
                   o.screenshotPath),
        flagOption({"--speed"}, {"print cycles, host time and speed on stderr"}, o.printSpeed),
        sharedOption("--lang"),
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
    placeSharedOptions(table, machineOptionTable(o));
    return table;
}

const char* headlessUsage() {
    static const std::string text = [] {
        HeadlessOptions unused;
        return "usage: qorva-headless [options]\n"
               "Runs the emulated Goupil G3 without a window, as fast as the host allows\n"
               "(with --interactive, at its own speed in the terminal).\n" +
               optionHelp(headlessOptionTable(unused), HELP_COLUMN) +
               "A modified writable tape is written back at the end. Exit status: 0 done, 1 "
               "bad\n"
               "option or file, 2 the typed text was not all read by the end of the run.\n";
    }();
    return text.c_str();
}

bool parseHeadlessOptions(int argc, const char* const* argv, HeadlessOptions& options,
                          std::string& error) {
    if (!parseOptions(argc, argv, headlessOptionTable(options), OptionRules{}, error)) return false;
    if (options.ms >= 0 && options.cycles >= 0) {
        error = "give --ms or --cycles, not both";
        return false;
    }
    if (options.interactive && (options.ms >= 0 || options.cycles >= 0 || options.settleMs >= 0)) {
        error = "--interactive runs until you quit; --ms, --cycles and --settle do not apply";
        return false;
    }
    return true;
}
