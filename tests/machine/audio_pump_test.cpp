#include <climits>
#include <cstring>
#include <ostream>
#include <vector>

#include "machine/audio_pump.h"
#include "machine/tape.h"
#include "machine_fixture.h"

namespace {

constexpr uint8_t NOP = 0x12; // 2 cycles
constexpr uint8_t INVALID = 0x02;

// A wave output that records what the pump does and gives buffers back when told (or at
// once, for runs of many buffers). Each write records the cycles run so far.
class FakeWaveOutput : public WaveOutput {
  public:
    bool opens = true;
    bool givesBackAtOnce = false;
    WaveCallback callback = nullptr;
    void* user = nullptr;
    int prepares = 0, unprepares = 0, closes = 0;
    std::vector<int> writtenBuffers; // index of each buffer written
    std::vector<long long> cyclesAtWrite;
    std::vector<std::vector<uint8_t>> samples;

    bool open(WaveCallback cb, void* u) override {
        if (!opens) return false;
        callback = cb;
        user = u;
        callback(WAVE_OPENED, user);
        return true;
    }
    void prepare(WaveHeader& header) override {
        ++prepares;
        header.flags |= WAVE_PREPARED;
    }
    void write(WaveHeader& header) override {
        writtenBuffers.push_back(int(&header - machine.waveHeaders));
        cyclesAtWrite.push_back(machine.blinkCounter);
        samples.emplace_back(header.data, header.data + header.length);
        if (givesBackAtOnce) giveBack(1);
    }
    void unprepare(WaveHeader& header) override {
        ++unprepares;
        header.flags &= ~WAVE_PREPARED;
    }
    void close() override {
        ++closes;
        if (callback) callback(WAVE_CLOSED, user);
        callback = nullptr;
    }
    void giveBack(int count) {
        for (int i = 0; i < count; ++i)
            callback(WAVE_DONE, user);
    }
};

class AudioPump : public MachineTest {
  protected:
    FakeWaveOutput device;

