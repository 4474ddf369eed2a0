// Results and condition codes, each case one instruction run from $1000.
#include <gtest/gtest.h>

#include <vector>

#include "cpu_fixture.h"

namespace {

// Short forms of the flag masks, so that a table row can write its flags as N | V.
constexpr uint8_t C = CC_C, V = CC_V, Z = CC_Z, N = CC_N, H = CC_H;

// One instruction with the registers before it (a, b, x, cc) and after it (outA, outB, outX,
// outCC). A register the instruction must leave alone has its starting value repeated in the out
// column.
struct AluCase {
    const char* name;
    // Opcode and operand bytes. The length matters too: it gives the PC expected after the step.
    std::vector<uint8_t> code;
    uint8_t a, b;
    uint16_t x;
    // Often holds flags the instruction must clear or keep, so that a flag left untouched by
    // mistake shows up.
    uint8_t cc;
    uint8_t outA, outB;
    uint16_t outX;
    uint8_t outCC;
};

// Some rows worked through. DAA $9A: low digit A calls for $06, and a high digit 9 above it for
// $60, so $9A + $66 = $100 leaves $00 with Z and C. DAA $99 with H adds only $06, giving $9F. ASLA
// sets V when bits 7 and 6 differ: $40 does, $C0 does not. ABX adds B unsigned: $FFFF + $FF wraps
// to $00FE, where a signed B would give $FFFE. CMPA $80 - $01 = $7F overflows, yet A stays $80.
const AluCase aluCases[] =
    {
        // name                code               A     B     X       CC in     A     B     X CC out
        {"ADDA overflow", {0x8B, 0x01}, 0x7F, 0, 0, 0, 0x80, 0, 0, N | V | H},
        {"ADCA carry in", {0x89, 0x00}, 0xFF, 0, 0, C, 0x00, 0, 0, Z | C | H},
        {"ADDB half carry", {0xCB, 0x08}, 0, 0x08, 0, 0, 0, 0x10, 0, H},
        {"ADDA keeps E F I", {0x8B, 0x00}, 0, 0, 0, 0xF0, 0, 0, 0, 0xD0 | Z},
        {"SUBA borrow, H kept", {0x80, 0x01}, 0x00, 0, 0, H, 0xFF, 0, 0, H | N | C},
        {"SBCA borrow in", {0x82, 0x01}, 0x00, 0, 0, C, 0xFE, 0, 0, N | C},
        {"CMPA overflow", {0x81, 0x01}, 0x80, 0, 0, 0, 0x80, 0, 0, V},
        {"ANDA keeps C", {0x84, 0x0F}, 0xF0, 0, 0, V | C, 0x00, 0, 0, Z | C},
        {"BITA", {0x85, 0x80}, 0x80, 0, 0, V, 0x80, 0, 0, N},
        {"EORA", {0x88, 0xFF}, 0xFF, 0, 0, N, 0x00, 0, 0, Z},
        {"ORA", {0x8A, 0x80}, 0x00, 0, 0, Z | V, 0x80, 0, 0, N},
        {"LDA zero keeps C", {0x86, 0x00}, 0x55, 0, 0, N | V | C, 0x00, 0, 0, Z | C},
        {"NEGA $80", {0x40}, 0x80, 0, 0, 0, 0x80, 0, 0, N | V | C},
        {"NEGA $00", {0x40}, 0x00, 0, 0, N | V | C, 0x00, 0, 0, Z},
        {"NEGB $01", {0x50}, 0, 0x01, 0, 0, 0, 0xFF, 0, N | C},
        {"COMA", {0x43}, 0xFF, 0, 0, V, 0x00, 0, 0, Z | C},
        {"LSRA keeps V", {0x44}, 0x01, 0, 0, N | V, 0x00, 0, 0, Z | V | C},
        {"RORA carry in", {0x46}, 0x01, 0, 0, C, 0x80, 0, 0, N | C},
        {"ASRA", {0x47}, 0x81, 0, 0, 0, 0xC0, 0, 0, N | C},
        {"ASLA $40", {0x48}, 0x40, 0, 0, 0, 0x80, 0, 0, N | V},
        {"ASLA $C0", {0x48}, 0xC0, 0, 0, 0, 0x80, 0, 0, N | C},
        {"ROLA carry in", {0x49}, 0x80, 0, 0, C, 0x01, 0, 0, V | C},
        {"DECA $80 keeps C", {0x4A}, 0x80, 0, 0, C, 0x7F, 0, 0, V | C},
        {"INCA $7F keeps C", {0x4C}, 0x7F, 0, 0, C, 0x80, 0, 0, N | V | C},
        {"TSTA keeps C", {0x4D}, 0x80, 0, 0, V | C, 0x80, 0, 0, N | C},
        {"CLRA", {0x4F}, 0x80, 0, 0, N | V | C | H, 0x00, 0, 0, Z | H},
        {"DAA $9A", {0x19}, 0x9A, 0, 0, 0, 0x00, 0, 0, Z | C},
        {"DAA $99 with H", {0x19}, 0x99, 0, 0, H, 0x9F, 0, 0, H | N},
        {"DAA $0F", {0x19}, 0x0F, 0, 0, 0, 0x15, 0, 0, 0},
        {"DAA keeps C", {0x19}, 0x00, 0, 0, C, 0x60, 0, 0, C},
        {"MUL clears N", {0x3D}, 0xFF, 0xFF, 0, N, 0xFE, 0x01, 0, 0},
        {"MUL zero", {0x3D}, 0x00, 0x55, 0, C, 0x00, 0x00, 0, Z},
        {"MUL C from b7", {0x3D}, 0x01, 0x80, 0, 0, 0x00, 0x80, 0, C},
        {"SEX negative", {0x1D}, 0, 0x80, 0, V | Z, 0xFF, 0x80, 0, N},
        {"SEX zero keeps C", {0x1D}, 0x12, 0x00, 0, V | C, 0x00, 0x00, 0, Z | C},
        {"ADDD wrap", {0xC3, 0x00, 0x01}, 0xFF, 0xFF, 0, 0, 0x00, 0x00, 0, Z | C},
        {"SUBD overflow", {0x83, 0x00, 0x01}, 0x80, 0x00, 0, 0, 0x7F, 0xFF, 0, V},
        {"CMPX overflow", {0x8C, 0x00, 0x01}, 0, 0, 0x8000, 0, 0, 0, 0x8000, V},
        {"CMPX borrow", {0x8C, 0x00, 0x01}, 0, 0, 0x0000, 0, 0, 0, 0x0000, N | C},
        {"LDX negative keeps C", {0x8E, 0x80, 0x00}, 0, 0, 0, V | C, 0, 0, 0x8000, N | C},
        {"LDD zero", {0xCC, 0x00, 0x00}, 1, 1, 0, N, 0, 0, 0, Z},
        {"ABX unsigned, CC kept", {0x3A}, 0, 0xFF, 0xFFFF, 0xFF, 0, 0xFF, 0x00FE, 0xFF},
        {"ANDCC", {0x1C, 0xAF}, 0, 0, 0, 0xFF, 0, 0, 0, 0xAF},
        {"ORCC", {0x1A, 0x50}, 0, 0, 0, 0x01, 0, 0, 0, 0x51},
};

} // namespace

