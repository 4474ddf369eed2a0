/*
 * Assembles source text into listing entries with addresses, bytes and messages, reading the whole
 * source again in passes until no symbol changes. Control runs from run through runPass,
 * processFile and processLine to listLine, which splits a line and offers it to one handler after
 * another until one takes it. Lines that yield a value or bytes go through readAndApply, which has
 * them read, applies the result to the symbols or the location, and compares the reading with
 * those of other dialects. The symbol table survives from pass to pass, while location, scope,
 * conditions, macros and messages start over. The first undefined name of a line is held back in
 * undefinedName and reported once the line is done.
 */
#include "asm/assembler.h"

#include <algorithm>
#include <cctype>

#include "asm/instruction_encoder.h"
#include "asm/line_reading.h"
#include "asm/opcode_lookup.h"

// Empties the symbol table here and not in runPass, because the values of one pass are what
// resolve forward references in the next. Returns false when the last pass left an error; warnings
// do not count.
bool Assembler::assembleFile(const std::string& path) {
    table = SymbolTable{};
    messages.clear();
    reports.clear();
    warnings = 0;
    entries.clear();
    // Checked before the first pass because processFile treats missing lines as an empty file:
    // without this, an unreadable source would assemble to nothing and raise no error.
    if (!sources.lines(path)) {
        messages.push_back(path + ": error: " +
                           (sources.lastTooLarge ? "the source file is over 1 MiB"
                                                 : "cannot read the source file"));
        reports = messages;
        return false;
    }
    return run(path);
}

// Hands the text to sources under its path first, since the steps from assembleFile on ask sources
// for their lines by path.
bool Assembler::assembleText(const std::string& path, const std::string& text) {
    sources.addText(path, text);
    return assembleFile(path);
}

// Repeats the source until a pass ends with no changed symbol. A value that becomes known late can
// alter the size of a line and so move the labels behind it, which takes a further pass to follow.
// Each pass clears the messages, so the result depends on the errors of the final one.
bool Assembler::run(const std::string& path) {
    for (int pass = 1; pass <= MAX_PASSES; ++pass) {
        runPass(path);
        std::string name;
        const Symbol* changed = table.firstChanged(&name);
        if (!changed) return messages.empty();
    }
    std::string name;
    // The passes ran out, so the table is asked once more for a symbol that still moves, to give
    // the error a name and a place in the source.
    const Symbol* changed = table.firstChanged(&name);
    messages.push_back(changed->file + ":" + std::to_string(changed->line) + ": error: '" + name +
                       "' does not settle after " + std::to_string(MAX_PASSES) + " passes");
    reports.push_back(messages.back());
    return false;
}

// Sets the rules the source is read by, and in others and otherPage what each dialect needs for
// the comparison. A startPage of -1 or more goes to all three; a lower one gives asm6809 page -1,
// which means none, and the other two page 0.
void Assembler::startDialect(Dialect d) {
    auto withPragmas = [&](Dialect of) {
        Rules r = rulesFor(of);
        // The pragmas are lwasm's; asm6809 has none.
        if (of != Dialect::Asm6809)
            for (const std::string& pragma : pragmas)
                applyPragma(r, pragma);
        return r;
    };
    rules = withPragmas(d);
    for (Dialect of : {Dialect::Qorva, Dialect::Lwasm, Dialect::Asm6809}) {
        others[static_cast<int>(of)] = withPragmas(of);
        if (!pageSet)
            otherPage[static_cast<int>(of)] = startPage >= -1          ? startPage
                                              : of == Dialect::Asm6809 ? -1
                                                                       : 0;
    }
    // Once a SETDP has set the page, a change of dialect further down leaves it alone.
    if (!pageSet) directPage = otherPage[static_cast<int>(d)];
}

