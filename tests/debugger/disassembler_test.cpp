// Listing lines: columns, every operand format, the indexed forms, register lists and
// pairs, cycle texts and the returned next address; and the dump line.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "debugger/disassembler.h"
#include "machine/flat_bus.h"

namespace {

// One instruction and its expected listing. The hex text includes the address, and next is the
// address the call returns, which may lie above $FFFF.
struct Case {
    int address;
    std::vector<uint8_t> bytes;
    const char* hex;
    const char* mnemonic;
    const char* operand;
    const char* cycles;
    int next;
};

// The fixed columns: mnemonic at 16, operand at 23, cycle text at 42.
std::string columns(const Case& c) {
    // The padded fields add up to 16 + 7 + 19 = 42, which puts the cycle text in its column. An
    // expected text longer than its field would push the later columns to the right.
    char text[64];
    std::snprintf(text, sizeof text, "%-16s%-7s%-19s%s", c.hex, c.mnemonic, c.operand, c.cycles);
    return text;
}

// Each test gets its own bus, installed before the body runs, and the disassembler reads its bytes
// from there. place() wraps at $FFFF, so an instruction can start at the top of memory and end at
// $0000.
class Disassembler : public ::testing::Test {
  protected:
    void SetUp() override { bus->install(); }
    void place(int address, const std::vector<uint8_t>& bytes) {
        for (size_t i = 0; i < bytes.size(); ++i)
            bus->memory[(address + i) & 0xFFFF] = bytes[i];
    }
    std::unique_ptr<FlatBus> bus = std::make_unique<FlatBus>();
};

TEST_F(Disassembler, ColumnsAreFixed) {
    place(0xF800, {0x8E, 0x12, 0x34});
    char line[48];
    EXPECT_EQ(disassembleLine(line, 0xF800), 0xF803);
    EXPECT_STREQ(line, "F800 8E1234     LDX    #$1234              3");
}

TEST_F(Disassembler, Lines) {
    // Some rows worked through: postbyte $1F has offset bits 11111, which is -1 from X. At $5000,
    // A6 8C F0 ends at $5003, and $F0 is -16, giving $4FF3. PSHS with $FF costs 5 cycles plus one
    // for each of the 12 bytes pushed, so 17. LBRA at $FFFE returns $10001, and adding $10 gives
    // $10011, printed as $0011.
    const Case cases[] = {
        // Lone prefix before another prefix: one byte, shown undefined.
        {0x1000, {0x10, 0x10, 0x8E}, "1000 10", "???", "", "??", 0x1001},
        {0x1000, {0x11, 0x10, 0x8E}, "1000 11", "???", "", "??", 0x1001},
        {0x1000, {0x10, 0x02}, "1000 1002", "???", "", "??", 0x1002},
        {0x1000, {0x02}, "1000 02", "???", "", "??", 0x1001},
        // Inherent, direct, immediate, extended.
        {0x0000, {0x3B}, "0000 3B", "RTI", "", "16/7", 0x0001},
        {0x0000, {0x48}, "0000 48", "ASLA", "", " 2", 0x0001},
        {0x0000, {0x00, 0x80}, "0000 0080", "NEG", "/$80", " 6", 0x0002},
        {0x0000, {0x86, 0x41}, "0000 8641", "LDA", "#$41", " 2", 0x0002},
        {0x0000, {0xB7, 0x12, 0x34}, "0000 B71234", "STA", "$1234", " 5", 0x0003},
        {0x0000, {0x11, 0x8C, 0xAB, 0xCD}, "0000 118CABCD", "CMPS", "#$ABCD", " 5", 0x0004},
        {0x0000, {0x3F, 0x05}, "0000 3F05", "SWI", "#$05", "19", 0x0002},
        {0x0000, {0x11, 0x3F}, "0000 113F", "SWI3", "", "20", 0x0002},
        // Register lists: push from bit 7 down, pull from bit 0 up.
        {0x0000, {0x34, 0xFF}, "0000 34FF", "PSHS", "PC,U,Y,X,DP,B,A,CC", "17", 0x0002},
        {0x0000, {0x35, 0xFF}, "0000 35FF", "PULS", "CC,A,B,DP,X,Y,U,PC", "17", 0x0002},
        {0x0000, {0x36, 0x40}, "0000 3640", "PSHU", "S", " 7", 0x0002},
        {0x0000, {0x37, 0x40}, "0000 3740", "PULU", "S", " 7", 0x0002},
        {0x0000, {0x37, 0x06}, "0000 3706", "PULU", "A,B", " 7", 0x0002},
        {0x0000, {0x35, 0x00}, "0000 3500", "PULS", "", " 5", 0x0002},
        // Register pairs.
        {0x0000, {0x1F, 0x8B}, "0000 1F8B", "TFR", "A,DP", " 6", 0x0002},
        {0x0000, {0x1E, 0x67}, "0000 1E67", "EXG", "?,?", " 8", 0x0002},
        {0x0000, {0x1E, 0x05}, "0000 1E05", "EXG", "D,PC", " 8", 0x0002},
        // Indexed: 5-bit offsets, register letters, extensions, PCR, invalid forms.
        {0x0000, {0xA6, 0x1F}, "0000 A61F", "LDA", "-$01,X", " 5", 0x0002},
        {0x0000, {0xA6, 0x2F}, "0000 A62F", "LDA", "$0F,Y", " 5", 0x0002},
        {0x0000, {0xA6, 0x70}, "0000 A670", "LDA", "-$10,S", " 5", 0x0002},
        {0x0000, {0xA6, 0xC1}, "0000 A6C1", "LDA", ",U++", " 7", 0x0002},
        {0x0000, {0xA6, 0xE4}, "0000 A6E4", "LDA", ",S", " 4", 0x0002},
        {0x0000, {0xA6, 0x9F, 0x12, 0x34}, "0000 A69F1234", "LDA", "[$1234]", " 9", 0x0004},
        {0x0000, {0xA6, 0x87}, "0000 A687", "LDA", "invalid", " 4", 0x0002},
        {0x0000, {0xA6, 0x90}, "0000 A690", "LDA", "invalid", " 7", 0x0002},
        {0x0000, {0xA6, 0xB8, 0xF0}, "0000 A6B8F0", "LDA", "[$F0,Y]", " 8", 0x0003},
        {0x5000, {0xA6, 0x8C, 0xF0}, "5000 A68CF0", "LDA", "$4FF3,PCR", " 5", 0x5003},
        {0x5000, {0xA6, 0x9D, 0x00, 0x10}, "5000 A69D0010", "LDA", "[$5014,PCR]", "12", 0x5004},
        {0x0000, {0xAC, 0xA9, 0x12, 0x34}, "0000 ACA91234", "CMPX", "$1234,Y", " 8", 0x0004},
        {0x0000, {0x10, 0xAE, 0xFB}, "0000 10AEFB", "LDY", "[D,S]", "13", 0x0003},
        // Relative: targets count from the address after the offset, and wrap.
        {0x2000, {0x20, 0xFE}, "2000 20FE", "BRA", "$2000", " 3", 0x2002},
        {0x3000, {0x8D, 0x00}, "3000 8D00", "BSR", "$3002", " 7", 0x3002},
        {0x0100, {0x01, 0x40}, "0100 0140", "BRN", "$0142", " 3", 0x0102},
        {0x4000, {0x10, 0x27, 0x00, 0x10}, "4000 10270010", "LBEQ", "$4014", " 6/5", 0x4004},
        {0xFFF0, {0x10, 0x26, 0x00, 0x20}, "FFF0 10260020", "LBNE", "$0014", " 6/5", 0xFFF4},
        // Reads wrap at the top of memory; the returned address does not.
        {0xFFFE, {0x16, 0x00, 0x10}, "FFFE 160010", "LBRA", "$0011", " 5", 0x10001},
    };
    for (const Case& c : cases) {
        // Memory is not cleared between rows, so a row must supply every byte its instruction
        // reads; otherwise it would pick up bytes left by an earlier row.
        place(c.address, c.bytes);
        char line[48];
        int next = disassembleLine(line, c.address);
        // columns() returns a std::string, so this compares the characters and not the addresses
        // of two arrays.
        EXPECT_EQ(line, columns(c)) << c.hex;
        EXPECT_EQ(next, c.next) << c.hex;
    }
}

TEST_F(Disassembler, ReadsThroughTheBusHook) {
    place(0x1000, {0x86, 0x41});
    bus->startLog();
    char line[48];
    disassembleLine(line, 0x1000);
    // Exactly two reads for a two-byte instruction: none repeated, none beyond its end. That
    // matters on a bus where reading a device can change its state.
    ASSERT_EQ(bus->log.size(), 2u);
    EXPECT_EQ(bus->log[0], (BusAccess{false, 0x1000, 0x86}));
    EXPECT_EQ(bus->log[1], (BusAccess{false, 0x1001, 0x41}));
}

TEST_F(Disassembler, AnAddressPastTheTopPrintsIn16BitsAndKeepsTheColumns) {
    place(0x0001, {0x86, 0x41});
    char line[48];
    // The address goes in and comes back uncut, so a caller can walk past the top; only the reads
    // and the printed digits use the low 16 bits.
    EXPECT_EQ(disassembleLine(line, 0x10001), 0x10003);
    EXPECT_EQ(std::string(line).substr(0, 16), "0001 8641       ");
    EXPECT_EQ(std::string(line).substr(16, 3), "LDA");
}

TEST_F(Disassembler, AddressesNearTheTopOfIntListAsTheirLow16Bits) {
    // LBRA $0100 at $FFFD: the target wraps, and so does everything past INT_MAX.
    place(0xFFFD, {0x16, 0x01, 0x00});
    for (int high : {0, 0x7FFF0000, INT_MAX - 0xFFFF}) {
        char line[48];
        const int address = high + 0xFFFD;
        const int next = disassembleLine(line, address);
        // Near INT_MAX the next address no longer fits in an int: $7FFFFFFD + 3 is $80000000. The
        // sums are made in unsigned, where wrapping is defined, since signed overflow in the test
        // itself would be undefined behaviour.
        EXPECT_EQ(unsigned(next), unsigned(address) + 3u) << high;
        EXPECT_STREQ(line, "FFFD 160100     LBRA   $0100               5") << high;
        // A dump line fills this exactly: 4 for the address, 16 * 3 for the bytes, 2 blanks, 16
        // characters of text and the closing zero make 71.
        char dump[71];
        EXPECT_EQ(unsigned(dumpLine(dump, address)), unsigned(address) + 16u) << high;
        EXPECT_EQ(std::string(dump, 13), "FFFD\t16\t01\t00") << high;
    }
}

TEST_F(Disassembler, DumpLine) {
    place(0x1230, {0x41, 0x42, 0x00, 0xFF, 0x7F, 0x20, 0x1F, 0x80});
    char line[71];
    EXPECT_EQ(dumpLine(line, 0x1230), 0x1240);
    // Bytes $20 to $7F go into the text column as they are, so $7F appears raw and not as a dot,
    // while $1F, $80 and $FF become dots.
    EXPECT_STREQ(line, "1230\t41\t42\t00\tff\t7f\t20\t1f\t80\t00\t00\t00\t00\t00\t00\t00\t00"
                       "  AB..\x7f ..........");

    place(0xFFF8, {0x61});
    place(0x0000, {0x62});
    // The ninth byte comes from $0000, so the 62 placed there shows up in the middle of the line.
    EXPECT_EQ(dumpLine(line, 0xFFF8), 0x10008);
    EXPECT_STREQ(line, "FFF8\t61\t00\t00\t00\t00\t00\t00\t00\t62\t00\t00\t00\t00\t00\t00\t00"
                       "  a.......b.......");

    // Walking on past $FFFF shows the wrapped address and stays within the line.
    EXPECT_EQ(dumpLine(line, 0x10000), 0x10010);
    EXPECT_EQ(std::string(line, 4), "0000");
    EXPECT_LT(std::strlen(line), sizeof line);
}

} // namespace
