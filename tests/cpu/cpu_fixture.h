// Shared fixture: a fresh processor over a flat 64 KB RAM, registers all zero.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "machine/bus_access.h"
#include "machine/cpu.h"
#include "machine/flat_bus.h"

class CpuTest : public ::testing::Test {
  protected:
    std::unique_ptr<FlatBus> bus = std::make_unique<FlatBus>();
    CpuState& cpu = machine.cpu;
    uint8_t* mem = bus->memory;

    void SetUp() override {
        resetMachine();
        bus->install();
    }

    // Puts the bytes at `at`, points PC there and runs one step.
    int run(uint16_t at, std::initializer_list<uint8_t> bytes) {
        bus->load(at, bytes);
        cpu.PC = at;
        return cpuStep();
    }
    // The same with the bus log on, so the step's accesses can be checked.
    int runLogged(uint16_t at, std::initializer_list<uint8_t> bytes) {
        bus->load(at, bytes);
        cpu.PC = at;
        bus->startLog();
        int cycles = cpuStep();
        bus->stopLog();
        return cycles;
    }
};

// Every field of the register record, bookkeeping included.
inline bool sameState(const CpuState& a, const CpuState& b) {
    return a.A == b.A && a.B == b.B && a.DP == b.DP && a.CC == b.CC && a.X == b.X && a.Y == b.Y &&
           a.U == b.U && a.S == b.S && a.PC == b.PC && a.pendingInterrupts == b.pendingInterrupts &&
           a.syncState == b.syncState && a.addedCycles == b.addedCycles &&
           a.effectiveAddress == b.effectiveAddress;
}

inline BusAccess R(uint16_t address, uint8_t value) {
    return {false, address, value};
}
inline BusAccess W(uint16_t address, uint8_t value) {
    return {true, address, value};
}
