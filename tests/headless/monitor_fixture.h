// Sessions of the built-in monitor for the tests: a booted machine, keys typed until the
// monitor has read them, the screen as text, and temporary folders for tape files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "headless/headless_session.h"
#include "headless/screen_text.h"
#include "machine/machine_state.h"
#include "machine/timing.h"
#include "settings/settings.h"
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

    static std::vector<uint8_t> readFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeFile(const std::string& file, const std::vector<uint8_t>& bytes) {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
};

// One K7 block: leader, sync, type, length, data, checksum.
inline std::vector<uint8_t> k7Block(uint8_t type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> block(15, 0x01);
    block.insert(block.end(), {0x3C, 0x5A, type, uint8_t(data.size() + 2)});
    block.insert(block.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (uint8_t b : data)
        sum += b;
    block.push_back(uint8_t(-sum));
    return block;
}

inline std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}
