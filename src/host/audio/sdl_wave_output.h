// The wave output on SDL's audio: 22,050 Hz unsigned 8-bit mono in device periods of 512
// samples. Written buffers are copied into a small queue; SDL's callback thread plays from
// it and hands each buffer back once it has taken all of its samples. Where the queue runs
// dry the device plays silence.
#pragma once

#include <SDL_audio.h>

#include <array>
#include <string>
#include <vector>

#include "machine/wave_output.h"

class SdlWaveOutput : public WaveOutput {
  public:
    ~SdlWaveOutput() override;
    bool open(WaveCallback callback, void* user) override;
    void prepare(WaveHeader& header) override;
    void write(WaveHeader& header) override;
    void unprepare(WaveHeader& header) override;
    void close() override;

    // Why the last open failed (SDL's own words); empty after a successful open.
    const std::string& lastError() const { return error; }
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...); empty while closed.
    std::string driverName() const;

  private:
    static void SDLCALL play(void* self, Uint8* stream, int length);

    // More than the pump ever has in flight, so a written buffer always finds a slot.
    static constexpr int SLOTS = 2 * WAVE_BUFFER_COUNT;
    struct Slot {
        std::vector<uint8_t> samples;
        size_t played = 0;
    };

    SDL_AudioDeviceID device = 0;
    bool audioStarted = false; // SDL's audio subsystem is up
    WaveCallback callback = nullptr;
    void* user = nullptr;
    uint8_t silence = WAVE_SILENCE;
    std::string error;
    // The queue, guarded by SDL's lock on the device (held while `play` runs).
    std::array<Slot, SLOTS> slots;
    int first = 0;
    int queued = 0;
};
