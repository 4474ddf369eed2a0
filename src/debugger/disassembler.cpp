#include "debugger/disassembler.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "cpu/opcode_table.h"
#include "machine/machine_state.h"

namespace {

// The formatting scratch of one line: where the next byte comes from and what has been
// read and worked out so far.
struct Line {
    ByteReader read;
    // Unsigned, so a caller's address near the top of int wraps instead of overflowing.
    unsigned position;
    char hex[24];
    char operand[32];
    int extraCycles;
};

char* append(char* end, const char* text) {
    while (*text)
        *end++ = *text++;
    *end = '\0';
    return end;
}

// Through the bus hook by default, so the debugger's views and watch apply to what is listed;
// with no hook installed yet, memory reads as zeros.
uint8_t readThroughHook(uint16_t address) {
    return machine.readHook ? machine.readHook(address) : 0;
}

void appendHex(Line& l, const char* format, unsigned value) {
    size_t used = std::strlen(l.hex);
    std::snprintf(l.hex + used, sizeof l.hex - used, format, value);
}

uint8_t takeByte(Line& l) {
    uint8_t b = l.read(uint16_t(l.position++));
    appendHex(l, "%02X", b);
    return b;
}

uint16_t takeWord(Line& l) {
    uint16_t w = uint16_t(l.read(uint16_t(l.position)) << 8 | l.read(uint16_t(l.position + 1u)));
    l.position += 2;
    appendHex(l, "%04X", w);
    return w;
}

const char* pairName(int code) {
    static const char* const names[16] = {"D", "X", "Y",  "U",  "S", "PC", "?", "?",
                                          "A", "B", "CC", "DP", "?", "?",  "?", "?"};
    return names[code & 15];
}

void registerList(Line& l, uint8_t mask, bool pull, const char* otherStack) {
    const char* names[8] = {"CC", "A", "B", "DP", "X", "Y", otherStack, "PC"};
    char* out = l.operand;
    for (int n = 0; n < 8; ++n) {
        int bit = pull ? n : 7 - n;
        if (!(mask >> bit & 1)) continue;
        if (out != l.operand) *out++ = ',';
        out = append(out, names[bit]);
        l.extraCycles += bit >= 4 ? 2 : 1;
    }
}

// Sets the operand text and the addressing surcharge of an indexed form.
__attribute__((format(printf, 3, 4))) void put(Line& l, int extra, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(l.operand, sizeof l.operand, format, args);
    va_end(args);
    l.extraCycles = extra;
}

// Program-counter-relative targets count from the address after the offset.
int relative8(Line& l) {
    int8_t o = int8_t(takeByte(l));
    return int((l.position + unsigned(o)) & 0xFFFF);
}

int relative16(Line& l) {
    uint16_t w = takeWord(l);
    return int((l.position + w) & 0xFFFF);
}

void indexedOperand(Line& l) {
    static const char letters[4] = {'X', 'Y', 'U', 'S'};
    uint8_t p = takeByte(l);
    char r = letters[p >> 5 & 3];
    if (!(p & 0x80)) {
        if (p & 0x10) return put(l, 1, "-$%02X,%c", 16 - (p & 0x0F), r);
        return put(l, 1, "$%02X,%c", p & 0x0F, r);
    }
    switch (p & 0x9F) {
    case 0x80: return put(l, 2, ",%c+", r);
    case 0x81: return put(l, 3, ",%c++", r);
    case 0x82: return put(l, 2, ",-%c", r);
    case 0x83: return put(l, 3, ",--%c", r);
    case 0x84: return put(l, 0, ",%c", r);
    case 0x85: return put(l, 1, "B,%c", r);
    case 0x86: return put(l, 1, "A,%c", r);
    case 0x88: return put(l, 1, "$%02X,%c", takeByte(l), r);
    case 0x89: return put(l, 4, "$%04X,%c", takeWord(l), r);
    case 0x8B: return put(l, 4, "D,%c", r);
    case 0x8C: return put(l, 1, "$%04X,%s", relative8(l), "PCR");
    case 0x8D: return put(l, 5, "$%04X,%s", relative16(l), "PCR");
    case 0x91: return put(l, 6, "[,%c++]", r);
    case 0x93: return put(l, 6, "[,--%c]", r);
    case 0x94: return put(l, 3, "[,%c]", r);
    case 0x95: return put(l, 4, "[B,%c]", r);
    case 0x96: return put(l, 4, "[A,%c]", r);
    case 0x98: return put(l, 4, "[$%02X,%c]", takeByte(l), r);
    case 0x99: return put(l, 7, "[$%04X,%c]", takeWord(l), r);
    case 0x9B: return put(l, 7, "[D,%c]", r);
    case 0x9C: return put(l, 4, "[$%04X,%s]", relative8(l), "PCR");
    case 0x9D: return put(l, 8, "[$%04X,%s]", relative16(l), "PCR");
    case 0x9F: return put(l, 5, "[$%04X]", takeWord(l));
    case 0x87:
    case 0x8A:
    case 0x8E:
    case 0x8F: return put(l, 0, "invalid");
    default: return put(l, 3, "invalid"); // $90 $92 $97 $9A $9E
    }
}

void operandOf(Line& l, int format) {
    const size_t room = sizeof l.operand;
    switch (format) {
    case FMT_DIRECT: std::snprintf(l.operand, room, "/$%02X", takeByte(l)); break;
    case FMT_IMM8:
    case FMT_SWI_BYTE: std::snprintf(l.operand, room, "#$%02X", takeByte(l)); break;
    case FMT_IMM16: std::snprintf(l.operand, room, "#$%04X", takeWord(l)); break;
    case FMT_REL8: std::snprintf(l.operand, room, "$%04X", relative8(l)); break;
    case FMT_REL16: std::snprintf(l.operand, room, "$%04X", relative16(l)); break;
    case FMT_INDEXED: indexedOperand(l); break;
    case FMT_EXTENDED: std::snprintf(l.operand, room, "$%04X", takeWord(l)); break;
    case FMT_REG_PAIR: {
        uint8_t p = takeByte(l);
        std::snprintf(l.operand, room, "%s,%s", pairName(p >> 4), pairName(p));
        break;
    }
    case FMT_PUSH_S: registerList(l, takeByte(l), false, "U"); break;
    case FMT_PULL_S: registerList(l, takeByte(l), true, "U"); break;
    case FMT_PUSH_U: registerList(l, takeByte(l), false, "S"); break;
    case FMT_PULL_U: registerList(l, takeByte(l), true, "S"); break;
    default: break; // none, inherent
    }
}

// Pads the line with spaces up to `column`; a longer part is never cut.
char* padTo(char* line, char* end, int column) {
    while (end - line < column)
        *end++ = ' ';
    return end;
}

} // namespace

