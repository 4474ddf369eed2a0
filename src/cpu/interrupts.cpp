// Reset, the hardware interrupt service and the common entry sequence. Nothing in this
// machine raises a request, but the service is complete so that a device or a test can.
#include "cpu/bus_access.h"
#include "cpu/interrupts.h"
#include "cpu/cpu_step_internal.h"

using namespace cpu;

void cpuReset() {
    CpuState& c = regs();
    c.pendingInterrupts = 0;
    c.syncState = 0;
    c.addedCycles = 0;
    c.effectiveAddress = 0;
    c.S = c.U = c.Y = c.X = 0;
    c.B = c.A = c.DP = 0;
    c.CC = CC_I; // F stays clear after a reset
    c.PC = read16(0xFFFE);
}

void enterInterrupt(uint8_t pushMask, uint8_t setMask, uint16_t vector) {
    CpuState& c = regs();
    pushRegisters(c.S, pushMask);
    c.CC |= setMask;
    c.PC = read16(vector);
}

// At most one entry per step; NMI first, then FIRQ, then IRQ. An IRQ request ends a SYNC
// wait whether or not I lets it be served. Returns the entry's cycles, or 0 for none.
int cpu::serviceInterrupts() {
    CpuState& c = regs();
    int pending = c.pendingInterrupts;
    if (pending & NMI_LINE) {
        c.pendingInterrupts &= ~NMI_LINE;
        c.CC |= CC_E;
        enterInterrupt(0xFF, CC_I | CC_F, 0xFFFC);
        return 7 + c.addedCycles;
    }
    if ((pending & FIRQ_LINE) && !(c.CC & CC_F)) {
        c.CC &= uint8_t(~CC_E);
        c.pendingInterrupts &= ~FIRQ_LINE;
        enterInterrupt(0x81, CC_I | CC_F, 0xFFF6);
        return 7 + c.addedCycles;
    }
    if (pending & IRQ_LINE) {
        if (c.syncState == 1) c.syncState = 2;
        if (!(c.CC & CC_I)) {
            c.CC |= CC_E;
            c.pendingInterrupts &= ~IRQ_LINE;
            enterInterrupt(0xFF, CC_I, 0xFFF8);
            return 7 + c.addedCycles;
        }
    }
    return 0;
}

// SWI, SWI2 and SWI3 differ only in their vector; all three set I and F.
void cpu::softwareInterrupt(uint16_t vector) {
    regs().CC |= CC_E;
    enterInterrupt(0xFF, CC_I | CC_F, vector);
}

int cpu::returnFromInterrupt() {
    CpuState& c = regs();
    pullRegisters(c.S, 0x01);
    pullRegisters(c.S, (c.CC & CC_E) ? 0xFE : 0x80);
    return 4 + c.addedCycles; // 7, or 16 when the whole state comes back
}

int cpu::cwai() {
    CpuState& c = regs();
    uint8_t mask = fetch8();
    c.CC = uint8_t((c.CC & mask) | CC_E);
    return 20; // nothing stacked, no wait: the next step goes on
}

// SYNC re-executes itself (PC back on its opcode) until the IRQ check has seen a request.
int cpu::sync() {
    CpuState& c = regs();
    if (c.syncState == 2) {
        c.syncState = 0;
    } else {
        c.syncState = 1;
        --c.PC;
    }
    return 4;
}