// The rows share one processor with no reset between them, so each row loads every register it
// later checks.
TEST_F(CpuTest, ResultsAndFlags) {
    for (const AluCase& t : aluCases) {
        SCOPED_TRACE(t.name);
        // Bytes of a longer earlier row may remain behind a shorter one: ABX after LDD replaces
        // only $1000. The PC check shows that they were not taken as operands.
        for (size_t i = 0; i < t.code.size(); ++i)
            mem[0x1000 + i] = t.code[i];
        cpu.A = t.a, cpu.B = t.b, cpu.X = t.x, cpu.CC = t.cc, cpu.PC = 0x1000;
        // Only asks for a positive cycle count; the table holds no timings.
        EXPECT_GT(cpuStep(), 0);
        EXPECT_EQ(cpu.A, t.outA);
        EXPECT_EQ(cpu.B, t.outB);
        EXPECT_EQ(cpu.X, t.outX);
        EXPECT_EQ(cpu.CC, t.outCC);
        EXPECT_EQ(cpu.PC, 0x1000 + t.code.size());
    }
}

// The memory forms of the single-operand operations read once and write once, in place.
TEST_F(CpuTest, MemoryReadModifyWriteReadsOnceWritesOnce) {
    // With DP = $20 the operand byte $50 addresses $2050.
    mem[0x2050] = 0x7F;
    cpu.DP = 0x20;
    EXPECT_EQ(runLogged(0x1000, {0x0C, 0x50}), 6); // INC <$50
    // The log must match exactly: two instruction fetches, one read of the operand, one write to
    // the same address.
    EXPECT_EQ(bus->log, (std::vector<BusAccess>{R(0x1000, 0x0C), R(0x1001, 0x50), R(0x2050, 0x7F),
                                                W(0x2050, 0x80)}));
    // $7F + 1 = $80 turns negative and overflows; INC leaves C as it was, clear since the
    // fixture's reset.
    EXPECT_EQ(cpu.CC, N | V);

    cpu.X = 0x3000;
    mem[0x3000] = 0x01;
    // Post-byte $84 is ,X with no offset, so no further operand byte is fetched.
    EXPECT_EQ(runLogged(0x1000, {0x64, 0x84}), 6); // LSR ,X
    EXPECT_EQ(bus->log, (std::vector<BusAccess>{R(0x1000, 0x64), R(0x1001, 0x84), R(0x3000, 0x01),
                                                W(0x3000, 0x00)}));
    // Bit 0 of $01 moves into C and leaves zero. V is still set from the INC above, because LSR
    // does not touch it.
    EXPECT_EQ(cpu.CC, Z | C | V);
}
