#include "host/audio/sound_output.h"

#include <cstdio>
#include <string>

#include "host/audio/pacing_wave_output.h"
#include "host/audio/sdl_wave_output.h"
#include "machine/audio_pump.h"
#include "machine/machine_state.h"

namespace {

SdlWaveOutput sdlOutput;
PacingWaveOutput clockOutput;
std::string outputName;

} // namespace

bool openSoundOutput() {
    closeSoundOutput();
    if (openWaveOutput(&sdlOutput)) {
        outputName = "SDL " + sdlOutput.driverName();
        if (sdlOutput.driverName() != "dummy") return true;
        // SDL's dummy driver plays nowhere and times its periods by whole-millisecond sleeps
        // (23 ms for 23.2 ms of samples), which runs the machine about half a percent fast.
        // The clock does the same job exactly.
        closeWaveOutput();
        openWaveOutput(&clockOutput);
        outputName = "clock (SDL dummy driver)";
        return true;
    }
    std::fprintf(stderr, "qorva: no sound device (%s); keeping time by the clock\n",
                 sdlOutput.lastError().c_str());
    machine.host.showWaveOpenError();
    openWaveOutput(&clockOutput);
    outputName = "clock";
    return false;
}

void closeSoundOutput() {
    closeWaveOutput();
    outputName.clear();
}

const char* soundOutputName() {
    return outputName.c_str();
}