// Puts all the state of a pass back to its start except the symbol table. The counters matter as
// much as the location: numericCounts must restart so that the second label '1' gets the same name
// in each pass and its values can be compared.
void Assembler::runPass(const std::string& path) {
    table.startPass();
    messages.clear();
    reports.clear();
    warnings = 0;
    entries.clear();
    location = 0;
    putOffset = 0;
    beforeOrg = 0;
    entryPoint = -1;
    currentEntry = nullptr;
    // Must come before startDialect, which would otherwise keep the direct page that a SETDP left
    // at the end of the previous pass.
    pageSet = false;
    startDialect(dialect);
    scope.clear();
    block = blocks = 0;
    ended = fileEnded = false;
    includeStack.clear();
    conditions.clear();
    numericCounts.clear();
    macros.clear();
    defining = nullptr;
    expansions.clear();
    macroCalls = 0;
    expandedLines = 0;
    pushedPragmas.clear();
    sections = {{"CODE", 0}};
    section = 0;
    structures.clear();
    building = nullptr;
    file = path;
    for (const auto& [name, value] : defines)
        table.define(name, {value, true}, true, "<command line>", 0);
    linesThisPass = 0;
    depthErrorSaid = false;
    processFile(path);
    closeMacroDefinition();
    closeConditions();
    closeSections();
}

// Runs the lines of one file, and is entered again for each INCLUDE. File and line are saved and
// put back, so that messages after an INCLUDE name the including file again.
void Assembler::processFile(const std::string& path) {
    const std::vector<std::string>* lines = sources.lines(path);
    std::string savedFile = file;
    int savedLine = line;
    includeStack.push_back(SourceFiles::identity(path));
    file = path;
    for (size_t i = 0; lines && i < lines->size() && !ended && !fileEnded; ++i) {
        line = static_cast<int>(i) + 1;
        processLine((*lines)[i]);
    }
    // fileEnded stops this file alone and is cleared for the one that included it. ended stays
    // set, so the loops of all the files still open stop too.
    fileEnded = false;
    includeStack.pop_back();
    file = savedFile;
    line = savedLine;
}

std::string Assembler::inMacro() const {
    return expansions.empty() ? std::string() : " (in macro " + expansions.back() + ")";
}

// Reports the first error of a line and drops the rest, which would mostly follow from it. The
// text goes to messages, which decide success, to reports, and to the notes of the line being
// listed, if there is one.
void Assembler::error(const std::string& text) {
    if (lineFailed) return;
    lineFailed = true;
    messages.push_back(file + ":" + std::to_string(line) + ": error: " + text + inMacro());
    reports.push_back(messages.back());
    if (currentEntry) currentEntry->notes.push_back(messages.back());
}

// Reports an error at another place by moving file and line there for the call. lineFailed is
// cleared first, or an earlier error on the current line would swallow this one.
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

// Goes to reports but not to messages, so a warning does not make the assembly fail.
void Assembler::warning(const std::string& text) {
    ++warnings;
    reports.push_back(file + ":" + std::to_string(line) + ": warning: " + text + inMacro());
    if (currentEntry) currentEntry->notes.push_back(reports.back());
}

// Made anew for each use, because a label changes scope and a blank line changes block, and both
// decide which symbol a local name means.
Names Assembler::names() const {
    return Names{rules.dialect, rules.dollarLocal, rules.symbolNoCase, scope, block};
}

// Takes the location as it is now but points at the live symbol table, rules and counts. An
// environment made before a line emits therefore keeps the address the line starts at.
EvalEnv Assembler::evalEnv() const {
    EvalEnv env;
    env.symbols = &table;
    env.location = location;
    env.rules = &rules;
    env.names = names();
    env.numericCounts = &numericCounts;
    return env;
}

// Reads with the rules and direct page of a chosen dialect, while names are still looked up by the
// current rules, under which the symbols were stored. `with` is kept by pointer and must outlive
// the result.
EncodeEnv Assembler::encodeEnv(const Rules& with, int page) const {
    EncodeEnv env{evalEnv(), page, {}, {}, {}};
    env.eval.rules = &with;
    return env;
}

// An undefined symbol is no failure here: its name is kept, unless the line has one already, and
// the result is true. listLine turns the name into an error at the end of the line.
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

