// What a debugger asks of the run loop while the machine runs on its own: the last
// instructions kept, the pages whose execution or accesses must be reported, and a handler
// that sees each reported instruction and may stop the run.
//
// Nothing is armed by default, and an unarmed run takes the run loop exactly as it is
// without a debugger. Armed, the batches go through a watched copy of the loop that records
// each instruction into the history ring and calls the handler only when the next PC is on a
// page marked for execution, when an instruction touched a page marked for reads or writes
// (those pages leave the page table's fast path, where the watched bus sees them), or when
// every instruction is wanted (a trace or a profile).
#pragma once

#include <cstdint>

#include "cpu/cpu_inline.h"
#include "cpu/cpu_state.h"

// Bits of a page mark.
constexpr uint8_t MARK_EXECUTE = 1;
constexpr uint8_t MARK_READ = 2;
constexpr uint8_t MARK_WRITE = 4;

constexpr int HISTORY_LENGTH = 256; // a power of two: the ring wraps by masking
// Accesses of one instruction kept for the handler; the longest instruction (PSHS of every
// register, through an indirect operand) makes fewer.
constexpr int WATCHED_ACCESS_LIMIT = 32;

// The registers an instruction left, and where it began.
struct HistoryEntry {
    uint16_t at = 0;
    uint8_t A = 0, B = 0, DP = 0, CC = 0;
    uint16_t X = 0, Y = 0, U = 0, S = 0, PC = 0;
};

struct WatchedAccess {
    uint16_t address = 0; // logical, as the processor put it on the bus
    uint8_t value = 0;
    uint8_t kind = 0; // MARK_READ or MARK_WRITE
};

struct RunWatch {
    bool armed = false;
    bool everyInstruction = false;
    uint8_t marks[256] = {}; // by logical page (address >> 8)
    // Raised whenever the read or write marks change, so the page table derives again.
    unsigned marksVersion = 0;
    int accessCount = 0; // may pass WATCHED_ACCESS_LIMIT; only that many are kept
    WatchedAccess accesses[WATCHED_ACCESS_LIMIT];
    HistoryEntry history[HISTORY_LENGTH];
    uint32_t historyCount = 0; // instructions recorded so far; the ring holds the last 256
    // Cycles run since the start, counted by runCycles whether armed or not.
    unsigned long long cycles = 0;
    // Called after a reported instruction that began at `at` and left `after` (PC included)
    // in `cycles` cycles; true stops the run there, the handler having paused the machine.
    bool (*afterInstruction)(uint16_t at, const CpuState& after, int cycles) = nullptr;
};

extern RunWatch runWatch;

// Back to nothing armed, no marks, an empty history and a cycle count of 0.
void resetRunWatch();

CPU_INLINE void recordHistory(uint16_t at, const CpuState& r, uint16_t pc) {
    HistoryEntry& e = runWatch.history[runWatch.historyCount++ & (HISTORY_LENGTH - 1)];
    e = {at, r.A, r.B, r.DP, r.CC, r.X, r.Y, r.U, r.S, pc};
}

// After one instruction of an armed run: records it and asks the handler when it must.
// `r` is the run's register record, whose PC field is set to `pc` before the handler sees it.
CPU_INLINE bool watchInstruction(uint16_t at, CpuState& r, uint16_t pc, int cycles) {
    recordHistory(at, r, pc);
    if (!runWatch.everyInstruction && runWatch.accessCount == 0 &&
        !(runWatch.marks[pc >> 8] & MARK_EXECUTE))
        return false;
    r.PC = pc;
    const bool stop = runWatch.afterInstruction && runWatch.afterInstruction(at, r, cycles);
    runWatch.accessCount = 0;
    return stop;
}

// The buses' report of an access to a page marked for it.
void noteWatchedAccess(uint16_t address, uint8_t value, uint8_t kind);
