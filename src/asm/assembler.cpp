#include "asm/assembler.h"

#include <cctype>

#include "asm/instruction_encoder.h"
#include "asm/opcode_lookup.h"

bool Assembler::assembleFile(const std::string& path) {
    table = SymbolTable{};
    messages.clear();
    reports.clear();
    warnings = 0;
    entries.clear();
    if (!sources.lines(path)) {
        messages.push_back(path + ": error: " +
                           (sources.lastTooLarge ? "the source file is over 1 MiB"
                                                 : "cannot read the source file"));
        reports = messages;
        return false;
    }
    return run(path);
}

bool Assembler::assembleText(const std::string& path, const std::string& text) {
    sources.addText(path, text);
    return assembleFile(path);
}

bool Assembler::run(const std::string& path) {
    for (int pass = 1; pass <= MAX_PASSES; ++pass) {
        runPass(path);
        std::string name;
        const Symbol* changed = table.firstChanged(&name);
        if (!changed) return messages.empty();
    }
    std::string name;
    const Symbol* changed = table.firstChanged(&name);
    messages.push_back(changed->file + ":" + std::to_string(changed->line) + ": error: '" + name +
                       "' does not settle after " + std::to_string(MAX_PASSES) + " passes");
    reports.push_back(messages.back());
    return false;
}

void Assembler::runPass(const std::string& path) {
    table.startPass();
    messages.clear();
    reports.clear();
    warnings = 0;
    entries.clear();
    location = 0;
    entryPoint = -1;
    currentEntry = nullptr;
    directPage = 0;
    scope.clear();
    ended = false;
    includeStack.clear();
    conditions.clear();
    numericCounts.clear();
    macros.clear();
    defining = nullptr;
    expansions.clear();
    macroCalls = 0;
    linesThisPass = 0;
    depthErrorSaid = false;
    processFile(path);
    closeMacroDefinition();
    closeConditions();
}

void Assembler::processFile(const std::string& path) {
    const std::vector<std::string>* lines = sources.lines(path);
    std::string savedFile = file;
    int savedLine = line;
    includeStack.push_back(SourceFiles::identity(path));
    file = path;
    for (size_t i = 0; lines && i < lines->size() && !ended; ++i) {
        line = static_cast<int>(i) + 1;
        processLine((*lines)[i]);
    }
    includeStack.pop_back();
    file = savedFile;
    line = savedLine;
}

std::string Assembler::inMacro() const {
    return expansions.empty() ? std::string() : " (in macro " + expansions.back() + ")";
}

void Assembler::error(const std::string& text) {
    if (lineFailed) return;
    lineFailed = true;
    messages.push_back(file + ":" + std::to_string(line) + ": error: " + text + inMacro());
    reports.push_back(messages.back());
    if (currentEntry) currentEntry->notes.push_back(messages.back());
}

void Assembler::errorAt(const std::string& where, int atLine, const std::string& text) {
    const std::string savedFile = file;
    const int savedLine = line;
    file = where;
    line = atLine;
    lineFailed = false;
    error(text);
    file = savedFile;
    line = savedLine;
}

void Assembler::warning(const std::string& text) {
    ++warnings;
    reports.push_back(file + ":" + std::to_string(line) + ": warning: " + text + inMacro());
    if (currentEntry) currentEntry->notes.push_back(reports.back());
}

EvalEnv Assembler::evalEnv() const {
    EvalEnv env;
    env.symbols = &table;
    env.location = location;
    env.scope = scope;
    env.numericCounts = &numericCounts;
    return env;
}

bool Assembler::evaluate(std::string_view text, ExprValue& v) {
    EvalEnv env = evalEnv();
    std::string message;
    if (text.empty())
        message = "missing operand";
    else if (evaluateText(text, env, v, message)) {
        if (undefinedName.empty()) undefinedName = env.undefined;
        return true;
    }
    error(message);
    return false;
}

void Assembler::define(const std::string& label, SymbolValue value, bool redefinable) {
    std::string name = isNumericLabel(label) ? numericLabelName(label, numericCounts[label]++)
                                             : qualifyName(label, scope);
    std::string message = table.define(name, value, redefinable, file, line);
    if (!message.empty()) error(message);
}

