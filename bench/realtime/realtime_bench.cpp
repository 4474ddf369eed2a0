// The machine as the window runs it: the built-in monitor, a 1 ms precise timer calling the
// audio pump, paced by a real wave output: the clock device, SDL's audio with whatever
// SDL_AUDIODRIVER picks, or "window": the choice the windowed program makes
// (openSoundOutput). Prints emulated cycles per wall second against the set frequency and
// the process's processor load (all threads), over the run after a one-second warm-up.
// With --warp W, the run goes on with W seconds of warp as the window runs it (10 ms of host
// time per tick), then as long again at the set speed: it prints warp's speed as a multiple
// of real time, the paced speed after it, and the cycles of the first 139 ms after warp
// ends (six buffers' worth: a burst would show there).
//
//   realtime_bench [--device clock|sdl|window] [--khz 100-9999] [--seconds N] [--warp W]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "host/audio/pacing_wave_output.h"
#include "host/audio/sdl_wave_output.h"
#include "host/audio/sound_output.h"
#include "machine/audio_pump.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/timing.h"
#include "machine/warp.h"
#include "rom/builtin_monitor.h"

// The link wraps the timing loop (--wrap on runCycles' symbol, _Z9runCyclesi) so every
// cycle the pump runs is counted here, apart from the pump's own arithmetic.
long long cyclesRun = 0;
extern "C" int __real__Z9runCyclesi(int n);
extern "C" int __wrap__Z9runCyclesi(int n) {
    const int done = __real__Z9runCyclesi(n);
    cyclesRun += done;
    return done;
}

