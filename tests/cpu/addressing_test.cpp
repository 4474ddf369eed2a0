// Bus transfers, stack moves and the three addressing modes that read operand bytes.
#include <gtest/gtest.h>

#include <vector>

#include "cpu_fixture.h"

TEST_F(CpuTest, Read16WrapsAndReadsHighByteFirst) {
    mem[0xFFFF] = 0x12, mem[0x0000] = 0x34;
    bus->startLog();
    EXPECT_EQ(read16(0xFFFF), 0x1234);
    EXPECT_EQ(bus->log, (std::vector<BusAccess>{R(0xFFFF, 0x12), R(0x0000, 0x34)}));
}

TEST_F(CpuTest, SixteenBitPushAndPullWrap) {
    uint16_t s = 0x0001;
    bus->startLog();
    push16(s, 0xABCD);
    EXPECT_EQ(bus->log, (std::vector<BusAccess>{W(0x0000, 0xCD), W(0xFFFF, 0xAB)}));
    EXPECT_EQ(s, 0xFFFF);
    bus->clearLog();
    EXPECT_EQ(pull16(s), 0xABCD);
    EXPECT_EQ(bus->log, (std::vector<BusAccess>{R(0xFFFF, 0xAB), R(0x0000, 0xCD)}));
    EXPECT_EQ(s, 0x0001);
    push8(s, 0x77);
    EXPECT_EQ(s, 0x0000);
    EXPECT_EQ(pull8(s), 0x77);
}

TEST_F(CpuTest, PushAllThenPullAll) {
    cpu.PC = 0x1122, cpu.U = 0x3344, cpu.Y = 0x5566, cpu.X = 0x7788;
    cpu.DP = 0x99, cpu.B = 0xAA, cpu.A = 0xBB, cpu.CC = 0xCC, cpu.S = 0x8000;
    bus->startLog();
    pushRegisters(cpu.S, 0xFF);
    // From the highest address down: PC low, PC high, U, Y, X (low first), DP, B, A, CC.
    EXPECT_EQ(bus->log, (std::vector<BusAccess>{
                            W(0x7FFF, 0x22), W(0x7FFE, 0x11), W(0x7FFD, 0x44), W(0x7FFC, 0x33),
                            W(0x7FFB, 0x66), W(0x7FFA, 0x55), W(0x7FF9, 0x88), W(0x7FF8, 0x77),
                            W(0x7FF7, 0x99), W(0x7FF6, 0xAA), W(0x7FF5, 0xBB), W(0x7FF4, 0xCC)}));
    EXPECT_EQ(cpu.addedCycles, 12);
    EXPECT_EQ(cpu.S, 0x7FF4);

    CpuState saved = cpu;
    cpu.PC = cpu.U = cpu.Y = cpu.X = 0;
    cpu.DP = cpu.B = cpu.A = cpu.CC = 0;
    cpu.addedCycles = 0;
    bus->clearLog();
    pullRegisters(cpu.S, 0xFF);
    EXPECT_EQ(bus->log.front(), R(0x7FF4, 0xCC)); // CC first, PC last
    EXPECT_EQ(bus->log.back(), R(0x7FFF, 0x22));
    EXPECT_EQ(cpu.addedCycles, 12);
    EXPECT_EQ(cpu.S, 0x8000);
    saved.S = 0x8000;
    EXPECT_TRUE(sameState(cpu, saved));
}

TEST_F(CpuTest, UserStackMovesTheHardwareStackPointerAndMaskZeroMovesNothing) {
    cpu.U = 0x4000, cpu.S = 0xBEEF;
    pushRegisters(cpu.U, 0x40);
    EXPECT_EQ(bus->word(0x3FFE), 0xBEEF);
    cpu.S = 0;
    pullRegisters(cpu.U, 0x40);
    EXPECT_EQ(cpu.S, 0xBEEF);
    EXPECT_EQ(cpu.addedCycles, 4);
    bus->startLog();
    pushRegisters(cpu.U, 0);
    pullRegisters(cpu.S, 0);
    EXPECT_TRUE(bus->log.empty());
    EXPECT_EQ(cpu.addedCycles, 4);
}

TEST_F(CpuTest, DirectAndExtended) {
    cpu.DP = 0x12, cpu.PC = 0x1000;
    bus->load(0x1000, {0x34, 0xAB, 0xCD});
    directAddress();
    EXPECT_EQ(cpu.effectiveAddress, 0x1234);
    EXPECT_EQ(cpu.PC, 0x1001);
    extendedAddress();
    EXPECT_EQ(cpu.effectiveAddress, 0xABCD);
    EXPECT_EQ(cpu.PC, 0x1003);
    EXPECT_EQ(cpu.addedCycles, 0);
}

