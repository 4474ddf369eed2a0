#include "machine/timing.h"

#include <climits>

#include "cpu/cpu.h"
#include "machine/crtc_renderer.h"
#include "machine/display.h"
#include "machine/host_seam.h"
#include "machine/image_loading.h"
#include "machine/machine_state.h"
#include "machine/media.h"
#include "machine/memory_map.h"
#include "machine/paste_queue.h"
#include "machine/tape.h"
#include "settings/text_ids.h"

namespace {

constexpr int CYCLES_PER_ROW = 3200;
constexpr int TAPE_TRAP_CYCLES = 1000;
// Invalid codes cost nothing, so memory full of them would never use up a budget. After this
// many free steps in a row the call gives up and counts its budget as spent, so emulated
// time and the host keep going.
constexpr int MAX_FREE_STEPS = 65536;
// A step can overshoot the budget by at most one trap, so the count of cycles done stays
// within an int for any budget.
constexpr int MAX_BUDGET = INT_MAX - 4096;

int stepOnce(bool tapeTraps) {
    if (tapeTraps) {
        const uint16_t pc = machine.cpu.PC;
        if (pc == TAPE_READ_ENTRY) {
            tapeReadTrap();
            if (machine.cpu.PC == TAPE_WRITE_ENTRY) tapeWriteTrap();
            return TAPE_TRAP_CYCLES;
        }
        if (pc == TAPE_WRITE_ENTRY) {
            tapeWriteTrap();
            return TAPE_TRAP_CYCLES;
        }
    }
    return cpuStep();
}

} // namespace

int runCycles(int n) {
    machine.levelAccumulator = 0;
    int done = 0;
    if (n <= 0) return 0;
    if (n > MAX_BUDGET) n = MAX_BUDGET;
    // The traps serve the standard monitor's tape routines whenever a tape unit is plugged in.
    const bool tapeTraps = machine.settings.tapeUnitConnected != 0;
    int freeSteps = 0;
    while (done < n) {
        // A budget of exactly 1 is the debugger's single step: it runs even while paused.
        if (machine.paused && n != 1) return done;
        const uint16_t stepAddress = machine.cpu.PC;
        int cycles = stepOnce(tapeTraps);
        if (cycles < 0) {
            machine.lastInvalidCode = -cycles;
            machine.lastInvalidAddress = stepAddress;
            cycles = 0;
            if (machine.settings.stopOnInvalidOpcode) {
                setPaused(1);
                postNotice(NOTICE_INVALID_OPCODE);
            }
        }
        if (cycles == 0) {
            if (++freeSteps >= MAX_FREE_STEPS) return n;
        } else {
            freeSteps = 0;
        }

        machine.blinkCounter += cycles;
        done += cycles;
        if (machine.blinkCounter > machine.blinkPeriod) {
            machine.blinkCounter -= machine.blinkPeriod;
            toggleBlink();
        }

        machine.rowCycles += cycles;
        if (machine.rowCycles > CYCLES_PER_ROW) {
            machine.rowCycles -= CYCLES_PER_ROW;
            renderRow(machine.currentRow);
            if (machine.pasteNext < machine.pasteText.size()) feedPaste();
            machine.currentRow += 1;
            if (machine.currentRow >= rowsPerFrame()) {
                machine.currentRow = 0;
                presentFrame();
                refreshStatusBar();
            }
        }
        // A single step is one instruction, even an invalid code that cost nothing: the
        // debugger checks its breaks after each one.
        if (n == 1) break;
    }
    return done;
}

void machineReset() {
    // A reset (Esc) ends a paste first: nothing more of it reaches the restarted program.
    stopPaste();
    machine.currentBank = 15;
    machine.blinkPeriod = 500000;
    machine.rowCycles = 0;
    machine.currentRow = 0;
    refreshStatusBar();
    cpuReset();
}

void coldStart() {
    const int wasPaused = machine.paused;
    setPaused(1);
    reloadAllMedia();
    installMemory();
    loadFontImage(false);
    clearMemory();
    setPalette();
    clearAndPresent();
    machineReset();
    setPaused(wasPaused);
}
