#include "machine/page_table.h"

#include <algorithm>
#include <cstring>

#include "machine/address_map.h"
#include "machine/run_watch.h"

PageTable pageTable;

namespace {

const uint8_t* currentSwitches() {
    return &machine.bankedRam[15][PAGE_SWITCH_BASE];
}

// What a page's entry is derived as: its bytes and bank, or nothing for the full path.
struct Entry {
    const uint8_t* bytes = nullptr; // the byte at the page's first address
    int bank = 15;
    uint16_t devicePage = 0; // for the device page's reads: its translated page
};

constexpr unsigned BRIDGE_FIRST = 0x100 - 8; // the page offset of a bridge's first byte

// A plain entry, unless the page holds the watched (translated) address.
Entry plain(const uint8_t* bytes, int bank, unsigned translatedPage) {
    if ((machine.watchAddress >> 8) == (translatedPage >> 8)) return {};
    return {bytes, bank};
}

// The read rules of busRead for logical page `page` (256 bytes), with the views lowered.
Entry readEntry(unsigned page) {
    if (machine.videoRamView || machine.pageSwitchView) return {};
    if (runWatch.marks[page] & MARK_READ) return {}; // a debugger watches its reads
    const unsigned address = page << 8;
    // The monitor's half page is never translated.
    if (address >= ROM_HIGH_HALF)
        return plain(&machine.romImage[address - ROM_IMAGE_BASE], 15, address);
    const unsigned logical = address >> 12;
    const unsigned entry = currentSwitches()[logical];
    const int bank = int(entry >> 4);
    const unsigned translated = (entry & 0x0F) << 12 | (address & 0x0FFF);
    if (bank != 15) return plain(&machine.bankedRam[bank][translated], bank, translated);
    if ((translated >> 12) == 0xE || logical == 14) return {}; // video RAM
    if (logical >= 4 && logical <= 7)                          // the EPROM window
        return plain(&machine.romImage[address - EPROM_WINDOW], 15, translated);
    // The device page: the ACIA at $F004/$F005 and the CRTC data register at $F381.
    const unsigned translatedPage = translated >> 8;
    if (logical == 15 && (translatedPage == 0xF0 || translatedPage == 0xF3)) {
        if ((machine.watchAddress >> 8) == translatedPage) return {};
        return {nullptr, 15, uint16_t(translated & 0xFF00)};
    }
    return plain(&machine.bankedRam[15][translated], 15, translated);
}

// The write rules of busWrite for logical page `page`.
Entry writeEntry(unsigned page) {
    if (machine.romWriteEnable) return {};
    // Holds the untranslated page switches at $FFF0-$FFFF.
    if (page == 0xFF) return {};
    if (runWatch.marks[page] & MARK_WRITE) return {}; // a debugger watches its writes
    const unsigned address = page << 8;
    const unsigned entry = currentSwitches()[address >> 12];
    const int bank = int(entry >> 4);
    const unsigned translated = (entry & 0x0F) << 12 | (address & 0x0FFF);
    const unsigned translatedPage = translated >> 8;
    switch (translated >> 12) {
    case 0x4: return {}; // the EPROM's page: writes are dropped
    case 0xE:
        if (bank == 15) return {}; // video RAM
        break;
    case 0xF:
        // The CRTC at $F380/$F381 and the ACIA at $F004/$F005, whatever the bank, and the
        // page switches themselves in bank 15.
        if (translatedPage == 0xF0 || translatedPage == 0xF3) return {};
        if (bank == 15 && translatedPage == 0xFF) return {};
        break;
    default: break;
    }
    return plain(&machine.bankedRam[bank][translated], bank, translated);
}

void setEntry(unsigned index, unsigned page, Entry entry) {
    // A page's base is its bytes' address less the page's own address; a base of 0 would
    // read as the full path, which is always right, so it needs no case of its own.
    pageTable.base[index] = entry.bytes ? uintptr_t(entry.bytes) - (page << 8) : 0;
    pageTable.bank[index] = uint8_t(entry.bank);
    if (index < PAGE_TABLE_PAGES) pageTable.devicePage[index] = entry.devicePage;
}

void rebuildLogicalPage(unsigned logical) {
    for (unsigned page = logical << 4; page < (logical + 1) << 4; ++page) {
        setEntry(page, page, readEntry(page));
        setEntry(PAGE_TABLE_WRITES + page, page, writeEntry(page));
    }
    pageTable.switches[logical] = currentSwitches()[logical];
    pageTable.generation += 1;
}

bool watchAndDebuggerSwitchesAsDerived() {
    return pageTable.derived && machine.watchAddress == pageTable.watchAddress &&
           machine.videoRamView == pageTable.videoRamView &&
           machine.pageSwitchView == pageTable.pageSwitchView &&
           machine.romWriteEnable == pageTable.romWriteEnable &&
           runWatch.marksVersion == pageTable.marksVersion;
}

} // namespace