namespace {

enum Reg { X, Y, U, S };
constexpr int DIRECT = 0, INDIRECT = 1;

struct IndexedCase {
    uint8_t post;
    std::vector<uint8_t> offset; // bytes after the post-byte
    int indirect;
    uint16_t address; // the operand address, or for indirect forms where the pointer is read
    Reg reg;
    uint16_t regAfter;
    int added;
};

// X = $2000, Y = $3000, U = $4000, S = $5000, A = $F0, B = $05 (D = $F005); post-byte at
// $1000, so PC' (after the offset) is $1002 or $1003.
const IndexedCase indexedCases[] = {
    {0x00, {}, DIRECT, 0x2000, X, 0x2000, 1},             // 0,X
    {0x0F, {}, DIRECT, 0x200F, X, 0x2000, 1},             // 15,X
    {0x10, {}, DIRECT, 0x1FF0, X, 0x2000, 1},             // -16,X
    {0x3F, {}, DIRECT, 0x2FFF, Y, 0x3000, 1},             // -1,Y
    {0x41, {}, DIRECT, 0x4001, U, 0x4000, 1},             // 1,U
    {0x70, {}, DIRECT, 0x4FF0, S, 0x5000, 1},             // -16,S
    {0x80, {}, DIRECT, 0x2000, X, 0x2001, 2},             // ,X+
    {0x81, {}, DIRECT, 0x2000, X, 0x2002, 3},             // ,X++
    {0x82, {}, DIRECT, 0x1FFF, X, 0x1FFF, 2},             // ,-X
    {0x83, {}, DIRECT, 0x1FFE, X, 0x1FFE, 3},             // ,--X
    {0x84, {}, DIRECT, 0x2000, X, 0x2000, 0},             // ,X
    {0x85, {}, DIRECT, 0x2005, X, 0x2000, 1},             // B,X
    {0x86, {}, DIRECT, 0x1FF0, X, 0x2000, 1},             // A,X (A negative)
    {0x87, {}, DIRECT, 0x2000, X, 0x2000, 0},             // no form: ,X
    {0x88, {0x80}, DIRECT, 0x1F80, X, 0x2000, 1},         // -128,X
    {0x89, {0x12, 0x34}, DIRECT, 0x3234, X, 0x2000, 4},   // $1234,X
    {0x8A, {}, DIRECT, 0x2000, X, 0x2000, 0},             // no form: ,X
    {0x8B, {}, DIRECT, 0x1005, X, 0x2000, 4},             // D,X wraps
    {0x8C, {0xFE}, DIRECT, 0x1000, X, 0x2000, 1},         // -2,PCR
    {0x8D, {0x10, 0x00}, DIRECT, 0x2003, X, 0x2000, 5},   // $1000,PCR
    {0x8E, {}, DIRECT, 0x2000, X, 0x2000, 0},             // no form: ,X
    {0x8F, {}, DIRECT, 0x2000, X, 0x2000, 0},             // no form: ,X
    {0x90, {}, INDIRECT, 0x2000, X, 0x2000, 3},           // [,X+] acts as [,X]
    {0x91, {}, INDIRECT, 0x2000, X, 0x2002, 6},           // [,X++]
    {0x92, {}, INDIRECT, 0x2000, X, 0x2000, 3},           // [,-X] acts as [,X]
    {0x93, {}, INDIRECT, 0x1FFE, X, 0x1FFE, 6},           // [,--X]
    {0x94, {}, INDIRECT, 0x2000, X, 0x2000, 3},           // [,X]
    {0x95, {}, INDIRECT, 0x2005, X, 0x2000, 4},           // [B,X]
    {0x96, {}, INDIRECT, 0x1FF0, X, 0x2000, 4},           // [A,X]
    {0x97, {}, INDIRECT, 0x2000, X, 0x2000, 3},           // no form: [,X]
    {0x98, {0x7F}, INDIRECT, 0x207F, X, 0x2000, 4},       // [127,X]
    {0x99, {0xFF, 0xFF}, INDIRECT, 0x1FFF, X, 0x2000, 7}, // [-1,X] as 16 bits
    {0x9A, {}, INDIRECT, 0x2000, X, 0x2000, 3},           // no form: [,X]
    {0x9B, {}, INDIRECT, 0x1005, X, 0x2000, 7},           // [D,X]
    {0x9C, {0x02}, INDIRECT, 0x1004, X, 0x2000, 4},       // [2,PCR]
    {0x9D, {0x00, 0x10}, INDIRECT, 0x1013, X, 0x2000, 8}, // [$10,PCR]
    {0x9E, {}, INDIRECT, 0x2000, X, 0x2000, 3},           // no form: [,X]
    {0x9F, {0x60, 0x00}, INDIRECT, 0x6000, X, 0x2000, 5}, // [$6000]
    {0xA4, {}, DIRECT, 0x3000, Y, 0x3000, 0},             // ,Y
    {0xAF, {}, DIRECT, 0x3000, Y, 0x3000, 0},             // no form: ,Y
    {0xC2, {}, DIRECT, 0x3FFF, U, 0x3FFF, 2},             // ,-U
    {0xE1, {}, DIRECT, 0x5000, S, 0x5002, 3},             // ,S++
    {0xEC, {0x01}, DIRECT, 0x1003, S, 0x5000, 1},         // 1,PCR: register bits ignored
    {0xBF, {0x60, 0x00}, INDIRECT, 0x6000, Y, 0x3000, 5}, // [$6000]: register bits ignored
    {0xF3, {}, INDIRECT, 0x4FFE, S, 0x4FFE, 6},           // [,--S]
    {0xD0, {}, INDIRECT, 0x4000, U, 0x4000, 3},           // [,U+] acts as [,U]
};

} // namespace

