/*
 * Runs the machine in fixed slices until the host's clock calls a stop, queueing silence once per
 * tick, and rates cycles run against the paced speed.
 */
#include "machine/warp.h"

#include <algorithm>

#include "machine/audio_pump.h"
#include "machine/machine_state.h"
#include "machine/timing.h"
#include "machine/wave_output.h"

long long warpTick(const std::function<bool()>& timeLeft) {
    if (machine.paused) {
        audioPump();
        return 0;
    }
    queueSilence();
    long long run = 0;
    do {
        // The pump's carry, so an instruction that overran one slice is paid by the next.
        const int n = WARP_SLICE_CYCLES + machine.cycleCarry;
        const int done = runCycles(n);
        // An overrun of 12 leaves -12, so the next slice asks for 19988; a pause drops unspent
        // budget but keeps an overrun.
        machine.cycleCarry = machine.paused ? std::min(n - done, 0) : n - done;
        run += done;
    } while (!machine.paused && timeLeft());
    return run;
}

double warpSpeed(long long cycles, double seconds) {
    const double paced = double(cyclesPerSample()) * WAVE_SAMPLE_RATE;
    return seconds > 0 ? double(cycles) / seconds / paced : 0;
}
