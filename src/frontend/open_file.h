// Opening a file and starting it as a user would by hand: what `qorva FILE`, a file dropped on
// the window and a file opened from the desktop's file manager all do.
//
// A .k7 tape goes into the tape unit; when it holds a binary file, the built-in monitor's L
// loads it and G starts it at its start address (typed for the user, as a paste is). A .txt
// text becomes a text tape and is only inserted. S-records and Intel HEX go into program RAM
// and, with a start address, run from it through G; a raw binary needs its address, FILE@ADDR,
// and runs from there. Typing commands is only for the built-in monitor, whose commands we
// know: with another ROM, or without autostart, the file is inserted or loaded and the status
// bar says how to start it.
#pragma once

#include <string>
#include <vector>

#include "machine/program_load.h"

enum class OpenKind { Tape, TextTape, Program };

struct OpenPlan {
    std::string path; // the file, without any @ADDR
    OpenKind kind = OpenKind::Tape;
    std::vector<LoadedBytes> bytes; // a program's, checked to fit program RAM
    int start = -1; // the program's start (its own, or @ADDR), or the tape's first binary file's
    std::string fileName; // the tape's first binary file ("GAME.BIN"); empty when it holds none
};

// Reads "FILE" or "FILE@ADDR" and checks it can be opened. False with the reason, in the
// current language.
bool planOpenFile(const std::string& argument, OpenPlan& plan, std::string& error);

struct OpenOutcome {
    bool done = false;   // inserted or loaded
    std::string typed;   // what was typed to start it; empty when nothing
    std::string message; // for the status bar: what was done, and how to start it if not
};
// Inserts or loads the planned file and, with `autostart` and the built-in monitor running,
// types the commands that start it.
OpenOutcome openPlannedFile(const OpenPlan& plan, bool autostart);
// Plan and open at once (a dropped file); a refusal's message names the file and the reason.
OpenOutcome openFile(const std::string& argument, bool autostart);
// Whether the ROM in use is the built-in monitor, whose commands can be typed.
bool builtinMonitorRunning();
