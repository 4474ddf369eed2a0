// Symbol files and the names they give addresses.
//
// Three formats are read, each recognised by its lines, and one file may mix them:
//   NAME $HHHH              qorva-asm -s
//   NAME EQU $HHHH          lwasm --symbol-dump (SET lines too)
//   NAME<TAB>equ<TAB>VALUE  asm6809 -s: the value in decimal
// Blank lines and lines starting with ';' or '*' are comments. A value that is no address
// (negative, above $FFFF, a fraction, a string) is skipped, and so is asm6809's ".exec", the
// END address rather than a name. Any other line refuses the whole file, with its number.
//
// When several names share an address, lists show the one read first (load order, then line
// order), and a name defined twice has its first value; the built-in monitor's file counts as
// loaded after every other, so the user's names win over the monitor's. Names are case-sensitive,
// but an exact match is not needed to look one up: the debugger's boxes turn what is typed into
// capitals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct NamedAddress {
    std::string name;
    uint16_t value = 0;
};

struct SymbolFile {
    std::string path; // as given; empty for the built-in monitor's
    bool builtIn = false;
    std::vector<NamedAddress> symbols;
};

// The largest symbol file read: far more than any 64 KB program defines.
constexpr long long SYMBOL_FILE_LIMIT = 16LL << 20;

// Reads the symbols of `text`; false with "NAME:LINE: why" in `error` (NAME is `name`).
bool parseSymbolText(std::string_view text, const std::string& name, std::vector<NamedAddress>& out,
                     std::string& error);
// Reads a symbol file; false with a message naming the file (and the line when one is bad).
bool readSymbolFile(const std::string& path, SymbolFile& file, std::string& error);

class SymbolSet {
  public:
    bool empty() const { return byAddress.empty(); }
    const std::vector<SymbolFile>& files() const { return loaded; }

    // Adds a file's symbols, replacing (in its place) a file of the same path already loaded.
    void add(SymbolFile file);
    // Drops the file at `index` in files(); false when there is none.
    bool remove(size_t index);
    // Drops the built-in monitor's symbols; false when they were not loaded.
    bool removeBuiltIn();
    bool hasBuiltIn() const;
    void clear();

    // The name shown for `address`, or null.
    const std::string* nameAt(uint16_t address) const;
    // An operand's text: "NAME" or "NAME+n" (n from 1 to 8, counted from the nearest name
    // below); empty when no name is near enough.
    std::string operandName(uint16_t address) const;
    // The name that starts the routine holding `address`: the nearest at or below it.
    const NamedAddress* routineAt(uint16_t address) const;
    // The value of a name: an exact match first, then one that differs only in case.
    bool valueOf(std::string_view name, uint16_t& value) const;
    // Every name and value, sorted by value then load order.
    const std::vector<NamedAddress>& sortedByValue() const { return byAddress; }
    // Raised at every change, so what was worked out from the names can be again.
    unsigned version() const { return changes; }

  private:
    void rebuild();

    std::vector<SymbolFile> loaded;
    std::vector<NamedAddress> byAddress;
    unsigned changes = 0;
};
