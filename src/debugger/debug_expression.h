// The debugger's expressions: addresses typed in boxes and options, breakpoint conditions,
// and the fields of a log line.
//
// Numbers are hexadecimal, as in every box of the debugger: 1F, $1F and 0x1F are the same;
// &31 is decimal. A name is, in this order: a register (A B D X Y U S PC DP CC, any case), a
// flag (CC.E CC.F CC.H CC.I CC.N CC.Z CC.V CC.C), then a symbol; anything else is a number
// if it reads as one ($ forces a number: $CC, $ADD). [e] is the byte at address e and [e].W
// the word there, high byte first. Operators, loosest first:
//     ||    &&    = == != <> < <= > >=    | ^    &    + -    unary - ~ !
// Comparisons and logic give 1 or 0; a condition holds when its value is not 0.
// In an address (mode ADDRESS_ONLY) there are no registers, flags or memory: "A" is $A.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cpu/cpu_state.h"
#include "machine/program_load.h"

class SymbolSet;

using MemoryReader = uint8_t (*)(uint16_t address);

enum ExpressionMode { ADDRESS_ONLY, WITH_MACHINE };

class Expression {
  public:
    // False with a message saying what and where (1-based column) in `error`.
    bool compile(std::string_view text, const SymbolSet& symbols, ExpressionMode mode,
                 std::string& error);
    long long evaluate(const CpuState& cpu, MemoryReader read) const;
    bool empty() const { return code.empty(); }
    // The bits a value shows in: 1 for a truth, 8 for a byte, 16 otherwise.
    int width() const { return valueWidth; }
    bool namesSymbol() const { return usesSymbol; }

    struct Op {
        int kind;
        long long value;
    };

  private:
    std::vector<Op> code; // postfix
    int valueWidth = 16;
    bool usesSymbol = false;
};

// An address typed in a box or given to an option: a symbol, symbol+offset, an expression of
// them, or a number; cut to 16 bits. False with the reason.
bool parseAddress(std::string_view text, const SymbolSet& symbols, uint16_t& address,
                  std::string& error);

// The addresses of --load FILE@NAME from the symbols loaded: NAME may be an expression of
// them; a name that is no symbol but reads as hex stays hex. False with the reason.
// `names` holds one entry for each load (fewer: the others were hex).
bool resolveLoadAddresses(std::vector<ProgramLoad>& loads, std::vector<LoadAddressName>& names,
                          const SymbolSet& symbols, std::string& error);

// The debugger's address boxes: a text that names a symbol, or starts with '$', is read as
// an expression (so "$ADD" is $0ADD when a symbol is called ADD); any other text as the box
// always read it (readHexField: the first `maxChars` characters,
// hex digits up to the first other one), so without symbols nothing changes.
int readAddressBox(std::string_view text, const SymbolSet& symbols, int maxChars);

// A line of text with fields: "count={[COUNT]} X={X}". A field shows its value in hex, two
// or four digits by its width (a truth as 0 or 1); ":d" after the expression shows it in
// decimal ({[COUNT]:d}). "{{" and "}}" stand for braces.
class LogFormat {
  public:
    bool compile(std::string_view text, const SymbolSet& symbols, std::string& error);
    std::string format(const CpuState& cpu, MemoryReader read) const;

  private:
    struct Part {
        std::string text; // shown as it is, before the field
        Expression field;
        bool hasField = false;
        bool decimal = false;
    };
    std::vector<Part> parts;
};
