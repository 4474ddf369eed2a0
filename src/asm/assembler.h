// The 6809 assembler: runs passes over the source until every symbol keeps its value,
// then keeps the last pass's bytes, listing lines and messages.
//
// Source lines: [label[:]] mnemonic [operand] [; comment]. A label starts in column 1
// (or anywhere when it ends with ':'); a '*' or ';' first on a line makes it a comment.
// The operand field ends at the first blank outside quotes, except right after '#' or a
// list's ',': what follows is a comment, with or without ';' (so "LDA #1 + 2" loads 1, with
// a warning). After an instruction with no operand any text is a comment. Mnemonics,
// directives, macro names and register names ignore case; symbols do not. Names starting
// with '.' or '@' are local to the last global label that is not an EQU or SET name
// (reachable elsewhere with that label written before them: "SUB1.lp", "SUB1@lp"). A label
// of digits only is a numeric local label, defined any number of times and reached as 1B
// (the nearest one at or before) or 1F (the next one).
//
// Conditional assembly (conditionals.cpp) and macros (macros.cpp) work on whole lines
// before anything else reads them.
//
// Sizes: a forward reference takes the long form until a pass knows its value. An address
// goes direct when its high byte is the SETDP page (0 at the start), extended otherwise;
// '<' or '/' forces direct, '>' extended. Indexed offsets take the smallest of 0 (,R),
// 5, 8 and 16 bits; '<' forces 8, '>' 16; PCR picks 8 or 16 bits by the distance. Sizes
// follow values, not how a number is written: $0012 is as direct as $12.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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

  private:
    SymbolTable table;
    std::vector<std::string> messages;
    std::vector<std::string> reports;
    int warnings = 0;
    std::vector<ListingEntry> entries;

    // State of the pass in progress.
    int64_t location = 0;
    int64_t entryPoint = -1;
    ListingEntry* currentEntry = nullptr; // the line whose notes messages join
    int directPage = 0;
    std::string scope;
    bool ended = false;
    std::vector<std::string> includeStack;
    std::string file;
    int line = 0;
    bool lineFailed = false;
    bool lineListed = false;   // an INCLUDE line is listed before the lines it reads
    std::string undefinedName; // first symbol of the line that had no value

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
    size_t linesThisPass = 0;
    bool depthErrorSaid = false;

    bool run(const std::string& path);
    void runPass(const std::string& path);
    void processFile(const std::string& path);
    void processLine(const std::string& text);
    void listLine(ListingEntry& entry, const std::string& text);
    void define(const std::string& label, SymbolValue value, bool redefinable);
    void include(std::string_view rest, ListingEntry& entry);
    void includeBinary(std::string_view rest, ListingEntry& entry);
    // The file an INCLUDE or INCBIN names, found; empty after an error.
    std::string fileOperand(std::string_view rest, std::string& name);
    void error(const std::string& text);
    // An error reported at another place than the current line (where a block was opened).
    void errorAt(const std::string& where, int atLine, const std::string& text);
    void warning(const std::string& text);
    std::string inMacro() const;
    void warnCutOperand(std::string_view rest);
    void emit(ListingEntry& entry, const std::vector<uint8_t>& bytes);
    EvalEnv evalEnv() const;
    // Directives; false when the mnemonic is not one.
    bool runDirective(const std::string& name, const std::string& label, std::string_view rest,
                      ListingEntry& entry);
    bool evaluate(std::string_view text, ExprValue& v);
    // Conditional assembly: false when the mnemonic is not one of its directives.
    bool runConditional(const std::string& name, std::string_view rest);
    bool assembling() const;
    void closeConditions();
    // Macros: true when the line was taken by a definition or a call.
    bool collectMacroLine(const std::string& text);
    bool runMacroDirective(const std::string& name, const std::string& label,
                           std::string_view rest);
    bool callMacro(const std::string& name, std::string_view rest, ListingEntry& entry);
    void closeMacroDefinition();
    // ERROR and WARNING with the author's text; false when the mnemonic is neither.
    bool runMessage(const std::string& name, std::string_view rest);
    // FCB items: strings ("text", 'text') give their characters, expressions a byte each.
    bool byteList(std::string_view field, std::vector<uint8_t>& bytes);
};