namespace {

using Clock = std::chrono::steady_clock;

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Mark {
    Clock::time_point at;
    long long cycles = 0;
    double processor = 0;
};

int usage() {
    std::fputs("usage: realtime_bench [--device clock|sdl|window] [--khz 100-9999] "
               "[--seconds N] [--warp W]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string deviceName = "clock";
    int kHz = 2000;
    double seconds = 10;
    double warpSeconds = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        if (option == "--device")
            deviceName = value;
        else if (option == "--khz")
            kHz = std::atoi(value);
        else if (option == "--seconds")
            seconds = std::atof(value);
        else if (option == "--warp")
            warpSeconds = std::atof(value);
        else
            return usage();
    }
    if ((deviceName != "clock" && deviceName != "sdl" && deviceName != "window") || kHz < 100 ||
        kHz > 9999 || seconds < 1 || warpSeconds < 0)
        return usage();

    installQuietHost();
    machine.settings = Settings{};
    machine.settings.cpuFrequencyKHz = kHz;
    machine.programDir = "/nonexistent/";
    installBuiltinMonitor();
    coldStart();

    PacingWaveOutput clockDevice;
    SdlWaveOutput sdlDevice;
    std::string driver;
    if (deviceName == "window") {
        openSoundOutput();
        driver = soundOutputName();
    } else if (deviceName == "sdl") {
        if (!openWaveOutput(&sdlDevice)) {
            std::fprintf(stderr, "realtime_bench: no SDL audio device: %s\n",
                         sdlDevice.lastError().c_str());
            return 1;
        }
        driver = "SDL " + sdlDevice.driverName();
    } else {
        openWaveOutput(&clockDevice);
        driver = "clock";
    }

    // The window's timer: due every millisecond; a late tick is followed by the next one a
    // millisecond after it, not by a burst.
    const auto tick = std::chrono::milliseconds(1);
    const Clock::time_point started = Clock::now();
    const Clock::time_point warmedUp = started + std::chrono::seconds(1);
    const Clock::time_point end = warmedUp + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(seconds));
    // The marks are taken just after a buffer has been queued, so both stand at the same
    // point of the device's cycle and the six buffers running ahead cancel out.
    Mark first, last;
    bool haveFirst = false;
    long long ticks = 0;
    Clock::time_point next = started + tick;
    for (;;) {
        std::this_thread::sleep_until(next);
        const int freeBefore = machine.freeBuffers.load();
        audioPump();
        ++ticks;
        const Clock::time_point now = Clock::now();
        if (machine.freeBuffers.load() < freeBefore && now >= warmedUp) {
            const Mark mark{now, cyclesRun, processorSeconds()};
            if (!haveFirst) {
                first = mark;
                haveFirst = true;
            }
            last = mark;
            if (now >= end) break;
        }
        next += tick;
        if (next < now) next = now + tick;
    }
    double warpMultiple = 0, afterWarp = 0;
    long long burstCycles = 0;
    if (warpSeconds > 0) {
        const auto toSeconds = [](Clock::duration d) {
            return std::chrono::duration<double>(d).count();
        };
        const Clock::time_point warpStart = Clock::now();
        long long warpCycles = 0;
        while (Clock::now() - warpStart < std::chrono::duration<double>(warpSeconds)) {
            const Clock::time_point tickStart = Clock::now();
            warpCycles +=
                warpTick([&] { return Clock::now() - tickStart < std::chrono::milliseconds(10); });
            std::this_thread::sleep_for(std::chrono::microseconds(100)); // the window's events
        }
        warpMultiple = warpSpeed(warpCycles, toSeconds(Clock::now() - warpStart));

        // Paced again, as before: the burst window first, then the speed between two marks.
        const Clock::time_point pacedStart = Clock::now();
        const long long cyclesAtOff = cyclesRun;
        bool burstTaken = false;
        Mark from{}, to{};
        bool haveFrom = false;
        next = pacedStart + tick;
        for (;;) {
            std::this_thread::sleep_until(next);
            const int freeBefore = machine.freeBuffers.load();
            audioPump();
            const Clock::time_point now = Clock::now();
            if (!burstTaken && now - pacedStart >= std::chrono::microseconds(139'320)) {
                burstCycles = cyclesRun - cyclesAtOff;
                burstTaken = true;
            }
            if (machine.freeBuffers.load() < freeBefore &&
                now - pacedStart >= std::chrono::seconds(1)) {
                const Mark mark{now, cyclesRun, 0};
                if (!haveFrom) {
                    from = mark;
                    haveFrom = true;
                }
                to = mark;
                if (toSeconds(now - from.at) >= seconds) break;
            }
            next += tick;
            if (next < now) next = now + tick;
        }
        afterWarp = double(to.cycles - from.cycles) / toSeconds(to.at - from.at);
    }
    closeSoundOutput(); // closes whichever device is open

    const double wall = std::chrono::duration<double>(last.at - first.at).count();
    const double perSecond = double(last.cycles - first.cycles) / wall;
    // The pump runs whole cycles per sample, so the paced speed is that times the sample rate
    // (1,984,500 at 2000 kHz); the figure is the pacing's error against it.
    const double set = double(kHz * 1000 / WAVE_SAMPLE_RATE) * WAVE_SAMPLE_RATE;
    const double load = (last.processor - first.processor) / wall * 100;
    const double allWall = std::chrono::duration<double>(last.at - started).count();
    std::printf("%-24s %4d kHz  %.1f s  %.0f cycles/s  %+.3f%% of the paced speed %.0f  load "
                "%.2f%% of a core"
                "  (whole run %.0f cycles/s, %.1f ticks/ms)\n",
                driver.c_str(), kHz, wall, perSecond, (perSecond / set - 1) * 100, set, load,
                double(last.cycles) / allWall, double(ticks) / (allWall * 1000));
    if (warpSeconds > 0)
        std::printf("warp %.1f s: x%.1f real time; after it %.0f cycles/s (%+.3f%% of the paced "
                    "speed); first 139 ms after warp: %lld cycles (paced: %.0f)\n",
                    warpSeconds, warpMultiple, afterWarp, (afterWarp / set - 1) * 100, burstCycles,
                    set * 0.13932);
    return 0;
}
