/*
 * Turns expression text into a number in one left-to-right walk, computing values as it parses and
 * building no tree. Control descends from the conditional through one call per operator level to
 * the unary signs and then a single operand, and values come back up through the operators. The
 * scanner position, the error text and the caller's environment are shared by every step. A name
 * without a value is not an error: it yields 0 marked unknown, the mark spreads through later
 * operators, and range and arithmetic errors are held back while it is set. Syntax errors stop the
 * walk at once.
 */
#include "asm/expression.h"

#include <cctype>
#include <cmath>

namespace {

// Lives for one expression only. It borrows the scanner, environment and error text, so a failed
// parse leaves the scanner where it stopped and the environment partly filled in.
struct Parser {
    Scanner& scan;
    EvalEnv& env;
    std::string& error;
    Dialect dialect = Dialect::Qorva;
    int depth = 0; // parentheses and unary operators, bounded to keep the stack small

    bool is(Dialect d) const { return dialect == d; }

    // Keeps the first message, which is the one closest to the cause, while outer calls just pass
    // false along. Text already in the caller's string is kept too, so it must be empty on entry
    // for the new message to show.
    bool fail(const std::string& text) {
        if (error.empty()) error = text;
        return false;
    }

    static bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

    // Reads digits of one base with any prefix already skipped. The loop ends at the first
    // character whose digit value is not below the base.
    bool number(int base, ExprValue& out) {
        int count = 0;
        int64_t value = 0;
        bool tooLarge = false;
        while (digitValue(scan.peek()) < base) {
            value = value * base + digitValue(scan.peek());
            // Going back to 0 while still consuming digits keeps a very long number from
            // overflowing 64 bits. $100000000 passes the limit on its ninth digit, and the flag
            // reports it after the loop.
            if (value > EXPR_LIMIT) {
                tooLarge = true;
                value = 0;
            }
            ++scan.pos;
            ++count;
        }
        // Catches a prefix with nothing usable behind it, such as a lone $ or "%2".
        if (count == 0) return fail("bad number");
        if (tooLarge) return fail("number out of range (above $FFFFFFFF)");
        // qorva takes $80h as $80.
        if (base == 16 && is(Dialect::Qorva) && (scan.peek() == 'h' || scan.peek() == 'H') &&
            !isNameChar(scan.peek(1), dialect))
            ++scan.pos;
        // "%102" stops at the 2, which is a name character and so a bad digit. For asm6809 the
        // number simply ends there and the rest is left to the caller.
        if (isNameChar(scan.peek(), dialect) && !is(Dialect::Asm6809))
            return fail("bad digit '" + std::string(1, scan.peek()) + "' in number");
        out.value = value;
        return true;
    }

    // An empty text is refused, so a suffix letter or a dot with no digits beside it is not taken
    // for a number.
    static bool allOf(std::string_view text, int base) {
        for (char d : text)
            if (digitValue(d) >= base) return false;
        return !text.empty();
    }

    // Parses a slice with its own scanner, so the suffix letter behind the digits is not seen as a
    // bad digit. The outer scanner stays put, and the caller moves it past the whole word on
    // success.
    bool digitsOf(std::string_view text, int base, ExprValue& out) {
        Scanner inner{text};
        Parser digitsParser{inner, env, error, dialect};
        if (!digitsParser.number(base, out)) return false;
        if (!inner.atEnd()) return fail("bad number '" + std::string(text) + "'");
        return true;
    }

