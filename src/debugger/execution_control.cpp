// Running the machine from the debugger window: Go, Next step and Step over, with breaks on
// execution, read or write of the watched address.
#include <cstdio>

#include "debugger/debugger_model.h"
#include "debugger/execution_state.h"
#include "machine/display.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/timing.h"

void DebuggerModel::showBreakSettings() {
    char text[8];
    std::snprintf(text, sizeof text, "%04x", unsigned(machine.settings.breakAddress) & 0xFFFF);
    shown.breakAddress = text;
    changes |= CHANGED_BREAK;
}

void DebuggerModel::startRun(int chosenMode, const std::string& breakAddressBox) {
    if (chosenMode >= RUN_GO && chosenMode <= RUN_STEP_OVER) mode = chosenMode;
    const uint16_t address = uint16_t(addressBox(breakAddressBox));
    machine.watchHit = 0;
    machine.watchAddress = address;
    machine.settings.breakAddress = address;
    showBreakSettings();
    listCodeFrom(machine.cpu.PC);
    if (mode == RUN_NEXT_STEP || (mode == RUN_STEP_OVER && stepTarget < 0)) {
        singleStep();
        return;
    }
    if (mode == RUN_STEP_OVER) machine.watchAddress = uint16_t(stepTarget);
    running = true; // the window (re)starts its run timer
}

void DebuggerModel::singleStep() {
    running = false;
    const uint16_t from = machine.cpu.PC;
    execution().step();
    execution().noteStop({STOP_STEP, 0, from, 0, 0});
    machine.watchAddress = machine.cpu.PC;
    refreshProcessorViews();
    showCurrentBank();
    showBreakSettings();
    listCodeFrom(machine.cpu.PC);
    redrawAndPresent();
    refreshTools();
}

void DebuggerModel::runBatch() {
    if (!running) return;
    for (int n = 0; n < RUN_BATCH_INSTRUCTIONS; ++n) {
        const uint16_t from = machine.cpu.PC;
        machine.watchHit = 0;
        const bool hit = execution().step();
        // The boxes are read for each instruction, so a click takes effect at once.
        if (breakExec && machine.cpu.PC == machine.watchAddress) {
            if (!hit) execution().noteStop({STOP_STEP, 0, machine.watchAddress, 0, 0});
            stopAt(machine.watchAddress);
            return;
        }
        // A checked access stops wherever PC landed, at the instruction that made it.
        if ((breakRead && (machine.watchHit & WATCH_READ)) ||
            (breakWrite && (machine.watchHit & WATCH_WRITE))) {
            if (!hit) execution().noteStop({STOP_STEP, 0, from, 0, 0});
            stopAt(from);
            return;
        }
        // An entry of the breakpoint list.
        if (hit) {
            stopAt(execution().lastStop().at);
            return;
        }
    }
    refreshProcessorViews();
    showCurrentBank();
    refreshTools(false);
}

void DebuggerModel::stopAt(int address) {
    running = false;
    listCodeFrom(address);
    redrawAndPresent();
    refreshProcessorViews();
    showCurrentBank();
    refreshTools();
}

void DebuggerModel::stopRun() {
    running = false;
    execution().noteStop({STOP_USER, 0, machine.cpu.PC, 0, 0});
    listCodeFrom(machine.cpu.PC);
    presentFrame();
    refreshTools();
}
