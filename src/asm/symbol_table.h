// Symbols across passes. A reference to a name not yet defined in this pass takes the value
// it had at the end of the previous pass; the passes have settled when a whole pass ends
// with every symbol as the previous one left it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct SymbolValue {
    int64_t value = 0;
    bool known = false;
};

struct Symbol {
    SymbolValue current;
    SymbolValue previous;
    bool definedThisPass = false;
    bool definedLastPass = false;
    bool redefinable = false; // SET
    std::string file;         // where it was defined, for messages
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
                       const std::string& file, int line);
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
