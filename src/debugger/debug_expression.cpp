/*
 * Turns typed expressions into a short postfix program and runs it against a processor state and a
 * memory reader. Expression::compile hands the text to Parser, which checks it and appends
 * operations to the expression's own vector; Expression::evaluate runs them later on a local
 * stack, so a text is parsed once and can be tested many times. The address functions compile with
 * ADDRESS_ONLY and evaluate at once against a blank state, as such code holds no register or
 * memory operation. LogFormat splits a line into plain text and fields, each field an Expression
 * of its own.
 */
#include "debugger/debug_expression.h"

#include <algorithm>
#include <cstdio>

#include "debugger/hex_field.h"
#include "debugger/symbol_set.h"

namespace {

// Number, register and flag push a value, byte to logical not rewrite the top of the stack, and
// the rest turn two values into one. In evaluate a kind without a case of its own goes to the
// binary branch, so a new unary kind needs a case there.
enum OpKind : int {
    OP_NUMBER,
    OP_REGISTER, // value: a Register
    OP_FLAG,     // value: the CC bit
    OP_BYTE,
    OP_WORD,
    OP_NEGATE,
    OP_COMPLEMENT,
    OP_NOT,
    OP_ADD,
    OP_SUBTRACT,
    OP_AND,
    OP_OR,
    OP_XOR,
    OP_EQUAL,
    OP_NOT_EQUAL,
    OP_LESS,
    OP_LESS_EQUAL,
    OP_GREATER,
    OP_GREATER_EQUAL,
    OP_LOGICAL_AND,
    OP_LOGICAL_OR,
};

// registerValue answers CC for a value without a case, so a new register needs one there as well
// as a row in REGISTERS.
enum Register : int { REG_A, REG_B, REG_D, REG_X, REG_Y, REG_U, REG_S, REG_PC, REG_DP, REG_CC };

struct NamedRegister {
    const char* name;
    Register reg;
    int width;
};
constexpr NamedRegister REGISTERS[] = {
    {"A", REG_A, 8},  {"B", REG_B, 8},  {"D", REG_D, 16},   {"X", REG_X, 16},  {"Y", REG_Y, 16},
    {"U", REG_U, 16}, {"S", REG_S, 16}, {"PC", REG_PC, 16}, {"DP", REG_DP, 8}, {"CC", REG_CC, 8},
};
constexpr char FLAG_LETTERS[] = "CVZNIHFE"; // bit 0 up

// Nesting deeper than this is refused, so a hostile text cannot exhaust the stack.
constexpr int MAX_DEPTH = 64;
// Each operation uses up at least one character, so this also caps what evaluate has to run.
constexpr size_t MAX_TEXT = 4096;

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

// Only `a` is folded to upper case, so `b` has to be in capitals. Both must end together: "PCR"
// does not match "PC".
bool sameName(std::string_view a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (upper(a[i]) != b[i]) return false;
    return i == a.size() && !b[i];
}

bool isNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.' || c == '@';
}
bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '?';
}
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = upper(c);
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Recursive descent with one method for each precedence level, the loosest calling the next
// tighter one. An operator is emitted after its operands, which gives the postfix order: "[X+1] =
// &10" becomes X, 1, add, byte, 10, equal. The text, the symbols and the code vector are borrowed
// and have to outlive the parser.
class Parser {
  public:
    Parser(std::string_view text, const SymbolSet& symbols, ExpressionMode mode,
           std::vector<Expression::Op>& code)
        : text(text), symbols(symbols), mode(mode), code(code) {}

    // Text left over after a full expression is an error: in "$12G" the number stops at G, which
    // is reported at column 4. `usesSymbol` is written on success only, `width` in either case.
    bool parse(int& width, bool& usesSymbol, std::string& error) {
        width = orExpression();
        skipBlanks();
        if (!failed && position < text.size())
            fail("unexpected \"" + std::string(1, text[position]) + "\"");
        if (failed) {
            error = message;
            return false;
        }
        usesSymbol = namedSymbol;
        return true;
    }

  private:
    // The first message is kept, and the operator loops stop once `failed` is set. The column
    // comes from `position`, so a caller that wants to point at the start of a word moves
    // `position` back first.
    void fail(const std::string& why) {
        if (failed) return;
        failed = true;
        message = why + " at column " + std::to_string(position + 1);
    }
    void skipBlanks() {
        while (position < text.size() && (text[position] == ' ' || text[position] == '\t'))
            ++position;
    }
    // Blanks are skipped even when the token is not there. `position` must not pass the end of the
    // text, because substr throws beyond it; at the end itself the view is empty and nothing
    // matches.
    bool take(std::string_view token) {
        skipBlanks();
        if (text.substr(position, token.size()) != token) return false;
        position += token.size();
        return true;
    }
    void emit(int kind, long long value = 0) { code.push_back({kind, value}); }

