// The memory map's fast path: for each 256-byte logical page, a pointer straight to the bytes
// the processor reaches there, wherever that page is plain RAM or ROM with nothing to notice.
// Every other page has a null entry and goes the full way, through busRead and busWrite:
// the device registers, the video RAM window (its cells are words), the EPROM window's write
// rule, the untranslated page switches at $FFF0-$FFFF, any page holding the watched address,
// any page a debugger has marked for its reads or writes (run_watch.h), every read while a debugger
// view is raised and every write while ROM writes are enabled.
//
// The memory map's bookkeeping holds as on the full path: after a run currentBank is the bank
// of its last access, and a page that could hit the watch is never plain, so watchHit is set
// by the full path as before.
//
// The entries are derived from the page switches, the watch address, the run watch's marks
// and the three debugger switches. rebuildPageTable() derives them all afresh; refreshPageTable()
// first checks what they were derived from and rebuilds only when something changed, so a direct
// change to the record (a test, a state load, the debugger) is picked up at the next run. Within a
// run only the processor changes memory, and a write that changes a page switch goes the full way,
// where busWrite reports it (pageSwitchWritten).
#pragma once

#include <algorithm>
#include <cstdint>

#include "cpu/cpu_inline.h"
#include "machine/machine_state.h"
#include "machine/memory_map.h"
#include "machine/run_watch.h"

constexpr int PAGE_TABLE_PAGES = 256;
// Entry `page` serves reads of logical page `page`; entry PAGE_TABLE_WRITES + page its writes.
constexpr int PAGE_TABLE_WRITES = PAGE_TABLE_PAGES;

// Addresses where a run stops before the instruction there, for the timing loop to take it
// (the tape entry points while a tape unit is plugged in); a code window never spans one.
constexpr int MAX_RUN_STOPS = 8;

struct PageTable {
    // For a plain page, the host address of the byte at logical address 0 as that page maps
    // it, so that base + address is the byte itself: one addition per access, no masking.
    // 0 for a page that takes the full path.
    uintptr_t base[2 * PAGE_TABLE_PAGES] = {};
    // What an access through a plain entry leaves in currentBank.
    uint8_t bank[2 * PAGE_TABLE_PAGES] = {};
    // For a read entry on the device page of bank 15 (the ACIA and the CRTC over RAM), its
    // translated page's first address, read by a handler of its own; 0 elsewhere.
    uint16_t devicePage[PAGE_TABLE_PAGES] = {};
    // Counts the derivations, so a run sees when its cached code window may be stale.
    unsigned generation = 0;
    // What the entries were derived from; nothing before the first derivation.
    bool derived = false;
    uint8_t switches[16] = {};
    uint16_t watchAddress = 0;
    int videoRamView = 0, pageSwitchView = 0, romWriteEnable = 0;

    // The run stops, and a mark on each page holding one.
    uint16_t stops[MAX_RUN_STOPS] = {};
    int stopCount = 0;
    bool stopPage[PAGE_TABLE_PAGES] = {};
    // The bytes of an instruction that starts in a page's last bytes and goes on in the next.
    uint8_t bridge[16] = {};
    unsigned marksVersion = 0; // of the run watch's page marks (run_watch.h)
};

extern PageTable pageTable;

// Derives every entry from the machine record as it is now.
void rebuildPageTable();
// Rebuilds whatever the page switches, the watch address or the debugger switches have made
// stale since the last derivation; cheap when nothing changed.
void refreshPageTable();
// busWrite's report that bank 15 RAM at $FFF0 + entry was written.
void pageSwitchWritten(int entry);

// Sets the run stops (at most MAX_RUN_STOPS); cheap when they are the ones already set, as
// they are at nearly every call of the timing loop (inline, as is the page test below).
void changeRunStops(const uint16_t* addresses, int count);
inline void setRunStops(const uint16_t* addresses, int count) {
    if (count == pageTable.stopCount && std::equal(addresses, addresses + count, pageTable.stops))
        return;
    changeRunStops(addresses, count);
}
bool isRunStopOnItsPage(uint16_t address);
inline bool isRunStop(uint16_t address) {
    return pageTable.stopPage[address >> 8] && isRunStopOnItsPage(address);
}

// The full path of a run's access that no plain entry serves: the device page's reads go
// straight to its registers, everything else through busRead and busWrite. The write reports
// whether it changed the page table (a page switch).
uint8_t pagedReadSlow(uint16_t address);
bool pagedWriteSlow(uint16_t address, uint8_t value);

// An instruction with one prefix fetches at most five bytes; a window's instructions start
// far enough from the page's end to have them all in the page.
constexpr unsigned CODE_WINDOW_REACH = 5;

