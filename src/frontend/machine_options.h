// The options of the machine that the window and the headless runner both take, in one
// table, so they read and document them alike.
#pragma once

#include <string>
#include <vector>

#include "machine/program_load.h"
#include "support/option_table.h"

struct MachineOptions {
    std::string romPath, fontPath, tapePath; // empty: not given
    std::vector<ProgramLoad> loads;
    std::vector<LoadAddressName> loadNames; // one for each load
    int language = -1;                      // 0 French, 1 English; negative: not given
    std::vector<std::string> symbolFiles;   // for the debugger, in the order given
    // --gdb: where the GDB stub listens; port negative when not asked for.
    std::string gdbHost;
    int gdbPort = -1;
    bool gdbBeyondLoopback = false; // the user named another address than 127.x
};

// --rom, --font, --tape, --load, --lang, --symbols, --gdb, writing into `options`. A program
// shows them where its help puts sharedOption("--rom") and the others (placeSharedOptions).
OptionTable machineOptionTable(MachineOptions& options);
