// Every operation code $0000-$11FF: exactly the documented 269 are valid, each with its
// cycle count; every other code is rejected with nothing changed but PC.
//
// The counts below are the instruction set's published tables, written out by hand, not
// taken from the implementation. Conditions of the run: indexed post-byte $84 (,X: no added
// cycle), long conditional branches not taken (a CC that makes each condition false),
// RTI pulls a CC with E clear (7), PSHS/PULS/PSHU/PULU get post-byte $84 (PC and B, 3 bytes:
// 5 + 3), SYNC starts from syncState 0 (4), CWAI 20.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "cpu_fixture.h"

namespace {

constexpr int NONE = -1;

struct ModeRow { // code/cycles per mode; NONE where the mode does not exist
    int imm, immCycles, dir, dirCycles, idx, idxCycles, ext, extCycles;
};

// Accumulator and memory group: immediate, direct, indexed (+), extended.
const ModeRow memoryGroup[] = {
    {0x80, 2, 0x90, 4, 0xA0, 4, 0xB0, 5},         // SUBA
    {0x81, 2, 0x91, 4, 0xA1, 4, 0xB1, 5},         // CMPA
    {0x82, 2, 0x92, 4, 0xA2, 4, 0xB2, 5},         // SBCA
    {0x83, 4, 0x93, 6, 0xA3, 6, 0xB3, 7},         // SUBD
    {0x84, 2, 0x94, 4, 0xA4, 4, 0xB4, 5},         // ANDA
    {0x85, 2, 0x95, 4, 0xA5, 4, 0xB5, 5},         // BITA
    {0x86, 2, 0x96, 4, 0xA6, 4, 0xB6, 5},         // LDA
    {NONE, 0, 0x97, 4, 0xA7, 4, 0xB7, 5},         // STA
    {0x88, 2, 0x98, 4, 0xA8, 4, 0xB8, 5},         // EORA
    {0x89, 2, 0x99, 4, 0xA9, 4, 0xB9, 5},         // ADCA
    {0x8A, 2, 0x9A, 4, 0xAA, 4, 0xBA, 5},         // ORA
    {0x8B, 2, 0x9B, 4, 0xAB, 4, 0xBB, 5},         // ADDA
    {0x8C, 4, 0x9C, 6, 0xAC, 4, 0xBC, 7},         // CMPX (indexed 4+)
    {0x8E, 3, 0x9E, 5, 0xAE, 5, 0xBE, 6},         // LDX
    {NONE, 0, 0x9F, 5, 0xAF, 5, 0xBF, 6},         // STX
    {0xC0, 2, 0xD0, 4, 0xE0, 4, 0xF0, 5},         // SUBB
    {0xC1, 2, 0xD1, 4, 0xE1, 4, 0xF1, 5},         // CMPB
    {0xC2, 2, 0xD2, 4, 0xE2, 4, 0xF2, 5},         // SBCB
    {0xC3, 4, 0xD3, 6, 0xE3, 6, 0xF3, 7},         // ADDD
    {0xC4, 2, 0xD4, 4, 0xE4, 4, 0xF4, 5},         // ANDB
    {0xC5, 2, 0xD5, 4, 0xE5, 4, 0xF5, 5},         // BITB
    {0xC6, 2, 0xD6, 4, 0xE6, 4, 0xF6, 5},         // LDB
    {NONE, 0, 0xD7, 4, 0xE7, 4, 0xF7, 5},         // STB
    {0xC8, 2, 0xD8, 4, 0xE8, 4, 0xF8, 5},         // EORB
    {0xC9, 2, 0xD9, 4, 0xE9, 4, 0xF9, 5},         // ADCB
    {0xCA, 2, 0xDA, 4, 0xEA, 4, 0xFA, 5},         // ORB
    {0xCB, 2, 0xDB, 4, 0xEB, 4, 0xFB, 5},         // ADDB
    {0xCC, 3, 0xDC, 5, 0xEC, 5, 0xFC, 6},         // LDD
    {NONE, 0, 0xDD, 5, 0xED, 5, 0xFD, 6},         // STD
    {0xCE, 3, 0xDE, 5, 0xEE, 5, 0xFE, 6},         // LDU
    {NONE, 0, 0xDF, 5, 0xEF, 5, 0xFF, 6},         // STU
    {0x1083, 5, 0x1093, 7, 0x10A3, 7, 0x10B3, 8}, // CMPD
    {0x108C, 5, 0x109C, 7, 0x10AC, 7, 0x10BC, 8}, // CMPY
    {0x108E, 4, 0x109E, 6, 0x10AE, 6, 0x10BE, 7}, // LDY
    {NONE, 0, 0x109F, 6, 0x10AF, 6, 0x10BF, 7},   // STY
    {0x10CE, 4, 0x10DE, 6, 0x10EE, 6, 0x10FE, 7}, // LDS
    {NONE, 0, 0x10DF, 6, 0x10EF, 6, 0x10FF, 7},   // STS
    {0x1183, 5, 0x1193, 7, 0x11A3, 7, 0x11B3, 8}, // CMPU
    {0x118C, 5, 0x119C, 7, 0x11AC, 7, 0x11BC, 8}, // CMPS
};

struct RmwRow { // direct, inherent A, inherent B, indexed (+), extended
    int dir, dirCycles, a, b, inhCycles, idx, idxCycles, ext, extCycles;
};
const RmwRow rmwGroup[] = {
    {0x00, 6, 0x40, 0x50, 2, 0x60, 6, 0x70, 7}, // NEG
    {0x03, 6, 0x43, 0x53, 2, 0x63, 6, 0x73, 7}, // COM
    {0x04, 6, 0x44, 0x54, 2, 0x64, 6, 0x74, 7}, // LSR
    {0x06, 6, 0x46, 0x56, 2, 0x66, 6, 0x76, 7}, // ROR
    {0x07, 6, 0x47, 0x57, 2, 0x67, 6, 0x77, 7}, // ASR
    {0x08, 6, 0x48, 0x58, 2, 0x68, 6, 0x78, 7}, // ASL
    {0x09, 6, 0x49, 0x59, 2, 0x69, 6, 0x79, 7}, // ROL
    {0x0A, 6, 0x4A, 0x5A, 2, 0x6A, 6, 0x7A, 7}, // DEC
    {0x0C, 6, 0x4C, 0x5C, 2, 0x6C, 6, 0x7C, 7}, // INC
    {0x0D, 6, 0x4D, 0x5D, 2, 0x6D, 6, 0x7D, 7}, // TST
    {0x0E, 3, NONE, NONE, 0, 0x6E, 3, 0x7E, 4}, // JMP
    {0x0F, 6, 0x4F, 0x5F, 2, 0x6F, 6, 0x7F, 7}, // CLR
};

struct Fixed {
    int code, cycles;
};
const Fixed otherCodes[] = {
    {0x20, 3},     {0x21, 3},     {0x22, 3},     {0x23, 3},
    {0x24, 3},     {0x25, 3},     {0x26, 3},     {0x27, 3},
    {0x28, 3},     {0x29, 3},     {0x2A, 3},     {0x2B, 3},
    {0x2C, 3},     {0x2D, 3},     {0x2E, 3},     {0x2F, 3},
    {0x16, 5}, // LBRA
    {0x1021, 5},   {0x1022, 5},   {0x1023, 5},   {0x1024, 5},
    {0x1025, 5},   {0x1026, 5},   {0x1027, 5},   {0x1028, 5},
    {0x1029, 5},   {0x102A, 5},   {0x102B, 5},   {0x102C, 5},
    {0x102D, 5},   {0x102E, 5},   {0x102F, 5},                  // long conditionals, not taken
    {0x8D, 7},                                                  // BSR
    {0x17, 9},                                                  // LBSR
    {0x9D, 7},     {0xAD, 7},     {0xBD, 8},                    // JSR
    {0x39, 5},                                                  // RTS
    {0x34, 5 + 3}, {0x35, 5 + 3}, {0x36, 5 + 3}, {0x37, 5 + 3}, // 5 + bytes of mask $84
    {0x30, 4},     {0x31, 4},     {0x32, 4},     {0x33, 4},     // LEA, 4+
    {0x1E, 8},     {0x1F, 6},                                   // EXG, TFR
    {0x12, 2},     {0x13, 4},     {0x19, 2},     {0x1A, 3},
    {0x1C, 3},     {0x1D, 2},     {0x3A, 3},     {0x3B, 7}, // RTI, E clear in the pulled CC
    {0x3C, 20},    {0x3D, 11},    {0x3F, 19},    {0x103F, 20},
    {0x113F, 20},  {0x01, 3}, // second BRN
};

std::map<int, int> expectedTable() {
    std::map<int, int> t;
    auto add = [&](int code, int cycles) {
        if (code == NONE) return;
        EXPECT_TRUE(t.emplace(code, cycles).second) << "listed twice: " << code;
    };
    for (const ModeRow& r : memoryGroup) {
        add(r.imm, r.immCycles), add(r.dir, r.dirCycles);
        add(r.idx, r.idxCycles), add(r.ext, r.extCycles);
    }
    for (const RmwRow& r : rmwGroup) {
        add(r.dir, r.dirCycles), add(r.a, r.inhCycles), add(r.b, r.inhCycles);
        add(r.idx, r.idxCycles), add(r.ext, r.extCycles);
    }
    for (const Fixed& f : otherCodes)
        add(f.code, f.cycles);
    return t;
}

// A CC under which the condition of branch opcode $x0-$xF is false.
uint8_t falseCondition(int nibble) {
    static const uint8_t cc[16] = {
        0,    0, CC_Z, 0, CC_C, 0, CC_Z, 0, // BRA BRN BHI BLS BCC BCS BNE BEQ
        CC_V, 0, CC_N, 0, CC_N, 0, CC_Z, 0, // BVC BVS BPL BMI BGE BLT BGT BLE
    };
    return cc[nibble];
}

bool isPrefixPair(int code) {
    return code >= 0x1000 && ((code & 0xFF) == 0x10 || (code & 0xFF) == 0x11);
}

} // namespace

