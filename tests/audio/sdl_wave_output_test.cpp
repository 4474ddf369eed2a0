/*
 * Puts the SDL wave device through open, prepare, write, unprepare and close, and judges it by the
 * callbacks a DeviceRecorder counts. Returns arrive while the test runs on, so the tests poll with
 * waitFor for those that must come and sleep briefly before checking that no more do. Each
 * recorder is declared before its device and so destroyed after it, which keeps the callback's
 * user pointer valid until the device is gone.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio/device_recorder.h"
#include "host/audio/sdl_wave_output.h"

namespace {

// CTest runs these with SDL_AUDIODRIVER=dummy: SDL's driver that consumes the stream at its
// rate with no sound card.
TEST(SdlWaveOutput, OpensAndHandsBackEveryBufferItWasGiven) {
    DeviceRecorder recorder;
    SdlWaveOutput device;
    ASSERT_TRUE(device.open(DeviceRecorder::record, &recorder)) << device.lastError();
    EXPECT_EQ(device.driverName(), "dummy");
    EXPECT_EQ(recorder.opened.load(), 1);

    BufferSet buffers(device);
    // The BufferSet constructor has prepared the header and nothing is written yet, so this flag
    // stands alone.
    EXPECT_EQ(buffers.headers[0].flags, WAVE_PREPARED);
    for (WaveHeader& header : buffers.headers)
        device.write(header);
    EXPECT_TRUE(waitFor([&] { return recorder.done.load() == WAVE_BUFFER_COUNT; }));
    // Playing on into silence returns nothing more.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(recorder.done.load(), WAVE_BUFFER_COUNT);

    // A returned header may be written again without another prepare; the count goes from 6 to 7.
    device.write(buffers.headers[0]);
    EXPECT_TRUE(waitFor([&] { return recorder.done.load() == WAVE_BUFFER_COUNT + 1; }));
    device.unprepare(buffers.headers[0]);
    EXPECT_EQ(buffers.headers[0].flags, 0u);

    device.close();
    EXPECT_EQ(recorder.closed.load(), 1);
    EXPECT_EQ(device.driverName(), "");
    // A second close is allowed and must not report WAVE_CLOSED again.
    device.close();
    EXPECT_EQ(recorder.closed.load(), 1);
}

TEST(SdlWaveOutput, ClosingDropsWhatIsStillQueued) {
    DeviceRecorder recorder;
    SdlWaveOutput device;
    ASSERT_TRUE(device.open(DeviceRecorder::record, &recorder)) << device.lastError();
    BufferSet buffers(device);
    for (WaveHeader& header : buffers.headers)
        device.write(header);
    device.close();
    // Read after close() has returned: from here on the count must stand still.
    const int returned = recorder.done.load();
    EXPECT_LT(returned, WAVE_BUFFER_COUNT); // 139 ms of sound cannot all have played
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(recorder.done.load(), returned);
    device.write(buffers.headers[0]); // closed: ignored
    EXPECT_EQ(recorder.done.load(), returned);
}

TEST(SdlWaveOutput, NoDeviceIsAFailedOpenWithSdlsReason) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the string getenv points to may not survive the setenv below.
    const std::string restore = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    DeviceRecorder recorder;
    SdlWaveOutput device;
    EXPECT_FALSE(device.open(DeviceRecorder::record, &recorder));
    EXPECT_FALSE(device.lastError().empty());
    EXPECT_EQ(recorder.opened.load(), 0);
    // Closing a device that never opened calls nothing back.
    device.close();
    EXPECT_EQ(recorder.closed.load(), 0);
    if (saved)
        setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

} // namespace
