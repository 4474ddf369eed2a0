// The stop conditions of a headless run that look at each instruction: breaks on execution,
// watches on reads and writes, and the two ports a test program may use (a write to the exit
// port ends the run with that value as the exit code; each byte written to the print port goes
// to stdout). None of them exists unless a run asks for it: with nothing armed the machine runs
// exactly as it does without them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "headless/run_steps.h"

struct WatchRange {
    uint16_t first = 0, last = 0; // inclusive
    bool holds(uint16_t address) const { return address >= first && address <= last; }
};

struct RunStops {
    std::vector<uint16_t> breaks;
    std::vector<WatchRange> reads, writes;
    int exitPort = -1, printPort = -1; // negative: none
    // Where the bytes of the print port go; stdout when null.
    std::string* printed = nullptr;

    bool any() const {
        return !breaks.empty() || !reads.empty() || !writes.empty() || exitPort >= 0 ||
               printPort >= 0;
    }
};

// What stopped a run at an instruction.
struct StopHit {
    EndedBy kind = EndedBy::None;
    uint16_t address = 0; // the break, the address read or written, the exit port
    uint16_t pc = 0;      // where the instruction that stopped it began
    uint8_t value = 0;    // the byte read or written
};

// Runs up to `n` cycles with `stops` armed, instruction by instruction when any is, and
// returns the cycles run; `hit.kind` is set when one of them ended it. A break at PC when the
// run starts is stepped over when `resuming` (the run goes on from that break).
int runCyclesWithStops(int n, const RunStops& stops, bool resuming, StopHit& hit);

// An address as the steps write it: 1 to 4 hex digits, after $ or 0x if you like.
bool resolveAddress(const std::string& text, uint16_t& value, std::string& error);
