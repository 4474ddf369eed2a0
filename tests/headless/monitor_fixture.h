// Sessions of the built-in monitor for the tests: a booted machine, keys typed until the
// monitor has read them, the screen as text, and temporary folders for tape files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "headless/headless_session.h"
#include "headless/screen_text.h"
#include "machine/machine_state.h"
#include "machine/settings.h"
#include "machine/timing.h"
#include "support/file_bytes.h"
#include "support/k7_block.h"
#include "support/temp_dir.h"

class MonitorTest : public ::testing::Test {
  protected:
    TempDir dir;

    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        startHeadless();
    }
    std::string path(const std::string& name) const { return dir.file(name); }

    void useTape(const std::string& name, bool writable) {
        setSlotPath(SLOT_TAPE, path(name));
        machine.settings.tapeWriteProtect = writable ? 0 : 1;
    }

    // Cold start, then the monitor's start-up.
    void boot() {
        coldStart();
        run("");
    }

    // Types `keys` and runs until the monitor has read them all and waits for the next key,
    // then `settleMs` more; at most `maxMs` (a monitor held by the tape never waits).
    RunResult run(const std::string& keys, double settleMs = 20, double maxMs = 20000) {
        TypedInput input{keys};
        RunLimits limits;
        limits.maxCycles = cyclesForMs(maxMs);
        limits.settleCycles = cyclesForMs(settleMs);
        return runHeadless(input, limits);
    }

    // The screen rows, without the blank ones at the bottom.
    std::vector<std::string> lines() const {
        std::vector<std::string> rows = screenLines();
        while (!rows.empty() && rows.back().empty())
            rows.pop_back();
        return rows;
    }

    bool onScreen(const std::string& text) const {
        return screenText().find(text) != std::string::npos;
    }
};

inline std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}
