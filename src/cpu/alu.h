// Results and condition codes of the 68B09's arithmetic, logic, shift, load, store and test
// operations, as free functions over the register record. Each updates CC itself and never
// touches E, F or I. Register operands are references so that a caller may fetch its
// memory operand in the same expression (an indexed mode may move the register first).
//
// Two deliberate choices: MUL clears N, and SEX clears V.
#pragma once

#include <cstdint>

#include "cpu/cpu_inline.h"
#include "cpu/cpu_state.h"

namespace alu {

// Flag groups an operation clears before it ORs in its new flags. NZV is for those that must leave
// C as it was: logic, loads, stores, TST, INC and DEC.
constexpr uint8_t NZVC = CC_N | CC_Z | CC_V | CC_C;
constexpr uint8_t NZV = CC_N | CC_Z | CC_V;

// Looks only at the low 8 bits, so callers may pass a sum with its carry still attached: 0x100
// counts as zero. The shift by 4 moves bit 7 onto N.
CPU_INLINE uint8_t nz8(unsigned r) {
    return uint8_t(((r & 0x80) >> 4) | ((r & 0xFF) == 0 ? CC_Z : 0));
}
CPU_INLINE uint8_t nz16(unsigned r) {
    return uint8_t(((r & 0x8000) >> 12) | ((r & 0xFFFF) == 0 ? CC_Z : 0));
}

// --- 8-bit two-operand operations -------------------------------------------------------

CPU_INLINE uint8_t addCore(CpuState& c, unsigned a, unsigned m, unsigned carry) {
    unsigned r = a + m + carry;
    // x holds the carry into each bit. Its bit 4, the carry out of the low nibble, becomes H; V is
    // set when the carries into and out of bit 7 differ. 0x7F + 0x01 gives r = 0x80 and x = 0xFE:
    // H, N and V set, C clear.
    unsigned x = a ^ m ^ r;
    c.CC = uint8_t((c.CC & ~(CC_H | NZVC)) | ((x & 0x10) << 1) | nz8(r) |
                   (((x ^ (r >> 1)) & 0x80) >> 6) | ((r >> 8) & 1));
    return uint8_t(r);
}
CPU_INLINE uint8_t subCore(CpuState& c, unsigned a, unsigned m, unsigned borrow) {
    // Nine bits are kept so that bit 8 is the borrow: 0x00 - 0x01 gives 0x1FF, hence result 0xFF
    // with C set. H keeps its old value.
    unsigned r = (a - m - borrow) & 0x1FF;
    c.CC =
        uint8_t((c.CC & ~NZVC) | nz8(r) | (((a ^ m ^ r ^ (r >> 1)) & 0x80) >> 6) | ((r >> 8) & 1));
    return uint8_t(r);
}
CPU_INLINE void add8(CpuState& c, uint8_t& a, uint8_t m) {
    a = addCore(c, a, m, 0);
}
CPU_INLINE void adc8(CpuState& c, uint8_t& a, uint8_t m) {
    // The old C is read here as 0 or 1, before addCore rewrites CC.
    a = addCore(c, a, m, c.CC & CC_C);
}
CPU_INLINE void sub8(CpuState& c, uint8_t& a, uint8_t m) {
    a = subCore(c, a, m, 0);
}
CPU_INLINE void sbc8(CpuState& c, uint8_t& a, uint8_t m) {
    a = subCore(c, a, m, c.CC & CC_C);
}
CPU_INLINE void cmp8(CpuState& c, const uint8_t& a, uint8_t m) {
    subCore(c, a, m, 0);
}

// Clears V and leaves C and H alone.
CPU_INLINE uint8_t logic8(CpuState& c, uint8_t r) {
    c.CC = uint8_t((c.CC & ~NZV) | nz8(r));
    return r;
}
CPU_INLINE void and8(CpuState& c, uint8_t& a, uint8_t m) {
    a = logic8(c, a & m);
}
CPU_INLINE void bit8(CpuState& c, const uint8_t& a, uint8_t m) {
    logic8(c, a & m);
}
CPU_INLINE void eor8(CpuState& c, uint8_t& a, uint8_t m) {
    a = logic8(c, a ^ m);
}
CPU_INLINE void or8(CpuState& c, uint8_t& a, uint8_t m) {
    a = logic8(c, a | m);
}
CPU_INLINE void ld8(CpuState& c, uint8_t& a, uint8_t m) {
    a = logic8(c, m);
}
// Flags of a store; the caller writes the byte.
CPU_INLINE uint8_t st8(CpuState& c, uint8_t a) {
    return logic8(c, a);
}

// --- 8-bit single-operand operations (result returned, goes back where m came from) -----

CPU_INLINE uint8_t neg(CpuState& c, uint8_t m) {
    uint8_t r = uint8_t(-m);
    // 0x80 has no positive counterpart and stays 0x80, which sets V. C is the borrow of 0 - m, so
    // only m = 0 clears it.
    c.CC = uint8_t((c.CC & ~NZVC) | nz8(r) | (m == 0x80 ? CC_V : 0) | (m != 0 ? CC_C : 0));
    return r;
}
CPU_INLINE uint8_t com(CpuState& c, uint8_t m) {
    uint8_t r = uint8_t(~m);
    c.CC = uint8_t((c.CC & ~NZVC) | nz8(r) | CC_C);
    return r;
}
CPU_INLINE uint8_t lsr(CpuState& c, uint8_t m) {
    uint8_t r = uint8_t(m >> 1);
    // Bit 7 of the result is 0, so N ends up clear; V is kept.
    c.CC = uint8_t((c.CC & ~(CC_N | CC_Z | CC_C)) | (r == 0 ? CC_Z : 0) | (m & 1));
    return r;
}
CPU_INLINE uint8_t ror(CpuState& c, uint8_t m) {
    // Must come before CC is updated, since the old C becomes bit 7: C set and m = 0x01 give 0x80,
    // with C set again from bit 0.
    uint8_t r = uint8_t((c.CC & CC_C) << 7 | m >> 1);
    c.CC = uint8_t((c.CC & ~(CC_N | CC_Z | CC_C)) | nz8(r) | (m & 1));
    return r;
}
CPU_INLINE uint8_t asr(CpuState& c, uint8_t m) {
    uint8_t r = uint8_t((m & 0x80) | m >> 1);
    c.CC = uint8_t((c.CC & ~(CC_N | CC_Z | CC_C)) | nz8(r) | (m & 1));
    return r;
}
CPU_INLINE uint8_t shiftLeftCore(CpuState& c, uint8_t m, uint8_t r) {
    // V is set when bits 7 and 6 of m differ, that is when the shift changes the sign: 0x40
    // becomes 0x80 with V set and C clear. The bit shifted in affects only r.
    c.CC = uint8_t((c.CC & ~NZVC) | nz8(r) | (((m ^ (m << 1)) & 0x80) >> 6) | (m >> 7));
    return r;
}
CPU_INLINE uint8_t asl(CpuState& c, uint8_t m) {
    return shiftLeftCore(c, m, uint8_t(m << 1));
}
CPU_INLINE uint8_t rol(CpuState& c, uint8_t m) {
    return shiftLeftCore(c, m, uint8_t(m << 1 | (c.CC & CC_C)));
}
CPU_INLINE uint8_t dec(CpuState& c, uint8_t m) {
    uint8_t r = uint8_t(m - 1);
    // C survives, so a loop counter can be stepped between the bytes of a multi-byte add or
    // subtract.
    c.CC = uint8_t((c.CC & ~NZV) | nz8(r) | (m == 0x80 ? CC_V : 0));
    return r;
}
CPU_INLINE uint8_t inc(CpuState& c, uint8_t m) {
    uint8_t r = uint8_t(m + 1);
    c.CC = uint8_t((c.CC & ~NZV) | nz8(r) | (m == 0x7F ? CC_V : 0));
    return r;
}
CPU_INLINE void tst(CpuState& c, uint8_t m) {
    logic8(c, m);
}
CPU_INLINE uint8_t clr(CpuState& c) {
    c.CC = uint8_t((c.CC & ~NZVC) | CC_Z);
    return 0;
}

// --- 16-bit operations ------------------------------------------------------------------

CPU_INLINE uint16_t sub16Core(CpuState& c, unsigned a, unsigned m) {
    // As in subCore, one bit wider: bit 16 is the borrow.
    unsigned r = (a - m) & 0x1FFFF;
    c.CC = uint8_t((c.CC & ~NZVC) | nz16(r) | (((a ^ m ^ r ^ (r >> 1)) & 0x8000) >> 14) |
                   ((r >> 16) & 1));
    return uint16_t(r);
}
CPU_INLINE void addd(CpuState& c, uint16_t m) {
    unsigned a = c.D();
    // Left unmasked so that bit 16 still holds the carry for C. 0x7FFF + 1 gives 0x8000 with N and
    // V set.
    unsigned r = a + m;
    c.CC = uint8_t((c.CC & ~NZVC) | nz16(r) | (((a ^ m ^ r ^ (r >> 1)) & 0x8000) >> 14) |
                   ((r >> 16) & 1));
    c.setD(r & 0xFFFF);
}
CPU_INLINE void subd(CpuState& c, uint16_t m) {
    c.setD(sub16Core(c, c.D(), m));
}
CPU_INLINE void cmpd(CpuState& c, uint16_t m) {
    sub16Core(c, c.D(), m);
}
CPU_INLINE void cmp16(CpuState& c, const uint16_t& a, uint16_t m) {
    sub16Core(c, a, m);
}
CPU_INLINE uint16_t logic16(CpuState& c, uint16_t r) {
    c.CC = uint8_t((c.CC & ~NZV) | nz16(r));
    return r;
}
CPU_INLINE void ld16(CpuState& c, uint16_t& a, uint16_t m) {
    a = logic16(c, m);
}
CPU_INLINE void ldd(CpuState& c, uint16_t m) {
    c.setD(logic16(c, m));
}

// --- Accumulator operations -------------------------------------------------------------

CPU_INLINE void daa(CpuState& c) {
    unsigned t = c.A;
    if ((c.CC & CC_H) || (t & 0x0F) > 9) t += 0x06;
    // Tests t after the low-digit correction: A = 0x9A first becomes 0xA0, then 0x100, leaving A =
    // 0 with Z and C set.
    if ((c.CC & CC_C) || t >= 0xA0) t += 0x60;
    uint8_t carry = t >= 0x100 ? CC_C : 0; // DAA never clears C
    c.A = uint8_t(t);
    c.CC = uint8_t((c.CC & ~(CC_N | CC_Z)) | nz8(c.A) | carry);
}
CPU_INLINE void mul(CpuState& c) {
    unsigned d = unsigned(c.A) * c.B;
    c.setD(d);
    // C copies bit 7 of the product, so adding the carry to A rounds to the high byte: 0x10 * 0x18
    // = 0x0180 sets C. Z covers all 16 bits.
    c.CC = uint8_t((c.CC & ~(CC_N | CC_Z | CC_C)) | (d == 0 ? CC_Z : 0) | ((d >> 7) & 1));
}
CPU_INLINE void sex(CpuState& c) {
    c.A = (c.B & 0x80) ? 0xFF : 0x00;
    // B alone decides N and Z: A only repeats its sign, and D is zero exactly when B is.
    c.CC = uint8_t((c.CC & ~NZV) | nz8(c.B));
}
CPU_INLINE void abx(CpuState& c) {
    // B is added unsigned, unlike in the B,R indexed mode, and no flag changes. The sum wraps: X =
    // 0xFFFF and B = 2 give 0x0001.
    c.X = uint16_t(c.X + c.B);
}

} // namespace alu
