#include "host/pump.h"

#include <QElapsedTimer>

#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/timing.h"

// TODO(audio pump): until the wave-output pacing is in, the tick runs the cycles that the
// wall wallClock owes the machine.
namespace {
QElapsedTimer wallClock;
long long cyclesOwed = 0;
qint64 lastNs = 0;
constexpr int PAUSED_PRESENT_TICKS = 101;
} // namespace

void openSoundOutput() {
    wallClock.start();
    lastNs = wallClock.nsecsElapsed();
}

void closeSoundOutput() {}

void pumpMachine() {
    const qint64 now = wallClock.nsecsElapsed();
    const qint64 elapsed = now - lastNs;
    lastNs = now;
    if (machine.paused) {
        cyclesOwed = 0;
        if (++machine.pausedRefreshCountdown >= PAUSED_PRESENT_TICKS) {
            machine.pausedRefreshCountdown = 0;
            presentFrame();
        }
        return;
    }
    cyclesOwed += elapsed * machine.settings.cpuFrequencyKHz / 1000000;
    // Never more than 50 ms at once, so a stall does not come back as a burst.
    const long long cap = 50LL * machine.settings.cpuFrequencyKHz;
    if (cyclesOwed > cap) cyclesOwed = cap;
    if (cyclesOwed > 1) cyclesOwed -= runCycles(int(cyclesOwed));
}
