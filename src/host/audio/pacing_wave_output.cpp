#include "host/audio/pacing_wave_output.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// When the samples played since `start` end; `start` moves on by whole seconds so the
// arithmetic stays exact and small however long the device runs.
struct PlayClock {
    Clock::time_point start;
    long long samples = 0;

    void restart(Clock::time_point now) {
        start = now;
        samples = 0;
    }
    Clock::time_point advance(int count) {
        samples += count;
        while (samples >= WAVE_SAMPLE_RATE) {
            samples -= WAVE_SAMPLE_RATE;
            start += std::chrono::seconds(1);
        }
        return start + std::chrono::nanoseconds(samples * 1'000'000'000LL / WAVE_SAMPLE_RATE);
    }
};

} // namespace

PacingWaveOutput::~PacingWaveOutput() {
    close();
}

bool PacingWaveOutput::open(WaveCallback onMessage, void* userData) {
    close();
    callback = onMessage;
    user = userData;
    stopping = false;
    first = queued = 0;
    callback(WAVE_OPENED, user);
    player = std::thread([this] { run(); });
    return true;
}

void PacingWaveOutput::prepare(WaveHeader& header) {
    header.flags |= WAVE_PREPARED;
}

void PacingWaveOutput::unprepare(WaveHeader& header) {
    header.flags &= ~WAVE_PREPARED;
}

void PacingWaveOutput::write(WaveHeader& header) {
    if (!player.joinable() || header.length <= 0) return;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (queued == SLOTS) return;
        lengths[(first + queued) % SLOTS] = header.length;
        ++queued;
    }
    wake.notify_one();
}

void PacingWaveOutput::run() {
    PlayClock clock;
    bool dry = true;
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        wake.wait(guard, [this] { return stopping || queued > 0; });
        if (stopping) return;
        // After running dry the device has been playing silence: this buffer starts now.
        // Otherwise it follows the previous one exactly, however late this thread woke.
        if (dry) clock.restart(Clock::now());
        const Clock::time_point due = clock.advance(lengths[first]);
        if (wake.wait_until(guard, due, [this] { return stopping; })) return;
        first = (first + 1) % SLOTS;
        --queued;
        dry = queued == 0;
        guard.unlock();
        callback(WAVE_DONE, user);
        guard.lock();
    }
}

void PacingWaveOutput::close() {
    if (!player.joinable()) return;
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    wake.notify_one();
    player.join();
    queued = 0;
    callback(WAVE_CLOSED, user);
    callback = nullptr;
    user = nullptr;
}