    // Each level returns the width of its value.
    // An address has no comparisons or logic: they begin with the word after it.
    int orExpression() {
        int width = andExpression();
        // There is no short circuit: both sides are emitted in full, so memory reads on the right
        // of "||" or "&&" happen whatever the left gives.
        while (!failed && mode == WITH_MACHINE && take("||")) {
            andExpression();
            emit(OP_LOGICAL_OR);
            width = 1;
        }
        return width;
    }
    int andExpression() {
        int width = comparison();
        while (!failed && mode == WITH_MACHINE && take("&&")) {
            comparison();
            emit(OP_LOGICAL_AND);
            width = 1;
        }
        return width;
    }
    int comparison() {
        int width = bitOr();
        // The first match is taken, so longer tokens come first: with "<" ahead of "<=", "X<=5"
        // would take "<" and then fail on "=5".
        static const struct {
            const char* token;
            int op;
        } comparisons[] = {{"==", OP_EQUAL},      {"!=", OP_NOT_EQUAL},     {"<>", OP_NOT_EQUAL},
                           {"<=", OP_LESS_EQUAL}, {">=", OP_GREATER_EQUAL}, {"=", OP_EQUAL},
                           {"<", OP_LESS},        {">", OP_GREATER}};
        // Chains group from the left: 3 > 2 > 1 compares the truth 1 with 1 and gives 0.
        while (!failed && mode == WITH_MACHINE) {
            int op = -1;
            for (const auto& c : comparisons)
                if (take(c.token)) {
                    op = c.op;
                    break;
                }
            if (op < 0) break;
            bitOr();
            emit(op);
            width = 1;
        }
        return width;
    }
    int bitOr() {
        int width = bitAnd();
        while (!failed) {
            // Needed before the test below, which would otherwise see the blank in "X || Y" and
            // let take("|") eat half of the logical operator.
            skipBlanks();
            // "||" belongs to the looser level.
            if (text.substr(position, 2) == "||") break;
            int op = -1;
            if (take("|"))
                op = OP_OR;
            else if (take("^"))
                op = OP_XOR;
            if (op < 0) break;
            width = std::max(width, bitAnd());
            emit(op);
        }
        return width;
    }
    int bitAnd() {
        int width = sum();
        while (!failed) {
            skipBlanks();
            // A blank tells the two uses apart in a condition: "A & &31" masks with decimal 31,
            // while "A &&31" is a logical and with hex 31.
            if (text.substr(position, 2) == "&&") break;
            // After a value "&" is the operator; before one (primary) it starts a decimal.
            if (!take("&")) break;
            width = std::max(width, sum());
            emit(OP_AND);
        }
        return width;
    }
    int sum() {
        int width = unary();
        while (!failed) {
            int op = -1;
            if (take("+"))
                op = OP_ADD;
            else if (take("-"))
                op = OP_SUBTRACT;
            if (op < 0) break;
            // A sum of truths is a number (1 - 1 - 1 is -1).
            width = std::max({width, unary(), 8});
            emit(op);
        }
        return width;
    }
    int unary() {
        // Each parenthesis, bracket or prefix operator passes through here, so this one counter
        // bounds the recursion of the whole parser. Terms side by side do not add up, as the count
        // drops on the way out.
        if (++depth > MAX_DEPTH) {
            fail("too deeply nested");
            return 16;
        }
        int width;
        if (take("-")) {
            // A negative value needs the full width: -1 shows as FFFF, not FF.
            width = std::max(unary(), 16);
            emit(OP_NEGATE);
        } else if (take("~")) {
            unary();
            width = 16; // the complement is taken in 16 bits
            emit(OP_COMPLEMENT);
        } else if (skipBlanks(), position < text.size() && text[position] == '!' &&
                                     text.substr(position, 2) != "!=") {
            ++position;
            unary();
            emit(OP_NOT);
            width = 1;
        } else {
            width = primary();
        }
        --depth;
        return width;
    }
    int primary() {
        skipBlanks();
        if (failed) return 16;
        if (position >= text.size()) {
            fail("a value is missing");
            return 16;
        }
        const char c = text[position];
        if (c == '(') {
            ++position;
            const int width = orExpression();
            if (!take(")")) fail("\")\" is missing");
            return width;
        }
        if (c == '[') {
            if (mode == ADDRESS_ONLY) {
                fail("no memory in an address");
                return 16;
            }
            ++position;
            orExpression();
            if (!take("]")) {
                fail("\"]\" is missing");
                return 16;
            }
            // The suffix has to touch the bracket and end after the W: "[X].w" is a word, while
            // "[X].WAIT" emits a byte and the dot is then reported as unexpected.
            if (position + 1 < text.size() && text[position] == '.' &&
                upper(text[position + 1]) == 'W' &&
                (position + 2 >= text.size() || !isNameChar(text[position + 2]))) {
                position += 2;
                emit(OP_WORD);
                return 16;
            }
            emit(OP_BYTE);
            return 8;
        }
        if (c == '$') {
            ++position;
            return number(16);
        }
        if (c == '&') {
            ++position;
            return number(10);
        }
        // Has to come before name(), which would take "0x1F" as one word and find that X is no hex
        // digit.
        if (c == '0' && position + 1 < text.size() && upper(text[position + 1]) == 'X') {
            position += 2;
            return number(16);
        }
        if (isNameStart(c) || hexDigit(c) >= 0) return name();
        fail("unexpected \"" + std::string(1, c) + "\"");
        return 16;
    }
    int number(int base) {
        const size_t start = position;
        unsigned long long value = 0;
        while (position < text.size()) {
            const int d = hexDigit(text[position]);
            if (d < 0 || d >= base) break;
            value = value * unsigned(base) + unsigned(d);
            // Tested after each digit, so `value` stays below 36 bits and the multiplication
            // cannot overflow.
            if (value > 0xFFFFFFFFull) {
                fail("number too large");
                return 16;
            }
            ++position;
        }
        if (position == start) {
            fail("digits are missing");
            return 16;
        }
        emit(OP_NUMBER, (long long)value);
        return 16;
    }
    // The whole word is read before its meaning is decided, so "DP" is not taken as D with a P
    // left over. The symbol lookup comes before the hex test, so loading symbols can change what
    // "ADD" means.
    int name() {
        const size_t start = position;
        while (position < text.size() && isNameChar(text[position]))
            ++position;
        const std::string_view word = text.substr(start, position - start);
        if (mode == WITH_MACHINE) {
            // A dot may be part of a name, so "CC.Z" comes as one word.
            if (word.size() > 3 && sameName(word.substr(0, 3), "CC.")) return flag(start + 3, word);
            for (const NamedRegister& r : REGISTERS)
                if (sameName(word, r.name)) {
                    emit(OP_REGISTER, r.reg);
                    return r.width;
                }
        }
        uint16_t value = 0;
        if (symbols.valueOf(word, value)) {
            namedSymbol = true;
            emit(OP_NUMBER, value);
            return 16;
        }
        // Not a name: a number if all of it is hex digits.
        bool hex = true;
        for (char ch : word)
            hex = hex && hexDigit(ch) >= 0;
        if (hex) {
            // number() reads the word again from its start and stops where the word did, since hex
            // digits are name characters too.
            position = start;
            return number(16);
        }
        position = start;
        fail("unknown name \"" + std::string(word) + "\"");
        return 16;
    }
    // Emits the mask of the bit, not its number: Z is at index 2 of FLAG_LETTERS, so CC.Z emits 4
    // and evaluate tests cpu.CC & 4. A longer word such as CC.ZN is refused.
    int flag(size_t letterAt, std::string_view word) {
        if (word.size() == 4) {
            const char letter = upper(word[3]);
            for (int bit = 0; bit < 8; ++bit)
                if (letter == FLAG_LETTERS[bit]) {
                    emit(OP_FLAG, 1 << bit);
                    return 1;
                }
        }
        position = letterAt;
        fail("a flag is E, F, H, I, N, Z, V or C");
        return 1;
    }