TEST_F(CpuTest, IndexedForms) {
    for (const IndexedCase& t : indexedCases) {
        SCOPED_TRACE(testing::Message() << std::hex << "post-byte $" << int(t.post));
        cpu = CpuState{};
        cpu.X = 0x2000, cpu.Y = 0x3000, cpu.U = 0x4000, cpu.S = 0x5000;
        cpu.A = 0xF0, cpu.B = 0x05, cpu.PC = 0x1000;
        mem[0x1000] = t.post;
        std::vector<BusAccess> expected{R(0x1000, t.post)};
        for (size_t i = 0; i < t.offset.size(); ++i) {
            mem[0x1001 + i] = t.offset[i];
            expected.push_back(R(uint16_t(0x1001 + i), t.offset[i]));
        }
        uint16_t address = t.address;
        if (t.indirect) {
            bus->setWord(t.address, 0xBEEF);
            expected.push_back(R(t.address, 0xBE));
            expected.push_back(R(uint16_t(t.address + 1), 0xEF));
            address = 0xBEEF;
        }
        bus->startLog();
        indexedAddress();
        bus->stopLog();
        EXPECT_EQ(cpu.effectiveAddress, address);
        EXPECT_EQ(cpu.addedCycles, t.added);
        EXPECT_EQ(cpu.PC, 0x1001 + t.offset.size());
        uint16_t regs[] = {cpu.X, cpu.Y, cpu.U, cpu.S};
        uint16_t start[] = {0x2000, 0x3000, 0x4000, 0x5000};
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(regs[r], r == t.reg ? t.regAfter : start[r]) << "register " << r;
        EXPECT_EQ(bus->log, expected);
        if (t.indirect) bus->setWord(t.address, 0);
        for (size_t i = 0; i < 3; ++i)
            mem[0x1000 + i] = 0;
    }
}

TEST_F(CpuTest, AutoIncrementWrapsAndHappensBeforeTheOperandAccess) {
    cpu.X = 0xFFFF;
    mem[0xFFFF] = 0x42;
    EXPECT_EQ(run(0x1000, {0xA6, 0x80}), 6); // LDA ,X+
    EXPECT_EQ(cpu.A, 0x42);
    EXPECT_EQ(cpu.X, 0x0000);

    cpu.X = 0x2000;
    EXPECT_EQ(runLogged(0x1000, {0xAF, 0x81}), 8); // STX ,X++ stores the incremented X
    EXPECT_EQ(bus->log, (std::vector<BusAccess>{R(0x1000, 0xAF), R(0x1001, 0x81), W(0x2000, 0x20),
                                                W(0x2001, 0x02)}));
    EXPECT_EQ(cpu.X, 0x2002);

    cpu.X = 0x2000;
    bus->setWord(0x2000, 0x1234);
    EXPECT_EQ(run(0x1000, {0xAE, 0x81}), 8); // LDX ,X++: the load wins over the increment
    EXPECT_EQ(cpu.X, 0x1234);

    cpu.X = 0x2000;
    bus->setWord(0x1FFE, 0x2000);
    EXPECT_EQ(run(0x1000, {0xAC, 0x83}), 7); // CMPX ,--X compares the decremented X: 4+3
    EXPECT_EQ(cpu.X, 0x1FFE);
    EXPECT_EQ(cpu.CC & (CC_Z | CC_C | CC_N), CC_N | CC_C); // $1FFE - $2000
}
