#include "machine/audio_pump.h"

#include <algorithm>
#include <atomic>

#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/timing.h"

namespace {

// While paused the screen is shown again on the first tick and then every 101st.
constexpr int PAUSED_REFRESH_TICKS = 100;

int sampleValue(int done) {
    const int volume = machine.settings.soundVolume;
    if (done <= 0 || volume <= 0) return machine.lastLevel;
    int& level = machine.levelAccumulator;
    switch (volume) {
    case 1: level >>= 2; break;
    case 2: level >>= 1; break;
    case 3: break;
    default: level *= 2; break;
    }
    const int value = std::clamp(level / done + 128, 0, 255);
    machine.lastLevel = value;
    return value;
}

void queueBuffer(WaveOutput& device, WaveHeader& header) {
    device.prepare(header);
    device.write(header);
    machine.freeBuffers.fetch_sub(1, std::memory_order_acq_rel);
    machine.bufferIndex = (machine.bufferIndex + 1) % WAVE_BUFFER_COUNT;
}

} // namespace

bool openWaveOutput(WaveOutput* device) {
    closeWaveOutput();
    machine.freeBuffers.store(WAVE_BUFFER_COUNT);
    machine.bufferIndex = 0;
    machine.lastLevel = WAVE_SILENCE;
    std::fill(std::begin(machine.audioPool), std::end(machine.audioPool), WAVE_SILENCE);
    for (int i = 0; i < WAVE_BUFFER_COUNT; ++i)
        machine.waveHeaders[i] = {machine.audioPool + i * WAVE_BUFFER_SAMPLES, WAVE_BUFFER_SAMPLES,
                                  nullptr, 0, 0};
    machine.pausedRefreshCountdown = 0;
    if (device == nullptr || !device->open(onBufferDone, &machine.freeBuffers)) return false;
    machine.waveOut = device;
    return true;
}

void closeWaveOutput() {
    WaveOutput* device = machine.waveOut;
    if (device == nullptr) return;
    device->close();
    for (WaveHeader& header : machine.waveHeaders)
        if (header.flags & WAVE_PREPARED) device->unprepare(header);
    machine.waveOut = nullptr;
}

void onBufferDone(WaveMessage message, void* user) {
    if (message != WAVE_DONE) return;
    // Release: the device has finished reading the buffer before the pump may refill it.
    static_cast<std::atomic<int>*>(user)->fetch_add(1, std::memory_order_release);
}

int cyclesPerSample() {
    return std::clamp(machine.settings.cpuFrequencyKHz, 100, 9999) * 1000 / WAVE_SAMPLE_RATE;
}

void audioPump() {
    WaveOutput* device = machine.waveOut;
    if (device == nullptr) return;
    if (machine.freeBuffers.load(std::memory_order_acquire) <= 0) return;

    WaveHeader& header = machine.waveHeaders[machine.bufferIndex];
    if (header.flags & WAVE_PREPARED) device->unprepare(header);
    uint8_t* out = header.data;

    if (machine.paused) {
        std::fill_n(out, WAVE_BUFFER_SAMPLES, uint8_t(machine.lastLevel));
        if (--machine.pausedRefreshCountdown < 0) {
            presentFrame();
            machine.pausedRefreshCountdown = PAUSED_REFRESH_TICKS;
        }
        return;
    }

    // Whole cycles per sample; the fraction is dropped, as the machine always did (90 at
    // 2000 kHz, so a buffer is 46,080 cycles and a second 1,984,500).
    const int base = cyclesPerSample();
    for (int i = 0; i < WAVE_BUFFER_SAMPLES; ++i) {
        int n = base + machine.cycleCarry;
        const int done = runCycles(n);
        if (machine.paused) {
            // The machine paused itself (an invalid code, a break): it stops here. The time
            // of the rest of this buffer is not owed, so resuming brings no burst; only an
            // overrun already run stays to be paid back. The buffer is filled anew then.
            machine.cycleCarry = std::min(n - done, 0);
            return;
        }
        machine.cycleCarry = n - done;
        out[i] = uint8_t(sampleValue(done));
    }

    queueBuffer(*device, header);
}

void queueSilence() {
    WaveOutput* device = machine.waveOut;
    if (device == nullptr) return;
    if (machine.freeBuffers.load(std::memory_order_acquire) <= 0) return;
    WaveHeader& header = machine.waveHeaders[machine.bufferIndex];
    if (header.flags & WAVE_PREPARED) device->unprepare(header);
    std::fill_n(header.data, WAVE_BUFFER_SAMPLES, uint8_t(WAVE_SILENCE));
    queueBuffer(*device, header);
}
