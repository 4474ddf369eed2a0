/*
 * Checks what openSoundOutput picks to pace the audio pump, an SDL device or a clock, as
 * SDL_AUDIODRIVER steers it. The tests set that variable before opening, compare the reported name
 * and the number of error boxes, then run the pump until twenty buffers are queued. As there are
 * only six buffers, that takes an output which keeps giving them back. The fixture resets the
 * shared machine before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/device_recorder.h"
#include "host/audio/sound_output.h"
#include "machine/audio_pump.h"
#include "machine/machine_state.h"
#include "machine/image_loading.h"
#include "support/temp_dir.h"

namespace {

// At namespace scope so that the lambda set in SetUp can count without a capture; zeroed for each
// test.
int errorBoxes = 0;

class SoundOutput : public ::testing::Test {
  protected:
    std::string savedDriver;

    void SetUp() override {
        resetMachine();
        installMemory(); // zeroed memory: the processor runs NEG $00 over and over
        machine.host.showWaveOpenError = [] { ++errorBoxes; };
        errorBoxes = 0;
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        savedDriver = driver ? driver : "";
    }
    void TearDown() override {
        // Closes whatever the test left open while the machine still refers to it, so before the
        // reset.
        closeSoundOutput();
        setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
        resetMachine();
    }

    // Runs the window's 1 ms timer until `buffers` have been queued; returns whether they were.
    static bool pumpUntilQueued(int buffers) {
        int queued = 0;
        bool countInRange = true;
        const bool finished = waitFor([&] {
            // A drop in the free count across one pump call counts as one buffer queued. A buffer
            // given back between the two reads can hide a drop, which only makes the loop run
            // longer.
            const int freeBefore = machine.freeBuffers.load();
            audioPump();
            const int freeAfter = machine.freeBuffers.load();
            // Remembered rather than returned at once, so one bad count fails the result even if
            // enough buffers get queued.
            if (freeAfter < 0 || freeAfter > WAVE_BUFFER_COUNT) countInRange = false;
            if (freeAfter < freeBefore) ++queued;
            return queued >= buffers;
        });
        return finished && countInRange;
    }
};

// SDL's disk driver stands for a real device: it plays into a file.
TEST_F(SoundOutput, SdlDevicePacesThePumpAndPlaysSilence) {
    TempDir dir;
    const std::string played = dir.file("played.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
    EXPECT_TRUE(openSoundOutput());
    EXPECT_STREQ(soundOutputName(), "SDL disk");
    EXPECT_EQ(errorBoxes, 0);
    EXPECT_TRUE(pumpUntilQueued(20)); // six ahead, then fourteen the device gave back
    // Closed before the file is read, so that the device is no longer writing to it.
    closeSoundOutput();
    EXPECT_EQ(machine.waveOut, nullptr);
    EXPECT_STREQ(soundOutputName(), "");
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream file(played, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    // Twenty queued from a pool of six means at least 14 came back played: 14 * 512 = 7168 bytes
    // at one byte a sample.
    EXPECT_GE(bytes.size(), size_t(14 * WAVE_BUFFER_SAMPLES));
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), WAVE_SILENCE), std::ptrdiff_t(bytes.size()));
}

TEST_F(SoundOutput, SdlDummyDriverOpensButTheClockPaces) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(openSoundOutput());
    EXPECT_STREQ(soundOutputName(), "clock (SDL dummy driver)");
    EXPECT_EQ(errorBoxes, 0);
    EXPECT_TRUE(pumpUntilQueued(20));
}

TEST_F(SoundOutput, WithoutADeviceTheUserIsToldAndTheClockPacesThePump) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(openSoundOutput());
    EXPECT_EQ(errorBoxes, 1);
    EXPECT_STREQ(soundOutputName(), "clock");
    // The failed open still leaves a device in place, which the pump needs to go on.
    ASSERT_NE(machine.waveOut, nullptr);
    EXPECT_TRUE(pumpUntilQueued(20));
}

} // namespace
