// The 68B09's register record. Fields are sized to their widths, so a register can never
// hold a value above its range between two steps.
#pragma once

#include <cstdint>

struct CpuState {
    uint8_t A = 0;
    uint8_t B = 0;
    uint8_t DP = 0;
    uint8_t CC = 0;
    uint16_t X = 0;
    uint16_t Y = 0;
    uint16_t U = 0;
    uint16_t S = 0;
    uint16_t PC = 0;
    int pendingInterrupts = 0; // bit 0 IRQ, bit 1 FIRQ, bit 2 NMI
    int syncState = 0;         // 0 running, 1 waiting in SYNC, 2 IRQ seen while waiting
    int addedCycles = 0;       // cycles the current step adds to its base count
    uint16_t effectiveAddress = 0;

    uint16_t D() const { return uint16_t(A << 8 | B); }
    void setD(unsigned v) {
        A = uint8_t(v >> 8);
        B = uint8_t(v);
    }
};

// A run loop's registers back into a record, field by field: from host registers, a copy of
// the whole record is built on the stack in small stores and read back in wide loads, which
// the host cannot forward and waits for.
inline void storeRegisters(CpuState& to, const CpuState& from) {
    to.A = from.A, to.B = from.B, to.DP = from.DP, to.CC = from.CC;
    to.X = from.X, to.Y = from.Y, to.U = from.U, to.S = from.S, to.PC = from.PC;
    to.pendingInterrupts = from.pendingInterrupts, to.syncState = from.syncState;
    to.addedCycles = from.addedCycles, to.effectiveAddress = from.effectiveAddress;
}

// Condition-code bits.
enum : uint8_t {
    CC_C = 0x01,
    CC_V = 0x02,
    CC_Z = 0x04,
    CC_N = 0x08,
    CC_I = 0x10,
    CC_H = 0x20,
    CC_F = 0x40,
    CC_E = 0x80,
};

enum : int { IRQ_LINE = 1, FIRQ_LINE = 2, NMI_LINE = 4 };
