#include "cpu/opcode_table.h"

#include <cctype>

// One line per group of the opcode map, as a reader of the datasheet expects. constexpr, so
// the opcode table below is built from it at compile time by every compiler.
// clang-format off
extern constexpr char mnemonicTable[][6] = {
    "???",
    // Read-modify-write group, memory and accumulator forms.
    "NEG", "COM", "LSR", "ROR", "ASR", "ASL", "ROL", "DEC", "INC", "TST", "JMP", "CLR",
    "NEGA", "COMA", "LSRA", "RORA", "ASRA", "ASLA", "ROLA", "DECA", "INCA", "TSTA", "CLRA",
    "NEGB", "COMB", "LSRB", "RORB", "ASRB", "ASLB", "ROLB", "DECB", "INCB", "TSTB", "CLRB",
    // Other page 0 instructions.
    "NOP", "SYNC", "LBRA", "LBSR", "DAA", "ORCC", "ANDCC", "SEX", "EXG", "TFR",
    "BRA", "BRN", "BHI", "BLS", "BCC", "BCS", "BNE", "BEQ",
    "BVC", "BVS", "BPL", "BMI", "BGE", "BLT", "BGT", "BLE",
    "LEAX", "LEAY", "LEAS", "LEAU", "PSHS", "PULS", "PSHU", "PULU",
    "RTS", "ABX", "RTI", "CWAI", "MUL", "SWI",
    // Accumulator and memory group.
    "SUBA", "CMPA", "SBCA", "SUBD", "ANDA", "BITA", "LDA", "STA",
    "EORA", "ADCA", "ORA", "ADDA", "CMPX", "BSR", "JSR", "LDX", "STX",
    "SUBB", "CMPB", "SBCB", "ADDD", "ANDB", "BITB", "LDB", "STB",
    "EORB", "ADCB", "ORB", "ADDB", "LDD", "STD", "LDU", "STU",
    // Pages $10 and $11.
    "LBRN", "LBHI", "LBLS", "LBCC", "LBCS", "LBNE", "LBEQ",
    "LBVC", "LBVS", "LBPL", "LBMI", "LBGE", "LBLT", "LBGT", "LBLE",
    "SWI2", "CMPD", "CMPY", "LDY", "STY", "LDS", "STS",
    "SWI3", "CMPU", "CMPS",
};
// clang-format on

const int mnemonicCount = int(sizeof mnemonicTable / sizeof mnemonicTable[0]);