    std::string_view text;
    const SymbolSet& symbols;
    ExpressionMode mode;
    // After a failure this holds a partial program, which compile clears.
    std::vector<Expression::Op>& code;
    size_t position = 0;
    int depth = 0;
    bool failed = false;
    bool namedSymbol = false;
    std::string message;
};

long long registerValue(const CpuState& c, long long reg) {
    switch (reg) {
    case REG_A: return c.A;
    case REG_B: return c.B;
    case REG_D: return c.D();
    case REG_X: return c.X;
    case REG_Y: return c.Y;
    case REG_U: return c.U;
    case REG_S: return c.S;
    case REG_PC: return c.PC;
    case REG_DP: return c.DP;
    default: return c.CC;
    }
}

} // namespace

// Old code is dropped first, so an Expression can be compiled again; after a false return it is
// empty and evaluates to 0. Blank text fails too ("a value is missing"), so a caller for whom no
// text means "always" has to settle that before calling.
bool Expression::compile(std::string_view text, const SymbolSet& symbols, ExpressionMode mode,
                         std::string& error) {
    code.clear();
    usesSymbol = false;
    valueWidth = 16;
    if (text.size() > MAX_TEXT) {
        error = "too long";
        return false;
    }
    Parser parser(text, symbols, mode, code);
    if (!parser.parse(valueWidth, usesSymbol, error)) {
        code.clear();
        return false;
    }
    return true;
}

