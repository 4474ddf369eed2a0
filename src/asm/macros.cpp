// Macros: "name MACRO" (or "MACRO name") up to ENDM, called as "name arg1,arg2,...". In the
// body \1-\9 are the arguments (empty when not given), \0 their number and \@ a text unique
// to each call, for labels. Bodies may call other macros and define macros of their own.
#include "asm/assembler.h"

namespace {

// The mnemonic of a line, read leniently: a body line is not valid source until its
// arguments are in.
std::string mnemonicOf(const std::string& text) {
    size_t pos = 0;
    auto token = [&]() {
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
        size_t start = pos;
        while (pos < text.size() && !isBlank(text[pos]) && text[pos] != ';')
            ++pos;
        return toUpper(std::string_view(text).substr(start, pos - start));
    };
    if (!text.empty() && !isBlank(text[0])) {
        if (text[0] == '*' || text[0] == ';') return {};
        token(); // the label
    }
    std::string word = token();
    if (word.size() > 1 && word.back() == ':') word = token();
    return word;
}

bool isMacroEnd(const std::string& upper) {
    return upper == "ENDM" || upper == "ENDMACRO";
}

} // namespace

bool Assembler::collectMacroLine(const std::string& text) {
    if (!defining) return false;
    std::string upper = mnemonicOf(text);
    if (upper == "MACRO") ++defining->depth;
    if (isMacroEnd(upper) && --defining->depth == 0) {
        defining = nullptr;
    } else {
        defining->lines.push_back(text);
    }
    ListingEntry entry;
    entry.file = file;
    entry.line = line;
    entry.text = text;
    entries.push_back(entry);
    return true;
}

bool Assembler::runMacroDirective(const std::string& name, const std::string& label,
                                  std::string_view rest) {
    if (isMacroEnd(name)) {
        error(name + " without MACRO");
        return true;
    }
    if (name != "MACRO") return false;
    std::string macroName = label;
    std::string_view field = stripComment(rest);
    if (macroName.empty()) macroName = std::string(field);
    if (macroName.empty() || !isIdentStart(macroName[0])) {
        error("MACRO needs a name");
        return true;
    }
    for (char c : macroName)
        if (!isIdentChar(c)) {
            error("bad macro name '" + macroName + "'");
            return true;
        }
    std::string key = toUpper(macroName);
    if (macros.count(key)) {
        error("macro '" + macroName + "' is already defined (at " + macros[key].file + ":" +
              std::to_string(macros[key].line) + ")");
        // Its body is still read, so that it is not taken as code.
    }
    Macro& macro = macros.count(key) ? spareMacro : macros[key];
    macro = Macro{};
    macro.file = file;
    macro.line = line;
    defining = &macro;
    return true;
}

bool Assembler::callMacro(const std::string& name, std::string_view rest, ListingEntry& entry) {
    auto found = macros.find(name);
    if (found == macros.end()) return false;
    const Macro& macro = found->second;
    std::string_view field = stripComment(rest);
    std::vector<std::string_view> args;
    if (!field.empty()) args = splitTopLevel(field);
    if (args.size() > 9) {
        error("too many arguments for macro '" + name + "' (" + std::to_string(args.size()) +
              ", at most 9)");
        return true;
    }
    if (expansions.size() >= MAX_MACRO_DEPTH) {
        // Once a pass: a macro that calls itself more than once would say it at every leaf.
        if (!depthErrorSaid) error("macros nested too deeply (" + name + ")");
        depthErrorSaid = true;
        return true;
    }
    std::string unique = std::to_string(++macroCalls);
    unique = "_" + std::string(unique.size() < 3 ? 3 - unique.size() : 0, '0') + unique;
    std::vector<std::string> body;
    for (const std::string& text : macro.lines) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            char next = i + 1 < text.size() ? text[i + 1] : '\0';
            if (text[i] == '\\' && next >= '1' && next <= '9') {
                size_t index = static_cast<size_t>(next - '1');
                if (index < args.size()) out += args[index];
                ++i;
            } else if (text[i] == '\\' && next == '0') {
                out += std::to_string(args.size());
                ++i;
            } else if (text[i] == '\\' && next == '@') {
                out += unique;
                ++i;
            } else {
                out += text[i];
            }
        }
        body.push_back(out);
    }
    entries.push_back(entry);
    expansions.push_back(name);
    for (const std::string& text : body) {
        if (ended) break;
        processLine(text);
    }
    expansions.pop_back();
    // The body's lines reset the line state; this line is listed already.
    lineListed = true;
    undefinedName.clear();
    return true;
}

void Assembler::closeMacroDefinition() {
    if (!defining) return;
    errorAt(defining->file, defining->line, "MACRO without ENDM");
    defining = nullptr;
}
