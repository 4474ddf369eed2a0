// What a test run does, as a list of steps: the command line's options and a script's lines
// both become steps, so each verb has one meaning and one parser, and a command line can be
// written out as a script and a one-run script as a command line.
//
// A script line is `verb [argument]`; the option is `--verb ARGUMENT` with the same
// argument, except where the command line has kept its older names (--ms for wait-ms,
// --cycles for wait-cycles, --settle for until-idle's MS). Blank lines and lines whose first
// non-blank character is # are skipped. A TEXT argument is the rest of the line, or a quoted
// "TEXT" to keep blanks at its ends (the quotes go; nothing inside is an escape).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class Verb {
    // Input: queued, typed as the program reads it.
    Type,
    Key,
    // Stop conditions. Breaks, watches, ports and stop-on-invalid hold for the rest of the
    // run; until-text and until-idle for the next wait only.
    Break,
    WatchRead,
    WatchWrite,
    UntilText,
    UntilIdle,
    StopOnInvalid,
    ExitPort,
    PrintPort,
    // Running.
    WaitMs,
    WaitCycles,
    WaitText,
    WaitIdle,
    // Checks.
    ExpectText,
    ExpectMemory,
    ExpectRegister,
    ExpectStop,
    // Files and the machine.
    Screenshot,
    Screen,
    Dump,
    SaveState,
    LoadState,
    InsertTape,
    Rewind,
    ColdStart,
    Reset,
};

// What ended a wait.
enum class EndedBy { None, Timeout, Break, WatchRead, WatchWrite, Text, Idle, Invalid, Exit };

struct Step {
    Verb verb = Verb::Type;
    std::string argument; // as written, for messages and to write the step out again
    // Where it came from: "FILE:LINE" for a script, the option ("--break") otherwise.
    std::string source;
    std::string text;           // typed keys (decoded), a text to find, a file, a register's name
    std::string address;        // as written: resolved once symbols are known
    std::string address2;       // the end of a range, empty for one address
    std::vector<uint8_t> bytes; // expect-memory
    std::string value;          // expect-register's value as written
    double number = -1;         // ms, cycles, a wait's MS; negative: not given
    EndedBy stop = EndedBy::None;
    // Resolved before the run (resolveSteps): the address or range, a register's value.
    uint16_t first = 0, last = 0;
};

// The name a verb has in a script.
const char* verbName(Verb verb);
// The name of a stop as --expect-stop, the report and the messages write it.
const char* endedByName(EndedBy kind);

// The option that stands for `verb` ("--break"), empty for a verb only a script has.
std::string verbOption(Verb verb);
// Whether `option` is one of the step options; `verb` is set when it is.
bool stepOptionVerb(const std::string& option, Verb& verb);
// Whether the verb's option takes a value.
bool verbTakesValue(Verb verb);

// Reads the argument of `verb` into `step` (verb, argument and source already set). False
// with a message that does not name the source.
bool parseStepArgument(Step& step, std::string& error);

// The lines of a script; false with "FILE:LINE: message" for the first bad line.
bool parseScript(const std::string& text, const std::string& fileName, std::vector<Step>& steps,
                 std::string& error);

// One step as a script line, and as command-line words.
std::string scriptLine(const Step& step);
std::vector<std::string> optionWords(const Step& step);
// The steps as a script, one line each.
std::string stepsAsScript(const std::vector<Step>& steps);
// The steps as command-line words, when they fit one run: inputs and stop conditions, at
// most one wait, then checks and pictures. False with the source of the first step that has
// no place there.
bool stepsAsOptions(const std::vector<Step>& steps, std::vector<std::string>& words,
                    std::string& error);
