// A machine mapped as the monitor maps it (bank 15 everywhere, the EPROM window in pages
// 4-7, video RAM at $E000, the devices at $F000) and a debugger model over it.
#pragma once

#include <initializer_list>
#include <string>

#include "debugger/debugger_model.h"
#include "machine/machine_fixture.h"

class DebuggerTest : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        for (int page = 0; page < 16; ++page)
            setPageSwitch(page, uint8_t(0xF0 | page));
        machine.cpu.S = 0x0F00;
        machine.cpu.PC = 0x1000;
    }

    // Bytes into bank 15 RAM, which the map above shows at the same addresses.
    static void place(uint16_t address, std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes)
            machine.bankedRam[15][address++] = b;
    }

    // Runs batches until the run stops, at most `batches` of them.
    void runUntilStop(int batches = 10) {
        for (int n = 0; n < batches && model.isRunning(); ++n)
            model.runBatch();
    }

    // The address a code or dump line starts with.
    static std::string lineAddress(const std::string& line) { return line.substr(0, 4); }

    DebuggerModel model;
};
