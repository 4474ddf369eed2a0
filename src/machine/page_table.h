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

#include <cstdint>

#include "cpu/cpu_inline.h"
#include "machine/machine_state.h"
#include "machine/memory_map.h"
#include "machine/run_watch.h"

constexpr int PAGE_TABLE_PAGES = 256;
// Entry `page` serves reads of logical page `page`; entry PAGE_TABLE_WRITES + page its writes.
constexpr int PAGE_TABLE_WRITES = PAGE_TABLE_PAGES;

struct PageTable {
    // For a plain page, the host address of the byte at logical address 0 as that page maps
    // it, so that base + address is the byte itself: one addition per access, no masking.
    // 0 for a page that takes the full path.
    uintptr_t base[2 * PAGE_TABLE_PAGES] = {};
    // What an access through a plain entry leaves in currentBank.
    uint8_t bank[2 * PAGE_TABLE_PAGES] = {};
    // What the entries were derived from; nothing before the first derivation.
    bool derived = false;
    uint8_t switches[16] = {};
    uint16_t watchAddress = 0;
    int videoRamView = 0, pageSwitchView = 0, romWriteEnable = 0;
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

// The processor's bus through the table (a Bus for CpuCore, cpu_core.h), for a run of
// instructions. No one looks at currentBank during the run, so a plain access only notes
// which entry it used, and finishRun() leaves that entry's bank in currentBank; an access by
// the full path has set currentBank itself. The watched bus, for the run loop's watched copy,
// also reports the full path's accesses to pages a debugger marked (run_watch.h).
template <bool watched> struct PagedBusOf {
    int lastEntry = -1; // the entry of the last access, -1 when it took the full path

    CPU_INLINE uint8_t read(uint16_t address) {
        const unsigned entry = address >> 8;
        if (const uintptr_t base = pageTable.base[entry]) {
            lastEntry = int(entry);
            return *reinterpret_cast<const uint8_t*>(base + address);
        }
        lastEntry = -1;
        const uint8_t value = busRead(address);
        if (watched && (runWatch.marks[entry] & MARK_READ))
            noteWatchedAccess(address, value, MARK_READ);
        return value;
    }
    CPU_INLINE void write(uint16_t address, uint8_t value) {
        const unsigned entry = PAGE_TABLE_WRITES + (address >> 8);
        if (const uintptr_t base = pageTable.base[entry]) {
            lastEntry = int(entry);
            *reinterpret_cast<uint8_t*>(base + address) = value;
            return;
        }
        lastEntry = -1;
        if (watched && (runWatch.marks[address >> 8] & MARK_WRITE))
            noteWatchedAccess(address, value, MARK_WRITE);
        busWrite(address, value);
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
    void finishRun() const {
        if (lastEntry >= 0) machine.currentBank = pageTable.bank[lastEntry];
    }
};
using PagedBus = PagedBusOf<false>;
