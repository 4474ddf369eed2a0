// The breakpoint list: any number of entries, each on execution, reads or writes (any mix)
// of an address or a range, with an optional condition, an ignore count, a hit counter, an
// enabled flag, and an action: stop the machine, or log a line and go on.
//
// An execution entry is reached when the processor is about to run an instruction at one of
// its addresses, so a stop there leaves that instruction still to run; a read or write entry
// is reached by an instruction that made such an access, and a stop leaves PC after it. Each
// time an entry is reached and its condition holds, its hit counter goes up; it acts once
// the hits pass its ignore count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "debugger/debug_expression.h"

class SymbolSet;

enum BreakKind : unsigned { BREAK_EXECUTE = 1, BREAK_READ = 2, BREAK_WRITE = 4 };
enum BreakAction : int { ACTION_STOP = 0, ACTION_LOG = 1 };

// An entry as the user gives it; addresses and texts are kept as typed, so they follow the
// symbols when these change.
struct BreakpointSettings {
    unsigned kinds = BREAK_EXECUTE;
    std::string from;
    std::string to;        // empty: the one address `from`
    std::string condition; // empty: always
    long long ignoreCount = 0;
    bool enabled = true;
    BreakAction action = ACTION_STOP;
    std::string logText;
};

struct Breakpoint {
    int id = 0;
    BreakpointSettings settings;
    uint16_t first = 0, last = 0;
    long long hits = 0;
    // False when a name it uses is no longer loaded: it then never fires.
    bool resolved = false;
    std::string problem;
    Expression condition;
    LogFormat log;
};

// What the entries that an instruction reached did.
struct BreakHits {
    int stopId = 0;       // the first entry that stops, 0 for none
    uint16_t address = 0; // the address it was reached at
    unsigned kind = 0;    // BREAK_EXECUTE, BREAK_READ or BREAK_WRITE
    std::vector<std::string> logLines;
};

class BreakpointList {
  public:
    // False with the reason, and nothing added or changed.
    bool add(const BreakpointSettings& settings, const SymbolSet& symbols, std::string& error,
             int* id = nullptr);
    bool replace(int id, const BreakpointSettings& settings, const SymbolSet& symbols,
                 std::string& error);
    bool remove(int id);
    void clear();
    bool setEnabled(int id, bool enabled);
    void resetHits();
    // Works the addresses, conditions and log lines out again, after the symbols changed.
    void resolve(const SymbolSet& symbols);

    const std::vector<Breakpoint>& entries() const { return list; }
    const Breakpoint* find(int id) const;
    bool anyActive() const;
    // MARK_EXECUTE, MARK_READ and MARK_WRITE for the pages the active entries cover.
    void marksInto(uint8_t marks[256]) const;
    // Raised at every change of the entries (not of their hits).
    unsigned version() const { return changes; }

    // The entries reached by an instruction about to run at `pc`, and by accesses.
    void checkExecute(uint16_t pc, const CpuState& cpu, MemoryReader read, BreakHits& hits);
    void checkAccess(uint16_t address, unsigned kind, const CpuState& cpu, MemoryReader read,
                     BreakHits& hits);

  private:
    bool build(Breakpoint& b, const SymbolSet& symbols, std::string& error) const;
    void reach(Breakpoint& b, uint16_t address, unsigned kind, const CpuState& cpu,
               MemoryReader read, BreakHits& hits);

    std::vector<Breakpoint> list;
    int nextId = 1;
    unsigned changes = 0;
};

// One line for the options file: the fields separated by tabs (a tab or line end typed in
// a text becomes a blank).
std::string breakpointLine(const BreakpointSettings& settings);
bool parseBreakpointLine(const std::string& line, BreakpointSettings& settings, std::string& error);
// "x", "rw", "xrw": the kinds as letters, and back; false for none or another letter.
std::string breakKindLetters(unsigned kinds);
bool parseBreakKindLetters(const std::string& text, unsigned& kinds);
// The entry as the list shows it.
std::string describeBreakpoint(const Breakpoint& b);
