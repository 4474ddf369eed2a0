// The 6809 assembler: runs passes over the source until every symbol keeps its value,
// then keeps the last pass's bytes, listing lines and messages.
//
// It reads a source the way one of three assemblers does (dialect.h): its own (qorva, the
// default), lwasm or asm6809, chosen by `dialect` and, from a line on, by "PRAGMA compat=NAME"
// (also OPT, *PRAGMA). Each line is read again by the other dialects' rules; where one of
// them accepts it with other bytes, another value or the other branch of a condition, a
// warning gives both readings.
//
// Source lines: [label[:]] mnemonic [operand] [comment]. A label starts in column 1
// (or anywhere when it ends with ':'); a '*' or ';' first on a line makes it a comment, and
// for qorva and lwasm a '#' too (#pragma lines).
// - qorva: the operand field ends at the first blank outside quotes, except right after '#'
//   or a list's ',': what follows is a comment, with or without ';' (so "LDA #1 + 2" loads 1,
//   with a warning). When the operand so cut does not assemble and the longer one asm6809
//   reads does ("JMP [ IRQOLD ]"), the longer one is taken. After an instruction with no
//   operand any text is a comment. Names starting with '.' or '@' are local to the last
//   global label that is not an EQU or SET name (reachable elsewhere with that label written
//   before them: "SUB1.lp", "SUB1@lp"; one defined before any global label from anywhere).
//   A label of digits only is a numeric local label, defined any number of times and reached
//   as 1B (the nearest one at or before) or 1F (the next one); '!' is one reached as '<' and
//   '>'.
// - lwasm: the first blank ends the operand; a line may start with a line number; names
//   holding '@', '?' or '$' are local to the lines between two blank lines (or to a macro
//   expansion); '.' names are global; no numeric labels.
// - asm6809: blanks may sit inside an operand, which goes on while the next word can continue
//   it; ';' starts a comment anywhere, and after an instruction with no operand nothing else
//   may; numeric labels as qorva's.
// Mnemonics, directives, macro names and register names ignore case; symbols do not.
//
// Conditional assembly (conditionals.cpp) and macros (macros.cpp) work on whole lines
// before anything else reads them. Sizes: instruction_encoder.h.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "asm/dialect.h"
#include "asm/expression.h"
#include "asm/source_files.h"
#include "asm/symbol_table.h"

struct ListingEntry {
    std::string file;
    int line = 0;
    std::string text;
    int64_t address = -1; // -1 when the line has no address
    std::vector<uint8_t> bytes;
    bool showsValue = false; // EQU and SET lines list their value
    int64_t value = 0;
    std::vector<std::string> notes; // the line's errors and warnings, for the listing
};

constexpr int MAX_PASSES = 20;
constexpr size_t MAX_INCLUDE_DEPTH = 32;
constexpr size_t MAX_MACRO_DEPTH = 64;
// Lines macro calls may give in one pass: more than any 64 KB program needs, and a bound on
// a macro that calls itself twice.
constexpr long MAX_EXPANDED_LINES = 100000;

struct Reading;
struct EncodeEnv;

// Lines one pass may assemble, macro bodies and included files counted at every use: the
// nesting limits alone let a macro that calls itself twice make 2^64 lines. A 1 MiB source
// of empty lines has as many.
constexpr size_t MAX_LINES_PER_PASS = 1 << 20;

class Assembler {
  public:
    SourceFiles sources;
    // How deep INCLUDEs may nest; a tool may bound it lower (the fuzzer does, as a file
    // included twice at every level is read 2^depth times).
    size_t maxIncludeDepth = MAX_INCLUDE_DEPTH;
    // How many lines a pass may assemble; a tool may bound it lower too.
    size_t maxLinesPerPass = MAX_LINES_PER_PASS;

    // How the source is read at its first line.
    Dialect dialect = Dialect::Qorva;
    std::vector<std::string> pragmas; // lwasm pragmas in effect from the start
    int startPage = -2;               // the direct page before any SETDP; -2: the dialect's
    bool compareDialects = true;      // warn where another dialect reads a line otherwise
    // Symbols defined before the first line, as by SET.
    std::vector<std::pair<std::string, int64_t>> defines;

    // Assemble a file (or, for assembleText, the given text under a file name).
    bool assembleFile(const std::string& path);
    bool assembleText(const std::string& path, const std::string& text);

    // Messages "FILE:LINE: error: text", in source order.
    const std::vector<std::string>& errors() const { return messages; }
    // Errors and "FILE:LINE: warning: text" messages together, in source order.
    const std::vector<std::string>& diagnostics() const { return reports; }
    int warningCount() const { return warnings; }
    const std::vector<ListingEntry>& listing() const { return entries; }
    const SymbolTable& symbols() const { return table; }
    // The END operand, -1 when END has none (or the source has no END).
    int64_t startAddress() const { return entryPoint; }
    // The dialect in effect at the end of the source.
    Dialect finalDialect() const { return rules.dialect; }

  private:
    SymbolTable table;
    std::vector<std::string> messages;
    std::vector<std::string> reports;
    int warnings = 0;
    std::vector<ListingEntry> entries;

