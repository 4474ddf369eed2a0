// The texts of the debugger window, built from the machine as it is now. Every byte is read
// with peekByte, so building them changes nothing a program could notice: no key is taken
// from the keyboard register, currentBank and watchHit stay as they were.
#pragma once

#include <array>
#include <string>
#include <vector>

class SymbolSet;

// The register boxes in the order the window lays them out.
enum RegisterBox : int { BOX_PC, BOX_A, BOX_B, BOX_DP, BOX_CC, BOX_X, BOX_Y, BOX_S, BOX_U };
constexpr int REGISTER_BOX_COUNT = 9;
using RegisterTexts = std::array<std::string, REGISTER_BOX_COUNT>;

// The processor side: flags, keyboard ACIA, device page, registers, MC6845, page of PC.
struct ProcessorViews {
    std::string flags;                   // "N:1   Z:0   V:0   C:1"
    std::vector<std::string> acia;       // CR, TDR, RDR and SR lines
    std::vector<std::string> devicePage; // 16 dump lines, $F000-$F0FF
    RegisterTexts registers;             // lower-case hex, 4 or 2 digits
    std::array<std::string, 16> crtc;    // R0..R15, upper-case hex
    std::string pageLine;                // "(F4) F:4123"
};

// The memory panel and the two dumps beside it.
struct MemoryViews {
    std::string value;                     // the byte at the panel's address
    std::string address;                   // the panel's address, 16 bits
    std::string loadAddress;               // where a binary file goes
    std::vector<std::string> code;         // disassembly from the panel's address
    std::vector<std::string> dump;         // dump lines from the panel's address
    std::vector<std::string> videoRam;     // the 4 KB video RAM, 256 lines
    std::vector<std::string> pageSwitches; // one line, $FFF0-$FFFF
};

ProcessorViews buildProcessorViews();
// `memoryViewAddress` is 0..65536; 65536 (after a poke at $FFFF) lists nothing. With symbols
// the code list names its operands and has a label line before each named address
// (symbolic_disassembly.h); without any it is the disassembler's own.
MemoryViews buildMemoryViews(int memoryViewAddress, int binaryLoadAddress,
                             const SymbolSet* symbols = nullptr);

// Number of lines in the code list that follows PC.
constexpr int CODE_LIST_LINES = 20;
// The code list from `address`. `stepOverTarget` receives the address after the first
// instruction when that instruction is a subroutine call (its mnemonic ends in "SR" at
// columns 17-18 or 18-19: JSR, BSR, LBSR, and the shifts ASR and LSR), else -1.
// With symbols, as the memory panel's; the label lines count among the 20.
std::vector<std::string> buildCodeList(int address, int& stepOverTarget,
                                       const SymbolSet* symbols = nullptr);
