// The trace: one line per instruction run, written through a large buffer.
//
// The file opens with comment lines starting with '#'; then each line is
//     CYCLE +N ADDR  BYTES           MNEMONIC OPERAND        A=.. B=.. X=.... Y=.... U=.... S=....
//     DP=.. CC=..
// CYCLE the cycles run since the trace began, before this instruction (decimal, at least 10
// wide); N the instruction's own cycles as it ran (decimal); ADDR where it began (4 hex
// digits); BYTES its bytes in hex, blank-separated; the mnemonic and its operand with
// names (symbolic_disassembly.h); then every register as the instruction left it, in hex.
// The columns are separated by blanks: BYTES is padded to 14 characters, the mnemonic to 6
// and the operand to 20 (a longer one pushes the registers right).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "cpu/cpu_state.h"
#include "debugger/disassembler.h"

class SymbolSet;

// One line, without its line end.
std::string traceLine(unsigned long long cycle, uint16_t at, const CpuState& after, int cycles,
                      ByteReader read, const SymbolSet& symbols);

class TraceFile {
  public:
    TraceFile() = default;
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    // Starts a trace in `path` (emptied first); false with the reason.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return file != nullptr; }
    const std::string& path() const { return name; }
    void write(uint16_t at, const CpuState& after, int cycles, ByteReader read,
               const SymbolSet& symbols);
    // Writes what the buffer holds and closes; false with the reason when a write failed.
    bool close(std::string& error);
    long long lines() const { return written; }

  private:
    void flush();

    std::FILE* file = nullptr;
    std::string name;
    std::string buffer;
    unsigned long long cycle = 0;
    long long written = 0;
    bool failed = false;
};
