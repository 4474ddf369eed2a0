#include "machine/timing.h"

#include <algorithm>
#include <climits>

#include "cpu/cpu_core.h"
#include "machine/cpu.h"
#include "machine/devices/acia.h"
#include "machine/devices/crtc6845.h"
#include "machine/display.h"
#include "machine/host_seam.h"
#include "machine/image_loading.h"
#include "machine/machine_state.h"
#include "machine/media.h"
#include "machine/memory_map.h"
#include "machine/page_table.h"
#include "machine/run_watch.h"
#include "machine/tape.h"
#include "texts/text_ids.h"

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

// One comparison for the addresses between the two entry points, the usual answer.
bool atTapeEntry(uint16_t pc) {
    static_assert(TAPE_READ_ENTRY < TAPE_WRITE_ENTRY);
    if (uint16_t(pc - TAPE_READ_ENTRY) > TAPE_WRITE_ENTRY - TAPE_READ_ENTRY) return false;
    return pc == TAPE_READ_ENTRY || pc == TAPE_READ_OR_END_ENTRY || pc == TAPE_WRITE_ENTRY;
}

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
        if (pc == TAPE_READ_OR_END_ENTRY) {
            tapeReadOrEndTrap();
            return TAPE_TRAP_CYCLES;
        }
    }
    return cpuStep();
}

// A run of instructions with nothing between them to watch for: no row or blink boundary,
// no run stop (a tape entry point), the budget not yet used up.
struct Batch {
    int cycles = 0;      // of the valid instructions run
    int invalidCode = 0; // an invalid operation code that ended the batch, else 0
    uint16_t invalidAddress = 0;
};

// Runs whole instructions while fewer than `limit` cycles are used, stopping before a run
// stop and just after an invalid code. The registers live in locals, PC in one of its own,
// for the whole batch; nothing the step calls looks at machine.cpu. Instructions are fetched
// through the code window of PC's page, opened again whenever PC leaves it (which is where a
// run stop is seen); one that cannot be fetched that way (its page takes the full path, or it
// is a long run of prefixes) takes one cpuStep through the hooks, registers handed over.
// Nothing in a batch raises an interrupt request, and a batch starts with none pending, so
// no step looks for one.
void runBatch(int limit, Batch& batch) {
    refreshPageTable();
    CpuState registers = machine.cpu;
    uint16_t pc = registers.PC;
    // DP and effectiveAddress stay in machine.cpu (see CpuCore).
    CpuCore<PagedBus> core(registers, pc, machine.cpu, PagedBus{});
    const auto handBack = [&] {
        registers.PC = pc;
        registers.DP = machine.cpu.DP;
        registers.effectiveAddress = machine.cpu.effectiveAddress;
        storeRegisters(machine.cpu, registers);
    };
    for (;;) {
        bool throughHooks = false;
        if (!core.bus.inWindow(pc) && !core.bus.openPlainPage(pc)) {
            const CodeWindow window = codeWindowAt(pc);
            if (window.kind == CodeWindow::STOP) break;
            if (window.kind == CodeWindow::OPEN)
                core.bus.open(window);
            else
                throughHooks = true;
        }
        int cycles = RETRY_STEP;
        if (!throughHooks) {
            core.bus.lastEntry = PagedBus::FETCH_LAST;
            cycles = core.stepInstruction();
        }
        if (cycles == RETRY_STEP) {
            const uint16_t at = pc;
            handBack();
            cycles = cpuStep();
            registers = machine.cpu;
            pc = registers.PC;
            core.bus.lastEntry = PagedBus::FULL_LAST;
            core.bus.windowLength = 0; // it may have moved pages
            if (cycles < 0) {
                batch.invalidCode = -cycles;
                batch.invalidAddress = at;
                break;
            }
            core.addedAt = core.ran + cycles; // cpuStep left the step's own addedCycles
        } else if (cycles < 0) {
            // Fetched through the window: the code and at most one prefix before it.
            batch.invalidCode = -cycles;
            batch.invalidAddress = uint16_t(pc - (batch.invalidCode > 0xFF ? 2 : 1));
            break;
        }
        core.ran += cycles;
        if (core.ran >= limit) break;
    }
    batch.cycles = core.ran;
    if (batch.invalidCode != 0)
        registers.addedCycles = 0; // an invalid code sets nothing after the clearing
    else if (core.ran > 0)
        registers.addedCycles = core.addedCyclesAfterRun();
    handBack();
    core.bus.finishRun();
}

// The batch while a debugger watches the run (run_watch.h): one instruction at a time through
// the hooks, whose bus reports the accesses to the pages a debugger marked, each recorded for
// the history. Slower than the page table's batch, and the core is not compiled again for it.
void runWatchedBatch(int limit, Batch& batch, bool tapeTraps) {
    int cycles = 0;
    do {
        const uint16_t at = machine.cpu.PC;
        if (tapeTraps && atTapeEntry(at)) break;
        const int stepCycles = cpuStep();
        if (stepCycles < 0) {
            batch.invalidCode = -stepCycles;
            batch.invalidAddress = at;
            break;
        }
        cycles += stepCycles;
        if (watchInstruction(at, machine.cpu, machine.cpu.PC, stepCycles)) break;
    } while (cycles < limit);
    batch.cycles = cycles;
}

