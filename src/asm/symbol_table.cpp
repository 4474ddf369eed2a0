/*
 * Keeps each symbol's value for this pass and the one before, to answer forward references and to
 * notice when values stop moving. startPass has to open each pass; define then fills in new
 * values, and firstChanged compares both sets at the end. Symbols are not removed: one that is no
 * longer defined stays with its flags cleared.
 */
#include "asm/symbol_table.h"

void SymbolTable::startPass() {
    for (auto& [name, symbol] : symbols) {
        symbol.definedLastPass = symbol.definedThisPass;
        symbol.previous = symbol.current;
        symbol.definedThisPass = false;
    }
}

bool SymbolTable::lookup(const std::string& name, SymbolValue& out) const {
    auto it = symbols.find(name);
    if (it == symbols.end()) return false;
    const Symbol& symbol = it->second;
    // A SET symbol gives its latest value so far; before its first definition in the pass, it
    // gives the one the last pass ended with.
    if (symbol.definedThisPass) {
        out = symbol.current;
        return true;
    }
    if (symbol.definedLastPass) {
        out = symbol.previous;
        return true;
    }
    return false;
}

bool SymbolTable::definedNow(const std::string& name) const {
    auto it = symbols.find(name);
    return it != symbols.end() && it->second.definedThisPass;
}

std::string SymbolTable::define(const std::string& name, SymbolValue value, bool redefinable,
                                const std::string& file, int line) {
    auto [it, added] = symbols.try_emplace(name);
    Symbol& symbol = it->second;
    if (!added && symbol.definedThisPass) {
        if (!symbol.redefinable || !redefinable)
            return "duplicate symbol '" + name + "' (first defined at " + symbol.file + ":" +
                   std::to_string(symbol.line) + ")";
    }
    // Both refusals return before anything is stored, so the earlier value stays in force.
    if (!added && (symbol.definedThisPass || symbol.definedLastPass) &&
        symbol.redefinable != redefinable)
        return "symbol '" + name + "' is both a SET symbol and a fixed one";
    symbol.current = value;
    symbol.redefinable = redefinable;
    // A SET symbol defined again in the same pass keeps the place of its first definition for
    // messages.
    if (!symbol.definedThisPass) {
        symbol.file = file;
        symbol.line = line;
    }
    symbol.definedThisPass = true;
    return {};
}

const Symbol* SymbolTable::firstChanged(std::string* name) const {
    for (const auto& [key, symbol] : symbols) {
        // After the first pass any defined symbol counts as changed, as it had no definition
        // before. A name defined in neither pass compares equal, because startPass copied its
        // value and nothing has altered it since.
        bool same = symbol.definedThisPass == symbol.definedLastPass &&
                    symbol.current.known == symbol.previous.known &&
                    symbol.current.value == symbol.previous.value;
        if (!same) {
            if (name) *name = key;
            return &symbol;
        }
    }
    return nullptr;
}

std::string qualifyName(const std::string& name, const std::string& scope) {
    // ".loop" in scope "MAIN" becomes "MAIN.loop", so the same local name can be used under each
    // global label.
    if (!name.empty() && (name[0] == '.' || name[0] == '@')) return scope + name;
    return name;
}

std::string numericLabelName(const std::string& label, int index) {
    return label + "#" + std::to_string(index);
}

bool isNumericLabel(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (c < '0' || c > '9') return false;
    return true;
}