// A numeric label may occur many times, so each occurrence takes the next count and becomes a
// symbol of its own. Other labels get a key that can depend on scope and block.
void Assembler::define(const std::string& label, SymbolValue value, bool redefinable,
                       std::vector<std::string> pending) {
    std::string name = isNumericLabel(label) ? numericLabelName(label, numericCounts[label]++)
                                             : names().key(label);
    std::string message = table.define(name, value, redefinable, file, line, std::move(pending));
    if (!message.empty()) error(message);
}

// Gives the label the current location. A label that is neither local nor numeric also becomes the
// scope, so the local labels after it belong to it.
void Assembler::defineLabel(const std::string& label) {
    if (rules.is(Dialect::Asm6809) && isRegisterName(label)) {
        error("asm6809 takes no register name as a label ('" + label + "')");
        return;
    }
    if (building) {
        // A field of the STRUCT being defined: its offset, under the structure's name.
        building->fields.push_back({label, location});
        table.define(building->name + "." + label, {location, true}, false, file, line);
        return;
    }
    define(label, {location, true}, false);
    if (!names().isLocal(label) && !isNumericLabel(label)) scope = label;
}

// Adds the bytes to the entry and moves the location on. Code may end exactly at the top: one byte
// at $FFFF fits, two give an error and leave both entry and location unchanged.
void Assembler::emit(ListingEntry& entry, const std::vector<uint8_t>& bytes) {
    if (location + static_cast<int64_t>(bytes.size()) > 0x10000) {
        error("code beyond address $FFFF");
        return;
    }
    // A STRUCT only counts the room of its fields.
    if (!building) entry.bytes.insert(entry.bytes.end(), bytes.begin(), bytes.end());
    location += static_cast<int64_t>(bytes.size());
}