int disassembleLine(char* line, int address) {
    return disassembleLine(line, address, readThroughHook);
}

int disassembleLine(char* line, int address, ByteReader read) {
    Line l{};
    l.read = read;
    l.position = unsigned(address);
    // 16 bits like the dump, so a caller walking past $FFFF keeps the mnemonic at column 16.
    std::snprintf(l.hex, sizeof l.hex, "%04X ", unsigned(address) & 0xFFFF);

    int index = takeByte(l);
    if (index == 0x10 || index == 0x11) {
        // A prefix followed by another prefix is listed alone; the next line starts there.
        uint8_t next = l.read(uint16_t(l.position));
        if (next != 0x10 && next != 0x11) {
            index = (index == 0x10 ? 0x100 : 0x200) + takeByte(l);
        }
    }
    const OpcodeEntry& entry = opcodeTable[index];
    operandOf(l, entry.format);

    char* end = append(line, l.hex);
    end = append(padTo(line, end, 16), mnemonicTable[entry.mnemonic]);
    end = append(padTo(line, end, 23), l.operand);
    end = padTo(line, end, 42);

    int k = entry.cycles + l.extraCycles;
    if (k == 0)
        std::strcpy(end, "??");
    else if (k <= 50)
        std::sprintf(end, "%2i", k);
    else
        std::sprintf(end, "%2i/%i", k / 10, k % 10);
    return int(l.position); // modulo 2^32 past INT_MAX, as C++20 defines it
}

int dumpLine(char* line, int address) {
    return dumpLine(line, address, readThroughHook);
}

int dumpLine(char* line, int address, ByteReader read) {
    char text[17];
    // The shown address is 16 bits even when a caller walks past $FFFF: five digits would
    // overrun the line's 71 characters.
    char* end = line + std::sprintf(line, "%04X", unsigned(address) & 0xFFFF);
    for (int i = 0; i < 16; ++i) {
        uint8_t b = read(uint16_t(unsigned(address) + unsigned(i)));
        end += std::sprintf(end, "\t%02x", b);
        text[i] = b >= 0x20 && b <= 0x7F ? char(b) : '.';
    }
    text[16] = '\0';
    std::sprintf(end, "  %s", text);
    return int(unsigned(address) + 16u);
}