void rebuildPageTable() {
    pageTable.derived = true;
    pageTable.watchAddress = machine.watchAddress;
    pageTable.videoRamView = machine.videoRamView;
    pageTable.pageSwitchView = machine.pageSwitchView;
    pageTable.romWriteEnable = machine.romWriteEnable;
    pageTable.marksVersion = runWatch.marksVersion;
    for (unsigned logical = 0; logical < 16; ++logical)
        rebuildLogicalPage(logical);
}

void refreshPageTable() {
    if (!watchAndDebuggerSwitchesAsDerived()) {
        rebuildPageTable();
        return;
    }
    // Two words, not a call of memcmp: this runs at every call of the timing loop.
    static_assert(sizeof pageTable.switches == 2 * sizeof(uint64_t));
    uint64_t derivedFrom[2], now[2];
    std::memcpy(derivedFrom, pageTable.switches, sizeof derivedFrom);
    std::memcpy(now, currentSwitches(), sizeof now);
    if (derivedFrom[0] == now[0] && derivedFrom[1] == now[1]) return;
    for (unsigned logical = 0; logical < 16; ++logical)
        if (pageTable.switches[logical] != currentSwitches()[logical]) rebuildLogicalPage(logical);
}

void pageSwitchWritten(int entry) {
    if (!watchAndDebuggerSwitchesAsDerived())
        rebuildPageTable();
    else if (pageTable.switches[entry] != currentSwitches()[entry])
        rebuildLogicalPage(unsigned(entry));
}

void changeRunStops(const uint16_t* addresses, int count) {
    if (count > MAX_RUN_STOPS) count = MAX_RUN_STOPS;
    std::fill(std::begin(pageTable.stopPage), std::end(pageTable.stopPage), false);
    for (int i = 0; i < count; ++i) {
        pageTable.stops[i] = addresses[i];
        pageTable.stopPage[addresses[i] >> 8] = true;
    }
    pageTable.stopCount = count;
}

bool isRunStopOnItsPage(uint16_t address) {
    for (int i = 0; i < pageTable.stopCount; ++i)
        if (pageTable.stops[i] == address) return true;
    return false;
}

uint8_t pagedReadSlow(uint16_t address) {
    if (const unsigned page = pageTable.devicePage[address >> 8]) {
        machine.currentBank = 15;
        return readDevicePage(uint16_t(page | (address & 0xFF)));
    }
    return busRead(address);
}

bool pagedWriteSlow(uint16_t address, uint8_t value) {
    const unsigned generation = pageTable.generation;
    busWrite(address, value);
    return generation != pageTable.generation;
}

CodeWindow codeWindowAt(uint16_t pc) {
    CodeWindow window;
    const unsigned page = pc >> 8;
    if (isRunStop(pc)) {
        window.kind = CodeWindow::STOP;
        return window;
    }
    const uintptr_t base = pageTable.base[page];
    if (!base) return window;
    window.bank = pageTable.bank[page];
    if ((pc & 0xFF) <= 0x100 - CODE_WINDOW_REACH) {
        unsigned start = page << 8, end = start + 0x100 - CODE_WINDOW_REACH + 1;
        if (pageTable.stopPage[page])
            for (int i = 0; i < pageTable.stopCount; ++i) {
                const unsigned stop = pageTable.stops[i];
                if ((stop >> 8) != page) continue;
                if (stop < pc)
                    start = std::max(start, stop + 1);
                else
                    end = std::min(end, stop);
            }
        window.kind = CodeWindow::OPEN;
        window.base = base;
        window.start = uint16_t(start);
        window.length = uint16_t(end - start);
        return window;
    }
    // The page's last bytes: the instruction may go on in the next page.
    if (page == 0xFF) return window;
    const uintptr_t next = pageTable.base[page + 1];
    if (!next || pageTable.bank[page + 1] != window.bank) return window;
    const unsigned first = (page << 8) + BRIDGE_FIRST;
    for (unsigned i = 0; i < 8; ++i) {
        pageTable.bridge[i] = *reinterpret_cast<const uint8_t*>(base + first + i);
        pageTable.bridge[8 + i] = *reinterpret_cast<const uint8_t*>(next + ((page + 1) << 8) + i);
    }
    window.kind = CodeWindow::OPEN;
    window.base = uintptr_t(pageTable.bridge) - first;
    window.start = pc;
    window.length = 1;
    return window;
}