namespace {

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Splits a source line into label, mnemonic and the rest; false on a malformed label.
bool splitLine(const std::string& text, const Rules& rules, std::string& label,
               std::string& mnemonic, std::string_view& rest) {
    const Dialect dialect = rules.dialect;
    size_t pos = 0;
    // A line that starts without a blank must start with a label. For lwasm digits do not count as
    // a numeric label here and must pass isNameStart like other text.
    if (!text.empty() && !isBlank(text[0])) {
        if (text[0] == '!') {
            // The label '<' and '>' reach.
            label = "0";
            pos = 1;
        } else if (isDigit(text[0]) && dialect != Dialect::Lwasm) {
            // A numeric local label: digits only.
            while (pos < text.size() && isDigit(text[pos]))
                ++pos;
            label = text.substr(0, pos);
        } else {
            if (!isNameStart(text[0], dialect)) return false;
            while (pos < text.size() && isNameChar(text[pos], dialect))
                ++pos;
            label = text.substr(0, pos);
        }
        if (pos < text.size() && text[pos] == ':') ++pos;
        // After the label and an optional colon a blank, a ';' or the end must follow; anything
        // else makes the label malformed.
        if (pos < text.size() && !isBlank(text[pos]) && text[pos] != ';') return false;
    }
    // Goes round a second time when the first word was a label: '  loop: LDA #1' first gives the
    // label 'loop', then the mnemonic 'LDA'. With a label already set, a word ending in ':' stays
    // the mnemonic.
    for (;;) {
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
        size_t start = pos;
        // lwasm ends the mnemonic at a blank only ("nop;c" is no instruction).
        while (pos < text.size() && !isBlank(text[pos]) &&
               (text[pos] != ';' || dialect == Dialect::Lwasm))
            ++pos;
        mnemonic = text.substr(start, pos - start);
        // "name:" after blanks is a label too.
        if (label.empty() && mnemonic.size() > 1 && mnemonic.back() == ':' &&
            isNameStart(mnemonic[0], dialect)) {
            label = mnemonic.substr(0, mnemonic.size() - 1);
            for (char c : label)
                if (!isNameChar(c, dialect)) return false;
            continue;
        }
        break;
    }
    // lwasm: a '#' in the mnemonic field makes the rest a comment.
    if (dialect == Dialect::Lwasm && !mnemonic.empty() && mnemonic[0] == '#') {
        mnemonic.clear();
        pos = text.size();
    }
    // A view into text that still starts with the blank after the mnemonic; the caller must keep
    // text alive while using it.
    rest = std::string_view(text).substr(pos);
    return true;
}

// Text after the operand that reads as more of the expression: "LDA ZP + 3" loads ZP. A
// word after the operator counts only when it is a symbol ("- load it" is a comment).
bool continuesOperand(std::string_view comment, const SymbolTable& table, const Names& names) {
    if (comment.empty() ||
        std::string_view("+-*/%&|^<>=").find(comment[0]) == std::string_view::npos)
        return false;
    // Skips blanks and repeats of the operator. In '+ 3' this reaches the 3, which counts without
    // a lookup; in '- load it' the word 'load' must be a known symbol; a row of dashes runs out
    // and is a comment.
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
    return lookupName(table, names, std::string(comment.substr(i, end - i)), found);
}

// Directives whose operand is an expression or a list of them.
bool takesExpression(const std::string& upper) {
    static const char* const names[] = {"EQU", "=",   "SET",  "ORG",   "FCB",   "FDB", "RMB",
                                        "BSZ", "ZMB", "FILL", "ALIGN", "SETDP", "END"};
    for (const char* name : names)
        if (upper == name) return true;
    return false;
}

// Directives the qorva dialect takes from lwasm and asm6809: a macro of the same name, from
// a source written before, stays the macro.
bool isOtherAssemblersDirective(const std::string& upper) {
    static const char* const names[] = {
        "SECTION", "CODE",  "DATA",   "BSS", "RAM", "AUTO", "PUT", "EXPORT", "STRUCT", "ENDSTRUCT",
        "ENDS",    "REORG", "PRAGMA", "FQB", "RMD", "RMQ",  "ZMD", "ZMQ",    "USE"};
    for (const char* name : names)
        if (upper == name) return true;
    return !upper.empty() && upper[0] == '.';
}

bool isByteList(const std::string& upper) {
    return upper == "FCB" || upper == "FCC" || upper == "FCN" || upper == "FCS";
}

std::string hexBytes(const std::vector<uint8_t>& bytes) {
    std::string text;
    // Room for a blank, two hex digits and the closing null, the longest piece written below.
    char piece[4];
    for (size_t i = 0; i < bytes.size() && i < 8; ++i) {
        snprintf(piece, sizeof piece, "%s%02X", i ? " " : "", bytes[i]);
        text += piece;
    }
    if (bytes.size() > 8) text += " ...";
    return text.empty() ? "no bytes" : text;
}

// One reading of a line, as a warning shows it.
std::string describe(const std::string& upper, const Reading& r, bool condition) {
    if (condition) return r.value.value ? "the condition holds" : "the condition fails";
    if (upper == "SETDP")
        return r.value.value < 0 ? "no direct page" : "direct page " + hexText(r.value.value);
    if (r.hasValue) {
        if (!r.value.isReal) return hexText(r.value.value);
        char text[40];
        snprintf(text, sizeof text, "%g", r.value.real);
        return text;
    }
    std::string text = hexBytes(r.bytes);
    if (r.reserve)
        text += (r.bytes.empty() ? "" : " and ") + std::to_string(r.reserve) + " bytes reserved";
    // With no bytes hexBytes has already said 'no bytes', so the text is replaced rather than
    // added to: 3 reserved bytes give '3 bytes reserved'.
    if (r.reserve && r.bytes.empty()) text = std::to_string(r.reserve) + " bytes reserved";
    return text;
}

// Two values must agree in kind as well as number, so an integer and a real differ even when both
// are 2. Readings without a value are compared by their bytes and reserved room.
bool sameReading(const Reading& a, const Reading& b) {
    if (a.hasValue != b.hasValue) return false;
    if (a.hasValue)
        return a.value.value == b.value.value && a.value.isReal == b.value.isReal &&
               (!a.value.isReal || a.value.real == b.value.real);
    return a.bytes == b.bytes && a.reserve == b.reserve;
}

} // namespace