    // A word starting with a digit, in qorva's and lwasm's forms: decimal, hex with an 'h'
    // after it (0FFh), octal with 'q' or 'o' after it, binary after "0b" (qorva) or with a 'b'
    // after it (lwasm), or a numeric local label looked for forward or backward (qorva: 1F,
    // 1B).
    bool digits(ExprValue& out) {
        // Takes the whole word first, because only its last letter tells which base the digits
        // before it are in.
        size_t end = scan.pos;
        while (end < scan.text.size() && isNameChar(scan.text[end], dialect))
            ++end;
        std::string_view word = scan.text.substr(scan.pos, end - scan.pos);
        char last = static_cast<char>(std::tolower(static_cast<unsigned char>(word.back())));
        std::string_view body = word.substr(0, word.size() - 1);
        auto take = [&](std::string_view digits, int base) {
            if (!digitsOf(digits, base, out)) return false;
            scan.pos = end;
            return true;
        };
        // A decimal fraction (asm6809's), exact through + - * and /.
        size_t dot = word.find('.');
        // Needs decimal digits on both sides of the dot. "1.5" gives a real of 1.5 and, through
        // truncate, a value of 1.
        if (is(Dialect::Qorva) && dot != std::string_view::npos && dot + 1 < word.size() &&
            allOf(word.substr(0, dot), 10) && allOf(word.substr(dot + 1), 10)) {
            out.isReal = true;
            out.real = std::strtod(std::string(word).c_str(), nullptr);
            scan.pos = end;
            return truncate(out);
        }
        // Tested before the "0b" prefix and the local labels, since b and f are hex digits too:
        // "0b1h" is $0B1, and "0FFh" is 255.
        if (last == 'h' && allOf(body, 16)) return take(body, 16);
        if ((last == 'q' || last == 'o') && allOf(body, 8)) return take(body, 8);
        // Here "101b" is 5 and any other word must be plain decimal, so numeric local labels are
        // not tried.
        if (is(Dialect::Lwasm)) {
            if (last == 'b' && allOf(body, 2)) return take(body, 2);
            return number(10, out);
        }
        // "0b101" is 5. A bare "0b" is too short for this test and falls through to the local
        // labels as a backward reference to label 0.
        if (word.size() > 2 && (word[1] == 'b' || word[1] == 'B') && word[0] == '0' &&
            allOf(word.substr(2), 2)) {
            scan.pos += 2;
            return number(2, out);
        }
        // Reached only when the word was neither hex, octal nor binary, so "1F" is the next label
        // 1 and "1Fh" is 31.
        if ((last == 'f' || last == 'b') && allOf(body, 10)) {
            scan.pos = end;
            return numericLocal(std::string(body), last == 'f', word, out);
        }
        return number(10, out);
    }

