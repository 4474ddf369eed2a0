// The machine as the web page runs it, apart from the browser itself: start-up, the settings
// the page offers, kept in qorva.ini's bytes, and the picture in the pixel layouts the
// browser takes.
#pragma once

#include <cstdint>
#include <string>

#include "machine/host_hooks.h"
#include "machine/wave_output.h"

// Start-up as the window's: a fresh record with `hooks`, the built-in monitor, the settings
// file in `programDir` (ending with the separator; the browser's language when there is no
// file yet), the sound output, the cold start. No medium is named at start: the files of the
// last visit went with its page.
void startWebMachine(const HostHooks& hooks, int browserLanguage, WaveOutput* device,
                     const std::string& programDir);

// The settings the page offers, by number: the processor's frequency in kHz, the colour (0
// green, 1 white, 2 amber), the language (0 French, 1 English), the tape's write protection.
enum WebSetting : int {
    WEB_FREQUENCY = 0,
    WEB_COLOR = 1,
    WEB_LANGUAGE = 2,
    WEB_TAPE_PROTECTED = 3,
};
// The current value; -1 for an unknown number.
int webSetting(int which);
// Applies a value as the settings dialog's Apply does (a frequency kept in 100..9999), shows
// it, then writes the settings file. False for an unknown number.
bool setWebSetting(int which, int value);

// The FrameBuffer's pixels, left to right and top down, as `channels` bytes each (3: RGB, 4:
// RGBA with alpha 255), every FrameBuffer line `lineRepeat` times (2 gives the 672 x 640
// picture of the screenshots). `out` holds FRAME_WIDTH * FRAME_HEIGHT * lineRepeat * channels.
void framePixels(int channels, int lineRepeat, uint8_t* out);

// A file name from the browser made safe for the tape folder: its last path part, without
// control characters; "tape.k7" when nothing is left.
std::string webTapeName(const std::string& browserName);