// Looks at what follows the operand's end and warns when it reads like more of the expression. The
// result tells readAndApply that the line has had its warning, which keeps compareReadings from
// adding another.
bool Assembler::warnCutOperand(std::string_view rest) {
    std::string_view comment = trim(rest.substr(operandEndFor(rest, rules, false)));
    if (!continuesOperand(comment, table, names())) return false;
    warning("'" + std::string(comment) + "' after a blank is a comment, not part of the operand");
    return true;
}

void Assembler::processLine(const std::string& text) {
    // Included lines come through here too and share the count, so it bounds the whole pass and
    // not one file. lineFailed is cleared because the line before may have left it set, which
    // would hide the message.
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
    // Lives on the stack and is copied into entries, so a note added after the copy does not reach
    // the listing. That is why listLine reports its errors before it stores the entry.
    ListingEntry entry;
    currentEntry = &entry;
    listLine(entry, text);
    currentEntry = outer;
}

bool Assembler::commentLine(const std::string& text, size_t first) {
    char c = text[first];
    if (c == '#' && !rules.is(Dialect::Asm6809)) return true; // lwasm ignores "#pragma" lines
    if (c != '*' && c != ';') return false;
    // *PRAGMA lines: lwasm's pragmas (unknown ones ignored); for asm6809 a comment, except
    // for the dialect switch.
    std::string_view body = std::string_view(text).substr(first + 1);
    size_t word = 0;
    while (word < body.size() && !isBlank(body[word]))
        ++word;
    std::string keyword = toUpper(body.substr(0, word));
    if (c == '*' && assembling() &&
        (keyword == "PRAGMA" || keyword == "PRAGMAPUSH" || keyword == "PRAGMAPOP")) {
        std::string_view list = operandFieldFor(body.substr(word), rulesFor(Dialect::Lwasm), false);
        if (keyword == "PRAGMA")
            runPragmas("*PRAGMA", list);
        else if (!rules.is(Dialect::Asm6809))
            for (std::string_view item : splitItems(list, rules)) {
                bool* flag = pragmaFlag(rules, item);
                if (!flag) continue;
                std::vector<bool>& stack = pushedPragmas[toUpper(item)];
                if (keyword == "PRAGMAPUSH") {
                    stack.push_back(*flag);
                } else if (!stack.empty()) {
                    *flag = stack.back();
                    stack.pop_back();
                }
            }
    }
    return true;
}