    // asm6809's numbers: 0x hex, 0b binary, a leading 0 for octal, decimal with a fraction,
    // and nB / nF local labels.
    bool asmDigits(ExprValue& out) {
        if (scan.peek() == '0' && scan.peek(1) == 'x') {
            scan.pos += 2;
            return number(16, out);
        }
        // The digit after "0b" decides: without a 0 or 1 there, "0b" goes on to be read as a
        // backward local label.
        if (scan.peek() == '0' && scan.peek(1) == 'b' &&
            (scan.peek(2) == '0' || scan.peek(2) == '1')) {
            scan.pos += 2;
            return number(2, out);
        }
        size_t end = scan.pos;
        while (isDigit(end < scan.text.size() ? scan.text[end] : '\0'))
            ++end;
        std::string_view digits = scan.text.substr(scan.pos, end - scan.pos);
        char after = end < scan.text.size() ? scan.text[end] : '\0';
        char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(after)));
        if (lower == 'b' || lower == 'f') {
            scan.pos = end + 1;
            return numericLocal(std::string(digits), lower == 'f',
                                scan.text.substr(end - digits.size(), digits.size() + 1), out);
        }
        // A dot counts only with a digit behind it. In "1." the number is 1 and the dot stays in
        // the scanner.
        if (after == '.' && end + 1 < scan.text.size() && isDigit(scan.text[end + 1])) {
            size_t stop = end + 1;
            while (stop < scan.text.size() && isDigit(scan.text[stop]))
                ++stop;
            out.isReal = true;
            out.real = std::strtod(std::string(scan.text.substr(scan.pos, stop - scan.pos)).c_str(),
                                   nullptr);
            scan.pos = stop;
            return truncate(out);
        }
        // "017" is octal 15, while a single "0" is read as decimal. In "08" the octal reader stops
        // after the 0 and leaves the 8 behind.
        return number(digits.size() > 1 && digits[0] == '0' ? 8 : 10, out);
    }

    // Each definition of a numeric label has an index counted from 0 within the pass. After two
    // definitions of label 1, "1B" means index 1 and "1F" means index 2, the one still to come.
    bool numericLocal(const std::string& label, bool forward, std::string_view word,
                      ExprValue& out) {
        int defined = 0;
        if (env.numericCounts) {
            auto it = env.numericCounts->find(label);
            if (it != env.numericCounts->end()) defined = it->second;
        }
        if (forward) env.forward = true;
        ++env.namesUsed;
        SymbolValue found;
        int index = forward ? defined : defined - 1;
        // The index is -1 for a backward reference with no definition before it. That case is
        // treated like a missing forward one: an unknown 0 and a true result, with the word
        // recorded for the caller to report.
        if (index < 0 || !env.symbols ||
            !env.symbols->lookup(numericLabelName(label, index), found) || !found.known) {
            if (env.undefined.empty()) env.undefined = std::string(word);
            out.known = false;
            out.value = 0;
            return true;
        }
        out.value = found.value;
        return true;
    }

    // True when the name is not yet defined at this line of the pass, or waits on one that
    // is not.
    bool noteForward(const std::string& key) {
        // Also records in the environment which names the expression waits on, so it must run for
        // each symbol even when its result is not needed.
        if (!env.symbols) return false;
        const std::vector<std::string>* waits = env.symbols->pendingOf(key);
        // No list means the name itself is what is missing, so it is recorded under its own key.
        if (!waits) {
            env.forward = true;
            env.pending.push_back(key);
            return true;
        }
        bool forward = false;
        // A name with a list passes on the names it waits on, not its own, so a chain of
        // definitions leads back to the names still missing. An empty list, or one whose names are
        // all defined now, is no forward reference.
        for (const std::string& name : *waits)
            if (!env.symbols->definedNow(name)) {
                env.forward = forward = true;
                env.pending.push_back(name);
            }
        return forward;
    }

    // Reads a name and looks it up. An undefined name still returns true with an unknown 0, so
    // that the rest of the expression gets its syntax checked.
    bool symbol(ExprValue& out) {
        std::string name;
        for (;;) {
            size_t from = scan.pos;
            while (isNameChar(scan.peek(), dialect))
                ++scan.pos;
            name += scan.text.substr(from, scan.pos - from);
            // asm6809 joins a word after a name to it: "outch print" is "outchprint".
            if (!is(Dialect::Asm6809) || isRegisterName(name)) break;
            // Looks past the blanks with a separate index. The scanner moves only if another name
            // character follows, so the blanks stay unread before an operator or the end of the
            // text.
            size_t next = scan.pos;
            while (next < scan.text.size() && isBlank(scan.text[next]))
                ++next;
            if (next == scan.pos || next >= scan.text.size() ||
                !isNameChar(scan.text[next], dialect))
                break;
            scan.pos = next;
        }
        ++env.namesUsed;
        SymbolValue found;
        std::string key;
        bool has = env.symbols && lookupName(*env.symbols, env.names, name, found, &key);
        // The call stands first in the condition so that its records are made whatever
        // forwardIsZero says. With that flag set the result is a known 0, even if the table
        // already holds a value for the name.
        if (noteForward(key) && env.forwardIsZero) {
            out.value = 0;
            return true;
        }
        if (!has || !found.known) {
            if (env.undefined.empty()) env.undefined = name;
            out.known = false;
            out.value = 0;
            return true;
        }
        out.value = found.value;
        out.isReal = found.isReal;
        out.real = found.real;
        return true;
    }

    // "ab" as a number: its characters, first one highest (asm6809 and qorva, up to 4).
    bool quotedNumber(ExprValue& out) {
        // Finds the closing quote while building the value: "AB" is $41 * 256 + $42, or $4142.
        size_t close = scan.pos + 1;
        int64_t value = 0;
        int count = 0;
        while (close < scan.text.size() && scan.text[close] != '"') {
            char c = scan.text[close];
            // Stepping over the backslash here means an escaped quote does not end the string.
            if (c == '\\' && is(Dialect::Asm6809) && close + 1 < scan.text.size())
                c = escapedChar(scan.text[++close]);
            // Characters past the fourth are counted for the error below but not added, so the
            // value cannot overflow. Four bytes reach at most $FFFFFFFF, which is exactly the
            // limit.
            if (count < 4) value = value * 256 + static_cast<unsigned char>(c);
            ++close;
            ++count;
        }
        if (close >= scan.text.size()) return fail("unterminated string");
        if (count == 0 || count > 4) return fail("a string used as a number has 1 to 4 characters");
        scan.pos = close + 1;
        out.value = value;
        return true;
    }

    static char escapedChar(char c) {
        switch (c) {
        case 'n': return '\n';
        case 'r': return '\r';
        default: return c;
        }
    }

    // 'A is 65. The casts through unsigned char keep characters from $80 up positive.
    bool character(ExprValue& out) {
        if (scan.pos + 1 >= scan.text.size()) return fail("missing character after '");
        out.value = static_cast<unsigned char>(scan.peek(1));
        scan.pos += 2;
        // lwasm's m80ext: 'AB is two characters.
        if (is(Dialect::Lwasm) && env.rules && env.rules->m80ext && scan.peek() != '\'' &&
            scan.peek() != '\0' && !isBlank(scan.peek())) {
            out.value = out.value * 256 + static_cast<unsigned char>(scan.peek());
            ++scan.pos;
        }
        // The closing quote is optional, so 'A and 'A' read the same.
        if (scan.peek() == '\'') ++scan.pos;
        return true;
    }

    // Reads one operand, chosen by its first one or two characters. Prefixes are tried before
    // names, because a character such as @ may start either.
    bool primary(ExprValue& out) {
        scan.skipBlanks();
        // Clears what an earlier use left in the result, since several branches below set only the
        // value.
        out = ExprValue{};
        char c = scan.peek();
        char next = scan.peek(1);
        if (c == '(') {
            ++scan.pos;
            if (++depth > 64) return fail("expression nested too deeply");
            if (!expression(out)) return false;
            --depth;
            if (!scan.take(')')) return fail("missing ')'");
            return true;
        }
        if (c == '$') {
            ++scan.pos;
            return number(16, out);
        }
        if (c == '%') {
            ++scan.pos;
            return number(2, out);
        }
        // "@17" is octal 15, unless qorva has a label of exactly that name, which then wins.
        if (c == '@' && digitValue(next) < 8 && !(is(Dialect::Qorva) && isLabel())) {
            ++scan.pos;
            return number(8, out);
        }
        if (c == '&' && isDigit(next) && !is(Dialect::Asm6809)) {
            ++scan.pos;
            return number(10, out);
        }
        // asm6809 accepts only the small x, so its "0X10" is read as the number 0 followed by
        // leftover text.
        if (c == '0' && (next == 'x' || (next == 'X' && !is(Dialect::Asm6809)))) {
            scan.pos += 2;
            return number(16, out);
        }
        if (isDigit(c)) return is(Dialect::Asm6809) ? asmDigits(out) : digits(out);
        if (c == '\'') return character(out);
        if (c == '"') {
            if (!is(Dialect::Lwasm)) return quotedNumber(out);
            // lwasm: "ab is two characters; a closing quote may follow.
            if (scan.pos + 2 >= scan.text.size()) return fail("missing characters after \"");
            out.value = static_cast<unsigned char>(scan.peek(1)) * 256 +
                        static_cast<unsigned char>(scan.peek(2));
            scan.pos += 3;
            if (scan.peek() == '"') ++scan.pos;
            return true;
        }
        // A star means the address only where an operand is expected; after one it multiplies.
        // With the location at $1000, "**2" is $2000.
        if (c == '*') {
            ++scan.pos;
            out.value = env.location;
            return true;
        }
        if (isNameStart(c, dialect)) return symbol(out);
        if (c == '\0') return fail("missing value");
        return fail("unexpected '" + std::string(1, c) + "' in expression");
    }

    // qorva: an '@' local label of digits ("@1") stays one where it is defined.
    bool isLabel() const {
        // Looks ahead with its own index and a throwaway result, so the word is still unread if it
        // turns out to be an octal number.
        size_t end = scan.pos;
        while (end < scan.text.size() && isNameChar(scan.text[end], dialect))
            ++end;
        SymbolValue found;
        return env.symbols &&
               lookupName(*env.symbols, env.names,
                          std::string(scan.text.substr(scan.pos, end - scan.pos)), found);
    }

    // In lwasm ^ before an operand is a complement, the same as ~. Elsewhere a ! followed by = is
    // not taken as a unary operator.
    bool isUnary(char c) const {
        switch (dialect) {
        case Dialect::Lwasm: return c == '-' || c == '~' || c == '+' || c == '^';
        case Dialect::Asm6809:
        case Dialect::Qorva: break;
        }
        return c == '-' || c == '~' || c == '+' || (c == '!' && scan.peek(1) != '=');
    }

    // Calls itself for stacked signs, so the one nearest the operand applies first: "-~1" negates
    // -2 and gives 2.
    bool unary(ExprValue& out) {
        scan.skipBlanks();
        char c = scan.peek();
        if (isUnary(c)) {
            ++scan.pos;
            if (++depth > 64) return fail("expression nested too deeply");
            if (!unary(out)) return false;
            if (c == '-') {
                // Value and real change sign together, so they still agree whether or not the
                // operand is a fraction.
                out.value = -out.value;
                out.real = -out.real;
            } else if (c == '~' || c == '^') {
                // Works on the truncated value with full sign: ~0 is -1, not $FFFFFFFF, and ~1.5
                // is -2.
                out.value = ~out.value;
                out.isReal = false;
            } else if (c == '!') {
                // A fraction is tested by its real part. 0.5 has the value 0 but is not zero, so
                // !0.5 gives 0.
                out.value = out.isReal ? out.real == 0 : out.value == 0;
                out.isReal = false;
            }
            --depth;
            return inRange(out);
        }
        return primary(out);
    }

    // Binary operators by level, lowest first; -1 for what is no operator of the dialect.
    int levelOf(std::string_view op) const {
        switch (dialect) {
        case Dialect::Lwasm:
            // Operators that share a level are applied left to right, so && has no priority over
            // || here.
            if (op == "&&" || op == "||") return 0;
            if (op == "&" || op == "|" || op == "^") return 1;
            if (op == "+" || op == "-") return 2;
            if (op == "*" || op == "/" || op == "%") return 3;
            return -1;
        case Dialect::Asm6809:
            if (op == "||") return 0;
            if (op == "&&") return 1;
            if (op == "|") return 2;
            if (op == "^") return 3;
            if (op == "&") return 4;
            if (op == "==" || op == "!=" || op == "=") return 5;
            if (op == "<" || op == ">" || op == "<=" || op == ">=") return 6;
            if (op == "<<" || op == ">>") return 7;
            if (op == "+" || op == "-") return 8;
            if (op == "*" || op == "/" || op == "%") return 9;
            return -1;
        case Dialect::Qorva: break;
        }
        // Comparisons bind less tightly than the bitwise operators, so "X&1 = 1" tests a bit.
        if (op == "||") return 0;
        if (op == "&&") return 1;
        if (op == "=" || op == "==" || op == "<>" || op == "!=" || op == "<" || op == ">" ||
            op == "<=" || op == ">=")
            return 2;
        if (op == "|") return 3;
        if (op == "^") return 4;
        if (op == "&") return 5;
        if (op == "<<" || op == ">>") return 6;
        if (op == "+" || op == "-") return 7;
        if (op == "*" || op == "/" || op == "%") return 8;
        return -1;
    }

    // Must match the highest level levelOf gives for the dialect. If it were lower, binary would
    // never pick up the operators above it.
    int topLevel() const {
        switch (dialect) {
        case Dialect::Lwasm: return 3;
        case Dialect::Asm6809: return 9;
        case Dialect::Qorva: break;
        }
        return 8;
    }

    // Skips blanks but leaves the operator unread, so that binary can decline one that belongs to
    // another level. An empty result ends the expression.
    std::string_view peekOperator() {
        scan.skipBlanks();
        static constexpr std::string_view pairs[] = {"<<", ">>", "<=", ">=", "<>",
                                                     "!=", "==", "&&", "||"};
        std::string_view two = scan.text.substr(scan.pos, 2);
        // Pairs go first so that "<=" is not read as "<". A pair the dialect lacks ends the
        // expression instead of being split: asm6809 does not read "<>" as "<".
        for (std::string_view pair : pairs)
            if (two == pair) return levelOf(two) >= 0 ? two : std::string_view();
        char c = scan.peek();
        if (c == '|' || c == '^' || c == '&' || c == '+' || c == '-' || c == '*' || c == '/' ||
            c == '%' || c == '<' || c == '>' || c == '=') {
            std::string_view one = scan.text.substr(scan.pos, 1);
            return levelOf(one) >= 0 ? one : std::string_view();
        }
        return {};
    }

    // Brings the integer value back in step with the real one, cutting towards 0: -2.7 gives -2.
    // The finite test comes first because a comparison with NaN would let it through.
    bool truncate(ExprValue& v) {
        if (!std::isfinite(v.real) || std::fabs(v.real) > double(EXPR_LIMIT)) {
            v.value = 0;
            v.isReal = false;
            return !v.known || fail("value out of range (beyond -$FFFFFFFF..$FFFFFFFF)");
        }
        v.value = static_cast<int64_t>(std::trunc(v.real));
        return true;
    }

    // A value still waiting for a forward reference is not yet an error: it becomes 0 for
    // this pass and is checked again once known.
    bool inRange(ExprValue& v, bool overflowed = false) {
        // After an overflow the value may be a wrapped number that happens to lie within the
        // limit, so the flag has to be checked as well.
        if (v.isReal) return truncate(v);
        if (!overflowed && v.value >= -EXPR_LIMIT && v.value <= EXPR_LIMIT) return true;
        v.value = 0;
        return !v.known || fail("value out of range (beyond -$FFFFFFFF..$FFFFFFFF)");
    }

    // asm6809 keeps fractions through + - * / and the comparisons.
    bool applyReal(std::string_view op, ExprValue& left, const ExprValue& right) {
        // A double holds each integer up to $FFFFFFFF exactly, so the conversion loses nothing.
        double a = left.isReal ? left.real : double(left.value);
        double b = right.isReal ? right.real : double(right.value);
        bool known = left.known && right.known;
        left.known = known;
        if (op == "+" || op == "-" || op == "*" || op == "/") {
            // An unknown divisor is commonly 0 for now, so this is an error only when both sides
            // are known.
            if (op == "/" && b == 0) {
                left = ExprValue{0, known};
                return !known || fail("division by zero");
            }
            left.isReal = true;
            // asm6809's 7/2 is 3.5 with the value 3, and multiplying it by 2 gives 7 again.
            left.real = op == "+" ? a + b : op == "-" ? a - b : op == "*" ? a * b : a / b;
            return truncate(left);
        }
        left.isReal = false;
        left.value = op == "==" || op == "=" ? a == b
                     : op == "!="            ? a != b
                     : op == "<"             ? a < b
                     : op == ">"             ? a > b
                     : op == "<="            ? a <= b
                     : op == ">="            ? a >= b
                     : op == "&&"            ? a != 0 && b != 0
                                             : a != 0 || b != 0;
        return true;
    }

    // The operators ruled out here work on the truncated values: 7.9 % 4 is 7 % 4, or 3.
    static bool realOperator(std::string_view op) {
        return op != "%" && op != "&" && op != "|" && op != "^" && op != "<<" && op != ">>";
    }

    // Both operands are within the limit, so only * and << can leave 64 bits.
    bool apply(std::string_view op, ExprValue& left, const ExprValue& right) {
        // For asm6809 a division goes this way even between two integers. In the other dialects
        // 7/2 stays an integer 3, but a fraction on either side makes the result a fraction.
        if (realOperator(op) &&
            ((is(Dialect::Asm6809) && op == "/") || left.isReal || right.isReal))
            return applyReal(op, left, right);
        int64_t a = left.value, b = right.value;
        bool known = left.known && right.known;
        int64_t r = 0;
        bool overflowed = false;
        left.isReal = false;
        if (op == "||")
            r = a != 0 || b != 0;
        else if (op == "&&")
            r = a != 0 && b != 0;
        else if (op == "=" || op == "==")
            r = a == b;
        else if (op == "<>" || op == "!=")
            r = a != b;
        else if (op == "<")
            r = a < b;
        else if (op == ">")
            r = a > b;
        else if (op == "<=")
            r = a <= b;
        else if (op == ">=")
            r = a >= b;
        else if (op == "|")
            r = a | b;
        else if (op == "^")
            r = a ^ b;
        else if (op == "&")
            r = a & b;
        else if (op == "<<" || op == ">>") {
            // An unknown operand can be negative for now, for example after ~, so the result stays
            // 0 until the count is known.
            if (b < 0) {
                if (known) return fail("negative shift count");
            } else if (op == ">>")
                r = b > 62 ? (a < 0 ? -1 : 0) : a >> b;
            else if (a != 0)
                overflowed = b > 32 || __builtin_mul_overflow(a, int64_t(1) << b, &r);
        } else if (op == "+")
            r = a + b;
        else if (op == "-")
            r = a - b;
        else if (op == "*")
            overflowed = __builtin_mul_overflow(a, b, &r);
        else if (b == 0) {
            if (known) return fail("division by zero");
        } else
            r = op == "/" ? a / b : a % b;
        left.value = r;
        // Must be set before the range check, which decides by it whether a bad value is an error.
        left.known = known;
        return inRange(left, overflowed);
    }

    // Reads operands from the next higher level, then joins them left to right, so 10-4-3 is 3. In
    // "1+2*3" the level of + asks the level of * for its right side, gets 6 and returns 7.
    bool binary(int level, ExprValue& out) {
        if (level > topLevel()) return unary(out);
        if (!binary(level + 1, out)) return false;
        for (;;) {
            std::string_view op = peekOperator();
            // An operator of a lower level stays unread for the calls further out.
            if (op.empty() || levelOf(op) != level) return true;
            scan.pos += op.size();
            ExprValue right;
            // The right side is evaluated whatever the left one was, also after && and ||, so "0
            // && 1/0" still fails.
            if (!binary(level + 1, right)) return false;
            if (!apply(op, out, right)) return false;
        }
    }

    // asm6809's c ? a : b, below every other operator.
    bool expression(ExprValue& out) {
        // The condition is a complete expression of binary operators, so "a+1 ? 2 : 3" tests a+1.
        if (!binary(0, out)) return false;
        if (!is(Dialect::Asm6809) || !scan.take('?')) return true;
        // Both arms are parsed and evaluated, so an error in the arm not chosen fails the whole
        // expression. The second arm may itself be a conditional.
        ExprValue yes, no;
        if (!expression(yes)) return false;
        if (!scan.take(':')) return fail("missing ':' after '?'");
        if (!expression(no)) return false;
        bool holds = out.isReal ? out.real != 0 : out.value != 0;
        bool known = out.known;
        out = holds ? yes : no;
        // With an unknown condition the choice may still change, so the result is unknown even if
        // the chosen arm is a plain number.
        out.known = out.known && known;
        return true;
    }
};

Dialect dialectOf(const EvalEnv& env) {
    return env.rules ? env.rules->dialect : Dialect::Qorva;
}

} // namespace

// Leaves whatever follows the expression in the scanner, so a caller can go on reading from there.
bool parseExpression(Scanner& scan, EvalEnv& env, ExprValue& out, std::string& error) {
    Parser parser{scan, env, error, dialectOf(env)};
    return parser.expression(out);
}

bool evaluateText(std::string_view text, EvalEnv& env, ExprValue& out, std::string& error) {
    std::string_view whole = trim(text);
    if (whole == "<" || whole == ">") {
        // The nearest '!' label before or after.
        Scanner none{whole};
        // The scanner is only there to build the parser. Counts and definitions of '!' labels are
        // looked up under the numeric label "0".
        Parser parser{none, env, error, dialectOf(env)};
        // numericLocal fills in only some of the fields, so the rest must start from their
        // defaults.
        out = ExprValue{};
        return parser.numericLocal("0", whole == ">", whole, out);
    }
    Scanner scan{text};
    if (!parseExpression(scan, env, out, error)) return false;
    if (!scan.atEnd()) {
        error = "unexpected '" + std::string(scan.text.substr(scan.pos)) + "' after expression";
        return false;
    }
    return true;
}
