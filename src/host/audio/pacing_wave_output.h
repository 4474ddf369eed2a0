// A wave output with no sound: a thread of its own "plays" each written buffer for as long
// as its samples last at 22,050 a second by the steady clock, then hands it back, as a real
// device would. Used when no audio device opens, so the machine still keeps its real speed.
// Deadlines are absolute, so the rate does not drift with wake-up delays; when the queue has
// run dry (a pause), playing starts again from the moment the next buffer arrives.
#pragma once

#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "machine/wave_output.h"

class PacingWaveOutput : public WaveOutput {
  public:
    ~PacingWaveOutput() override;
    bool open(WaveCallback callback, void* user) override;
    void prepare(WaveHeader& header) override;
    void write(WaveHeader& header) override;
    void unprepare(WaveHeader& header) override;
    void close() override;

  private:
    void run();

    static constexpr int SLOTS = 2 * WAVE_BUFFER_COUNT;

    WaveCallback callback = nullptr;
    void* user = nullptr;
    std::thread player;
    std::mutex lock;
    std::condition_variable wake;
    bool stopping = false;
    // Lengths of the written buffers, oldest first; guarded by `lock`.
    std::array<int, SLOTS> lengths{};
    int first = 0;
    int queued = 0;
};