void Assembler::emit(ListingEntry& entry, const std::vector<uint8_t>& bytes) {
    if (location + static_cast<int64_t>(bytes.size()) > 0x10000) {
        error("code beyond address $FFFF");
        return;
    }
    entry.bytes.insert(entry.bytes.end(), bytes.begin(), bytes.end());
    location += static_cast<int64_t>(bytes.size());
}

namespace {

// Splits a source line into label, mnemonic and the rest; false on a malformed label.
bool splitLine(const std::string& text, std::string& label, std::string& mnemonic,
               std::string_view& rest) {
    size_t pos = 0;
    if (!text.empty() && !isBlank(text[0])) {
        if (std::isdigit(static_cast<unsigned char>(text[0]))) {
            // A numeric local label: digits only.
            while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])))
                ++pos;
        } else if (!isIdentStart(text[0])) {
            return false;
        }
        while (pos < text.size() && isIdentChar(text[pos]))
            ++pos;
        if (std::isdigit(static_cast<unsigned char>(text[0])) &&
            !isNumericLabel(text.substr(0, pos)))
            return false;
        label = text.substr(0, pos);
        if (pos < text.size() && text[pos] == ':') ++pos;
        if (pos < text.size() && !isBlank(text[pos]) && text[pos] != ';') return false;
    }
    for (;;) {
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
        size_t start = pos;
        while (pos < text.size() && !isBlank(text[pos]) && text[pos] != ';')
            ++pos;
        mnemonic = text.substr(start, pos - start);
        // "name:" after blanks is a label too.
        if (label.empty() && mnemonic.size() > 1 && mnemonic.back() == ':' &&
            isIdentStart(mnemonic[0])) {
            label = mnemonic.substr(0, mnemonic.size() - 1);
            for (char c : label)
                if (!isIdentChar(c)) return false;
            continue;
        }
        break;
    }
    rest = std::string_view(text).substr(pos);
    return true;
}

// Text after the operand that reads as more of the expression: "LDA ZP + 3" loads ZP. A
// word after the operator counts only when it is a symbol ("- load it" is a comment).
bool continuesOperand(std::string_view comment, const SymbolTable& table,
                      const std::string& scope) {
    if (comment.empty() ||
        std::string_view("+-*/%&|^<>=").find(comment[0]) == std::string_view::npos)
        return false;
    size_t i = 1;
    while (i < comment.size() && (comment[i] == comment[0] || isBlank(comment[i])))
        ++i;
    if (i >= comment.size()) return false;
    char c = comment[i];
    if (!isIdentStart(c)) return isIdentChar(c) || c == '$' || c == '%' || c == '\'' || c == '(';
    size_t end = i;
    while (end < comment.size() && isIdentChar(comment[end]))
        ++end;
    SymbolValue found;
    return table.lookup(qualifyName(std::string(comment.substr(i, end - i)), scope), found);
}

// Directives whose operand is an expression or a list of them.
bool takesExpression(const std::string& upper) {
    static const char* const names[] = {"EQU", "=",   "SET",  "ORG",   "FCB",   "FDB", "RMB",
                                        "BSZ", "ZMB", "FILL", "ALIGN", "SETDP", "END"};
    for (const char* name : names)
        if (upper == name) return true;
    return false;
}

} // namespace

void Assembler::warnCutOperand(std::string_view rest) {
    std::string_view comment = trim(rest.substr(operandEnd(rest)));
    if (!continuesOperand(comment, table, scope)) return;
    warning("'" + std::string(comment) + "' after a blank is a comment, not part of the operand");
}

void Assembler::processLine(const std::string& text) {
    if (++linesThisPass > maxLinesPerPass) {
        // Said at the line that made too many, and the pass ends there.
        lineFailed = false;
        error("more than " + std::to_string(maxLinesPerPass) +
              " lines to assemble (a macro or an INCLUDE repeated without end?)");
        ended = true;
        return;
    }
    // Messages of nested lines (INCLUDE, macro bodies) go to their own entries.
    ListingEntry* outer = currentEntry;
    ListingEntry entry;
    currentEntry = &entry;
    listLine(entry, text);
    currentEntry = outer;
}

