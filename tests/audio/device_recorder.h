// What a wave device has called back, counted from its own thread, and a wait that gives a
// slow machine ample time without making the time itself part of the test.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include "machine/wave_output.h"

struct DeviceRecorder {
    std::atomic<int> opened{0}, done{0}, closed{0}, other{0};

    static void record(WaveMessage message, void* user) {
        auto& self = *static_cast<DeviceRecorder*>(user);
        switch (message) {
        case WAVE_OPENED: ++self.opened; break;
        case WAVE_DONE: ++self.done; break;
        case WAVE_CLOSED: ++self.closed; break;
        default: ++self.other; break;
        }
    }
};

// Polls until `ready` holds or 20 s have passed; returns whether it holds.
template <typename Ready> bool waitFor(Ready ready) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Six silent buffers of 512 samples, prepared as the pump prepares them.
struct BufferSet {
    uint8_t pool[WAVE_BUFFER_COUNT * WAVE_BUFFER_SAMPLES];
    WaveHeader headers[WAVE_BUFFER_COUNT];

    explicit BufferSet(WaveOutput& device) {
        for (int i = 0; i < WAVE_BUFFER_COUNT; ++i) {
            for (int s = 0; s < WAVE_BUFFER_SAMPLES; ++s)
                pool[i * WAVE_BUFFER_SAMPLES + s] = WAVE_SILENCE;
            headers[i] = {pool + i * WAVE_BUFFER_SAMPLES, WAVE_BUFFER_SAMPLES, nullptr, 0, 0};
            device.prepare(headers[i]);
        }
    }
};
