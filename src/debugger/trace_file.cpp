/*
 * Formats each instruction run as a line of text and gathers the lines in memory, writing them out
 * a block at a time. A trace goes through open, then write for each instruction, then close; write
 * does nothing while no file is open. A failed write is remembered in `failed` and reported by
 * close, not by write.
 */
#include "debugger/trace_file.h"

#include <cerrno>
#include <cstring>

#include "debugger/symbolic_disassembly.h"

namespace {

// Written in blocks of this size: a write call per few thousand lines.
constexpr size_t BUFFER_BYTES = 1 << 20;

void pad(std::string& text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
}

} // namespace

std::string traceLine(unsigned long long cycle, uint16_t at, const CpuState& after, int cycles,
                      ByteReader read, const SymbolSet& symbols) {
    // DP is taken after the instruction ran, which is still the page it used: no 6809 instruction
    // with a direct operand changes DP.
    const DecodedInstruction d = decodeInstruction(at, read, symbols, after.DP);
    char head[48];
    std::snprintf(head, sizeof head, "%10llu +%d %04X  ", cycle, cycles, unsigned(at));
    std::string line = head;
    line += d.bytes;
    // Measured from the head's real length, since a cycle count over 10 digits makes it wider.
    pad(line, std::strlen(head) + 14);
    line += ' ';
    std::string instruction = d.mnemonic;
    pad(instruction, 6);
    instruction += ' ';
    instruction += d.operand;
    // 27 is the mnemonic's 6, a blank and the operand's 20.
    pad(instruction, 27);
    line += instruction;
    char registers[80];
    std::snprintf(registers, sizeof registers,
                  " A=%02X B=%02X X=%04X Y=%04X U=%04X S=%04X DP=%02X CC=%02X", after.A, after.B,
                  after.X, after.Y, after.U, after.S, after.DP, after.CC);
    line += registers;
    return line;
}

TraceFile::~TraceFile() {
    std::string ignored;
    close(ignored);
}

bool TraceFile::open(const std::string& path, std::string& error) {
    std::string ignored;
    // An earlier trace is closed first, even if the new file then cannot be opened.
    close(ignored);
    file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write the trace " + path + ": " + std::strerror(errno);
        return false;
    }
    name = path;
    cycle = 0;
    written = 0;
    failed = false;
    buffer.clear();
    // The extra 256 leave room for the line that crosses the limit before the flush.
    buffer.reserve(BUFFER_BYTES + 256);
    buffer += "# qorva trace: one line per instruction\n"
              "# cycle (before it, from the start of the trace) +its cycles, address, bytes,\n"
              "# instruction, and the registers it left\n";
    return true;
}

void TraceFile::write(uint16_t at, const CpuState& after, int cycles, ByteReader read,
                      const SymbolSet& symbols) {
    if (!file) return;
    buffer += traceLine(cycle, at, after, cycles, read, symbols);
    buffer += '\n';
    // Added after the line is made: instructions of 7 and 3 cycles are listed at 0 and 7.
    cycle += unsigned(cycles);
    ++written;
    if (buffer.size() >= BUFFER_BYTES) flush();
}

void TraceFile::flush() {
    if (!buffer.empty() && std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size())
        failed = true;
    // Emptied even after a failed write, so that block is not tried again.
    buffer.clear();
}

bool TraceFile::close(std::string& error) {
    if (!file) return true;
    flush();
    // fclose writes out what the C library still holds, so it can fail too; the pointer is dead
    // either way.
    if (std::fclose(file) != 0) failed = true;
    file = nullptr;
    if (failed) {
        error = "the trace " + name + " could not be written whole";
        return false;
    }
    return true;
}