// Takes one line from raw text to its listing entry. The steps depend on their order: macro
// collection comes before any parsing, conditions before labels, and labels before the operand
// moves the location.
void Assembler::listLine(ListingEntry& entry, const std::string& original) {
    entry.file = file;
    entry.line = line;
    entry.text = original;
    lineFailed = false;
    lineWarned = false;
    lineListed = false;
    undefinedName.clear();
    // A line collected for a macro stops here, so its labels are not defined and its operands are
    // not read at this point.
    if (collectMacroLine(original)) return;

    std::string text = original;
    if (rules.is(Dialect::Lwasm)) {
        // A line number (digits, then one blank) before the line.
        size_t digits = 0;
        while (digits < text.size() && isDigit(text[digits]))
            ++digits;
        // Drops the digits and exactly one blank: '10  LDA #1' keeps a blank and LDA stays a
        // mnemonic, while '10 LDA #1' leaves LDA in the label column. The entry keeps the original
        // text.
        if (digits > 0 && digits < text.size() && isBlank(text[digits]))
            text = text.substr(digits + 1);
    }
    size_t first = text.find_first_not_of(" \t\r\f\v");
    if (first == std::string::npos) {
        // lwasm's local labels end at a blank line.
        if (expansions.empty()) block = ++blocks;
        entries.push_back(entry);
        return;
    }
    if (commentLine(text, first)) {
        entries.push_back(entry);
        return;
    }
    std::string label, mnemonic;
    std::string_view rest;
    if (!splitLine(text, rules, label, mnemonic, rest)) {
        // Lines under a false condition may hold anything, so a bad label there is no error.
        if (assembling()) error("bad label");
        entries.push_back(entry);
        return;
    }
    std::string upper = canonicalDirective(toUpper(mnemonic), rules);
    if (isNumericLabel(label) && !rules.is(Dialect::Lwasm) && compareDialects && assembling() &&
        label.size() + 1 < text.size() && isBlank(text[label.size()]) &&
        !isBlank(text[label.size() + 1])) {
        // lwasm drops digits and one blank as a line number: the word after is its label.
        size_t end = label.size() + 1;
        while (end < text.size() && !isBlank(text[end]))
            ++end;
        warning("lwasm reads '" + label + "' as a line number and '" +
                text.substr(label.size() + 1, end - label.size() - 1) + "' as a label");
    }
    // Conditionals are tried even while lines are being skipped, or the end of a false part would
    // never be noticed. Returning here also means that a skipped line defines no label.
    if (runConditional(upper, rest) || !assembling()) {
        // Lines under a false condition are listed without an address.
        if (!undefinedName.empty()) error("undefined symbol '" + undefinedName + "'");
        entries.push_back(entry);
        return;
    }
    // The listed address includes putOffset, whereas labels take the location alone, so the two
    // differ while the offset is not zero.
    entry.address = location + putOffset;
    // The label of an assignment gets the operand's value and that of an ORG the new address, so
    // both are left to readAndApply, which knows them.
    bool assigns = upper == "EQU" || upper == "SET" || upper == "=";
    // A MACRO line's label names the macro, a STRUCT line's the structure, not an address.
    if (!label.empty() && !assigns && upper != "ORG" && upper != "MACRO" && upper != "STRUCT")
        defineLabel(label);
    // Instructions wait until macros have been tried, so a macro may take the name of an
    // instruction. Other lines that readAndApply knows go ahead of callMacro.
    const bool instruction = isReadLine(upper, rules) && findInstruction(upper);
    if (upper.empty()) {
        // A label alone.
    } else if (runMessage(upper, rest)) {
    } else if (runMacroDirective(upper, label, rest)) {
        entry.address = -1;
    } else if (isOtherAssemblersDirective(toUpper(mnemonic)) &&
               callMacro(toUpper(mnemonic), mnemonic, rest, entry)) {
        // A macro of the source keeps the name of a directive it did not know.
    } else if (!instruction && readAndApply(upper, label, rest, entry)) {
    } else if (runDirective(upper, label, rest, entry)) {
    } else if (callMacro(upper, mnemonic, rest, entry)) {
    } else if (readAndApply(upper, label, rest, entry)) {
    } else if (structures.count(upper)) {
        // An instance of a STRUCT: its room, and the label's fields.
        const Structure& s = structures[upper];
        // With a field y at offset 2, a label p at $1000 gives p.y the value $1002. Inside another
        // STRUCT the instance takes up its room without defining these names.
        if (!label.empty() && !building)
            for (const auto& [field, offset] : s.fields)
                define(label + "." + field, {location + offset, true}, false);
        location += s.size;
    } else {
        error("unknown mnemonic '" + mnemonic + "'");
    }
    // Done before the entry is stored so that the note is listed with it, and silent when the line
    // has already failed.
    if (!undefinedName.empty()) error("undefined symbol '" + undefinedName + "'");
    if (!lineListed) entries.push_back(entry);
}