// With X = $2000 and $0A at $2001, "[X+1] = &10" leaves 2000, then 2000 and 1, 2001, 0A, 0A and
// 0A, and at last 1. The unary cases do not test `top`; they rely on the parser having emitted an
// operand first.
long long Expression::evaluate(const CpuState& cpu, MemoryReader read) const {
    // Postfix with a fixed stack: each of the six binary levels holds at most one operand
    // for each of the parser's nesting levels, and a binary operator never runs short.
    long long stack[8 * (MAX_DEPTH + 2)];
    int top = 0;
    for (const Op& op : code) {
        if (top >= int(sizeof stack / sizeof stack[0])) return 0;
        switch (op.kind) {
        case OP_NUMBER: stack[top++] = op.value; break;
        case OP_REGISTER: stack[top++] = registerValue(cpu, op.value); break;
        case OP_FLAG: stack[top++] = (cpu.CC & op.value) ? 1 : 0; break;
        // The address wraps to 16 bits: [0-1] reads $FFFF.
        case OP_BYTE: stack[top - 1] = read(uint16_t(stack[top - 1])); break;
        case OP_WORD: {
            // The second address wraps as well: the word at $FFFF takes its low byte from $0000.
            const uint16_t a = uint16_t(stack[top - 1]);
            stack[top - 1] = read(a) << 8 | read(uint16_t(a + 1));
            break;
        }
        case OP_NEGATE: stack[top - 1] = -stack[top - 1]; break;
        // Without the mask ~0 would be -1 and would not equal $FFFF.
        case OP_COMPLEMENT: stack[top - 1] = ~stack[top - 1] & 0xFFFF; break;
        case OP_NOT: stack[top - 1] = stack[top - 1] == 0; break;
        default: {
            if (top < 2) return 0;
            // The right operand was pushed last and comes off first, which matters for subtraction
            // and the ordered comparisons. `a` refers to the left operand's slot, so the result
            // replaces it.
            const long long b = stack[--top];
            long long& a = stack[top - 1];
            switch (op.kind) {
            case OP_ADD: a = a + b; break;
            case OP_SUBTRACT: a = a - b; break;
            case OP_AND: a = a & b; break;
            case OP_OR: a = a | b; break;
            case OP_XOR: a = a ^ b; break;
            case OP_EQUAL: a = a == b; break;
            case OP_NOT_EQUAL: a = a != b; break;
            case OP_LESS: a = a < b; break;
            case OP_LESS_EQUAL: a = a <= b; break;
            case OP_GREATER: a = a > b; break;
            case OP_GREATER_EQUAL: a = a >= b; break;
            case OP_LOGICAL_AND: a = a != 0 && b != 0; break;
            default: a = a != 0 || b != 0; break;
            }
            // Sums stay within 32 bits, whatever a long chain adds up to.
            a &= 0xFFFFFFFFll;
            // Bit 31 counts as the sign: 7FFFFFFF + 1 becomes -2147483648, and 2 - 3 stays -1.
            if (a & 0x80000000ll) a -= 0x100000000ll;
        }
        }
    }
    return top > 0 ? stack[top - 1] : 0;
}

// `address` is written on success only. The result wraps: "0-1" gives $FFFF and "10000" gives 0.
bool parseAddress(std::string_view text, const SymbolSet& symbols, uint16_t& address,
                  std::string& error) {
    Expression e;
    if (!e.compile(text, symbols, ADDRESS_ONLY, error)) return false;
    if (e.empty()) {
        error = "no address";
        return false;
    }
    static const CpuState none{};
    address = uint16_t(e.evaluate(none, [](uint16_t) -> uint8_t { return 0; }));
    return true;
}

