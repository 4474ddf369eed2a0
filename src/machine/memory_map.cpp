#include "machine/memory_map.h"

#include <cstring>

#include "machine/address_map.h"
#include "machine/devices/acia.h"
#include "machine/devices/crtc6845.h"
#include "machine/machine_state.h"
#include "machine/page_table.h"

namespace {

// Logical pages where the debugger's page switch view shows bank 15 instead of another bank.
constexpr unsigned VIEWED_PAGES = 0xC0F0;
// Translated pages whose writes may not land in banked RAM: $4000 (the EPROM), $E000 (video
// RAM) and $F000 (device registers).
constexpr unsigned SPECIAL_WRITE_PAGES = 0xC010;

// Every access reports its bank and may hit the watched address. Hits add up, so an
// instruction that reads and then writes the address shows both.
inline void noteAccess(int bank, unsigned translated, bool forWrite) {
    machine.currentBank = bank;
    if (translated == machine.watchAddress) machine.watchHit |= forWrite ? WATCH_WRITE : WATCH_READ;
}

// Where a read of `address` returns a ROM byte (with the debugger views lowered): its offset in
// the image, else -1. The monitor half page is never translated; the EPROM window shows
// through logical pages 4-7 whose entry selects bank 15, unless it translates to the video RAM.
inline int romOffsetOf(uint16_t address) {
    if (address >= ROM_HIGH_HALF) return address - ROM_IMAGE_BASE;
    const unsigned page = address >> 12;
    if (page < 4 || page > 7) return -1;
    const unsigned entry = machine.bankedRam[15][PAGE_SWITCH_BASE + page];
    if ((entry >> 4) != 15 || (entry & 0x0F) == 0xE) return -1;
    return address - EPROM_WINDOW;
}

// One entry lookup and one comparison; the bank comes back through `bank` so the hooks need
// not read currentBank again.
inline uint16_t translateTo(uint16_t address, bool forWrite, int& bank) {
    uint16_t translated;
    if (address >= (forWrite ? PAGE_SWITCH_BASE : ROM_HIGH_HALF)) {
        bank = 15;
        translated = address;
    } else {
        const uint8_t entry = machine.bankedRam[15][PAGE_SWITCH_BASE + (address >> 12)];
        bank = entry >> 4;
        translated = uint16_t((entry & 0x0F) << 12 | (address & 0x0FFF));
    }
    noteAccess(bank, translated, forWrite);
    return translated;
}

inline uint8_t videoByte(uint16_t address) {
    return uint8_t(machine.videoRam[address & 0x0FFF]);
}

void writeDevicePage(int bank, uint16_t translated, uint8_t value) {
    switch (translated) {
    case CRTC_INDEX: crtcSelect(value); break;
    case CRTC_DATA: crtcWriteData(value); break;
    case ACIA_STATUS: aciaWriteControl(value); break;
    case ACIA_DATA: aciaWriteData(value); break;
    default:
        machine.bankedRam[bank][translated] = value;
        // The page table follows the page switches it was derived from.
        if (bank == 15 && translated >= PAGE_SWITCH_BASE)
            pageSwitchWritten(translated - PAGE_SWITCH_BASE);
        break;
    }
}

// Below $F800, past the plain RAM case: the debugger views and bank 15's EPROM, video RAM
// and device page. Kept out of line so busRead's common path stays short.
[[gnu::noinline]] uint8_t readMapped(uint16_t address, unsigned bank, unsigned translated) {
    const unsigned page = address >> 12;
    if (machine.videoRamView) return videoByte(address);
    if (bank != 15) {
        // The page switch view shows bank 15 in pages 4-7, 14 and 15.
        if ((VIEWED_PAGES >> page) & 1) return machine.bankedRam[15][translated];
        return machine.bankedRam[bank][translated];
    }
    if ((translated >> 12) == 0xE || page == 14) return videoByte(address);
    if (page >= 4 && page <= 7) return machine.romImage[address - EPROM_WINDOW];
    if (page == 15 && !machine.pageSwitchView) return readDevicePage(uint16_t(translated));
    return machine.bankedRam[15][translated];
}

} // namespace

// Logical $F000-$F7FF in bank 15: the ACIA and CRTC registers over RAM.
uint8_t readDevicePage(uint16_t translated) {
    switch (translated) {
    case ACIA_STATUS: return aciaReadStatus();
    case ACIA_DATA: return aciaReadData();
    case CRTC_DATA: return crtcReadData();
    default: return machine.bankedRam[15][translated];
    }
}

uint16_t translate(uint16_t address, bool forWrite) {
    int bank;
    return translateTo(address, forWrite, bank);
}

uint8_t busRead(uint16_t address) {
    // The monitor ROM's half page is never translated; the idle monitor runs here.
    if (address >= ROM_HIGH_HALF) {
        noteAccess(15, address, false);
        if ((machine.videoRamView | machine.pageSwitchView) == 0)
            return machine.romImage[address - ROM_IMAGE_BASE];
        if (machine.videoRamView) return videoByte(address);
        return machine.bankedRam[15][address];
    }
    const unsigned page = address >> 12;
    const unsigned entry = machine.bankedRam[15][PAGE_SWITCH_BASE + page];
    const unsigned bank = entry >> 4;
    const unsigned translated = (entry & 0x0F) << 12 | (address & 0x0FFFu);
    noteAccess(int(bank), translated, false);
    // Another bank with both debugger views off is plain RAM, the usual case.
    if ((machine.videoRamView | machine.pageSwitchView) == 0 && bank != 15)
        return machine.bankedRam[bank][translated];
    return readMapped(address, bank, translated);
}

uint8_t peekByte(uint16_t address) {
    // One read path for both keeps display and processor in step; the few fields a read
    // may change are put back.
    const int bank = machine.currentBank;
    const int hit = machine.watchHit;
    const uint32_t received = machine.RDR;
    const uint8_t value = busRead(address);
    machine.currentBank = bank;
    machine.watchHit = hit;
    machine.RDR = received;
    return value;
}

void busWrite(uint16_t address, uint8_t value) {
    int bank;
    const uint16_t translated = translateTo(address, true, bank);
    // The debugger's own writes patch the ROM exactly where it shows ROM bytes, so what it
    // pokes is what it then reads back.
    if (machine.romWriteEnable) {
        const int offset = romOffsetOf(address);
        if (offset >= 0) {
            machine.romImage[offset] = value;
            return;
        }
    }
    const unsigned target = translated >> 12;
    if (((SPECIAL_WRITE_PAGES >> target) & 1) == 0) {
        machine.bankedRam[bank][translated] = value;
        return;
    }
    switch (target) {
    case 0xE:
        if (bank == 15)
            machine.videoRam[translated & 0x0FFF] = value;
        else
            machine.bankedRam[bank][translated] = value;
        break;
    case 0xF: writeDevicePage(bank, translated, value); break;
    default:
        // Translated page 4 is the EPROM's: programs cannot write it, and RAM there is
        // never reached through the bus.
        break;
    }
}

void clearMemory() {
    std::memset(machine.bankedRam, 0, sizeof machine.bankedRam);
    std::memset(machine.videoRam, 0, sizeof machine.videoRam);
    rebuildPageTable();
}
