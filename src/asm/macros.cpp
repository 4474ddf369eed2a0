// Macros: "name MACRO" (or "MACRO name") up to ENDM, called as "name arg1,arg2,...". In the
// body \1-\9 are the arguments (empty when not given) and \@ a text unique to each call, for
// labels. Bodies may call other macros and define macros of their own. By dialect:
// - qorva: arguments split at the commas outside quotes and parentheses and end at a blank
//   as an operand does; \0 is their number; {n}, \{n}, &{n} and \* (all of them) also work;
//   ENDMACRO ends a body too.
// - lwasm: arguments end at the first blank and split at every comma; \0 is the macro's name,
//   \* all the arguments, {n} the n-th; each expansion has its own local labels.
// - asm6809: arguments split at the commas outside quotes, blanks allowed; \{n} and &{n}
//   too, &n inside strings; a quoted argument pasted into a word loses its quotes.
#include "asm/assembler.h"

#include <cctype>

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

bool isMacroEnd(const std::string& upper, const Rules& rules) {
    return upper == "ENDM" || (upper == "ENDMACRO" && rules.is(Dialect::Qorva));
}

// The call's arguments, as the dialect splits them.
std::vector<std::string> macroArguments(std::string_view rest, const Rules& rules) {
    std::vector<std::string> args;
    std::string_view field;
    if (rules.is(Dialect::Asm6809)) {
        // Up to a ';' outside quotes.
        size_t end = 0;
        bool quoted = false;
        while (end < rest.size() && (quoted || rest[end] != ';')) {
            if (rest[end] == '"') quoted = !quoted;
            ++end;
        }
        field = trim(rest.substr(0, end));
    } else {
        field = operandFieldFor(rest, rules, false);
    }
    if (field.empty()) return args;
    if (rules.is(Dialect::Lwasm)) {
        // Every comma splits; quotes protect nothing.
        size_t start = 0;
        for (size_t comma; (comma = field.find(',', start)) != std::string_view::npos;
             start = comma + 1)
            args.emplace_back(field.substr(start, comma - start));
        args.emplace_back(field.substr(start));
        return args;
    }
    if (rules.is(Dialect::Asm6809)) {
        size_t start = 0;
        bool quoted = false;
        for (size_t i = 0; i <= field.size(); ++i) {
            if (i < field.size() && field[i] == '"') quoted = !quoted;
            if (i == field.size() || (field[i] == ',' && !quoted)) {
                args.emplace_back(trim(field.substr(start, i - start)));
                start = i + 1;
            }
        }
        return args;
    }
    for (std::string_view arg : splitTopLevel(field))
        args.emplace_back(arg);
    return args;
}

} // namespace

bool Assembler::collectMacroLine(const std::string& text) {
    if (!defining) return false;
    std::string upper = mnemonicOf(text);
    if (upper == "MACRO") ++defining->depth;
    if (isMacroEnd(upper, rules) && --defining->depth == 0) {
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
    if (isMacroEnd(name, rules)) {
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

bool Assembler::callMacro(const std::string& name, const std::string& written,
                          std::string_view rest, ListingEntry& entry) {
    auto found = macros.find(name);
    if (found == macros.end()) return false;
    const Macro& macro = found->second;
    std::vector<std::string> args = macroArguments(rest, rules);
    const size_t most = rules.is(Dialect::Qorva) ? 9 : 99;
    if (args.size() > most) {
        error("too many arguments for macro '" + name + "' (" + std::to_string(args.size()) +
              ", at most " + std::to_string(most) + ")");
        return true;
    }
    if (expansions.size() >= MAX_MACRO_DEPTH) {
        // Once a pass: a macro that calls itself more than once would say it at every leaf.
        if (!depthErrorSaid) error("macros nested too deeply (" + name + ")");
        depthErrorSaid = true;
        return true;
    }
    expandedLines += static_cast<long>(macro.lines.size());
    if (expandedLines > MAX_EXPANDED_LINES) {
        error("macro calls give more than " + std::to_string(MAX_EXPANDED_LINES) + " lines (" +
              name + ")");
        ended = true;
        return true;
    }
    std::string unique = std::to_string(++macroCalls);
    unique = "_" + std::string(unique.size() < 3 ? 3 - unique.size() : 0, '0') + unique;
    const bool lwasm = rules.is(Dialect::Lwasm);
    const bool asm6809 = rules.is(Dialect::Asm6809);
    std::string all;
    for (size_t i = 0; i < args.size(); ++i)
        all += (i ? "," : "") + args[i];
    std::vector<std::string> body;
    for (const std::string& text : macro.lines) {
        std::string out;
        bool inString = false;
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            char next = i + 1 < text.size() ? text[i + 1] : '\0';
            // The argument of a reference n characters long at i, pasted into the output.
            auto argument = [&](size_t index, size_t length) {
                std::string value = index < args.size() ? args[index] : std::string();
                // asm6809: a quoted argument pasted into a word loses its quotes.
                bool pasted =
                    (!out.empty() && isNameChar(out.back(), rules.dialect)) ||
                    (i + length < text.size() && isNameChar(text[i + length], rules.dialect));
                if (asm6809 && pasted && value.size() >= 2 && value.front() == '"' &&
                    value.back() == '"')
                    value = value.substr(1, value.size() - 2);
                out += value;
                i += length - 1;
            };
            // {n}, \{n} and &{n}: the number between the braces.
            auto braced = [&](size_t open) {
                size_t close = text.find('}', open);
                if (close == std::string::npos || close == open + 1) return false;
                for (size_t k = open + 1; k < close; ++k)
                    if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
                size_t n = std::stoul(text.substr(open + 1, close - open - 1));
                if (n == 0) return false;
                argument(n - 1, close + 1 - i);
                return true;
            };
            if (c == '"') inString = !inString;
            if (c == '\\' && next >= '1' && next <= '9') {
                argument(static_cast<size_t>(next - '1'), 2);
            } else if (c == '\\' && next == '0' && !asm6809) {
                out += lwasm ? written : std::to_string(args.size());
                ++i;
            } else if (c == '\\' && next == '@') {
                out += unique;
                ++i;
            } else if (c == '\\' && next == '*' && !asm6809) {
                out += all;
                ++i;
            } else if (c == '\\' && next == '{' && !lwasm && braced(i + 1)) {
            } else if (c == '&' && next == '{' && !lwasm && braced(i + 1)) {
            } else if (c == '{' && !asm6809 && braced(i)) {
            } else if (c == '&' && asm6809 && inString && next >= '1' && next <= '9') {
                argument(static_cast<size_t>(next - '1'), 2);
            } else {
                out += c;
            }
        }
        body.push_back(out);
    }
    entries.push_back(entry);
    expansions.push_back(name);
    // lwasm gives each expansion its own local labels.
    const int outerBlock = block;
    if (!asm6809) block = ++blocks;
    for (const std::string& text : body) {
        if (ended) break;
        processLine(text);
    }
    block = outerBlock;
    expansions.pop_back();
    // The body's lines reset the line state; this line is listed already.
    lineListed = true;
    undefinedName.clear();
    return true;
}

void Assembler::closeMacroDefinition() {
    if (!defining) return;
    // lwasm takes the rest of the file as the body, and says nothing.
    if (rules.is(Dialect::Lwasm)) {
        const std::string savedFile = file;
        const int savedLine = line;
        file = defining->file;
        line = defining->line;
        warning("MACRO without ENDM: the rest of the source is its body (lwasm drops it)");
        file = savedFile;
        line = savedLine;
    } else {
        errorAt(defining->file, defining->line, "MACRO without ENDM");
    }
    defining = nullptr;
}
