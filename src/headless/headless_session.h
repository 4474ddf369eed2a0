// Running the machine without a window, for scripts and tests: start-up as the program
// does it, text typed into the ACIA as fast as the emulated program reads it, runs
// measured in cycles, and the notices the machine posts collected instead of shown.
#pragma once

#include <string>
#include <vector>

#include "headless/run_stops.h"

// Text to type, one character at a time.
struct TypedInput {
    std::string text;
    size_t next = 0;
};

struct RunLimits {
    long long maxCycles = 0;
    // Stop this many cycles after the program, having read all the typed text, asks for a
    // key again (reads the ACIA status while no key waits); negative: never.
    long long settleCycles = -1;
    // The screen shows this text (checked between slices); null: not looked for.
    const std::string* untilText = nullptr;
    // The test ports; null: none. Breaks and watches are the debugger's breakpoint list.
    const RunPorts* ports = nullptr;
};

struct RunResult {
    long long cycles = 0;
    bool inputConsumed = false;
    bool paused = false;        // the machine paused itself (invalid operation code)
    bool waitedForTape = false; // a tape routine waited at some point with the unit empty
    // What ended the run: the budget (Timeout), the settling after the typed text (Idle),
    // the paused machine (Invalid), the text or one of the stops.
    StopHit stop;
};

struct NoticeRecord {
    int code = 0;
    int count = 0; // posts in a row of this code
    // Of these, the separate times it came: the posts the machine repeats while it waits at
    // one place (a tape trap that cannot go on posts at every step) count once.
    int occasions = 0;
    std::string detail; // the file a media notice names, if any
};

// Start-up up to the cold start: settings defaults, programDir from the current directory,
// the quiet host with notices recorded, and the built-in monitor in romImage.
void startHeadless();
// Puts a path from the command line into file slot `slot` (FileSlot); a relative path is
// taken from programDir.
void setSlotPath(int slot, const std::string& path);
// Cycles of `ms` emulated milliseconds at the current processor frequency.
long long cyclesForMs(double ms);

// Gives the next character to the ACIA when its receive register is empty. Esc ($1B) also
// resets the program first, as the Esc key of the main window does. Called between the
// short runs of both runners, it also notes when the machine has left the place where it
// last posted a notice.
void feedTypedText(TypedInput& input);
// Every character given and read by the program, a paste's (paste_queue.h) included.
bool typedTextConsumed(const TypedInput& input);
// Runs the machine in short slices, feeding the typed text between them.
RunResult runHeadless(TypedInput& input, const RunLimits& limits);

// Notices posted since startHeadless, repeats of one code in a row counted once.
const std::vector<NoticeRecord>& notices();
// A notice as one line of text in the current language, with the file it names; the lines
// of a two-line text are joined as sentences.
std::string noticeLine(const NoticeRecord& notice);
// The notices for stderr at the end of a scripted run: one line each, with the number of
// times it came when more than once.
std::string noticeSummary();
