// The windowed program's sound output, which paces the machine: SDL's audio when a device
// opens, otherwise a clock that consumes samples at the same 22,050 a second, so the machine
// keeps its real speed either way.
//
// Use from the window, all on the GUI thread:
//   start-up, after the display:  openSoundOutput();
//   every 1 ms (a Qt::PreciseTimer QTimer): audioPump();   (machine/audio_pump.h)
//   shut-down, after the media are saved:  closeSoundOutput();
// When SDL opens no device, openSoundOutput calls machine.host.showWaveOpenError (the
// "waveOutOpen failed" box, caption "Erreur") before it falls back to the clock.
#pragma once

// Opens the sound output. Returns true when an SDL device opened, false when none did and
// the user was told. SDL's "dummy" driver (SDL_AUDIODRIVER=dummy) counts as opened, but the
// clock paces then, since that driver keeps time only roughly.
bool openSoundOutput();
// Stops the sound output; its thread is gone when this returns. Safe to call twice.
void closeSoundOutput();
// What paces the machine now, for messages: "SDL <driver>", "clock",
// "clock (SDL dummy driver)", or "" while closed.
const char* soundOutputName();
