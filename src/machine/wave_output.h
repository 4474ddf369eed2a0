// The wave output that paces the machine: a device that plays 8-bit unsigned mono samples at
// 22,050 a second from buffers the audio pump queues, and tells through a callback, on a
// thread of its own, each time it has finished with one. The pump uses only these four
// operations; the host supplies the device (SDL's audio, or a clock when there is none) and
// tests supply fakes.
//
// Threading: open, prepare, write, unprepare and close are called on the GUI thread only.
// The callback may run on any thread; it must touch nothing but what it was given as user
// data. A header and its samples belong to the device from write until the WAVE_DONE that
// returns them; devices finish buffers in the order they were written.
#pragma once

#include <cstdint>

constexpr int WAVE_SAMPLE_RATE = 22050;
constexpr int WAVE_BUFFER_COUNT = 6;
constexpr int WAVE_BUFFER_SAMPLES = 512;
constexpr uint8_t WAVE_SILENCE = 128;

enum WaveMessage : int {
    WAVE_OPENED = 0, // from open, once the device runs
    WAVE_DONE = 1,   // a written buffer has been played and is free again
    WAVE_CLOSED = 2, // from close, after the device has stopped
};

using WaveCallback = void (*)(WaveMessage message, void* user);

// Header flag: set by prepare, cleared by unprepare.
constexpr uint32_t WAVE_PREPARED = 1;

struct WaveHeader {
    uint8_t* data = nullptr;
    int length = 0; // samples (bytes)
    void* user = nullptr;
    uint32_t flags = 0;
    int loops = 0;
};

class WaveOutput {
  public:
    virtual ~WaveOutput() = default;
    // Starts the device for 22,050 Hz unsigned 8-bit mono. Returns false when no device could
    // be opened; then the callback is never called.
    virtual bool open(WaveCallback callback, void* user) = 0;
    // Results are not reported: a buffer the device refuses is simply never returned.
    virtual void prepare(WaveHeader& header) = 0;
    virtual void write(WaveHeader& header) = 0;
    virtual void unprepare(WaveHeader& header) = 0;
    // Stops the device. No callback runs once close has returned; buffers still queued are
    // dropped without WAVE_DONE. Closing a device that is not open does nothing.
    virtual void close() = 0;
};
