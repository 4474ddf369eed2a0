// A running machine kept aside once and put back before every input. Rebuilding the whole
// record per input (megabytes of disk images, sound buffers and picture that a run never
// reads) and booting the monitor again were most of each input's time; this puts back only
// what a run can change: the processor, the memories, the devices, the timing counters, the
// picture, the settings and the tape unit (emptied).
#pragma once

#include <cstring>
#include <vector>

#include "machine/devices/acia.h"
#include "machine/machine_state.h"
#include "machine/page_table.h"
#include "machine/save_state.h"
#include "machine/tape.h"

class MachineSnapshot {
  public:
    void take() {
        cpu = machine.cpu;
        readHook = machine.readHook;
        writeHook = machine.writeHook;
        ram.assign(&machine.bankedRam[0][0], &machine.bankedRam[0][0] + sizeof machine.bankedRam);
        std::memcpy(video, machine.videoRam, sizeof video);
        std::memcpy(rom, machine.romImage, sizeof rom);
        std::memcpy(font, machine.loadedFont, sizeof font);
        fontImage = machine.fontImage;
        frame.assign(machine.frameBuffer, machine.frameBuffer + FRAME_WIDTH * FRAME_HEIGHT);
        std::memcpy(palette, machine.palette, sizeof palette);
        currentBank = machine.currentBank;
        CR = machine.CR, TDR = machine.TDR, RDR = machine.RDR;
        crtcIndex = machine.crtcIndex;
        std::memcpy(crtc, machine.crtcRegisters, sizeof crtc);
        blinkPeriod = machine.blinkPeriod, blinkCounter = machine.blinkCounter;
        blinkPhase = machine.blinkPhase, rowCycles = machine.rowCycles;
        currentRow = machine.currentRow;
        lastInvalidCode = machine.lastInvalidCode, lastInvalidAddress = machine.lastInvalidAddress;
        cycleCarry = machine.cycleCarry, lastLevel = machine.lastLevel;
        settings = machine.settings;
        paused = machine.paused;
        state = machineStateBytes();
    }

    void put() {
        stopPaste();
        emptyTapeUnit();
        machine.tapeRefusalNoticed = 0;
        machine.cpu = cpu;
        machine.readHook = readHook;
        machine.writeHook = writeHook;
        std::memcpy(machine.bankedRam, ram.data(), ram.size());
        std::memcpy(machine.videoRam, video, sizeof video);
        std::memcpy(machine.romImage, rom, sizeof rom);
        std::memcpy(machine.loadedFont, font, sizeof font);
        machine.fontImage = fontImage;
        std::memcpy(machine.frameBuffer, frame.data(), frame.size() * sizeof frame[0]);
        std::memcpy(machine.palette, palette, sizeof palette);
        machine.currentBank = currentBank;
        machine.CR = CR, machine.TDR = TDR, machine.RDR = RDR;
        machine.crtcIndex = crtcIndex;
        std::memcpy(machine.crtcRegisters, crtc, sizeof crtc);
        machine.blinkPeriod = blinkPeriod, machine.blinkCounter = blinkCounter;
        machine.blinkPhase = blinkPhase, machine.rowCycles = rowCycles;
        machine.currentRow = currentRow;
        machine.lastInvalidCode = lastInvalidCode;
        machine.lastInvalidAddress = lastInvalidAddress;
        machine.cycleCarry = cycleCarry, machine.levelAccumulator = 0;
        machine.lastLevel = lastLevel;
        machine.watchAddress = 0, machine.watchHit = 0, machine.romWriteEnable = 0;
        machine.settings = settings;
        machine.paused = paused;
        machine.noticeShowing = 0;
        rebuildPageTable();
    }

    // Whether the machine is the one taken, by everything a machine state holds. Costly (a
    // whole state built): for checking now and then that put() leaves nothing behind.
    bool matches() const { return machineStateBytes() == state; }

  private:
    CpuState cpu;
    uint8_t (*readHook)(uint16_t) = nullptr;
    void (*writeHook)(uint16_t, uint8_t) = nullptr;
    std::vector<uint8_t> ram;
    uint32_t video[4096] = {};
    uint8_t rom[16384] = {};
    uint8_t font[4096] = {};
    const uint8_t* fontImage = nullptr;
    std::vector<uint32_t> frame;
    uint32_t palette[16] = {};
    int currentBank = 15;
    uint32_t CR = 0, TDR = 0, RDR = 0;
    int crtcIndex = 0;
    int crtc[18] = {};
    int blinkPeriod = 0, blinkCounter = 0, blinkPhase = 0, rowCycles = 0, currentRow = 0;
    int lastInvalidCode = 0;
    uint16_t lastInvalidAddress = 0;
    int cycleCarry = 0, lastLevel = 128;
    Settings settings;
    int paused = 0;
    std::vector<uint8_t> state;
};
