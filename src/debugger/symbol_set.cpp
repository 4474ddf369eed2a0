/*
 * Parses symbol text into name and value pairs and keeps the loaded files merged in one table
 * sorted by value. Text goes line by line through fieldsOf, isNameText and readValue, and results
 * reach the caller once the whole text has passed. In SymbolSet, loaded holds the files in
 * priority order and byAddress is a copy derived from it, so a change to loaded must be followed
 * by rebuild. Lookups by address search byAddress, while valueOf walks loaded. Pointers from
 * nameAt and routineAt point into byAddress and don't outlast the next change.
 */
#include "debugger/symbol_set.h"

#include <algorithm>

#include "support/regular_file.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A line cut at its blanks.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    // The fields are views into the caller's text and are valid only as long as it is.
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        // Blanks at the end of a line leave i equal to start. Dropping that empty field lets the
        // parser read the first character of a field without testing its size.
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// The characters the assemblers allow in a name (lwasm's set, which holds the others').
bool isNameText(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    const char first = name[0];
    if ((first >= '0' && first <= '9') || first == '$' || first == '?') return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '$' || c == '?' ||
                        c == '@';
        if (!ok) return false;
    }
    return true;
}

// Gives -1 for a character that is no digit of the base: 'A' is worth 10, so it passes in base 16
// and fails in base 10.
int digitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    return v < base ? v : -1;
}

// Reads all of `text` as a whole number in `base`; false for anything else.
bool wholeNumber(std::string_view text, int base, unsigned long long& value) {
    if (text.empty() || text.size() > 20) return false;
    value = 0;
    for (char c : text) {
        const int d = digitValue(c, base);
        if (d < 0) return false;
        value = value * unsigned(base) + unsigned(d);
    }
    return true;
}

// NotAnAddress drops the one symbol and parsing goes on; Bad refuses the whole text.
enum class ValueRead { Address, NotAnAddress, Bad };

// "$HHHH", "0xHHHH", decimal, or one of asm6809's other values (a negative number, a
// fraction, a string in slashes), which are no address.
ValueRead readValue(std::string_view text, uint16_t& value) {
    unsigned long long v = 0;
    bool read = false;
    // A lone "$" or "0x" fails the size tests, falls to the decimal reading, fails there too and
    // ends as Bad.
    if (text.size() > 1 && text[0] == '$')
        read = wholeNumber(text.substr(1), 16, v);
    else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        read = wholeNumber(text.substr(2), 16, v);
    else if (wholeNumber(text, 10, v))
        read = true;
    if (read) {
        // So -2 written as $FFFFFFFE is skipped rather than cut down to $FFFE.
        if (v > 0xFFFF) return ValueRead::NotAnAddress; // lwasm writes negatives in 32 bits
        value = uint16_t(v);
        return ValueRead::Address;
    }
    // The size test keeps a lone "/" from counting as both the opening and the closing slash.
    if (text.size() >= 2 && text.front() == '/' && text.back() == '/')
        return ValueRead::NotAnAddress;
    std::string_view number = text;
    if (!number.empty() && number[0] == '-') number.remove_prefix(1);
    const size_t dot = number.find('.');
    // Digits are required before the dot but not after it: "-12.5" and "12." are fractions, ".5"
    // is Bad.
    if (dot != std::string_view::npos && dot > 0 && wholeNumber(number.substr(0, dot), 10, v) &&
        (dot + 1 == number.size() || wholeNumber(number.substr(dot + 1), 10, v)))
        return ValueRead::NotAnAddress;
    // The number is shorter than the text only when a minus sign was removed, so this accepts "-5"
    // and leaves text such as "12G" to be Bad.
    if (number.size() < text.size() && wholeNumber(number, 10, v)) return ValueRead::NotAnAddress;
    return ValueRead::Bad;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = char(x - 32);
        if (y >= 'a' && y <= 'z') y = char(y - 32);
        if (x != y) return false;
    }
    return true;
}

} // namespace

// Symbols gather in a local list that replaces `out` at the end, so a refused text leaves `out` as
// it was.
bool parseSymbolText(std::string_view text, const std::string& name, std::vector<NamedAddress>& out,
                     std::string& error) {
    std::vector<NamedAddress> read;
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a line end runs to the end of the text; start then passes the size
        // and the loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Files with CR LF line ends would otherwise carry the CR into the value and be refused.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> fields = fieldsOf(line);
        if (fields.empty() || fields[0][0] == ';' || fields[0][0] == '*') continue;
        const auto fail = [&](const std::string& why) {
            error = name + ":" + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        std::string_view valueText;
        // With two fields the "$" is required, so "NAME 1234" is refused.
        if (fields.size() == 2 && fields[1][0] == '$') {
            valueText = fields[1]; // qorva-asm
        } else if (fields.size() == 3 && (fields[1] == "EQU" || fields[1] == "SET" ||
                                          fields[1] == "equ" || fields[1] == "set")) {
            valueText = fields[2]; // lwasm, asm6809
        } else {
            return fail("not a symbol line (NAME $HHHH, NAME EQU $HHHH or NAME equ VALUE)");
        }
        // This must come before the name is stored: ".exec" passes isNameText and would be listed
        // as a symbol. Its value is not checked either.
        if (fields[0] == ".exec") continue; // asm6809's END address
        if (!isNameText(fields[0])) return fail("\"" + std::string(fields[0]) + "\" is not a name");
        uint16_t value = 0;
        // The name has been checked by now, so a bad name refuses the text even when its value
        // would have been skipped.
        switch (readValue(valueText, value)) {
        case ValueRead::Address: read.push_back({std::string(fields[0]), value}); break;
        case ValueRead::NotAnAddress: break;
        case ValueRead::Bad: return fail("\"" + std::string(valueText) + "\" is not a value");
        }
    }
    out = std::move(read);
    return true;
}

