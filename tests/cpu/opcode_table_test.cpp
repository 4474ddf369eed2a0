// The lookups an assembler uses on the opcode table.
#include <gtest/gtest.h>

#include "cpu/opcode_table.h"

namespace {

TEST(OpcodeTable, FindMnemonic) {
    EXPECT_EQ(findMnemonic("???"), -1);
    EXPECT_EQ(findMnemonic("LSL"), -1); // listed as ASL only
    EXPECT_EQ(findMnemonic("LD"), -1);
    EXPECT_EQ(findMnemonic("LDAA"), -1);
    EXPECT_EQ(findMnemonic(""), -1);
    EXPECT_EQ(findMnemonic(nullptr), -1);
    ASSERT_GT(findMnemonic("lda"), 0);
    EXPECT_STREQ(mnemonicTable[findMnemonic("lda")], "LDA");
    EXPECT_EQ(findMnemonic("LbCc"), findMnemonic("LBCC"));
}

TEST(OpcodeTable, FindOpcode) {
    struct {
        const char* name;
        int format;
        int index;
    } cases[] = {
        {"LDA", FMT_IMM8, 0x86},       {"LDA", FMT_INDEXED, 0xA6},  {"LDS", FMT_IMM16, 0x1CE},
        {"CMPU", FMT_EXTENDED, 0x2B3}, {"BRN", FMT_REL8, 0x21},     {"LBRN", FMT_REL16, 0x121},
        {"LBRA", FMT_REL16, 0x16},     {"SWI", FMT_SWI_BYTE, 0x3F}, {"SWI2", FMT_INHERENT, 0x13F},
        {"STA", FMT_IMM8, -1},         {"JMP", FMT_INHERENT, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findOpcode(findMnemonic(c.name), c.format), c.index) << c.name;
    EXPECT_EQ(findOpcode(0, FMT_NONE), -1);
    EXPECT_EQ(findOpcode(mnemonicCount, FMT_INHERENT), -1);
}

// Every defined entry is the one form of its mnemonic and format, so an assembler finds it
// again; only the second BRN encoding is left out.
TEST(OpcodeTable, EveryEntryIsFoundAgain) {
    for (int i = 0; i < 768; ++i) {
        if (opcodeTable[i].mnemonic == 0 || i == 0x01) continue;
        EXPECT_EQ(findOpcode(opcodeTable[i].mnemonic, opcodeTable[i].format), i) << i;
    }
}

} // namespace
