// What a debugger asks of the run loop while the machine runs on its own: the last
// instructions kept, the pages whose execution or accesses must be reported, and a handler
// that sees each reported instruction and may stop the run.
//
// Nothing is armed by default, and an unarmed run takes the run loop exactly as it is
// without a debugger. Armed, the batches go through a watched copy of the loop that records
// each instruction into the history ring and, with one look-up, calls the handler only after
// an instruction whose next PC is on a page marked for execution, one that touched a page
// marked for reads or writes (those pages leave the page table's fast path, where the
// watched bus sees them), or every instruction when all are wanted (a trace or a profile).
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
// The registers an instruction left and where it began, packed into two words: two stores
// an instruction, from registers the run loop holds in host registers.
struct HistoryEntry {
    uint64_t low = 0;  // A, B, DP, CC, X, Y from bit 0 up, a byte or a word each
    uint64_t high = 0; // U, S, PC, then the address the instruction began at

    uint8_t A() const { return uint8_t(low); }
    uint8_t B() const { return uint8_t(low >> 8); }
    uint8_t DP() const { return uint8_t(low >> 16); }
    uint8_t CC() const { return uint8_t(low >> 24); }
    uint16_t X() const { return uint16_t(low >> 32); }
    uint16_t Y() const { return uint16_t(low >> 48); }
    uint16_t U() const { return uint16_t(high); }
    uint16_t S() const { return uint16_t(high >> 16); }
    uint16_t PC() const { return uint16_t(high >> 32); }
    uint16_t at() const { return uint16_t(high >> 48); }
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
    // Nonzero where an instruction whose next PC is on that page must be reported: the pages
    // marked for execution, every page while all instructions are wanted, and every page
    // after an access was noted, until the report. Derived by deriveReports().
    uint8_t report[256] = {};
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

// The report table from the marks and everyInstruction, after a change to either.
void deriveReports();
// Back to nothing armed, no marks, an empty history and a cycle count of 0.
void resetRunWatch();

// The handler's call, kept out of the loop.
// The registers come by value: a reference would let the run's own record escape the loop,
// which then could not keep it in host registers.
bool reportInstruction(uint16_t at, CpuState r, uint16_t pc, int cycles);

CPU_INLINE void recordHistory(uint16_t at, const CpuState& r, uint16_t pc) {
    HistoryEntry& e = runWatch.history[runWatch.historyCount++ & (HISTORY_LENGTH - 1)];
    e.low = uint64_t(r.A) | uint64_t(r.B) << 8 | uint64_t(r.DP) << 16 | uint64_t(r.CC) << 24 |
            uint64_t(r.X) << 32 | uint64_t(r.Y) << 48;
    e.high = uint64_t(r.U) | uint64_t(r.S) << 16 | uint64_t(pc) << 32 | uint64_t(at) << 48;
}

// After one instruction of an armed run: records it and asks the handler when it must.
// The handler sees a copy of the registers, so the run's own record never escapes the loop
// and stays in host registers.
CPU_INLINE bool watchInstruction(uint16_t at, const CpuState& r, uint16_t pc, int cycles) {
    recordHistory(at, r, pc);
    if (!runWatch.report[pc >> 8]) [[likely]]
        return false;
    return reportInstruction(at, r, pc, cycles);
}

// The buses' report of an access to a page marked for it.
void noteWatchedAccess(uint16_t address, uint8_t value, uint8_t kind);
