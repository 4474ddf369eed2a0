// Bus transfers, stack moves and the three addressing modes that read operand bytes.
#include "cpu/bus_access.h"

void pushRegisters(uint16_t& stack, uint8_t mask) {
    CpuState& c = regs();
    uint16_t& other = &stack == &c.S ? c.U : c.S;
    int moved = 0;
    if (mask & 0x80) push16(stack, c.PC), moved += 2;
    if (mask & 0x40) push16(stack, other), moved += 2;
    if (mask & 0x20) push16(stack, c.Y), moved += 2;
    if (mask & 0x10) push16(stack, c.X), moved += 2;
    if (mask & 0x08) push8(stack, c.DP), moved += 1;
    if (mask & 0x04) push8(stack, c.B), moved += 1;
    if (mask & 0x02) push8(stack, c.A), moved += 1;
    if (mask & 0x01) push8(stack, c.CC), moved += 1;
    c.addedCycles += moved;
}

void pullRegisters(uint16_t& stack, uint8_t mask) {
    CpuState& c = regs();
    uint16_t& other = &stack == &c.S ? c.U : c.S;
    int moved = 0;
    if (mask & 0x01) c.CC = pull8(stack), moved += 1;
    if (mask & 0x02) c.A = pull8(stack), moved += 1;
    if (mask & 0x04) c.B = pull8(stack), moved += 1;
    if (mask & 0x08) c.DP = pull8(stack), moved += 1;
    if (mask & 0x10) c.X = pull16(stack), moved += 2;
    if (mask & 0x20) c.Y = pull16(stack), moved += 2;
    if (mask & 0x40) other = pull16(stack), moved += 2;
    if (mask & 0x80) c.PC = pull16(stack), moved += 2;
    c.addedCycles += moved;
}

// Post-byte: bit 7 clear is a 5-bit signed offset; otherwise bits 4-0 pick the form and
// bit 4 makes it indirect. The encodings without a form of their own are undefined on the
// processor; we decode them by a rule of our own, so that every post-byte gives a defined
// result: ,R without extra cycles, or [,R] with 3 (leaving R unchanged).
uint16_t indexedAddress() {
    CpuState& c = regs();
    uint8_t post = fetch8();
    uint16_t* regTable[4] = {&c.X, &c.Y, &c.U, &c.S};
    uint16_t& r = *regTable[(post >> 5) & 3];
    if (!(post & 0x80)) {
        c.addedCycles = 1;
        int offset = (post & 0x0F) - (post & 0x10);
        return c.effectiveAddress = uint16_t(r + offset);
    }
    uint16_t ea;
    int added;
    switch (post & 0x1F) {
    case 0x00: ea = r++, added = 2; break;                            // ,R+
    case 0x01: ea = r, r += 2, added = 3; break;                      // ,R++
    case 0x02: ea = --r, added = 2; break;                            // ,-R
    case 0x03: ea = r -= 2, added = 3; break;                         // ,--R
    case 0x04: ea = r, added = 0; break;                              // ,R
    case 0x05: ea = uint16_t(r + int8_t(c.B)), added = 1; break;      // B,R
    case 0x06: ea = uint16_t(r + int8_t(c.A)), added = 1; break;      // A,R
    case 0x08: ea = uint16_t(r + int8_t(fetch8())), added = 1; break; // n8,R
    case 0x09: ea = uint16_t(r + fetch16()), added = 4; break;        // n16,R
    case 0x0B: ea = uint16_t(r + c.D()), added = 4; break;            // D,R
    case 0x0C: {                                                      // n8,PCR
        int8_t n = int8_t(fetch8());
        ea = uint16_t(c.PC + n), added = 1;
        break;
    }
    case 0x0D: { // n16,PCR
        uint16_t n = fetch16();
        ea = uint16_t(c.PC + n), added = 5;
        break;
    }
    case 0x07:
    case 0x0A:
    case 0x0E:
    case 0x0F: ea = r, added = 0; break;                                 // as ,R
    case 0x11: ea = read16(r), r += 2, added = 6; break;                 // [,R++]
    case 0x13: r -= 2, ea = read16(r), added = 6; break;                 // [,--R]
    case 0x15: ea = read16(uint16_t(r + int8_t(c.B))), added = 4; break; // [B,R]
    case 0x16: ea = read16(uint16_t(r + int8_t(c.A))), added = 4; break; // [A,R]
    case 0x18: {                                                         // [n8,R]
        uint16_t p = uint16_t(r + int8_t(fetch8()));
        ea = read16(p), added = 4;
        break;
    }
    case 0x19: { // [n16,R]
        uint16_t p = uint16_t(r + fetch16());
        ea = read16(p), added = 7;
        break;
    }
    case 0x1B: ea = read16(uint16_t(r + c.D())), added = 7; break; // [D,R]
    case 0x1C: {                                                   // [n8,PCR]
        int8_t n = int8_t(fetch8());
        ea = read16(uint16_t(c.PC + n)), added = 4;
        break;
    }
    case 0x1D: { // [n16,PCR]
        uint16_t n = fetch16();
        ea = read16(uint16_t(c.PC + n)), added = 8;
        break;
    }
    case 0x1F: { // [n]
        uint16_t p = fetch16();
        ea = read16(p), added = 5;
        break;
    }
    default: ea = read16(r), added = 3; break; // [,R] and the indirect forms acting as it
    }
    c.addedCycles = added;
    return c.effectiveAddress = ea;
}