// Goes up to the end of the shorter list. A text that names a symbol sets the address; one that
// does not keeps the address already in `loads` if alsoHex is set, and otherwise ends the call.
// Entries before the failing one have been changed by then.
bool resolveLoadAddresses(std::vector<ProgramLoad>& loads, std::vector<LoadAddressName>& names,
                          const SymbolSet& symbols, std::string& error) {
    for (size_t i = 0; i < loads.size() && i < names.size(); ++i) {
        LoadAddressName& name = names[i];
        if (name.name.empty()) continue;
        Expression e;
        std::string why;
        if (e.compile(name.name, symbols, ADDRESS_ONLY, why) && e.namesSymbol()) {
            static const CpuState none{};
            loads[i].address =
                unsigned(e.evaluate(none, [](uint16_t) -> uint8_t { return 0; })) & 0xFFFF;
        } else if (!name.alsoHex) {
            error = "--load " + loads[i].path + "@" + name.name + ": " +
                    (symbols.empty() ? "no symbol " + name.name +
                                           " is loaded (name a symbol file with --symbols)"
                     : why.empty() ? "not an address"
                                   : why);
            return false;
        }
        // Marks the entry as settled, so a second call passes it by and keeps its address.
        name = {};
    }
    return true;
}

// A text that fails as an expression is not reported but goes to readHexField, as does "10+5",
// which has neither a symbol nor a leading '$'. With symbols loaded, "$10+5" gives $15.
int readAddressBox(std::string_view text, const SymbolSet& symbols, int maxChars) {
    if (!symbols.empty()) {
        Expression e;
        std::string error;
        const size_t first = text.find_first_not_of(" \t");
        const bool number = first != std::string_view::npos && text[first] == '$';
        if (e.compile(text, symbols, ADDRESS_ONLY, error) && (e.namesSymbol() || number)) {
            static const CpuState none{};
            return int(e.evaluate(none, [](uint16_t) -> uint8_t { return 0; }) & 0xFFFF);
        }
    }
    return readHexField(text, maxChars);
}

// Text gathers in `part` until a field closes it: "count={[COUNT]} X={X}" gives "count=" with
// [COUNT], then " X=" with X. After a false return the parts before the error are still listed, so
// the format is not to be used.
bool LogFormat::compile(std::string_view text, const SymbolSet& symbols, std::string& error) {
    parts.clear();
    Part part;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Doubled braces are tested before single ones, or "{{" would open a field.
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            part.text += '{';
            i += 2;
        } else if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') {
            part.text += '}';
            i += 2;
        } else if (c == '}') {
            error = "\"}\" without \"{\" at column " + std::to_string(i + 1);
            return false;
        } else if (c == '{') {
            // The field ends at the next '}', so "{X}}}" is the field X and then a literal brace.
            const size_t close = text.find('}', i);
            if (close == std::string_view::npos) {
                error = "\"}\" is missing after column " + std::to_string(i + 1);
                return false;
            }
            std::string_view field = text.substr(i + 1, close - i - 1);
            if (field.size() >= 2 && field.substr(field.size() - 2) == ":d") {
                part.decimal = true;
                field.remove_suffix(2);
            }
            std::string why;
            // A column in `why` counts from the start of the field, not of the line.
            if (!part.field.compile(field, symbols, WITH_MACHINE, why) || part.field.empty()) {
                error = "field {" + std::string(field) + "}: " + (why.empty() ? "empty" : why);
                return false;
            }
            part.hasField = true;
            parts.push_back(std::move(part));
            // A move leaves the flags as they were, so without a fresh part one ":d" would make
            // the later fields decimal too.
            part = Part{};
            i = close + 1;
        } else {
            part.text += c;
            ++i;
        }
    }
    // Text after the last field becomes a part without a field.
    if (!part.text.empty()) parts.push_back(std::move(part));
    return true;
}

std::string LogFormat::format(const CpuState& cpu, MemoryReader read) const {
    std::string line;
    for (const Part& part : parts) {
        line += part.text;
        if (!part.hasField) continue;
        const long long value = part.field.evaluate(cpu, read);
        // Room for the longest decimal value, 20 characters with its sign, and the terminator.
        char text[24];
        // Decimal keeps the sign and the whole value, while hex is masked to the width: -1 shows
        // as -1 with ":d" and as FFFF without it.
        if (part.decimal)
            std::snprintf(text, sizeof text, "%lld", value);
        else if (part.field.width() == 1)
            std::snprintf(text, sizeof text, "%d", value != 0 ? 1 : 0);
        else if (part.field.width() == 8)
            std::snprintf(text, sizeof text, "%02X", unsigned(value) & 0xFF);
        else
            std::snprintf(text, sizeof text, "%04X", unsigned(value) & 0xFFFF);
        line += text;
    }
    return line;
}
