/*
 * Cuts the disassembler's text line into its parts by column and puts names in place of the
 * addresses in the operand. decodeInstruction does the work and symbolicLine keeps its line and
 * next address. The opcode is read a second time through operandFormat, because the text alone
 * does not tell an address from a plain number. The name itself comes from SymbolSet::operandName,
 * and without one the line stays as written.
 */
#include "debugger/symbolic_disassembly.h"

#include <cstdio>
#include <cstdlib>

#include "cpu/opcode_table.h"
#include "debugger/symbol_set.h"

namespace {

// Where the disassembler puts each part of a line.
constexpr size_t BYTES_COLUMN = 5;
// These columns must match the layout disassembleLine writes: a shift there would cut the parts in
// the wrong places.
constexpr size_t MNEMONIC_COLUMN = 16;
constexpr size_t OPERAND_COLUMN = 23;
constexpr size_t CYCLES_COLUMN = 42;

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string part(const std::string& line, size_t from, size_t to) {
    // A line that ends before the column gives an empty part; substr would throw for a start past
    // the end.
    if (from >= line.size()) return {};
    return trimmed(line.substr(from, to - from));
}

int operandFormat(int address, ByteReader read) {
    int index = read(uint16_t(address));
    // $10 and $11 are prefixes that select the second and third 256 entries of the table: 10 8E
    // looks up $18E and 11 83 looks up $283. A prefix followed by another prefix keeps the entry
    // of the first.
    if (index == 0x10 || index == 0x11) {
        const uint8_t next = read(uint16_t(address + 1));
        if (next != 0x10 && next != 0x11) index = (index == 0x10 ? 0x100 : 0x200) + next;
    }
    return opcodeTable[size_t(index)].format;
}

// The operand with its first "$HHHH" (four digits, not after '#') named, if a name is near.
std::string named(const std::string& operand, const SymbolSet& symbols) {
    const size_t dollar = operand.find('$');
    if (dollar == std::string::npos || (dollar > 0 && operand[dollar - 1] == '#')) return operand;
    if (dollar + 5 > operand.size()) return operand;
    const std::string digits = operand.substr(dollar + 1, 4);
    char* end = nullptr;
    const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
    // Four characters that are not all hex, such as "12,X" from "$12,X", stop strtoul early and
    // leave the operand unchanged.
    if (*end != '\0') return operand;
    const std::string name = symbols.operandName(uint16_t(value));
    if (name.empty()) return operand;
    return operand.substr(0, dollar) + name + operand.substr(dollar + 5);
}

// "BD F8 E1" from "BDF8E1".
std::string spacedBytes(const std::string& hex) {
    std::string spaced;
    // Takes whole pairs, so an odd last digit would be dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        if (!spaced.empty()) spaced += ' ';
        spaced += hex.substr(i, 2);
    }
    return spaced;
}

std::string padded(std::string text, size_t column) {
    if (text.size() < column) text.resize(column, ' ');
    return text;
}

} // namespace

DecodedInstruction decodeInstruction(int address, ByteReader read, const SymbolSet& symbols,
                                     uint8_t dp) {
    char text[48];
    DecodedInstruction d;
    d.next = disassembleLine(text, address, read);
    const std::string line = text;
    d.bytes = spacedBytes(part(line, BYTES_COLUMN, MNEMONIC_COLUMN));
    d.mnemonic = part(line, MNEMONIC_COLUMN, OPERAND_COLUMN);
    d.operand = part(line, OPERAND_COLUMN, CYCLES_COLUMN);
    const std::string cycles = part(line, CYCLES_COLUMN, line.size());
    d.cycles = std::atoi(cycles.c_str()); // of "6/5", the 6
    d.line = line;
    // Leaves before the opcode is read again, with the line exactly as the disassembler wrote it.
    if (symbols.empty()) return d;

    std::string operand = d.operand;
    switch (operandFormat(address, read)) {
    case FMT_EXTENDED:
    case FMT_REL8:
    case FMT_REL16: operand = named(operand, symbols); break;
    case FMT_DIRECT:
        // The two digits start at index 2 and are the low byte; with dp $20 and digits 40 the
        // address is $2040. The "<" in front of the name keeps the direct form visible.
        if (operand.size() == 4 && operand[0] == '/') {
            const unsigned low = unsigned(std::strtoul(operand.c_str() + 2, nullptr, 16));
            const std::string name = symbols.operandName(uint16_t(dp << 8 | low));
            if (!name.empty()) operand = "<" + name;
        }
        break;
    case FMT_INDEXED:
        // The forms that hold an address: PC-relative, and extended indirect.
        if (operand.find("PCR") != std::string::npos ||
            (operand.size() == 7 && operand[0] == '[' && operand[1] == '$'))
            operand = named(operand, symbols);
        break;
    default: break;
    }
    // No name was near, so the original spacing is kept.
    if (operand == d.operand) return d;
    d.operand = operand;
    // The cycle column moves right when a name is longer than the number it replaces.
    std::string rebuilt = padded(line.substr(0, OPERAND_COLUMN), OPERAND_COLUMN) + operand;
    rebuilt = padded(rebuilt, CYCLES_COLUMN);
    // A 25-character operand ends at column 48, past the cycle column, so a blank is added and the
    // cycles start at 49.
    if (rebuilt.size() > CYCLES_COLUMN) rebuilt += ' ';
    d.line = rebuilt + line.substr(CYCLES_COLUMN);
    return d;
}

std::string symbolicLine(int address, ByteReader read, const SymbolSet& symbols, uint8_t dp,
                         int& next) {
    DecodedInstruction d = decodeInstruction(address, read, symbols, dp);
    next = d.next;
    return d.line;
}

std::string labelLine(uint16_t address, const SymbolSet& symbols) {
    const std::string* name = symbols.nameAt(address);
    if (!name) return {};
    char text[8];
    // Four digits, a blank and the terminator take 6 of the 8 bytes.
    std::snprintf(text, sizeof text, "%04X ", address);
    return text + *name + ":";
}
