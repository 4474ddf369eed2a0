// The profile of a run: per address, the times an instruction there ran and its cycles; per
// routine (a routine runs from its label to the next label), the calls into it (JSR, BSR and
// LBSR), its cycles excluding and including what it calls, and its share of the total.
//
// A call opens an activation of the routine it lands in, closed when the stack pointer rises
// above where the call left it (an RTS, a PULS of PC, or the stack unwound). Outside every
// call, the routine of the code running is the bottom activation, which changes as that code
// goes from one routine to another. A routine's inclusive cycles are those of its activations
// (the outermost one when it recurses) and those of its own code run while it is not on the
// chain (a label inside a routine that was called, a loop say), so they are its exclusive
// cycles plus the inclusive cycles of the routines it calls. The call instruction counts for
// the caller. Code below every name belongs to "(no symbol)".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cpu/cpu_state.h"
#include "debugger/disassembler.h"

class SymbolSet;

struct RoutineProfile {
    std::string name; // "(no symbol)" for code outside every routine
    int address = -1; // the label's value, -1 for "(no symbol)"
    long long calls = 0;
    unsigned long long exclusive = 0, inclusive = 0;
};

struct AddressProfile {
    uint16_t address = 0;
    unsigned long long executed = 0, cycles = 0;
};

class Profile {
  public:
    // Starts afresh (the counts emptied), the routines named by `symbols`.
    void start(const SymbolSet& symbols);
    void stop() { running = false; }
    bool isRunning() const { return running; }
    // The routines again, after the symbols changed; the counts so far are kept.
    void nameRoutines(const SymbolSet& symbols);

    // One instruction that began at `at`, left `after` and took `cycles`; `read` gives its
    // operation code.
    void record(uint16_t at, const CpuState& after, int cycles, ByteReader read);

    unsigned long long totalCycles() const { return total; }
    unsigned long long instructions() const { return count; }
    // Sorted by exclusive cycles, most first; routines never run are left out.
    std::vector<RoutineProfile> routines() const;
    // Addresses run, sorted by cycles, most first.
    std::vector<AddressProfile> addresses() const;

    // The two tables as plain text, and as one CSV table (a "kind" column tells them apart).
    std::string text(const SymbolSet& symbols) const;
    std::string csv(const SymbolSet& symbols) const;

  private:
    struct Frame {
        int routine;
        uint32_t stack; // S just after the call; BOTTOM for the bottom activation
        unsigned long long entered;
    };
    static constexpr uint32_t BOTTOM = 0x10000;
    static constexpr int NONE = 65536; // the slot of "(no symbol)"
    static constexpr size_t MAX_FRAMES = 65536;
    void enter(int routine, uint32_t stack);
    void leave(const Frame& frame);

    bool running = false;
    unsigned long long total = 0, count = 0;
    std::vector<int> routineOf;                       // by address: the label's value, or NONE
    std::vector<std::string> names;                   // by label value (index NONE: "(no symbol)")
    std::vector<unsigned long long> executed, cycles; // by address
    std::vector<long long> calls;                     // by routine slot
    std::vector<unsigned long long> activations, outside;
    std::vector<int> active;
    std::vector<Frame> frames;
};