TEST(OpcodeTable, TableHasTheDocumentedCounts) {
    auto t = expectedTable();
    int page0 = 0, page10 = 0, page11 = 0;
    for (auto& [code, cycles] : t)
        (code < 0x100 ? page0 : code < 0x1100 ? page10 : page11)++;
    EXPECT_EQ(t.size(), 269u);
    EXPECT_EQ(page0, 222);
    EXPECT_EQ(page10, 38);
    EXPECT_EQ(page11, 9);
}

TEST_F(CpuTest, EveryOperationCodeIsValidWithItsCyclesOrRejectedUntouched) {
    const auto expected = expectedTable();
    int valid = 0, rejected = 0;
    for (int code = 0; code <= 0x11FF; ++code) {
        if (code == 0x10 || code == 0x11) continue; // prefix bytes, never codes of their own
        if (code == 0x100) code = 0x1000;           // pages $01-$0F do not exist

        std::memset(mem, 0, 65536);
        std::vector<uint8_t> bytes;
        if (isPrefixPair(code)) {
            // $10 or $11 after a prefix only continues the run; such a "code" can only end
            // a step through the 256-byte bound: 254 prefixes, then the pair.
            bytes.assign(254, 0x10);
            bytes.push_back(uint8_t(code >> 8));
        } else if (code >= 0x100) {
            bytes.push_back(uint8_t(code >> 8));
        }
        bytes.push_back(uint8_t(code));
        const uint16_t start = 0x1000;
        for (size_t i = 0; i < bytes.size(); ++i)
            mem[start + i] = bytes[i];
        mem[start + bytes.size()] = 0x84; // post-byte, immediate or address high byte

        CpuState before{};
        before.A = 0x12, before.B = 0x34, before.X = 0x4000, before.Y = 0x5000;
        before.U = 0x6000, before.S = 0x7000, before.DP = 0x20, before.PC = start;
        if ((code & 0xFFF0) == 0x1020) before.CC = falseCondition(code & 15);
        cpu = before;

        bus->startLog();
        int result = cpuStep();
        bus->stopLog();

        auto it = expected.find(code);
        if (it != expected.end()) {
            ++valid;
            EXPECT_EQ(result, it->second) << std::hex << "code $" << code;
            continue;
        }
        ++rejected;
        ASSERT_EQ(result, -code) << std::hex << "code $" << code;
        EXPECT_EQ(cpu.PC, uint16_t(start + bytes.size())) << std::hex << code;
        before.PC = cpu.PC;
        EXPECT_TRUE(sameState(cpu, before)) << std::hex << code;
        EXPECT_EQ(bus->writes(), 0) << std::hex << code;
        EXPECT_EQ(bus->reads(), int(bytes.size())) << std::hex << code;
    }
    EXPECT_EQ(valid, 269);
    EXPECT_EQ(rejected, 256 + 512 - 2 - 269); // all but the two prefix bytes
}