// The cycles a batch may use so that only its last instruction can reach a boundary: every
// earlier one then leaves the counters where a check would find nothing to do.
int batchLimit(int budgetLeft) {
    long long limit = budgetLeft;
    limit = std::min<long long>(limit, (long long)machine.blinkPeriod - machine.blinkCounter + 1);
    limit = std::min<long long>(limit, CYCLES_PER_ROW + 1LL - machine.rowCycles);
    return int(std::max<long long>(limit, 0));
}

void noteInvalidCode(int code, uint16_t address) {
    machine.lastInvalidCode = code;
    machine.lastInvalidAddress = address;
    if (machine.settings.stopOnInvalidOpcode) {
        setPaused(1);
        postNotice(NOTICE_INVALID_OPCODE);
    }
}

} // namespace

int runCycles(int n) {
    machine.levelAccumulator = 0;
    int done = 0;
    if (n <= 0) return 0;
    if (n > MAX_BUDGET) n = MAX_BUDGET;
    // The traps serve the standard monitor's tape routines whenever a tape unit is plugged in.
    const bool tapeTraps = machine.settings.tapeUnitConnected != 0;
    static constexpr uint16_t TAPE_ENTRIES[] = {TAPE_READ_ENTRY, TAPE_READ_OR_END_ENTRY,
                                                TAPE_WRITE_ENTRY};
    setRunStops(TAPE_ENTRIES, tapeTraps ? int(std::size(TAPE_ENTRIES)) : 0);
    // Batches need the machine's own memory map behind the hooks; any other bus, and the
    // debugger's single step, go one instruction at a time through the hooks, as does a
    // processor with an interrupt request to serve.
    const bool batched = n != 1 && machine.readHook == busRead && machine.writeHook == busWrite &&
                         !(machine.cpu.pendingInterrupts & (NMI_LINE | FIRQ_LINE | IRQ_LINE));
    int freeSteps = 0;

    // Counts one instruction's cycles (or a batch's): blink phase, row and frame. False when
    // too many free steps in a row mean the call must give up.
    const auto count = [&](int cycles) {
        if (cycles == 0) {
            if (++freeSteps >= MAX_FREE_STEPS) return false;
        } else {
            freeSteps = 0;
        }

        machine.blinkCounter += cycles;
        done += cycles;
        runWatch.cycles += unsigned(cycles);
        if (machine.blinkCounter > machine.blinkPeriod) {
            machine.blinkCounter -= machine.blinkPeriod;
            toggleBlink();
        }

        machine.rowCycles += cycles;
        if (machine.rowCycles > CYCLES_PER_ROW) {
            machine.rowCycles -= CYCLES_PER_ROW;
            renderRowIfChanged(machine.currentRow);
            if (machine.pasteNext < machine.pasteText.size()) feedPaste();
            machine.currentRow += 1;
            if (machine.currentRow >= rowsPerFrame()) {
                machine.currentRow = 0;
                machine.presentingRenderedFrame = 1;
                presentFrame();
                machine.presentingRenderedFrame = 0;
                refreshStatusBar();
            }
        }
        return true;
    };

    while (done < n) {
        // A budget of exactly 1 is the debugger's single step: it runs even while paused.
        if (machine.paused && n != 1) return done;
        if (batched && !isRunStop(machine.cpu.PC)) {
            Batch batch;
            const int limit = batchLimit(n - done);
            if (runWatch.armed)
                runWatchedBatch(limit, batch, tapeTraps);
            else
                runBatch(limit, batch);
            if (batch.cycles > 0) count(batch.cycles);
            if (batch.invalidCode != 0) {
                noteInvalidCode(batch.invalidCode, batch.invalidAddress);
                if (!count(0)) return n;
            }
            continue;
        }
        const uint16_t stepAddress = machine.cpu.PC;
        int cycles = stepOnce(tapeTraps);
        if (cycles < 0) {
            noteInvalidCode(-cycles, stepAddress);
            cycles = 0;
        }
        if (!count(cycles)) return n;
        // The debugger's single step reports its instruction itself.
        if (runWatch.armed && n != 1 && cycles > 0)
            watchInstruction(stepAddress, machine.cpu, machine.cpu.PC, cycles);
        // A single step is one instruction, even an invalid code that cost nothing: the
        // debugger checks its breaks after each one.
        if (n == 1) break;
    }
    return done;
}

void machineReset() {
    // A reset (Esc) ends a paste first: nothing more of it reaches the restarted program.
    stopPaste();
    machine.tapeRefusalNoticed = 0;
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
