/*
 * Computes the value of an operand text in one walk, without building a tree: each method reads at
 * the shared scanner position, moves it on and leaves its result in the out argument. Control goes
 * down from expression through the binary levels to unary and primary, and a parenthesis leads
 * back to expression. A name without a value is no failure: it yields 0 with known cleared and is
 * noted in the environment, and the mark spreads to each result built on it. A failure returns
 * false up the whole chain, with its message in the shared error string.
 */
#include "asm/expression.h"

#include <cctype>

namespace {

struct Parser {
    Scanner& scan;
    EvalEnv& env;
    std::string& error;
    int depth = 0; // parentheses and unary operators, bounded to keep the stack small

    // The first message wins, so a caller must pass in an empty error string to get the text of
    // this failure.
    bool fail(const std::string& text) {
        if (error.empty()) error = text;
        return false;
    }

    // Leaves out.known alone and counts on primary having reset it to true. The scanner must stand
    // after any prefix such as $ or 0x.
    bool number(int base, ExprValue& out) {
        int count = 0;
        int64_t value = 0;
        bool tooLarge = false;
        while (digitValue(scan.peek()) < base) {
            value = value * base + digitValue(scan.peek());
            // Going back to 0 keeps value small enough that the next multiplication fits in 64
            // bits, however many digits follow. With $100000000 the ninth digit passes the limit;
            // the flag remembers it while the rest of the digits are read.
            if (value > EXPR_LIMIT) {
                tooLarge = true;
                value = 0;
            }
            ++scan.pos;
            ++count;
        }
        if (count == 0) return fail("bad number");
        if (tooLarge) return fail("number out of range (above $FFFFFFFF)");
        // Catches a number that runs into a letter or a digit too large for its base: %102 stops
        // at the 2.
        if (isIdentChar(scan.peek()))
            return fail("bad digit '" + std::string(1, scan.peek()) + "' in number");
        out.value = value;
        return true;
    }

    // A word starting with a digit: decimal, hex with an 'h' after it (0FFh), binary after
    // "0b" (0b1010), or a numeric local label looked for forward or backward (1F, 1B).
    bool digits(ExprValue& out) {
        // The whole word is taken first because its last letter can decide its meaning, and the
        // order of the tests settles the overlaps. 0b1h is hex $B1 since the h is tested first,
        // 0b1 is binary, 0b is local label 0 looked for backward, and 1F is a label while 1Fh is
        // 31.
        size_t end = scan.pos;
        while (end < scan.text.size() && isIdentChar(scan.text[end]))
            ++end;
        std::string_view word = scan.text.substr(scan.pos, end - scan.pos);
        auto allOf = [](std::string_view text, int base) {
            for (char d : text)
                if (digitValue(d) >= base) return false;
            return !text.empty();
        };
        char last = word.back();
        std::string_view body = word.substr(0, word.size() - 1);
        if ((last == 'h' || last == 'H') && allOf(body, 16)) {
            // A scanner over the body alone keeps the final h from being reported as a bad digit.
            // The outer scanner then has to be moved past the word by hand.
            Scanner inner{body};
            Parser digitsParser{inner, env, error};
            if (!digitsParser.number(16, out)) return false;
            scan.pos = end;
            return true;
        }
        if (word.size() > 2 && (word[1] == 'b' || word[1] == 'B') && word[0] == '0' &&
            allOf(word.substr(2), 2)) {
            scan.pos += 2;
            return number(2, out);
        }
        if ((last == 'f' || last == 'F' || last == 'b' || last == 'B') && allOf(body, 10)) {
            scan.pos = end;
            return numericLocal(std::string(body), last == 'f' || last == 'F', word, out);
        }
        return number(10, out);
    }

