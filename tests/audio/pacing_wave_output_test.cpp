#include <gtest/gtest.h>

#include "audio/device_recorder.h"
#include "host/audio/pacing_wave_output.h"

namespace {

using Clock = std::chrono::steady_clock;

// The buffers the clock can have played in `elapsed`: the device may be late, never early.
int playable(Clock::duration elapsed) {
    return int(std::chrono::duration<double>(elapsed).count() * WAVE_SAMPLE_RATE /
               WAVE_BUFFER_SAMPLES);
}

// Waits for `count` returns, checking at every look that none came before its time.
void expectReturnsAtTheClocksRate(DeviceRecorder& recorder, int count, Clock::time_point from) {
    bool early = false;
    EXPECT_TRUE(waitFor([&] {
        const int done = recorder.done.load();
        if (done > playable(Clock::now() - from)) early = true;
        return done >= count;
    }));
    EXPECT_FALSE(early);
}

TEST(PacingWaveOutput, HandsBackEachBufferWhenItsSamplesHavePlayed) {
    DeviceRecorder recorder; // outlives the device, which calls it back as it closes
    PacingWaveOutput device;
    ASSERT_TRUE(device.open(DeviceRecorder::record, &recorder));
    EXPECT_EQ(recorder.opened.load(), 1);
    BufferSet buffers(device);

    const Clock::time_point start = Clock::now();
    for (WaveHeader& header : buffers.headers)
        device.write(header);
    expectReturnsAtTheClocksRate(recorder, WAVE_BUFFER_COUNT, start);
    // Refilled as they come back, as the pump does: twelve more, still at the clock's rate.
    for (int written = WAVE_BUFFER_COUNT; written < WAVE_BUFFER_COUNT + 12; ++written) {
        ASSERT_TRUE(waitFor([&] { return written - recorder.done.load() < WAVE_BUFFER_COUNT; }));
        device.write(buffers.headers[written % WAVE_BUFFER_COUNT]);
    }
    expectReturnsAtTheClocksRate(recorder, WAVE_BUFFER_COUNT + 12, start);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(recorder.done.load(), WAVE_BUFFER_COUNT + 12); // nothing it was not given
    device.close();
    EXPECT_EQ(recorder.closed.load(), 1);
}

TEST(PacingWaveOutput, AfterRunningDryPlaysFromTheNextBufferOn) {
    DeviceRecorder recorder;
    PacingWaveOutput device;
    ASSERT_TRUE(device.open(DeviceRecorder::record, &recorder));
    BufferSet buffers(device);
    device.write(buffers.headers[0]);
    ASSERT_TRUE(waitFor([&] { return recorder.done.load() == 1; }));

    // A pause: the device plays silence. What comes after is not made up for in a burst.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    recorder.done = 0;
    const Clock::time_point resumed = Clock::now();
    for (WaveHeader& header : buffers.headers)
        device.write(header);
    expectReturnsAtTheClocksRate(recorder, WAVE_BUFFER_COUNT, resumed);
}

TEST(PacingWaveOutput, ClosingDropsWhatIsStillQueued) {
    DeviceRecorder recorder;
    PacingWaveOutput device;
    ASSERT_TRUE(device.open(DeviceRecorder::record, &recorder));
    BufferSet buffers(device);
    for (WaveHeader& header : buffers.headers)
        device.write(header);
    device.close();
    const int returned = recorder.done.load();
    EXPECT_LT(returned, WAVE_BUFFER_COUNT);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(recorder.done.load(), returned);
    EXPECT_EQ(recorder.closed.load(), 1);
    device.write(buffers.headers[0]);
    device.close();
    EXPECT_EQ(recorder.closed.load(), 1);

    // It opens again as new.
    ASSERT_TRUE(device.open(DeviceRecorder::record, &recorder));
    recorder.done = 0;
    device.write(buffers.headers[0]);
    EXPECT_TRUE(waitFor([&] { return recorder.done.load() == 1; }));
}

} // namespace