// `file` is assigned after everything succeeded. Its builtIn flag comes back false, whatever it
// was before.
bool readSymbolFile(const std::string& path, SymbolFile& file, std::string& error) {
    std::string text;
    switch (readRegularFile(path, SYMBOL_FILE_LIMIT, text)) {
    case ReadOutcome::Read: break;
    case ReadOutcome::TooLarge: error = path + ": larger than a symbol file can be"; return false;
    case ReadOutcome::Unreadable: error = path + ": cannot be read"; return false;
    }
    SymbolFile read;
    read.path = path;
    if (!parseSymbolText(text, path, read.symbols, error)) return false;
    file = std::move(read);
    return true;
}

void SymbolSet::add(SymbolFile file) {
    // A file loaded again keeps its place, so which name wins stays as it was.
    const auto same = std::find_if(loaded.begin(), loaded.end(), [&](const SymbolFile& f) {
        // The flag is compared as well as the path, so a user's file cannot replace the built-in
        // one.
        return f.builtIn == file.builtIn && f.path == file.path;
    });
    if (same != loaded.end()) {
        *same = std::move(file);
    } else {
        // The built-in monitor's names come after the user's, so a name of the user's wins.
        const auto builtIn = std::find_if(loaded.begin(), loaded.end(),
                                          [](const SymbolFile& f) { return f.builtIn; });
        // Without a built-in file the search gives end(), so a user's file is appended. With [a,
        // b, built-in], adding c gives [a, b, c, built-in].
        loaded.insert(file.builtIn ? loaded.end() : builtIn, std::move(file));
    }
    rebuild();
}

bool SymbolSet::remove(size_t index) {
    if (index >= loaded.size()) return false;
    // Later files move down by one, so indexes taken before this call no longer match.
    loaded.erase(loaded.begin() + std::ptrdiff_t(index));
    rebuild();
    return true;
}

bool SymbolSet::removeBuiltIn() {
    const size_t before = loaded.size();
    std::erase_if(loaded, [](const SymbolFile& f) { return f.builtIn; });
    // Nothing dropped means no rebuild, so version() stays the same and nobody recomputes for
    // nothing.
    if (loaded.size() == before) return false;
    rebuild();
    return true;
}

bool SymbolSet::hasBuiltIn() const {
    return std::any_of(loaded.begin(), loaded.end(), [](const SymbolFile& f) { return f.builtIn; });
}

void SymbolSet::clear() {
    loaded.clear();
    rebuild();
}

void SymbolSet::rebuild() {
    byAddress.clear();
    for (const SymbolFile& file : loaded)
        byAddress.insert(byAddress.end(), file.symbols.begin(), file.symbols.end());
    // Stable: among equal addresses the order read stays, so the first read is shown.
    std::stable_sort(
        byAddress.begin(), byAddress.end(),
        [](const NamedAddress& a, const NamedAddress& b) { return a.value < b.value; });
    // Raised even when the names came out the same, as when an empty set is cleared.
    ++changes;
}

const std::string* SymbolSet::nameAt(uint16_t address) const {
    // lower_bound stops at the first of equal values, which the stable sort made the first one
    // read.
    const auto it = std::lower_bound(byAddress.begin(), byAddress.end(), address,
                                     [](const NamedAddress& s, uint16_t a) { return s.value < a; });
    if (it == byAddress.end() || it->value != address) return nullptr;
    return &it->name;
}

const NamedAddress* SymbolSet::routineAt(uint16_t address) const {
    // upper_bound gives the entry after the last one at or below the address; at begin() the
    // address lies below every name.
    auto it = std::upper_bound(byAddress.begin(), byAddress.end(), address,
                               [](uint16_t a, const NamedAddress& s) { return a < s.value; });
    if (it == byAddress.begin()) return nullptr;
    --it;
    // The first read of the names at that address.
    const uint16_t value = it->value;
    // Stepping back landed on the last of the names sharing this value, so go on to the first to
    // agree with nameAt.
    while (it != byAddress.begin() && (it - 1)->value == value)
        --it;
    return &*it;
}

std::string SymbolSet::operandName(uint16_t address) const {
    const NamedAddress* below = routineAt(address);
    if (!below) return {};
    const int offset = address - below->value;
    if (offset == 0) return below->name;
    // With COUNT at $1000, $1003 gives "COUNT+3" and $1009 gives nothing, which leaves the number
    // on show.
    if (offset > 8) return {};
    return below->name + "+" + std::to_string(offset);
}

// Walks the files rather than byAddress because load order, not value, decides between two
// definitions. An exact match in the last file still beats a case-folded one in the first, so the
// walk goes on after `folded` is set. `value` is left alone when nothing matches.
bool SymbolSet::valueOf(std::string_view name, uint16_t& value) const {
    const NamedAddress* folded = nullptr;
    for (const SymbolFile& file : loaded)
        for (const NamedAddress& s : file.symbols) {
            if (s.name == name) {
                value = s.value;
                return true;
            }
            if (!folded && sameIgnoringCase(s.name, name)) folded = &s;
        }
    if (!folded) return false;
    value = folded->value;
    return true;
}