// Returns false when the line is not of a kind it reads, so that listLine tries the next handler.
// True means the line was dealt with, even if it ended in an error.
bool Assembler::readAndApply(const std::string& upper, const std::string& label,
                             std::string_view rest, ListingEntry& entry) {
    if (!isReadLine(upper, rules)) return false;
    const bool assigns = upper == "EQU" || upper == "SET" || upper == "=";
    if (assigns && label.empty()) {
        error(upper + " needs a label");
        return true;
    }
    const bool list = isByteList(upper);
    EncodeEnv env = encodeEnv(rules, directPage);
    Reading reading;
    readLine(upper, rest, env, reading);
    bool readOn = false;
    if (rules.is(Dialect::Qorva) && !reading.error.empty()) {
        // The operand cut at a blank does not assemble: the longer one asm6809 reads may.
        size_t cut = operandEndFor(rest, rules, list);
        size_t longer = readOnEnd(rest, rules, list);
        if (longer > cut) {
            std::string_view field = trim(rest.substr(0, longer));
            // A fresh environment, so that names noted by the failed reading do not count against
            // the longer one.
            EncodeEnv again = encodeEnv(rules, directPage);
            Reading other;
            readLine(upper, rest, again, other, &field);
            if (other.error.empty() && again.eval.undefined.empty()) {
                // Reading and environment are replaced together, because the checks below take the
                // operand and the undefined names from env.
                reading = other;
                env = again;
                readOn = true;
            }
        }
    }
    const InstructionForms* forms = findInstruction(upper);
    // After a longer reading succeeded nothing was cut off, so there is nothing to warn about.
    if (rules.is(Dialect::Qorva) && !readOn &&
        (forms ? takesOperand(*forms) : takesExpression(upper)))
        lineWarned = warnCutOperand(rest);
    if (!reading.error.empty()) error(reading.error);
    if (!reading.warning.empty()) warning(reading.warning);
    if (undefinedName.empty()) undefinedName = env.eval.undefined;
    // Read by the others at the line's own address, before it moves.
    compareReadings(upper, rest, reading, env, false);

    const ExprValue& v = reading.value;
    if (assigns) {
        if (reading.hasValue) {
            // Each name once: an EQU of EQUs would otherwise repeat them without end.
            std::vector<std::string> pending = env.eval.pending;
            // Sorted first because std::unique removes only neighbouring repeats.
            std::sort(pending.begin(), pending.end());
            pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
            define(label, {v.value, v.known, v.isReal, v.real}, upper == "SET", pending);
        }
        // An assignment has no place in memory, so the listing gets its value instead of an
        // address.
        entry.address = -1;
        entry.showsValue = true;
        entry.value = v.value;
    } else if (upper == "ORG") {
        // The old location is kept in beforeOrg, and a PUT offset ends here. The address and label
        // below then use the new location; if the operand failed they use the old one.
        if (reading.hasValue && reading.error.empty()) {
            beforeOrg = location;
            location = v.value;
            putOffset = 0;
        }
        entry.address = location;
        if (!label.empty()) defineLabel(label);
    } else if (upper == "SETDP") {
        if (reading.hasValue) {
            directPage = static_cast<int>(v.value);
            pageSet = true;
        }
        entry.address = -1;
    } else {
        // Reserved room moves the location past the bytes but adds nothing to the entry.
        emit(entry, reading.bytes);
        location += reading.reserve;
    }
    return true;
}

