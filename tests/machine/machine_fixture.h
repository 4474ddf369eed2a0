// A clean machine for each test: memory, devices, timing counters and settings back to their
// start values, the real memory map installed, and a host that records what reaches it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "machine/builtin_font.h"
#include "machine/host_seam.h"
#include "machine/address_map.h"
#include "machine/machine_state.h"
#include "machine/memory_map.h"
#include "support/recording_host.h"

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
    static void setPageSwitch(int page, uint8_t entry) { busWrite(uint16_t(PAGE_SWITCH_BASE + page), entry); }

    static void setCrtc(int reg, int value) { machine.crtcRegisters[reg] = value; }
};
