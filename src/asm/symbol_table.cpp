/*
 * Keeps each symbol's value for the running pass beside the one from the pass before, so that
 * forward references resolve and a caller can tell when two passes agree. The order is startPass,
 * then define and lookup over the source, then firstChanged, whose answer means something only
 * once the pass is complete. Names turns a source name into a table key by dialect, scope and
 * block, and lookupName joins it to the table. SymbolTable does no such mapping itself and expects
 * finished keys.
 */
#include "asm/symbol_table.h"

#include <cctype>

void SymbolTable::startPass() {
    for (auto& [name, symbol] : symbols) {
        // A symbol that the finished pass did not define loses definedLastPass here, so lookup
        // stops finding it, though its entry stays in the map.
        symbol.definedLastPass = symbol.definedThisPass;
        symbol.previous = symbol.current;
        symbol.definedThisPass = false;
    }
}

bool SymbolTable::lookup(const std::string& name, SymbolValue& out) const {
    auto it = symbols.find(name);
    if (it == symbols.end()) return false;
    const Symbol& symbol = it->second;
    // The current value comes first, so a SET symbol reads as its latest definition so far, not as
    // the value it ended the last pass with.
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
                                const std::string& file, int line,
                                std::vector<std::string> pending) {
    auto [it, added] = symbols.try_emplace(name);
    Symbol& symbol = it->second;
    if (!added && symbol.definedThisPass) {
        if (!symbol.redefinable || !redefinable)
            return "duplicate symbol '" + name + "' (first defined at " + symbol.file + ":" +
                   std::to_string(symbol.line) + ")";
    }
    // The kind can change only after a whole pass without a definition, when both flags are false.
    if (!added && (symbol.definedThisPass || symbol.definedLastPass) &&
        symbol.redefinable != redefinable)
        return "symbol '" + name + "' is both a SET symbol and a fixed one";
    symbol.current = value;
    symbol.redefinable = redefinable;
    symbol.pending = std::move(pending);
    // A repeated SET keeps the place of its first definition in the pass, which is the one the
    // duplicate message names.
    if (!symbol.definedThisPass) {
        symbol.file = file;
        symbol.line = line;
    }
    symbol.definedThisPass = true;
    return {};
}

const Symbol* SymbolTable::firstChanged(std::string* name) const {
    // The map is ordered by key, so the result is first by name, not by place in the source. A
    // symbol that appeared or vanished in this pass counts as changed even when its values are
    // equal.
    for (const auto& [key, symbol] : symbols) {
        bool same = symbol.definedThisPass == symbol.definedLastPass &&
                    symbol.current.known == symbol.previous.known &&
                    symbol.current.value == symbol.previous.value &&
                    symbol.current.isReal == symbol.previous.isReal &&
                    symbol.current.real == symbol.previous.real;
        if (!same) {
            if (name) *name = key;
            return &symbol;
        }
    }
    return nullptr;
}

const std::vector<std::string>* SymbolTable::pendingOf(const std::string& name) const {
    auto it = symbols.find(name);
    return it != symbols.end() && it->second.definedThisPass ? &it->second.pending : nullptr;
}

std::string qualifyName(const std::string& name, const std::string& scope) {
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

bool Names::blockLocal(const std::string& name) const {
    if (name.empty()) return false;
    if (dialect == Dialect::Lwasm)
        return name.find_first_of(dollarLocal ? "@?$" : "@?") != std::string::npos;
    // qorva takes lwasm's '?' and '$' locals; its own '@' ones start a name.
    return dialect == Dialect::Qorva && name[0] != '.' && name[0] != '@' &&
           name.find_first_of(dollarLocal ? "?$" : "?") != std::string::npos;
}

bool Names::isLocal(const std::string& name) const {
    if (name.empty()) return false;
    return blockLocal(name) || (dialect != Dialect::Lwasm && (name[0] == '.' || name[0] == '@'));
}

std::string Names::key(const std::string& name) const {
    std::string text = name;
    // Only the name is folded; the scope is joined as stored. With scope "main" and block 2, qorva
    // turns ".loop" into "main.loop" and "a?" into "a?#L2".
    if (noCase)
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!isLocal(text)) return text;
    // '#' keeps locals out of the symbol file, as no name of the source holds it.
    if (blockLocal(text)) return text + "#L" + std::to_string(block);
    return scope + text;
}

std::string Names::fallbackKey(const std::string& name) const {
    // Without a scope the fallback would equal the key already tried, and block locals are never
    // visible outside their block.
    if (scope.empty() || !isLocal(name) || blockLocal(name)) return {};
    return noCase ? Names{dialect, dollarLocal, noCase, {}, block}.key(name) : name;
}

bool lookupName(const SymbolTable& table, const Names& names, const std::string& name,
                SymbolValue& out, std::string* foundKey) {
    std::string key = names.key(name);
    if (!table.lookup(key, out)) {
        std::string other = names.fallbackKey(name);
        if (other.empty() || !table.lookup(other, out)) {
            // On failure the caller gets the first key, even when the fallback was tried too.
            if (foundKey) *foundKey = key;
            return false;
        }
        key = other;
    }
    if (foundKey) *foundKey = key;
    return true;
}
