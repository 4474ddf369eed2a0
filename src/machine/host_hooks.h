// The one seam between the headless core and whatever hosts it. The core reaches the host
// only through these pointers; the Qt program installs real ones, tests install recording
// fakes, and the defaults (installQuietHost) do nothing, so the core runs with no GUI.
#pragma once

#include <cstdio>

// The box shown when no sound device opens; its text and caption are never translated.
inline constexpr char WAVE_OPEN_FAILED_TEXT[] = "waveOutOpen failed";
inline constexpr char WAVE_OPEN_FAILED_CAPTION[] = "Erreur";

// What the user chose for tape changes that no file holds (askUnsavedTape).
enum TapeChoice : int {
    TAPE_KEEP = 0,    // keep them in the unit, unsaved (the operation that asked is refused)
    TAPE_SAVE_AS = 1, // write them to machine.chosenPath, which becomes the tape's file
    TAPE_RETRY = 2,   // try the tape's own file again
    TAPE_DISCARD = 3, // drop them
};

enum FileKind : int {
    FILE_SCREENSHOT = 0,
    FILE_ROM_IMAGE = 1,
    FILE_FONT_IMAGE = 2,
    // The debugger's binary load: the ROM image's filters, under the load button's own title.
    FILE_BINARY_LOAD = 3,
    FILE_SYMBOLS = 4, // the debugger's symbol files: an existing file to read
    FILE_TRACE = 5,   // the debugger's trace: a file to write
};

struct HostHooks {
    // Copy the FrameBuffer to the screen.
    void (*presentFrame)() = [] {};
    // Rewrite the status bar parts (texts come from statusBarText in host_seam.h).
    void (*writeStatusBar)() = [] {};
    // Queue a notification; the host shows it later (and drops it while one is showing).
    void (*postNotice)(int code) = [](int) {};
    // Show the pause state on the menu's pause item.
    void (*checkPauseItem)(int paused) = [](int) {};
    // Ask the user for a file of the given kind: 0 and the full path in
    // machine.chosenPath when one was picked, -1 when cancelled.
    int (*chooseFile)(int kind) = [](int) { return -1; };
    // Run the modal about dialog.
    void (*showAboutDialog)() = [] {};
    // The main window's outer size in pixels; returns 0 when known, -1 when there is no window.
    int (*measureWindow)(int* outerWidth, int* outerHeight) = [](int*, int*) { return -1; };
    // Tell the user that no sound device opened (the machine then keeps time by the clock):
    // a box with WAVE_OPEN_FAILED_TEXT, caption WAVE_OPEN_FAILED_CAPTION and an OK button.
    void (*showWaveOpenError)() = [] {
        std::fprintf(stderr, "%s: %s\n", WAVE_OPEN_FAILED_CAPTION, WAVE_OPEN_FAILED_TEXT);
    };
    // Rewrite the menu's texts in the current language.
    void (*applyMenuTexts)() = [] {};
    // The tape holds changes that could not be written to its file, or that belong to no file
    // (a tape restored from a machine state): ask what to do with them. `leaving` is set when
    // the program is about to end. Returns a TapeChoice; the quiet host keeps them.
    int (*askUnsavedTape)(int leaving) = [](int) { return int(TAPE_KEEP); };
    // Resize the main window in place to the picture area the window percentages give.
    void (*applyZoomToWindow)() = [] {};
    // A passing note for the status bar (UTF-8, in the current language): something done, or
    // something the user should know, that needs no box.
    void (*showStatusMessage)(const char* text) = [](const char*) {};
    // A breakpoint paused the machine as it ran on its own: open the debugger on it (later,
    // not from inside the run).
    void (*debuggerStopped)() = [] {};
};
