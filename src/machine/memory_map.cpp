#include "machine/memory_map.h"

#include <cstring>

#include "machine/machine_state.h"

namespace {

constexpr uint16_t PAGE_SWITCH_BASE = 0xFFF0;
constexpr uint16_t ACIA_STATUS = 0xF004;
constexpr uint16_t ACIA_DATA = 0xF005;
constexpr uint16_t CRTC_INDEX = 0xF380;
constexpr uint16_t CRTC_DATA = 0xF381;
constexpr int CRTC_LAST_REGISTER = 17;

// One entry lookup and one comparison; the bank comes back through `bank` so the hooks need
// not read currentBank again.
inline uint16_t translateTo(uint16_t address, bool forWrite, int& bank) {
    uint16_t translated;
    if (address >= (forWrite ? PAGE_SWITCH_BASE : 0xF800)) {
        bank = 15;
        translated = address;
    } else {
        const uint8_t entry = machine.bankedRam[15][PAGE_SWITCH_BASE + (address >> 12)];
        bank = entry >> 4;
        translated = uint16_t((entry & 0x0F) << 12 | (address & 0x0FFF));
    }
    machine.currentBank = bank;
    if (translated == machine.watchAddress) machine.watchHit = forWrite ? 2 : 1;
    return translated;
}

inline uint8_t videoByte(uint16_t address) {
    return uint8_t(machine.videoRam[address & 0x0FFF]);
}

// Pages 4-7 and 14 outside bank 15: the debugger may ask to see bank 15 there instead.
inline uint8_t bankedOrView(int bank, uint16_t translated) {
    return machine.bankedRam[machine.pageSwitchView ? 15 : bank][translated];
}

uint8_t readDevicePage(uint16_t translated) {
    switch (translated) {
    case ACIA_STATUS: return machine.RDR != 0 ? 1 : 2;
    case ACIA_DATA: {
        const uint8_t value = uint8_t(machine.RDR);
        machine.RDR = 0;
        return value;
    }
    case CRTC_DATA: return uint8_t(machine.crtcRegisters[machine.crtcIndex]);
    default:
        if (translated >= 0xF800) return machine.romImage[translated - 0xC000];
        return machine.bankedRam[15][translated];
    }
}

void writeDevicePage(int bank, uint16_t translated, uint8_t value) {
    switch (translated) {
    case CRTC_INDEX:
        if (value <= CRTC_LAST_REGISTER) machine.crtcIndex = value;
        break;
    case CRTC_DATA: machine.crtcRegisters[machine.crtcIndex] = value; break;
    case ACIA_STATUS: machine.CR = value; break;
    case ACIA_DATA: machine.TDR = value; break;
    default: machine.bankedRam[bank][translated] = value; break;
    }
}

} // namespace

uint16_t translate(uint16_t address, bool forWrite) {
    int bank;
    return translateTo(address, forWrite, bank);
}

uint8_t busRead(uint16_t address) {
    int bank;
    const uint16_t translated = translateTo(address, false, bank);
    if (machine.videoRamView) return videoByte(address);
    if (bank == 15 && (translated >> 12) == 0xE) return videoByte(address);
    switch (address >> 12) {
    case 4:
    case 5:
    case 6:
    case 7:
        if (bank == 15) return machine.romImage[address - 0x4000];
        return bankedOrView(bank, translated);
    case 14:
        if (bank == 15) return videoByte(address);
        return bankedOrView(bank, translated);
    case 15:
        if (machine.pageSwitchView) return machine.bankedRam[15][translated];
        if (bank != 15) return machine.bankedRam[bank][translated];
        return readDevicePage(translated);
    default: return machine.bankedRam[bank][translated];
    }
}

void busWrite(uint16_t address, uint8_t value) {
    int bank;
    const uint16_t translated = translateTo(address, true, bank);
    switch (translated >> 12) {
    case 0xE:
        if (bank == 15)
            machine.videoRam[translated & 0x0FFF] = value;
        else
            machine.bankedRam[bank][translated] = value;
        break;
    case 0xF: writeDevicePage(bank, translated, value); break;
    case 0x4:
        // The EPROM cannot be written by programs; the debugger opens it around its own edits.
        if (machine.romWriteEnable) machine.romImage[translated - 0x4000] = value;
        break;
    default: machine.bankedRam[bank][translated] = value; break;
    }
}

void clearMemory() {
    std::memset(machine.bankedRam, 0, sizeof machine.bankedRam);
    std::memset(machine.videoRam, 0, sizeof machine.videoRam);
}
