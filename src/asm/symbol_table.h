// Symbols across passes. A reference to a name not yet defined in this pass takes the value
// it had at the end of the previous pass; the passes have settled when a whole pass ends
// with every symbol as the previous one left it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "asm/dialect.h"

struct SymbolValue {
    int64_t value = 0;
    bool known = false;
    bool isReal = false; // asm6809: a fraction
    double real = 0;
};

struct Symbol {
    SymbolValue current;
    SymbolValue previous;
    bool definedThisPass = false;
    bool definedLastPass = false;
    bool redefinable = false; // SET
    // Names its value waited on that were not yet defined when it was (an EQU of a later
    // symbol): lwasm sizes a use of it as a forward reference until they are.
    std::vector<std::string> pending;
    std::string file; // where it was defined, for messages
    int line = 0;
};

class SymbolTable {
  public:
    void startPass();
    // False when the name is defined neither in this pass nor in the previous one.
    bool lookup(const std::string& name, SymbolValue& out) const;
    // True when the name has been defined earlier in this pass.
    bool definedNow(const std::string& name) const;
    // Returns an empty text, or the reason the definition is refused.
    std::string define(const std::string& name, SymbolValue value, bool redefinable,
                       const std::string& file, int line, std::vector<std::string> pending = {});
    // The names a symbol defined in this pass still waits on (see Symbol::pending).
    const std::vector<std::string>* pendingOf(const std::string& name) const;
    // The first symbol whose value differs from the previous pass, or nullptr.
    const Symbol* firstChanged(std::string* name) const;
    const std::map<std::string, Symbol>& all() const { return symbols; }

  private:
    std::map<std::string, Symbol> symbols;
};

// The table's name for the index-th definition (from 0) of a numeric local label; no
// symbol of the source can be spelt so.
std::string numericLabelName(const std::string& label, int index);
bool isNumericLabel(const std::string& name);

// Names starting with '.' or '@' belong to the last global label.
std::string qualifyName(const std::string& name, const std::string& scope);

// How a name of the source is found in the table.
// - qorva: a name starting with '.' or '@' belongs to the last global label; one written
//   before any global label is found from anywhere. A name holding '?' or '$' is lwasm's kind.
// - lwasm: a name holding '@' or '?' ('$' too, unless nodollarlocal) belongs to the lines
//   between two blank lines, or to one macro expansion; '.' names are global.
struct Names {
    Dialect dialect = Dialect::Qorva;
    bool dollarLocal = true;
    bool noCase = false;
    std::string scope; // the last global label
    int block = 0;     // lwasm's block of lines

    bool isLocal(const std::string& name) const;
    bool blockLocal(const std::string& name) const; // lwasm's kind of local
    std::string key(const std::string& name) const;
    // The key to try when `key` is not defined (a '.' name before any global label).
    std::string fallbackKey(const std::string& name) const;
};
// Looks a source name up; false when it has no definition in this pass or the last one.
bool lookupName(const SymbolTable& table, const Names& names, const std::string& name,
                SymbolValue& out, std::string* foundKey = nullptr);