    // State of the pass in progress.
    Rules rules;                       // the dialect reading the lines
    Rules others[DIALECT_COUNT];       // each dialect's rules, for the comparisons
    int otherPage[DIALECT_COUNT] = {}; // and its direct page
    bool pageSet = false;              // a SETDP was read
    int64_t location = 0;
    int64_t putOffset = 0; // asm6809's PUT: where the bytes go, from where they are assembled
    int64_t beforeOrg = 0; // lwasm's REORG goes back there
    int64_t entryPoint = -1;
    ListingEntry* currentEntry = nullptr; // the line whose notes messages join
    int directPage = 0;
    std::string scope;
    int block = 0; // lwasm's local label block
    int blocks = 0;
    bool ended = false;     // END: nothing more is read
    bool fileEnded = false; // asm6809's END in an include file: the rest of that file is not
    std::vector<std::string> includeStack;
    std::string file;
    int line = 0;
    bool lineFailed = false;
    bool lineWarned = false;   // a warning of this line already says how it reads
    bool lineListed = false;   // an INCLUDE line is listed before the lines it reads
    std::string undefinedName; // first symbol of the line that had no value
    std::map<std::string, std::vector<bool>> pushedPragmas;

    struct Condition {
        bool parentActive; // the lines around the IF are assembled
        bool active;       // the lines under it now are
        bool taken;        // a branch of it was assembled
        bool inElse;
        std::string file;
        int line;
    };
    std::vector<Condition> conditions;
    std::map<std::string, int> numericCounts; // definitions so far of each numeric label

    struct Macro {
        std::vector<std::string> lines;
        std::string file; // where it was defined
        int line = 0;
        int depth = 1; // MACRO lines inside its body, while it is read
    };
    std::map<std::string, Macro> macros; // by upper-case name
    Macro spareMacro;                    // the body of a refused second definition
    Macro* defining = nullptr;           // the macro whose body is being read
    std::vector<std::string> expansions; // macros being expanded, innermost last
    int macroCalls = 0;                  // numbers the \@ texts
    long expandedLines = 0;              // lines the calls gave in this pass

    // Sections (asm6809's SECTION, CODE, DATA...), in the order they were first used.
    struct Section {
        std::string name;
        int64_t pc = 0;
    };
    std::vector<Section> sections;
    size_t section = 0;

    // lwasm's STRUCT: offsets of the fields of each structure, by upper-case name.
    struct Structure {
        std::string name;
        int64_t size = 0;
        std::vector<std::pair<std::string, int64_t>> fields;
    };
    std::map<std::string, Structure> structures;
    Structure* building = nullptr; // the STRUCT being defined
    int64_t structOuter = 0;       // the address before it

    size_t linesThisPass = 0;
    bool depthErrorSaid = false;

    bool run(const std::string& path);
    void runPass(const std::string& path);
    void startDialect(Dialect d);
    void processFile(const std::string& path);
    void processLine(const std::string& text);
    void listLine(ListingEntry& entry, const std::string& text);
    bool commentLine(const std::string& text, size_t first);
    Names names() const;
    void define(const std::string& label, SymbolValue value, bool redefinable,
                std::vector<std::string> pending = {});
    void defineLabel(const std::string& label);
    void include(std::string_view rest, ListingEntry& entry);
    void includeBinary(std::string_view rest, ListingEntry& entry);
    // The file an INCLUDE or INCBIN names, found; empty after an error.
    std::string fileOperand(std::string_view rest, std::string& name);
    void error(const std::string& text);
    // An error reported at another place than the current line (where a block was opened).
    void errorAt(const std::string& where, int atLine, const std::string& text);
    void warning(const std::string& text);
    std::string inMacro() const;
    bool warnCutOperand(std::string_view rest);
    void emit(ListingEntry& entry, const std::vector<uint8_t>& bytes);
    EvalEnv evalEnv() const;
    EncodeEnv encodeEnv(const Rules& with, int page) const;
    // Instructions and the directives line_reading.h reads; false when `upper` is neither.
    bool readAndApply(const std::string& upper, const std::string& label, std::string_view rest,
                      ListingEntry& entry);
    // Other dialects' readings of the line; warns where one differs.
    void compareReadings(const std::string& upper, std::string_view rest, const Reading& own,
                         const EncodeEnv& ownEnv, bool condition);
    // The other directives; false when the mnemonic is not one.
    bool runDirective(const std::string& name, const std::string& label, std::string_view rest,
                      ListingEntry& entry);
    bool runPragmas(const std::string& name, std::string_view list);
    bool switchCompat(std::string_view item);
    void switchSection(const std::string& name);
    void closeSections();
    bool runStructure(const std::string& name, const std::string& label);
    bool evaluate(std::string_view text, ExprValue& v);
    // Conditional assembly: false when the mnemonic is not one of its directives.
    bool runConditional(const std::string& name, std::string_view rest);
    bool conditionHolds(const std::string& name, std::string_view rest);
    bool assembling() const;
    void closeConditions();
    // Macros: true when the line was taken by a definition or a call.
    bool collectMacroLine(const std::string& text);
    bool runMacroDirective(const std::string& name, const std::string& label,
                           std::string_view rest);
    bool callMacro(const std::string& name, const std::string& written, std::string_view rest,
                   ListingEntry& entry);
    void closeMacroDefinition();
    // ERROR and WARNING with the author's text; false when the mnemonic is neither.
    bool runMessage(const std::string& name, std::string_view rest);
};