    bool numericLocal(const std::string& label, bool forward, std::string_view word,
                      ExprValue& out) {
        int defined = 0;
        if (env.numericCounts) {
            auto it = env.numericCounts->find(label);
            if (it != env.numericCounts->end()) defined = it->second;
        }
        SymbolValue found;
        // Definitions are numbered from 0. After two definitions of label 1, 1B looks up index 1,
        // the latest, and 1F looks up index 2, the next one. 1B before any definition gives -1 and
        // counts as undefined.
        int index = forward ? defined : defined - 1;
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

    bool symbol(ExprValue& out) {
        size_t start = scan.pos;
        while (isIdentChar(scan.peek()))
            ++scan.pos;
        std::string name(scan.text.substr(start, scan.pos - start));
        SymbolValue found;
        if (!env.symbols || !env.symbols->lookup(qualifyName(name, env.scope), found) ||
            !found.known) {
            // The name is reported as written, without the scope, and an earlier undefined name is
            // kept.
            if (env.undefined.empty()) env.undefined = name;
            out.known = false;
            out.value = 0;
            return true;
        }
        out.value = found.value;
        return true;
    }

    bool primary(ExprValue& out) {
        scan.skipBlanks();
        // Clears what an earlier use left in out; the number and symbol readers set known only to
        // false.
        out = ExprValue{};
        char c = scan.peek();
        if (c == '(') {
            ++scan.pos;
            // The 64th open level passes and the 65th fails. The count drops again after each
            // closed group, so (1)+(2) is only one deep. After a failure it is not restored, since
            // parsing ends there.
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
        // Where a value is due, % starts a binary number; after a value, peekOperator takes it as
        // remainder. So 7%%11 is 7 % 3, which is 1.
        if (c == '%') {
            ++scan.pos;
            return number(2, out);
        }
        if (c == '0' && (scan.peek(1) == 'x' || scan.peek(1) == 'X')) {
            scan.pos += 2;
            return number(16, out);
        }
        if (std::isdigit(static_cast<unsigned char>(c))) return digits(out);
        if (c == '\'') {
            if (scan.pos + 1 >= scan.text.size()) return fail("missing character after '");
            // The cast keeps characters above 127 positive. The closing quote is optional: 'A and
            // 'A' both give 65.
            out.value = static_cast<unsigned char>(scan.peek(1));
            scan.pos += 2;
            if (scan.peek() == '\'') ++scan.pos;
            return true;
        }
        if (c == '*') {
            ++scan.pos;
            out.value = env.location;
            return true;
        }
        if (isIdentStart(c)) return symbol(out);
        if (c == '\0') return fail("missing value");
        return fail("unexpected '" + std::string(1, c) + "' in expression");
    }

    bool unary(ExprValue& out) {
        scan.skipBlanks();
        char c = scan.peek();
        // Operators apply from the inside out: -~1 first makes -2, then 2. The range test is
        // needed after ~, because ~$FFFFFFFF is -$100000000, one below the lower limit.
        if (c == '-' || c == '~' || c == '+' || (c == '!' && scan.peek(1) != '=')) {
            ++scan.pos;
            if (++depth > 64) return fail("expression nested too deeply");
            if (!unary(out)) return false;
            if (c == '-')
                out.value = -out.value;
            else if (c == '~')
                out.value = ~out.value;
            else if (c == '!')
                out.value = out.value == 0;
            --depth;
            return inRange(out);
        }
        return primary(out);
    }

    // Binary operators by level, lowest first; each entry is one or two characters.
    // Comparisons bind less tightly than the bitwise operators, so "X&1 = 1" tests a bit.
    static constexpr int TOP_LEVEL = 8;
    // A higher level binds tighter. TOP_LEVEL must equal the highest number here, or binary would
    // go to unary without ever taking the operators above it.
    static int levelOf(std::string_view op) {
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

    // Moves past blanks but leaves the operator itself unread. Pairs are tried before single
    // characters, otherwise << would be read as <. An empty result ends the expression.
    std::string_view peekOperator() {
        scan.skipBlanks();
        static constexpr std::string_view pairs[] = {"<<", ">>", "<=", ">=", "<>",
                                                     "!=", "==", "&&", "||"};
        std::string_view two = scan.text.substr(scan.pos, 2);
        for (std::string_view pair : pairs)
            if (two == pair) return two;
        char c = scan.peek();
        if (c == '|' || c == '^' || c == '&' || c == '+' || c == '-' || c == '*' || c == '/' ||
            c == '%' || c == '<' || c == '>' || c == '=')
            return scan.text.substr(scan.pos, 1);
        return {};
    }

    // A value still waiting for a forward reference is not yet an error: it becomes 0 for
    // this pass and is checked again once known.
    bool inRange(ExprValue& v, bool overflowed = false) {
        if (!overflowed && v.value >= -EXPR_LIMIT && v.value <= EXPR_LIMIT) return true;
        v.value = 0;
        return !v.known || fail("value out of range (beyond -$FFFFFFFF..$FFFFFFFF)");
    }

    // Both operands are within the limit, so only * and << can leave 64 bits.
    bool apply(std::string_view op, ExprValue& left, const ExprValue& right) {
        int64_t a = left.value, b = right.value;
        bool known = left.known && right.known;
        int64_t r = 0;
        bool overflowed = false;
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
            // Shifting an int64_t by 64 or more is undefined, so large counts are handled apart:
            // >> leaves just the sign, and << by more than 32 overflows for a non-zero value,
            // while 0 stays 0.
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
            // An undefined divisor is held as 0, so this is an error only when both sides are
            // known; otherwise the result is 0 and unknown. Division truncates toward zero: -7/2
            // is -3 and -7%2 is -1.
            if (known) return fail("division by zero");
        } else
            r = op == "/" ? a / b : a % b;
        left.value = r;
        left.known = known;
        return inRange(left, overflowed);
    }

    // The right side is read one level higher, which makes equal operators group to the left:
    // 10-3-2 becomes 7-2, then 5. An operator of a lower level stays unread for the caller's loop.
    bool binary(int level, ExprValue& out) {
        if (level > TOP_LEVEL) return unary(out);
        if (!binary(level + 1, out)) return false;
        for (;;) {
            std::string_view op = peekOperator();
            if (op.empty() || levelOf(op) != level) return true;
            scan.pos += op.size();
            ExprValue right;
            if (!binary(level + 1, right)) return false;
            if (!apply(op, out, right)) return false;
        }
    }

    bool expression(ExprValue& out) { return binary(0, out); }
};

} // namespace

// env.undefined is not cleared here, so over several calls with one environment it keeps the first
// name without a value.
bool parseExpression(Scanner& scan, EvalEnv& env, ExprValue& out, std::string& error) {
    Parser parser{scan, env, error};
    return parser.expression(out);
}

bool evaluateText(std::string_view text, EvalEnv& env, ExprValue& out, std::string& error) {
    Scanner scan{text};
    if (!parseExpression(scan, env, out, error)) return false;
    // Blanks were already skipped in the search for another operator, so "1 2" stops at the 2 and
    // is refused. By then out holds 1 even though the result is false.
    if (!scan.atEnd()) {
        error = "unexpected '" + std::string(scan.text.substr(scan.pos)) + "' after expression";
        return false;
    }
    return true;
}
