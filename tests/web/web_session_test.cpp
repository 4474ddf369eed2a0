// The web page's machine apart from the browser: its start-up, its settings in qorva.ini's
// bytes, the pixels it hands the canvas, the names of the tapes it is given.
#include <gtest/gtest.h>

#include "headless/screen_text.h"
#include "machine/audio_pump.h"
#include "machine/file_slots.h"
#include "machine/machine_state.h"
#include "machine/timing.h"
#include "rom/builtin_monitor.h"
#include "support/temp_dir.h"
#include "web/web_session.h"

namespace {

// Stands in for a sound device: it accepts each call and plays nothing. Prepare and unprepare only
// set and clear the WAVE_PREPARED flag, and write never reports a buffer as finished.
class OpenDevice : public WaveOutput {
  public:
    int opened = 0;
    bool open(WaveCallback, void*) override { return ++opened, true; }
    void prepare(WaveHeader& header) override { header.flags |= WAVE_PREPARED; }
    void write(WaveHeader&) override {}
    void unprepare(WaveHeader& header) override { header.flags &= ~WAVE_PREPARED; }
    void close() override {}
};

// The machine keeps a pointer to device, so TearDown closes the output while the fixture's members
// still exist.
struct WebSession : ::testing::Test {
    TempDir dir;
    OpenDevice device;

    // Calling this again within a test acts as the next visit: the directory, and whatever the
    // earlier start left there, is the same.
    void start(int browserLanguage) {
        startWebMachine(HostHooks{}, browserLanguage, &device, dir.path);
    }
    void TearDown() override { closeWaveOutput(); }
};

TEST_F(WebSession, AFirstVisitSpeaksTheBrowsersLanguageAndBootsTheBuiltInMonitor) {
    // Both starts share one directory, so language 1 can win the second time only if the first
    // start left no stored language behind.
    for (int language : {0, 1}) {
        start(language);
        EXPECT_EQ(machine.settings.language, language);
        EXPECT_EQ(machine.waveOut, &device);
        runCycles(400000);
        EXPECT_EQ(screenLines().at(0), "QORVA monitor 1.0");
    }
    EXPECT_EQ(device.opened, 2);
}

TEST_F(WebSession, SettingsAreWrittenAndTheNextVisitReadsThemBack) {
    start(1);
    EXPECT_TRUE(setWebSetting(WEB_FREQUENCY, 1234));
    EXPECT_TRUE(setWebSetting(WEB_COLOR, 2));
    EXPECT_TRUE(setWebSetting(WEB_LANGUAGE, 0));
    EXPECT_TRUE(setWebSetting(WEB_TAPE_PROTECTED, 0));
    EXPECT_EQ(machine.palette[1], 0xFFDF00u); // amber at once
    // A tape named now is gone with the page: the next visit names none.
    machine.settings.tapeImageDir = dir.path;
    machine.settings.tapeImageName = "gone.k7";
    // This write happens while a tape is named, which gives the check for an empty name after the
    // restart its point. It also replaces 1234, so 1500 must come back.
    EXPECT_TRUE(setWebSetting(WEB_FREQUENCY, 1500));

    start(1); // the browser's English does not override the stored French
    EXPECT_EQ(webSetting(WEB_FREQUENCY), 1500);
    EXPECT_EQ(webSetting(WEB_COLOR), 2);
    EXPECT_EQ(webSetting(WEB_LANGUAGE), 0);
    EXPECT_EQ(webSetting(WEB_TAPE_PROTECTED), 0);
    EXPECT_EQ(machine.settings.tapeImageName, "");
    EXPECT_EQ(webSetting(99), -1);
}

TEST_F(WebSession, TheFrequencyIsKeptInRangeAndUnknownSettingsAreRefused) {
    start(0);
    // Out-of-range values are clamped, yet the call still succeeds: 50 becomes 100 and 20000
    // becomes 9999.
    for (const auto& [given, kept] : {std::pair{50, 100}, {20000, 9999}, {2000, 2000}}) {
        EXPECT_TRUE(setWebSetting(WEB_FREQUENCY, given));
        EXPECT_EQ(webSetting(WEB_FREQUENCY), kept);
    }
    EXPECT_FALSE(setWebSetting(-1, 0));
    EXPECT_FALSE(setWebSetting(4, 0));
}

TEST(WebPixels, RgbAndRgbaTopDownWithEachLineRepeated) {
    resetMachine();
    machine.frameBuffer[0] = 0x123456;
    machine.frameBuffer[FRAME_WIDTH - 1] = 0xABCDEF;
    machine.frameBuffer[FRAME_WIDTH] = 0x010203; // the second line's first pixel
    // framePixels gets only a pointer, so the caller must size the buffer: pixels times 2 copies
    // of each line times 3 bytes.
    std::vector<uint8_t> rgb(FRAME_WIDTH * FRAME_HEIGHT * 2 * 3);
    framePixels(3, 2, rgb.data());
    const size_t line = FRAME_WIDTH * 3;
    EXPECT_EQ(std::vector<uint8_t>(rgb.begin(), rgb.begin() + 3),
              (std::vector<uint8_t>{0x12, 0x34, 0x56}));
    EXPECT_EQ(rgb[line - 3], 0xAB);
    EXPECT_EQ(rgb[line - 1], 0xEF);
    EXPECT_EQ(rgb[line], 0x12); // the first line again
    // Output rows 0 and 1 both hold the first source line, so the second starts at 2 * line;
    // offset 2 is the blue byte of 0x010203.
    EXPECT_EQ(rgb[2 * line + 2], 0x03);

    std::vector<uint8_t> rgba(FRAME_WIDTH * FRAME_HEIGHT * 4);
    // Four bytes per pixel add an opaque alpha of 0xFF. Without repetition the second source line
    // follows directly, at FRAME_WIDTH * 4.
    framePixels(4, 1, rgba.data());
    EXPECT_EQ(std::vector<uint8_t>(rgba.begin(), rgba.begin() + 4),
              (std::vector<uint8_t>{0x12, 0x34, 0x56, 0xFF}));
    EXPECT_EQ(rgba[FRAME_WIDTH * 4], 0x01);
}

TEST(WebTapeName, TheLastPartWithoutControlCharacters) {
    // Either slash separates parts, and control characters are dropped, not replaced. An empty
    // last part or ".." falls back to tape.k7.
    const std::pair<const char*, const char*> cases[] = {
        {"game.k7", "game.k7"},
        {"dir/sub/game.k7", "game.k7"},
        {"C:\\tapes\\notes.txt", "notes.txt"},
        {"na\x01me\x7F.k7", "name.k7"},
        {"", "tape.k7"},
        {"..", "tape.k7"},
        {"dir/", "tape.k7"},
    };
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(webTapeName(given), expected) << given;
}

} // namespace
