// The command line of qorva-headless.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "frontend/machine_options.h"
#include "headless/run_steps.h"
#include "machine/program_load.h"
#include "support/option_table.h"

// The largest file --type-file takes: far more than a person types, small enough to hold.
constexpr size_t TYPE_FILE_LIMIT = size_t(1) << 20;

using BinaryLoad = ProgramLoad;

// The machine's options: an empty ROM or font path is the built-in monitor or font, and the
// locale decides when no language is given.
struct HeadlessOptions : MachineOptions {
    bool tapeWritable = false;
    bool tapeUnitOff = false;
    std::string typed; // already decoded
    bool hasTyped = false;
    double ms = -1; // emulated time to run; negative: not given
    long long cycles = -1;
    double settleMs = -1; // negative: not given
    int frequencyKHz = 2000;
    bool stopOnInvalid = false;
    bool printScreen = false;
    bool printSpeed = false;
    std::string screenshotPath;
    std::string tracePath;   // a line per instruction run, to this file
    std::string profilePath; // the profile at the end: a text table, CSV for a .csv name
    bool interactive = false;
    // The step options beyond the older ones above (--break, --expect-text...), as given.
    std::vector<Step> steps;
    std::vector<std::string> scripts;
    std::string reportPath, junitPath;
    bool printScript = false, printOptions = false;
    bool help = false;
    bool version = false;
};

// Reads the arguments (argv[1] on). False with a message for an unknown option, a missing
// or malformed value, or a text file to type that cannot be read.
bool parseHeadlessOptions(int argc, const char* const* argv, HeadlessOptions& options,
                          std::string& error);
const char* headlessUsage();
// The options, writing into `options`.
OptionTable headlessOptionTable(HeadlessOptions& options);

// The command line's own steps around its run (or around its scripts): the typed keys and the
// stop conditions before, then the run's one wait unless scripts are given, then the checks
// and the pictures, in the order given within each.
void commandLineSteps(const HeadlessOptions& options, std::vector<Step>& before,
                      std::vector<Step>& after);