void Assembler::listLine(ListingEntry& entry, const std::string& text) {
    entry.file = file;
    entry.line = line;
    entry.text = text;
    lineFailed = false;
    lineListed = false;
    undefinedName.clear();
    if (collectMacroLine(text)) return;

    size_t first = text.find_first_not_of(" \t\r\f\v");
    if (first == std::string::npos || text[first] == '*' || text[first] == ';') {
        entries.push_back(entry);
        return;
    }
    std::string label, mnemonic;
    std::string_view rest;
    if (!splitLine(text, label, mnemonic, rest)) {
        if (assembling()) error("bad label");
        entries.push_back(entry);
        return;
    }
    std::string upper = toUpper(mnemonic);
    if (runConditional(upper, rest) || !assembling()) {
        // Lines under a false condition are listed without an address.
        if (!undefinedName.empty()) error("undefined symbol '" + undefinedName + "'");
        entries.push_back(entry);
        return;
    }
    entry.address = location;
    bool assigns = upper == "EQU" || upper == "SET" || upper == "=";
    // A MACRO line's label names the macro, not an address.
    if (!label.empty() && !assigns && upper != "ORG" && upper != "MACRO") {
        define(label, {location, true}, false);
        if (label[0] != '.' && label[0] != '@' && !isNumericLabel(label)) scope = label;
    }
    if (upper.empty()) {
        // A label alone.
    } else if (runMessage(upper, rest)) {
    } else if (runMacroDirective(upper, label, rest)) {
        entry.address = -1;
    } else if (runDirective(upper, label, rest, entry)) {
        if (takesExpression(upper)) warnCutOperand(rest);
    } else if (callMacro(upper, rest, entry)) {
    } else if (const InstructionForms* forms = findInstruction(upper)) {
        if (takesOperand(*forms)) warnCutOperand(rest);
        EncodeEnv env{evalEnv(), directPage, {}};
        std::vector<uint8_t> bytes;
        std::string message;
        // A line in error still takes its room when its size is known.
        if (!encodeInstruction(upper, *forms, rest, env, bytes, message)) error(message);
        if (!env.warning.empty()) warning(env.warning);
        emit(entry, bytes);
        undefinedName = env.eval.undefined;
    } else {
        error("unknown mnemonic '" + mnemonic + "'");
    }
    if (!undefinedName.empty()) error("undefined symbol '" + undefinedName + "'");
    if (!lineListed) entries.push_back(entry);
}

std::string Assembler::fileOperand(std::string_view rest, std::string& name) {
    std::string_view field = trim(rest);
    if (field.size() >= 2 && (field.front() == '"' || field.front() == '<')) {
        // A quoted name may hold blanks; a comment may follow it.
        char close = field.front() == '"' ? '"' : '>';
        size_t end = field.find(close, 1);
        if (end == std::string_view::npos) {
            error("unterminated file name");
            return {};
        }
        name = std::string(field.substr(1, end - 1));
        std::string_view after = field.substr(end + 1);
        if (!after.empty() && !isBlank(after[0]) && after[0] != ';') {
            error("unexpected text after the file name");
            return {};
        }
    } else {
        name = std::string(stripComment(field));
    }
    if (name.empty()) {
        error("missing file name");
        return {};
    }
    std::string path = sources.resolve(name, file);
    if (path.empty()) error("cannot find include file '" + name + "'");
    return path;
}

void Assembler::include(std::string_view rest, ListingEntry& entry) {
    std::string name;
    std::string path = fileOperand(rest, name);
    if (path.empty()) return;
    std::string identity = SourceFiles::identity(path);
    for (const std::string& open : includeStack)
        if (open == identity) {
            error("include loop: '" + name + "' is already being read");
            return;
        }
    if (includeStack.size() >= maxIncludeDepth) {
        error("includes nested too deeply");
        return;
    }
    if (!sources.lines(path)) {
        error(sources.lastTooLarge ? "include file '" + name + "' is over 1 MiB"
                                   : "cannot read include file '" + name + "'");
        return;
    }
    entries.push_back(entry);
    processFile(path);
    // The included lines reset the line state; this line is listed already.
    lineListed = true;
    undefinedName.clear();
}

void Assembler::includeBinary(std::string_view rest, ListingEntry& entry) {
    std::string name;
    std::string path = fileOperand(rest, name);
    if (path.empty()) return;
    const std::vector<uint8_t>* bytes = sources.bytes(path);
    if (!bytes) {
        error("cannot read binary file '" + name + "' (unreadable, or over 64 KB)");
        return;
    }
    emit(entry, *bytes);
}