// Where the instructions of a run are fetched from: a window of addresses, within one plain
// page, from which an instruction's every byte (up to five) can be read through `base`.
struct CodeWindow {
    enum Kind { OPEN, STOP, NONE } kind = NONE; // NONE: the instruction needs the full path
    uintptr_t base = 0;
    uint16_t start = 0, length = 0;
    uint8_t bank = 15;
};
// The window for the instruction at `pc`: the plain page around it up to its last five
// bytes and to the nearest run stops; for an instruction in those last bytes, a bridge over
// to the next page when that reads plainly from the same bank; STOP at a run stop.
CodeWindow codeWindowAt(uint16_t pc);

// The processor's bus through the table (a Bus for CpuCore, cpu_core.h), for a run of
// instructions. Operation codes and operands come through the code window, which the run
// loop opens for each instruction outside the current one (CODE_WINDOW_REACH bytes at most
// are fetched, so a long run of prefixes is handed back). currentBank is not kept per
// access: the entry of the last data access (or FETCH_LAST, set by the run loop before each
// instruction, since no instruction fetches after a data access) is kept, and finishRun()
// derives currentBank from it; an access by the full path has set currentBank itself.
struct PagedBus {
    static constexpr bool BOUNDED_FETCH = true;
    static constexpr bool PLAIN_ACCESSES = true; // the full path is a call out of the way
    static constexpr int FULL_LAST = -1;         // the last access went the full path
    static constexpr int FETCH_LAST = -2;        // the last access was a fetch through the window

    uintptr_t codeBase = 0;
    uint16_t windowStart = 0;
    uint16_t windowLength = 0; // 0: no window, the run loop opens one
    int codeBank = 15;
    int lastEntry = FULL_LAST;

    CPU_INLINE bool inWindow(uint16_t pc) const {
        return uint16_t(pc - windowStart) < windowLength;
    }
    // The usual case of codeWindowAt, inline: a plain page with no run stop, PC not in its
    // last bytes. False when codeWindowAt must decide.
    CPU_INLINE bool openPlainPage(uint16_t pc) {
        const unsigned page = pc >> 8;
        const uintptr_t base = pageTable.base[page];
        if (!base || (pc & 0xFF) > 0x100 - CODE_WINDOW_REACH || pageTable.stopPage[page])
            return false;
        codeBase = base;
        windowStart = uint16_t(page << 8);
        windowLength = 0x100 - CODE_WINDOW_REACH + 1;
        codeBank = pageTable.bank[page];
        return true;
    }
    CPU_INLINE void open(const CodeWindow& window) {
        codeBase = window.base;
        windowStart = window.start;
        windowLength = window.length;
        codeBank = window.bank;
    }

    CPU_INLINE uint8_t fetch(uint16_t address) const {
        return *reinterpret_cast<const uint8_t*>(codeBase + address);
    }
    // The window never ends inside an instruction, so the two bytes never wrap apart.
    CPU_INLINE uint16_t fetch16(uint16_t address) const {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(codeBase + address);
        return uint16_t(bytes[0] << 8 | bytes[1]);
    }

    CPU_INLINE uint8_t read(uint16_t address) {
        const unsigned entry = address >> 8;
        if (const uintptr_t base = pageTable.base[entry]) {
            lastEntry = int(entry);
            return *reinterpret_cast<const uint8_t*>(base + address);
        }
        lastEntry = FULL_LAST;
        return pagedReadSlow(address);
    }
    CPU_INLINE void write(uint16_t address, uint8_t value) {
        const unsigned entry = PAGE_TABLE_WRITES + (address >> 8);
        if (const uintptr_t base = pageTable.base[entry]) {
            lastEntry = int(entry);
            *reinterpret_cast<uint8_t*>(base + address) = value;
            return;
        }
        lastEntry = FULL_LAST;
        // A page switch moves pages under the window: the next instruction opens another.
        if (pagedWriteSlow(address, value)) windowLength = 0;
    }
    // Both bytes through one entry when they share a page.
    CPU_INLINE uint16_t read16(uint16_t address) {
        const unsigned entry = address >> 8;
        const uintptr_t base = pageTable.base[entry];
        if (base && (address & 0xFF) != 0xFF) {
            lastEntry = int(entry);
            const uint8_t* bytes = reinterpret_cast<const uint8_t*>(base + address);
            return uint16_t(bytes[0] << 8 | bytes[1]);
        }
        uint16_t high = read(address);
        return uint16_t(high << 8 | read(uint16_t(address + 1)));
    }

    // currentBank as the accesses of the run left it.
    CPU_INLINE void finishRun() const {
        if (lastEntry >= 0)
            machine.currentBank = pageTable.bank[lastEntry];
        else if (lastEntry == FETCH_LAST)
            machine.currentBank = codeBank;
    }
};
