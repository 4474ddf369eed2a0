// A clean machine for each test: memory, devices, timing counters and settings back to their
// start values, the real memory map installed, and a host that records what reaches it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/memory_map.h"

struct HostRecord {
    int presents = 0;
    int statusWrites = 0;
    std::vector<int> notices;
    std::vector<int> pauseItems;  // every value shown on the pause menu item
    std::vector<int> chosenKinds; // every chooser opened
    std::string choice;           // what the chooser picks when it succeeds
    int chooseResult = -1;        // -1: every choice is cancelled
};

inline HostRecord hostRecord;

inline void installRecordingHost() {
    hostRecord = HostRecord{};
    installQuietHost();
    machine.host.presentFrame = [] { ++hostRecord.presents; };
    machine.host.writeStatusBar = [] { ++hostRecord.statusWrites; };
    machine.host.postNotice = [](int code) { hostRecord.notices.push_back(code); };
    machine.host.checkPauseItem = [](int paused) { hostRecord.pauseItems.push_back(paused); };
    machine.host.chooseFile = [](int kind) {
        hostRecord.chosenKinds.push_back(kind);
        if (hostRecord.chooseResult == 0) machine.chosenPath = hostRecord.choice;
        return hostRecord.chooseResult;
    };
}

class MachineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetMachine();
        machine.fontImage = builtinFont;
        machine.programDir = "/nonexistent/";
        // Keeps the tape entry points ordinary code unless a test asks for the traps.
        machine.settings.tapeUnitConnected = 0;
        machine.readHook = busRead;
        machine.writeHook = busWrite;
        installRecordingHost();
    }

    void TearDown() override { installQuietHost(); }

    // Entry `page` of the page switches (bank 15 RAM at $FFF0 + page).
    static void setPageSwitch(int page, uint8_t entry) { busWrite(uint16_t(0xFFF0 + page), entry); }

    static void setCrtc(int reg, int value) { machine.crtcRegisters[reg] = value; }
};
