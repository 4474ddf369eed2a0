// FlatBus: the processor over a flat 64 KB RAM, for tests, tools and benchmarks.
//
// The processor reaches memory only through machine.readHook and machine.writeHook, plain
// function pointers. A FlatBus supplies both over its own `memory` array, with no memory
// map, ROM or devices behind it, and can record every access in order so a test can check
// the exact bus sequence of a step (and that nothing was read speculatively).
//
// Usage:
//     auto bus = std::make_unique<FlatBus>();      // 64 KB: keep it off small stacks
//     bus->install();                              // hooks now point at this bus
//     bus->load(0x1000, {0x86, 0x42});             // LDA #$42
//     machine.cpu.PC = 0x1000;                     // registers: the fields of machine.cpu
//     bus->startLog();
//     int cycles = cpuStep();                      // 2
//     // bus->log: {read $1000 = $86}, {read $1001 = $42}
//
// Rules kept stable for every user:
// - install() makes this bus the active one and sets both hooks; only one FlatBus is active
//   at a time; its destructor, if it is still active, puts the open bus back in the hooks
//   ($FF on every read, writes ignored).
// - With logging off (the default, and after stopLog()), the hooks are a bare array access.
// - The log keeps each access's kind, address and byte, in the order the processor made
//   them. clearLog() empties it and keeps logging on.
// - memory starts all zero; reset() with a vector sets $FFFE/$FFFF and calls cpuReset().
//
// cpuRun(budget) runs many instructions per call over the active bus, with the same results
// as calling cpuStep that many times: with logging off it reads the array directly and keeps
// the registers in locals; with logging on (or another bus in the hooks) it steps through
// the hooks, so every access is still seen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "machine/cpu.h"
#include "machine/machine_state.h"

struct BusAccess {
    bool write;
    uint16_t address;
    uint8_t value;
    bool operator==(const BusAccess&) const = default;
};

struct FlatBus {
    uint8_t memory[65536] = {};
    std::vector<BusAccess> log;

    FlatBus() = default;
    FlatBus(const FlatBus&) = delete;
    FlatBus& operator=(const FlatBus&) = delete;
    ~FlatBus();

    void install();  // hooks without logging
    void startLog(); // installs the logging hooks and empties the log
    void stopLog();  // back to the bare hooks; the log is kept
    void clearLog() { log.clear(); }

    // Copies bytes into memory from address on, wrapping past $FFFF.
    void load(uint16_t address, std::initializer_list<uint8_t> bytes);
    void load(uint16_t address, const uint8_t* bytes, size_t count);
    uint16_t word(uint16_t address) const; // high byte first, wrapping
    void setWord(uint16_t address, uint16_t value);
    // Sets the reset vector and resets the processor: every register 0, CC $10, PC vector.
    void reset(uint16_t vector);

    // Counts of logged reads and writes.
    int reads() const;
    int writes() const;

    static FlatBus* active;
};

struct CpuRunResult {
    int cycles = 0;      // of the valid instructions run
    int steps = 0;       // instructions and interrupt entries run, an invalid code included
    int invalidCode = 0; // the operation code that ended the run, else 0
};

// Runs whole steps until at least `budget` cycles are used, or until an invalid operation
// code, which ends the run with PC just past it as cpuStep leaves it. A budget of 0 or less
// runs nothing.
CpuRunResult cpuRun(int budget);
