// The machine in a text terminal, at its own speed: the screen kept up to date with a status
// line under it, typed keys going to the ACIA, until the quit key or a signal to stop.
#pragma once

#include <string>

#include "headless/headless_session.h"

struct InteractiveResult {
    long long cycles = 0;
    bool terminalLost = false; // hung up, or it could no longer be read or written
};

// True when stdin and stdout are both terminals.
bool haveTerminal();
// The machine's cycles per second, counted in whole audio samples of 1/22050 s as the
// windowed program paces it: 1,984,500 at 2000 kHz.
long long cyclesPerSecond();
// Runs the cold-started machine until Ctrl-], SIGINT, SIGTERM or SIGHUP, or until the
// terminal goes away. `input` is typed first. The terminal is put back as it was on every
// way out, a fatal signal included.
InteractiveResult runInteractive(TypedInput& input);
