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
        std::memset(machine.bankedRam, 0, sizeof machine.bankedRam);
        std::memset(machine.videoRam, 0, sizeof machine.videoRam);
        std::memset(machine.romImage, 0, sizeof machine.romImage);
        std::memset(machine.loadedFont, 0, sizeof machine.loadedFont);
        std::memset(machine.crtcRegisters, 0, sizeof machine.crtcRegisters);
        std::memset(machine.frameBuffer, 0, sizeof machine.frameBuffer);
        std::memset(machine.palette, 0, sizeof machine.palette);
        machine.fontImage = builtinFont;
        machine.crtcIndex = 0;
        machine.CR = machine.TDR = machine.RDR = 0;
        machine.currentBank = 15;
        machine.watchAddress = 0;
        machine.watchHit = 0;
        machine.videoRamView = machine.pageSwitchView = machine.romWriteEnable = 0;
        machine.blinkPeriod = 500000;
        machine.blinkCounter = machine.blinkPhase = 0;
        machine.rowCycles = machine.currentRow = 0;
        machine.levelAccumulator = 0;
        machine.paused = 0;
        machine.debuggerWindowOpen = 0;
        machine.fullScreen = 0;
        machine.tapeImage.clear();
        machine.tapeCapacity = machine.tapeLength = machine.tapePosition = 0;
        machine.tapeModified = machine.tapeLoaded = 0;
        machine.cpu = CpuState{};
        machine.programDir = "/nonexistent/";
        machine.chosenPath.clear();
        machine.settings = Settings{};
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