namespace {

using Table = std::array<OpcodeEntry, 768>;

constexpr bool sameText(const char* a, const char* b) {
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

constexpr int16_t mnemonicIndex(const char* name) {
    for (int i = 1; i < int(sizeof mnemonicTable / sizeof mnemonicTable[0]); ++i)
        if (sameText(mnemonicTable[i], name)) return int16_t(i);
    return 0; // a misspelt row shows as "???", which the tests catch
}

constexpr void set(Table& t, int code, const char* name, uint8_t format, uint8_t cycles) {
    // Codes are written as the processor sees them: $10xx and $11xx for the prefixed pages.
    int index = code < 0x100 ? code : code < 0x1100 ? 0x100 + (code & 0xFF) : 0x200 + (code & 0xFF);
    t[index] = OpcodeEntry{cycles, format, mnemonicIndex(name)};
}

// Immediate, direct, indexed and extended forms at code, +$10, +$20, +$30; an immediate
// count of 0 means the instruction has no immediate form (the stores).
constexpr void memoryGroup(Table& t, int code, const char* name, uint8_t immFormat, uint8_t imm,
                           uint8_t dir, uint8_t idx, uint8_t ext) {
    if (imm) set(t, code, name, immFormat, imm);
    set(t, code + 0x10, name, FMT_DIRECT, dir);
    set(t, code + 0x20, name, FMT_INDEXED, idx);
    set(t, code + 0x30, name, FMT_EXTENDED, ext);
}

// Direct at code, A and B at +$40 and +$50, indexed at +$60, extended at +$70.
constexpr void modifyGroup(Table& t, int code, const char* name, const char* nameA,
                           const char* nameB) {
    set(t, code, name, FMT_DIRECT, 6);
    set(t, code + 0x40, nameA, FMT_INHERENT, 2);
    set(t, code + 0x50, nameB, FMT_INHERENT, 2);
    set(t, code + 0x60, name, FMT_INDEXED, 6);
    set(t, code + 0x70, name, FMT_EXTENDED, 7);
}

constexpr Table buildOpcodeTable() {
    Table t{};

    modifyGroup(t, 0x00, "NEG", "NEGA", "NEGB");
    modifyGroup(t, 0x03, "COM", "COMA", "COMB");
    modifyGroup(t, 0x04, "LSR", "LSRA", "LSRB");
    modifyGroup(t, 0x06, "ROR", "RORA", "RORB");
    modifyGroup(t, 0x07, "ASR", "ASRA", "ASRB");
    modifyGroup(t, 0x08, "ASL", "ASLA", "ASLB");
    modifyGroup(t, 0x09, "ROL", "ROLA", "ROLB");
    modifyGroup(t, 0x0A, "DEC", "DECA", "DECB");
    modifyGroup(t, 0x0C, "INC", "INCA", "INCB");
    modifyGroup(t, 0x0D, "TST", "TSTA", "TSTB");
    modifyGroup(t, 0x0F, "CLR", "CLRA", "CLRB");
    set(t, 0x0E, "JMP", FMT_DIRECT, 3);
    set(t, 0x6E, "JMP", FMT_INDEXED, 3);
    set(t, 0x7E, "JMP", FMT_EXTENDED, 4);

    // The processor runs $01 as a BRN that skips one byte.
    set(t, 0x01, "BRN", FMT_REL8, 3);
    set(t, 0x12, "NOP", FMT_INHERENT, 2);
    set(t, 0x13, "SYNC", FMT_INHERENT, 4);
    set(t, 0x16, "LBRA", FMT_REL16, 5);
    set(t, 0x17, "LBSR", FMT_REL16, 9);
    set(t, 0x19, "DAA", FMT_INHERENT, 2);
    set(t, 0x1A, "ORCC", FMT_IMM8, 3);
    set(t, 0x1C, "ANDCC", FMT_IMM8, 3);
    set(t, 0x1D, "SEX", FMT_INHERENT, 2);
    set(t, 0x1E, "EXG", FMT_REG_PAIR, 8);
    set(t, 0x1F, "TFR", FMT_REG_PAIR, 6);

    const char* shortBranches[16] = {"BRA", "BRN", "BHI", "BLS", "BCC", "BCS", "BNE", "BEQ",
                                     "BVC", "BVS", "BPL", "BMI", "BGE", "BLT", "BGT", "BLE"};
    const char* longBranches[16] = {nullptr, "LBRN", "LBHI", "LBLS", "LBCC", "LBCS",
                                    "LBNE",  "LBEQ", "LBVC", "LBVS", "LBPL", "LBMI",
                                    "LBGE",  "LBLT", "LBGT", "LBLE"};
    for (int i = 0; i < 16; ++i) {
        set(t, 0x20 + i, shortBranches[i], FMT_REL8, 3);
        // 5 not taken, 6 taken; LBRA has its own page 0 opcode, so $1020 stays undefined.
        if (longBranches[i]) set(t, 0x1020 + i, longBranches[i], FMT_REL16, 65);
    }

    set(t, 0x30, "LEAX", FMT_INDEXED, 4);
    set(t, 0x31, "LEAY", FMT_INDEXED, 4);
    set(t, 0x32, "LEAS", FMT_INDEXED, 4);
    set(t, 0x33, "LEAU", FMT_INDEXED, 4);
    set(t, 0x34, "PSHS", FMT_PUSH_S, 5);
    set(t, 0x35, "PULS", FMT_PULL_S, 5);
    set(t, 0x36, "PSHU", FMT_PUSH_U, 5);
    set(t, 0x37, "PULU", FMT_PULL_U, 5);
    set(t, 0x39, "RTS", FMT_INHERENT, 5);
    set(t, 0x3A, "ABX", FMT_INHERENT, 3);
    // What the processor charges: 16 with E set (everything pulled), 7 with E clear.
    set(t, 0x3B, "RTI", FMT_INHERENT, 167);
    set(t, 0x3C, "CWAI", FMT_IMM8, 20);
    set(t, 0x3D, "MUL", FMT_INHERENT, 11);
    // The byte after SWI is commonly a service number, so it is listed with it.
    set(t, 0x3F, "SWI", FMT_SWI_BYTE, 19);
    set(t, 0x103F, "SWI2", FMT_INHERENT, 20);
    set(t, 0x113F, "SWI3", FMT_INHERENT, 20);

    memoryGroup(t, 0x80, "SUBA", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0x81, "CMPA", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0x82, "SBCA", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0x83, "SUBD", FMT_IMM16, 4, 6, 6, 7);
    memoryGroup(t, 0x84, "ANDA", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0x85, "BITA", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0x86, "LDA", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0x87, "STA", FMT_IMM8, 0, 4, 4, 5);
    memoryGroup(t, 0x88, "EORA", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0x89, "ADCA", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0x8A, "ORA", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0x8B, "ADDA", FMT_IMM8, 2, 4, 4, 5);
    // CMPX indexed costs 4 plus the addressing surcharge on this processor.
    memoryGroup(t, 0x8C, "CMPX", FMT_IMM16, 4, 6, 4, 7);
    set(t, 0x8D, "BSR", FMT_REL8, 7);
    memoryGroup(t, 0x8D, "JSR", FMT_IMM8, 0, 7, 7, 8);
    memoryGroup(t, 0x8E, "LDX", FMT_IMM16, 3, 5, 5, 6);
    memoryGroup(t, 0x8F, "STX", FMT_IMM16, 0, 5, 5, 6);

    memoryGroup(t, 0xC0, "SUBB", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0xC1, "CMPB", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0xC2, "SBCB", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0xC3, "ADDD", FMT_IMM16, 4, 6, 6, 7);
    memoryGroup(t, 0xC4, "ANDB", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0xC5, "BITB", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0xC6, "LDB", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0xC7, "STB", FMT_IMM8, 0, 4, 4, 5);
    memoryGroup(t, 0xC8, "EORB", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0xC9, "ADCB", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0xCA, "ORB", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0xCB, "ADDB", FMT_IMM8, 2, 4, 4, 5);
    memoryGroup(t, 0xCC, "LDD", FMT_IMM16, 3, 5, 5, 6);
    memoryGroup(t, 0xCD, "STD", FMT_IMM16, 0, 5, 5, 6);
    memoryGroup(t, 0xCE, "LDU", FMT_IMM16, 3, 5, 5, 6);
    memoryGroup(t, 0xCF, "STU", FMT_IMM16, 0, 5, 5, 6);

    memoryGroup(t, 0x1083, "CMPD", FMT_IMM16, 5, 7, 7, 8);
    memoryGroup(t, 0x108C, "CMPY", FMT_IMM16, 5, 7, 7, 8);
    memoryGroup(t, 0x108E, "LDY", FMT_IMM16, 4, 6, 6, 7);
    memoryGroup(t, 0x108F, "STY", FMT_IMM16, 0, 6, 6, 7);
    memoryGroup(t, 0x10CE, "LDS", FMT_IMM16, 4, 6, 6, 7);
    memoryGroup(t, 0x10CF, "STS", FMT_IMM16, 0, 6, 6, 7);
    memoryGroup(t, 0x1183, "CMPU", FMT_IMM16, 5, 7, 7, 8);
    memoryGroup(t, 0x118C, "CMPS", FMT_IMM16, 5, 7, 7, 8);
    return t;
}

} // namespace

constinit const std::array<OpcodeEntry, 768> opcodeTable = buildOpcodeTable();

int findMnemonic(const char* name) {
    if (!name) return -1;
    for (int i = 1; i < mnemonicCount; ++i) {
        const char* m = mnemonicTable[i];
        int k = 0;
        while (m[k] && std::toupper(static_cast<unsigned char>(name[k])) == m[k])
            ++k;
        if (!m[k] && !name[k]) return i;
    }
    return -1;
}

int findOpcode(int mnemonic, int format) {
    if (mnemonic <= 0 || mnemonic >= mnemonicCount) return -1;
    for (int i = 0; i < 768; ++i) {
        if (i == 0x01) continue; // the second BRN encoding
        if (opcodeTable[i].mnemonic == mnemonic && opcodeTable[i].format == format) return i;
    }
    return -1;
}