void Assembler::compareReadings(const std::string& upper, std::string_view rest, const Reading& own,
                                const EncodeEnv& ownEnv, bool condition) {
    // The qorva dialect is this program's own: the warnings compare with the others. A SETDP
    // is read by each all the same, to follow its page.
    const bool warn =
        compareDialects && own.error.empty() && ownEnv.eval.undefined.empty() && !lineWarned;
    // A SETDP goes on even when no warning is wanted, since it sets the pages that later lines are
    // compared with.
    if (!warn && upper != "SETDP") return;
    std::vector<std::string> differences;
    for (Dialect d : {Dialect::Qorva, Dialect::Lwasm, Dialect::Asm6809}) {
        // Qorva is read for SETDP alone, to keep its page up to date; it is never reported as a
        // difference.
        if (d == rules.dialect || (d == Dialect::Qorva && upper != "SETDP")) continue;
        const int index = static_cast<int>(d);
        EncodeEnv env = encodeEnv(others[index], otherPage[index]);
        Reading other;
        std::string name = canonicalDirective(upper, others[index]);
        bool read =
            condition ? readCondition(name, rest, env, other) : readLine(name, rest, env, other);
        // This dialect has no such line, so there is no reading to compare.
        if (!read) continue;
        // Another size moves a forward target as much: its PC-relative offset is taken as
        // that assembler would, from where the target would be.
        const int64_t grown =
            static_cast<int64_t>(other.bytes.size()) - static_cast<int64_t>(own.bytes.size());
        const std::string operand = toUpper(env.operand);
        if (!condition && grown && env.eval.forward &&
            (operand.find(",PCR") != std::string::npos || findInstruction("L" + upper))) {
            // Say this line at $1000 takes 2 bytes here and 3 there, with its target at $1010.
            // There the target would lie at $1011, so reading from $0FFF gives the same distance
            // without moving the symbol.
            EncodeEnv moved = encodeEnv(others[index], otherPage[index]);
            moved.eval.location -= grown;
            Reading again;
            readLine(name, rest, moved, again);
            // The second reading counts only if its size is unchanged; otherwise the shift it was
            // based on no longer fits.
            if (again.bytes.size() == other.bytes.size()) {
                other = again;
                env = moved;
            }
        }
        if (name == "SETDP" && other.hasValue && other.error.empty())
            otherPage[index] = static_cast<int>(other.value.value);
        if (d == Dialect::Qorva || !warn || !other.error.empty() || !env.eval.undefined.empty() ||
            sameReading(own, other))
            continue;
        std::string why;
        // Looks for the most telling reason first: another cut of the operand, then the other
        // dialect's note, then the note of the reading used here.
        if (trim(env.operand) != trim(ownEnv.operand))
            why = env.operand.empty() ? "it reads no operand"
                                      : "it reads the operand as '" + env.operand + "'";
        else if (!env.note.empty())
            why = env.note;
        else if (!ownEnv.note.empty())
            why = "here " + ownEnv.note;
        differences.push_back(std::string(dialectName(d)) + " gives " +
                              describe(upper, other, condition) +
                              (why.empty() ? "" : " (" + why + ")"));
    }
    if (differences.empty()) return;
    // The line with each run of blanks as one, which reads the same.
    std::string quoted;
    // Holds the source text and hides the member of the same name, which is the line number.
    const std::string line = currentEntry ? currentEntry->text : std::string();
    for (char c : trim(line)) {
        if (isBlank(c) && !quoted.empty() && quoted.back() == ' ') continue;
        quoted += isBlank(c) ? ' ' : c;
    }
    std::string text = "'" + quoted + "': " + describe(upper, own, condition) + " here (" +
                       dialectName(rules.dialect) + ")";
    for (const std::string& difference : differences)
        text += "; " + difference;
    warning(text);
}

// Returns the path found and puts the name as written into `name` for messages. An empty result
// means the error has been reported, so callers just return.
std::string Assembler::fileOperand(std::string_view rest, std::string& name) {
    std::string_view field = trim(rest);
    const char open = field.empty() ? '\0' : field.front();
    // A single quote character on its own is too short to be a quoted name and is read as plain
    // text below.
    if (field.size() >= 2 &&
        (open == '"' || open == '<' || (open == '/' && rules.is(Dialect::Asm6809)))) {
        // A quoted name may hold blanks; a comment may follow it.
        char close = open == '<' ? '>' : open;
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
    // asm6809 looks in the working directory first, the others beside the including file.
    std::string path = sources.resolve(name, file, rules.is(Dialect::Asm6809));
    if (path.empty()) error("cannot find include file '" + name + "'");
    return path;
}

// Lists the INCLUDE line, then processes the file in its place, so its lines follow in the
// listing. All checks come before that, while an error can still be noted on the INCLUDE line.
void Assembler::include(std::string_view rest, ListingEntry& entry) {
    std::string name;
    std::string path = fileOperand(rest, name);
    if (path.empty()) return;
    // Files still open are compared by identity rather than by the name written. The same file may
    // be included twice in a row, since processFile takes it off the stack at its end.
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
    // The last included line may have left a name that was reported there; kept, it would be
    // reported again for the INCLUDE line.
    undefinedName.clear();
}

// Inserts the file's bytes at the current location through emit, so a file that would run beyond
// $FFFF is refused whole, and inside a STRUCT it only takes up room.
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