    void SetUp() override {
        MachineTest::SetUp();
        // Every address below $F800 is bank 0 page 0 while the page switches are clear.
        std::memset(machine.bankedRam[0], NOP, 0x1000);
        std::memset(machine.romImage, NOP, sizeof machine.romImage);
        // The blink counter then counts every cycle run.
        machine.blinkPeriod = INT_MAX;
        machine.cycleCarry = 0;
        ASSERT_TRUE(openWaveOutput(&device));
    }
    void TearDown() override {
        closeWaveOutput();
        MachineTest::TearDown();
    }
    // Cycles the next buffer's samples were given: what ran, plus what is still owed.
    long long budgetOfNextBuffer() {
        const long long before = machine.blinkCounter + machine.cycleCarry;
        audioPump();
        return machine.blinkCounter + machine.cycleCarry - before;
    }
};

TEST_F(AudioPump, OpeningSetsUpSixSilentBuffers) {
    EXPECT_EQ(machine.freeBuffers.load(), 6); // the opening message frees nothing
    EXPECT_EQ(machine.waveOut, &device);
    for (int i = 0; i < WAVE_BUFFER_COUNT; ++i) {
        EXPECT_EQ(machine.waveHeaders[i].data, machine.audioPool + 512 * i);
        EXPECT_EQ(machine.waveHeaders[i].length, 512);
        EXPECT_EQ(machine.waveHeaders[i].flags, 0u);
    }
    EXPECT_EQ(machine.lastLevel, 128);
}

TEST_F(AudioPump, DeviceThatDoesNotOpenLeavesThePumpIdle) {
    closeWaveOutput();
    FakeWaveOutput absent;
    absent.opens = false;
    EXPECT_FALSE(openWaveOutput(&absent));
    EXPECT_EQ(machine.waveOut, nullptr);
    audioPump();
    EXPECT_EQ(machine.cpu.PC, 0);
    EXPECT_TRUE(absent.writtenBuffers.empty());
}

TEST_F(AudioPump, QueuesSixBuffersAheadThenOneForEachReturned) {
    for (int tick = 0; tick < 10; ++tick)
        audioPump();
    EXPECT_EQ(device.writtenBuffers, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(machine.freeBuffers.load(), 0);
    EXPECT_EQ(device.unprepares, 0);

    device.giveBack(1);
    audioPump();
    audioPump();
    EXPECT_EQ(device.writtenBuffers.size(), 7u);
    EXPECT_EQ(device.writtenBuffers.back(), 0);
    EXPECT_EQ(device.unprepares, 1); // buffer 0 was unprepared before it was filled again
    EXPECT_EQ(machine.bufferIndex, 1);
}

struct BufferCase {
    int kHz;
    long long firstBuffer; // cycles of the first buffer
    friend std::ostream& operator<<(std::ostream& out, const BufferCase& c) {
        return out << c.kHz << " kHz";
    }
};

class BufferBudget : public AudioPump, public ::testing::WithParamInterface<BufferCase> {};

// Whole cycles a sample, the fraction dropped: 2000 kHz gives 90, so 46,080 a buffer.
TEST_P(BufferBudget, FirstBufferRunsWholeCyclesPerSample) {
    machine.settings.cpuFrequencyKHz = GetParam().kHz;
    EXPECT_EQ(budgetOfNextBuffer(), GetParam().firstBuffer);
    EXPECT_GT(machine.cycleCarry, -2); // a NOP overruns a budget by at most one cycle
    EXPECT_LE(machine.cycleCarry, 0);
}

// 441 buffers are 10.24 s of sound: 10.24 s of whole cycles per sample, and no drift.
TEST_P(BufferBudget, LongRunRunsWholeCyclesPerSampleWithoutDrift) {
    machine.settings.cpuFrequencyKHz = GetParam().kHz;
    device.givesBackAtOnce = true;
    long long budget = 0;
    for (int i = 0; i < 441; ++i)
        budget += budgetOfNextBuffer();
    EXPECT_EQ(budget, GetParam().firstBuffer * 441);
    EXPECT_EQ(device.writtenBuffers.size(), 441u);
}

INSTANTIATE_TEST_SUITE_P(Frequencies, BufferBudget,
                         ::testing::Values(BufferCase{100, 2048}, BufferCase{2000, 46080},
                                           BufferCase{2205, 51200}, BufferCase{9999, 231936}),
                         [](const auto& info) { return std::to_string(info.param.kHz) + "kHz"; });

TEST_F(AudioPump, TapeTrapOverrunIsPaidBackByTheFollowingSamples) {
    // 2205 kHz: exactly 100 cycles a sample. The read trap costs 1,000 at the first sample,
    // the write trap 222 NOPs later as much again.
    machine.settings.cpuFrequencyKHz = 2205;
    machine.settings.tapeUnitConnected = 1;
    machine.settings.tapeWriteProtect = 0; // the write trap after it passes too
    machine.tapeImage.assign(16, 0x55);
    machine.tapeCapacity = machine.tapeLength = 16;
    machine.tapeLoaded = 1;
    machine.cpu.PC = TAPE_READ_ENTRY;

    audioPump();
    EXPECT_EQ(machine.cpu.A, 0x55);
    EXPECT_EQ(machine.tapePosition, 2); // and the write trap stored a byte
    // Without the carry the buffer would have run 1,800 cycles more.
    EXPECT_EQ(machine.blinkCounter + machine.cycleCarry, 51200);
    EXPECT_GT(machine.cycleCarry, -2);
}

TEST_F(AudioPump, EverySampleIsSilenceWhateverTheVolume) {
    device.givesBackAtOnce = true;
    for (int volume = 0; volume <= 4; ++volume) {
        machine.settings.soundVolume = volume;
        audioPump();
        EXPECT_EQ(device.samples.back(), std::vector<uint8_t>(512, 128)) << "volume " << volume;
    }
}

TEST_F(AudioPump, PausedQueuesNothingAndShowsTheScreenOnTicks1And102And203) {
    machine.paused = 1;
    std::vector<int> presentTicks;
    for (int tick = 1; tick <= 300; ++tick) {
        const int before = hostRecord.presents;
        audioPump();
        if (hostRecord.presents != before) presentTicks.push_back(tick);
    }
    EXPECT_EQ(presentTicks, (std::vector<int>{1, 102, 203}));
    EXPECT_TRUE(device.writtenBuffers.empty());
    EXPECT_EQ(machine.freeBuffers.load(), 6);
    EXPECT_EQ(machine.bufferIndex, 0);
    EXPECT_EQ(machine.cpu.PC, 0);
    EXPECT_EQ(machine.blinkCounter, 0);
}

TEST_F(AudioPump, PauseInTheMiddleOfABufferStopsTheMachineThere) {
    // 100 kHz: 4 or 5 cycles a sample, the budgets at which a single step would slip through.
    machine.settings.cpuFrequencyKHz = 100;
    machine.settings.stopOnInvalidOpcode = 1;
    machine.bankedRam[0][200] = INVALID; // reached after 400 cycles, early in the buffer

    audioPump();
    EXPECT_EQ(machine.paused, 1);
    EXPECT_EQ(hostRecord.notices, std::vector<int>{105});
    const uint16_t stoppedAt = machine.cpu.PC;
    const long long ranBeforePause = machine.blinkCounter;
    EXPECT_EQ(ranBeforePause, 400);
    EXPECT_TRUE(device.writtenBuffers.empty());
    EXPECT_EQ(machine.freeBuffers.load(), 6);
    EXPECT_EQ(machine.cycleCarry, 0); // the rest of the buffer is not owed

    for (int tick = 0; tick < 50; ++tick)
        audioPump();
    EXPECT_EQ(machine.cpu.PC, stoppedAt);
    EXPECT_EQ(machine.blinkCounter, ranBeforePause);

    // Resumed: the same buffer is filled anew with one buffer's cycles, no burst.
    machine.bankedRam[0][200] = NOP;
    machine.paused = 0;
    EXPECT_LT(budgetOfNextBuffer(), 2330);
    EXPECT_EQ(device.writtenBuffers, std::vector<int>{0});
}

TEST_F(AudioPump, ClosingUnpreparesTheQueuedBuffersAndForgetsTheDevice) {
    audioPump();
    audioPump();
    closeWaveOutput();
    EXPECT_EQ(device.closes, 1);
    EXPECT_EQ(device.unprepares, 2);
    EXPECT_EQ(machine.waveOut, nullptr);
    closeWaveOutput();
    EXPECT_EQ(device.closes, 1);
}

} // namespace
