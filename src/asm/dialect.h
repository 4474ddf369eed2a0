// Whose reading of a source the assembler follows: its own (the default), lwasm's or
// asm6809's. The three differ in where an operand ends, how forward references and the direct
// page size an instruction, which number forms, strings, labels, conditionals and directives
// exist, and what a value too wide for its field gives. The rules of each are in Rules and in
// the readers that take them (text_scan, expression, instruction_encoder, directives).
#pragma once

#include <string>
#include <string_view>

enum class Dialect { Qorva, Lwasm, Asm6809 };
constexpr int DIALECT_COUNT = 3;

const char* dialectName(Dialect dialect);
// "qorva", "lwasm" or "asm6809", in any case; false for anything else.
bool dialectFromName(std::string_view name, Dialect& dialect);

struct Rules {
    Dialect dialect = Dialect::Qorva;
    // lwasm's pragmas, also honoured by the qorva dialect (a PRAGMA line there is lwasm's).
    bool forwardRefMax = false;    // a forward reference takes the largest form
    bool index0ToNone = true;      // an offset worth 0 that is not a literal 0 drops the offset
    bool cEscapes = false;         // \n and friends inside strings
    bool condUndefZero = false;    // an undefined symbol in a condition is 0
    bool dollarLocal = true;       // '$' inside a name makes it local
    bool pcAsPcr = false;          // n,PC is n,PCR
    bool m80ext = false;           // FCC takes more items; 'AB is two characters
    bool autoBranchLength = false; // a branch takes its long form when it needs it
    bool symbolNoCase = false;     // symbols ignore case
    bool conv6809 = false;         // CLRD, TSTD... as instruction pairs
    bool compat6800 = false;       // CLC, INX... as their 6809 equivalents

    bool is(Dialect d) const { return dialect == d; }
};

// The defaults of an assembler: lwasm sizes forward references at their largest.
Rules rulesFor(Dialect dialect);

enum class PragmaResult { Applied, NoEffect, Unknown };
// One lwasm pragma ("cescapes", "nocescapes"): applied, known but without effect on the
// bytes (listing, cycle counts), or unknown.
PragmaResult applyPragma(Rules& rules, std::string_view name);
// The state of a pragma with an effect, for *PRAGMAPUSH; nullptr for any other name.
bool* pragmaFlag(Rules& rules, std::string_view name);
