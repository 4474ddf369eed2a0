/*
 * Reads one line, given its mnemonic in upper case and the text after it, and records its effect
 * in a Reading: bytes, reserved room, a value or an error. readLine asks isReadLine whether the
 * dialect has the name, cuts the operand field, sends directives to their readers and leaves the
 * rest to pseudoInstruction and encodeInstruction. From readLine and these readers a true return
 * means that the line was recognised, not that it is correct; failures are in out.error.
 * splitItems and stringBytes hold the dialects' quoting and escape rules for the list readers.
 * readCondition is a separate entry that turns IF-type lines into 1 or 0.
 */
#include "asm/line_reading.h"

#include <cctype>

namespace {

// Keeps the first error and drops later ones, so the message tells of the earliest failure. It
// returns true so that a reader can write "return fail(...)" and still claim the line as its own.
bool fail(Reading& out, const std::string& text) {
    if (out.error.empty()) out.error = text;
    return true;
}

// Here false does mean failure, unlike in the readers. The message is already in `out`, so a
// caller has only to stop and return.
bool evaluate(std::string_view text, EncodeEnv& env, ExprValue& v, Reading& out) {
    std::string message;
    if (text.empty())
        message = "missing operand";
    else if (evaluateText(text, env.eval, v, message))
        return true;
    fail(out, message);
    return false;
}

bool keepsLowBits(const Rules& rules) {
    return !rules.is(Dialect::Qorva);
}

// A value into `size` bytes, high byte first; out of range is an error for qorva only.
void pushValue(const ExprValue& v, int size, EncodeEnv& env, Reading& out) {
    // Four-byte values are not range-checked. The bytes go out even after an error, so the line
    // keeps its size: 70000 is $11170 and as a word leaves 11 70, with an error for qorva and a
    // note for the others.
    const Rules& rules = rulesOf(env.eval);
    bool fits = size == 1 ? fitsByte(v) : size == 2 ? fitsWord(v) : true;
    if (!fits) {
        if (!keepsLowBits(rules))
            fail(out, "value " + hexText(v.value) + " does not fit in " + std::to_string(size * 8) +
                          " bits");
        else
            env.note = "it keeps the low bits";
    }
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        out.bytes.push_back(static_cast<uint8_t>(v.value >> shift));
}

// Tells strings from expressions in a byte list. For lwasm nothing is a string here: a quote in
// its lists opens a character constant, which goes to the expression evaluator.
bool isStringItem(std::string_view item, const Rules& rules) {
    if (item.empty()) return false;
    switch (rules.dialect) {
    case Dialect::Lwasm: return false;
    case Dialect::Asm6809: return item[0] == '"' || item[0] == '/';
    case Dialect::Qorva: break;
    }
    // For an item that opens with neither '"' nor '/', such as one in single quotes,
    // quotedStringEnd decides; if it finds no end, the item is evaluated as an expression.
    return item[0] == '"' || item[0] == '/' || quotedStringEnd(item, 0) != std::string_view::npos;
}

// Byte list items: values, and strings where the dialect has them. `bitSeven` marks the last
// byte of each string (asm6809's FCS).
bool byteItems(std::string_view field, EncodeEnv& env, Reading& out, bool bitSeven = false) {
    // Returns false when an item cannot be evaluated. A malformed string also clears the bytes but
    // returns true through fail, so the result alone does not tell success; out.error does.
    const Rules& rules = rulesOf(env.eval);
    for (std::string_view item : splitItems(field, rules)) {
        if (isStringItem(item, rules)) {
            const char delimiter = item[0] == '\'' ? '\'' : item[0];
            size_t end = item[0] == '\'' ? quotedStringEnd(item, 0) : std::string_view::npos;
            if (item[0] != '\'') {
                size_t close = 1;
                while (close < item.size() && item[close] != delimiter) {
                    // In asm6809 a backslash hides the next character, so \" does not close the
                    // string. The extra step can carry `close` past the end, which then counts as
                    // unterminated.
                    if (item[close] == '\\' && rules.is(Dialect::Asm6809)) ++close;
                    ++close;
                }
                if (close < item.size()) end = close + 1;
            }
            if (end == std::string_view::npos) {
                out.bytes.clear();
                return fail(out, "unterminated string");
            }
            if (end != item.size()) {
                out.bytes.clear();
                return fail(out, "unexpected text after the string");
            }
            // `end` is one past the closing delimiter: for "AB" with its quotes it is 4, and the
            // two characters from index 1 are the text.
            std::string text = stringBytes(item.substr(1, end - 2), rules);
            if (text.empty() && rules.is(Dialect::Asm6809)) {
                out.bytes.clear();
                return fail(out, "empty string");
            }
            out.bytes.insert(out.bytes.end(), text.begin(), text.end());
            if (bitSeven && !text.empty()) out.bytes.back() |= 0x80;
            continue;
        }
        ExprValue v;
        if (item.empty() && rules.is(Dialect::Asm6809)) {
            // asm6809 reads a missing item as 0 ("fdb ^0" is 0000).
        } else if (!evaluate(item, env, v, out)) {
            out.bytes.clear();
            return false;
        }
        // Out-of-range items still take their room, so later addresses hold.
        pushValue(v, 1, env, out);
    }
    return true;
}

// A delimited string: the first character is the delimiter, as in /text/ or "text".
// `list` is what follows a ',' after the closing delimiter, if one does.
bool delimitedString(std::string_view rest, const Rules& rules, std::string& text,
                     std::string_view& list, std::string& operand, std::string& error) {
    // lwasm accepts any first character as the delimiter, even a letter or ';'. The other dialects
    // refuse identifier characters and take a leading ';' as the start of a comment, so the string
    // is missing.
    rest = trim(rest);
    if (rest.empty() || (rest.front() == ';' && !rules.is(Dialect::Lwasm))) {
        error = "missing string";
        return false;
    }
    char delimiter = rest.front();
    if (isIdentChar(delimiter) && !rules.is(Dialect::Lwasm)) {
        error = "a string starts with a delimiter such as \" or /";
        return false;
    }
    // The next occurrence of the delimiter closes the text whatever stands before it; escapes are
    // resolved by stringBytes only after this cut.
    size_t end = rest.find(delimiter, 1);
    if (end == std::string_view::npos) {
        error = "unterminated string";
        return false;
    }
    text = stringBytes(rest.substr(1, end - 1), rules);
    operand = std::string(rest.substr(0, end + 1));
    // A blank or ';' after the closing delimiter starts the comment; a ',' more items.
    std::string_view after = rest.substr(end + 1);
    list = {};
    if (!after.empty() && after[0] == ',') {
        if (rules.is(Dialect::Lwasm) && !rules.m80ext) {
            error = "lwasm's FCC takes one string (its m80ext pragma allows more items)";
            return false;
        }
        // The items are cut as a data list, so a comment after them is left out. The view points
        // into the caller's line and must not outlive it.
        list = operandFieldFor(after.substr(1), rules, true);
        operand += "," + std::string(list);
        if (list.empty()) {
            error = "missing item after ','";
            return false;
        }
    } else if (!after.empty() && !isBlank(after[0]) &&
               (after[0] != ';' || rules.is(Dialect::Lwasm))) {
        error = "unexpected text after the string";
        return false;
    }
    return true;
}

// Adds a final 0 for FCZ and FCN and sets bit 7 of the last byte for FCS. For qorva and lwasm the
// string is read from `rest` and not from `field`, because its own delimiter decides where it
// ends; delimitedString then also sets env.operand.
bool readStrings(const std::string& name, std::string_view rest, std::string_view field,
                 EncodeEnv& env, Reading& out) {
    const Rules& rules = rulesOf(env.eval);
    const bool zero = name == "FCZ" || name == "FCN";
    if (rules.is(Dialect::Asm6809)) {
        // FCC is FCB: a list of values and strings.
        env.operand = std::string(field);
        if (!byteItems(field, env, out, name == "FCS")) return true;
        // The error test is needed because byteItems returns true after a malformed string, and a
        // lone 0 would otherwise remain from a failed line.
        if (zero && out.error.empty()) out.bytes.push_back(0);
        return true;
    }
    std::string text, message;
    std::string_view list;
    if (!delimitedString(rest, rules, text, list, env.operand, message)) return fail(out, message);
    out.bytes.assign(text.begin(), text.end());
    if (!list.empty() && !byteItems(list, env, out)) {
        out.bytes.clear();
        return true;
    }
    if (name == "FCS") {
        // The last character carries bit 7, marking the end of the text.
        if (out.bytes.empty()) {
            out.bytes.clear();
            return fail(out, "FCS needs at least one character");
        }
        // Items after the string are already appended, so the mark falls on the last byte of the
        // line, whereas the asm6809 path marks each string. "AB" alone gives 41 C2.
        out.bytes.back() |= 0x80;
    } else if (zero) {
        out.bytes.push_back(0);
    }
    return true;
}

// The value comes first and the count second, the reverse of readZeros.
bool readFill(std::string_view field, EncodeEnv& env, Reading& out) {
    std::vector<std::string_view> items = splitItems(field, rulesOf(env.eval));
    if (items.size() != 2) return fail(out, "FILL needs a value and a count");
    ExprValue v, count;
    if (!evaluate(items[0], env, v, out) || !evaluate(items[1], env, count, out)) return true;
    if (!fitsByte(v) && !keepsLowBits(rulesOf(env.eval)))
        return fail(out, "value " + hexText(v.value) + " does not fit in 8 bits");
    // The fill may end exactly at $10000: at $FFF0 16 bytes fit and 17 do not. The test comes
    // before the assign, so a huge or negative count never reaches the allocation.
    if (count.value < 0 || env.eval.location + count.value > 0x10000)
        return fail(out, "filling " + std::to_string(count.value) + " bytes goes beyond $FFFF");
    out.bytes.assign(static_cast<size_t>(count.value), static_cast<uint8_t>(v.value));
    return true;
}

// BSZ, ZMB, RZB n[,v]; ZMD and ZMQ count words and quads.
bool readZeros(const std::string& name, std::string_view field, EncodeEnv& env, Reading& out) {
    // splitItems returns at least one item even for an empty field, so items[0] exists; an empty
    // one is reported by evaluate as a missing operand. The same holds in readReserve.
    std::vector<std::string_view> items = splitItems(field, rulesOf(env.eval));
    ExprValue count, v{0, true};
    if (items.size() > 2) return fail(out, name + " takes a count and a value");
    if (!evaluate(items[0], env, count, out)) return true;
    if (items.size() == 2 && !evaluate(items[1], env, v, out)) return true;
    // The count is scaled before the range check, so ZMD 3 is checked and filled as 6 bytes.
    // Without a second item the fill value stays 0.
    int64_t unit = name == "ZMD" ? 2 : name == "ZMQ" ? 4 : 1;
    int64_t total = count.value * unit;
    if (total < 0 || env.eval.location + total > 0x10000)
        return fail(out, "filling " + std::to_string(total) + " bytes goes beyond $FFFF");
    out.bytes.assign(static_cast<size_t>(total), static_cast<uint8_t>(v.value));
    return true;
}

// RMB, RMD, RMQ n and ALIGN n[,v].
bool readReserve(const std::string& name, std::string_view field, EncodeEnv& env, Reading& out) {
    const Rules& rules = rulesOf(env.eval);
    std::vector<std::string_view> items = splitItems(field, rules);
    ExprValue v;
    if (name != "ALIGN" && items.size() > 1) return fail(out, name + " takes one count");
    if (!evaluate(items[0], env, v, out)) return true;
    // RMD 5 reserves 10 bytes. For ALIGN this product is replaced below.
    int64_t count = v.value * (name == "RMD" ? 2 : name == "RMQ" ? 4 : 1);
    const int64_t location = env.eval.location;
    if (name == "ALIGN") {
        // The lower bound also keeps the modulo below from dividing by zero.
        if (v.value < 1 || v.value > 0x10000)
            return fail(out, "alignment " + hexText(v.value) + " is outside 1-$10000");
        // ALIGN 16 at $1003 gives 16 - 3 = 13 and reaches $1010. At $1010 the inner result is 16,
        // and the outer modulo makes it 0, so an aligned address does not move.
        count = (v.value - location % v.value) % v.value;
    }
    if (count < 0 || location + count > 0x10000)
        return fail(out, "reserving " + std::to_string(count) + " bytes goes beyond $FFFF");
    // ALIGN with a fill value, and lwasm's ALIGN always, pad with bytes.
    ExprValue pad{0, true};
    if (name == "ALIGN" && (items.size() > 1 || rules.is(Dialect::Lwasm))) {
        if (items.size() > 1 && !evaluate(items[1], env, pad, out)) return true;
        out.bytes.assign(static_cast<size_t>(count), static_cast<uint8_t>(pad.value));
        return true;
    }
    // Room without contents goes into out.reserve and leaves out.bytes empty, unlike the padding
    // above.
    out.reserve = count;
    return true;
}

bool readSetdp(std::string_view field, EncodeEnv& env, Reading& out) {
    const Rules& rules = rulesOf(env.eval);
    out.hasValue = true;
    // With no operand, nothing is taken as direct unless asked for.
    if (field.empty()) {
        // -1 is the value of EncodeEnv::directPage for no assumed page; encodeAddress then goes
        // direct only when the operand forces it.
        out.value.value = -1;
        return true;
    }
    ExprValue v;
    if (!evaluate(field, env, v, out)) return true;
    if (rules.is(Dialect::Qorva)) {
        if (v.known && (v.value < 0 || v.value > 0xFF))
            fail(out, "direct page " + hexText(v.value) + " is outside $00-$FF");
        // A page not yet known counts as no page, so no address is matched against a guess.
        out.value.value = v.known ? v.value : -1;
        return true;
    }
    if (rules.is(Dialect::Lwasm) && env.eval.forward)
        return fail(out, "lwasm needs the SETDP page known at this line");
    // The others keep the low 8 bits; a negative page is none.
    out.value.value = !v.known || v.value < 0 ? -1 : v.value & 0xFF;
    return true;
}

} // namespace

// Splits at commas that lie outside strings, character constants and parentheses. The pieces are
// views into `field`, so its text must outlive them. `itemStart` stays true over leading blanks,
// so " /a,b/" is still seen to open with a string.
std::vector<std::string_view> splitItems(std::string_view field, const Rules& rules) {
    std::vector<std::string_view> pieces;
    size_t start = 0, i = 0;
    int depth = 0;
    bool itemStart = true;
    auto piece = [&](size_t end) {
        std::string_view text = field.substr(start, end - start);
        pieces.push_back(rules.is(Dialect::Qorva) ? trimItem(text) : trim(text));
    };
    while (i < field.size()) {
        char c = field[i];
        if (itemStart && isBlank(c)) {
            ++i;
            continue;
        }
        // A slash opens a string only at the start of an item. Later it is ordinary text, so
        // "A/2,B/2" splits into two items. Without a closing slash the string takes the rest of
        // the field.
        if (itemStart && c == '/' && !rules.is(Dialect::Lwasm)) {
            size_t close = field.find('/', i + 1);
            i = close == std::string_view::npos ? field.size() : close + 1;
            itemStart = false;
            continue;
        }
        itemStart = false;
        if (rules.is(Dialect::Lwasm) && (c == '\'' || c == '"')) {
            // Character constants: ' takes one character, " two; a closing quote may follow.
            size_t next = i + (c == '\'' ? 2 : 3);
            // The jump lands past the constant, so a comma inside it does not split: in "',,5" the
            // first comma belongs to the quote and the second separates it from 5. The min keeps a
            // constant cut short by the end of the field within bounds.
            if (next < field.size() && field[next] == c) ++next;
            i = std::min(next, field.size());
            continue;
        }
        if (c == '"' && rules.is(Dialect::Asm6809)) {
            size_t j = i + 1;
            // A backslash takes the next character with it, as in byteItems, so that both find the
            // same closing quote.
            while (j < field.size() && field[j] != '"')
                j += field[j] == '\\' ? 2 : 1;
            i = std::min(j + 1, field.size());
            continue;
        }
        if (c == '\'' && rules.is(Dialect::Asm6809)) {
            size_t next = i + 2;
            if (next < field.size() && field[next] == '\'') ++next;
            i = std::min(next, field.size());
            continue;
        }
        if (c == '"' || c == '\'') {
            i = skipQuoted(field, i);
            continue;
        }
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (c == ',' && depth == 0) {
            piece(i);
            start = i + 1;
            itemStart = true;
        }
        ++i;
    }
    // The last piece has no comma after it and is added here. So an empty field gives one empty
    // item, and "1," gives "1" and an empty one; the callers decide whether an empty item is an
    // error or 0.
    piece(field.size());
    return pieces;
}

// Text passes through unchanged unless the dialect is asm6809 or the rules turn on C escapes. The
// result may contain zero bytes, so callers must go by its size.
std::string stringBytes(std::string_view text, const Rules& rules) {
    const bool asm6809 = rules.is(Dialect::Asm6809);
    if (!asm6809 && !rules.cEscapes) return std::string(text);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        char e = text[++i];
        switch (e) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        default:
            if (asm6809) {
                // asm6809 knows \n and \r; any other \c is c.
                out += e;
                break;
            }
            // C's escapes.
            switch (e) {
            case 't': out += '\t'; break;
            case '0': out += '\0'; break;
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'v': out += '\v'; break;
            case 'e': out += '\x1B'; break;
            // Takes at most two hex digits: \x41B gives $41 and then the letter B. With no digit
            // after it, \x is just x.
            case 'x': {
                int value = 0, count = 0;
                while (count < 2 && i + 1 < text.size() && digitValue(text[i + 1]) < 16) {
                    value = value * 16 + digitValue(text[++i]);
                    ++count;
                }
                out += count ? static_cast<char>(value) : 'x';
                break;
            }
            default: out += e; break;
            }
        }
    }
    return out;
}

// isReadLine and readLine compare against the names on the right and list none of these aliases,
// so a name has to pass through here first. asm6809 has no aliases and gets its name back
// unchanged.
std::string canonicalDirective(const std::string& upper, const Rules& rules) {
    if (rules.is(Dialect::Asm6809)) return upper;
    static const struct {
        const char* alias;
        const char* name;
    } aliases[] = {
        {".DB", "FCB"},    {".BYTE", "FCB"},  {".DW", "FDB"},    {".WORD", "FDB"},
        {".QUAD", "FQB"},  {".4BYTE", "FQB"}, {".ASCII", "FCC"}, {".STR", "FCC"},
        {".ASCIZ", "FCN"}, {".STRZ", "FCN"},  {".ASCIS", "FCS"}, {".STRS", "FCS"},
        {".BLKB", "RMB"},  {".DS", "RMB"},    {".RS", "RMB"},    {"USE", "INCLUDE"},
    };
    for (const auto& a : aliases)
        if (upper == a.alias) return a.name;
    return upper;
}

// Tells whether readLine handles this name in this dialect. A directive added here also needs its
// branch in readLine; without one it would fall through to the instruction lookup there, which
// finds nothing.
bool isReadLine(const std::string& upper, const Rules& rules) {
    static const char* const common[] = {"EQU", "SET", "ORG", "SETDP", "FCB", "FDB", "FQB", "FCC",
                                         "FCN", "FCS", "RMB", "ALIGN", "BSZ", "ZMB", "FILL"};
    for (const char* name : common)
        if (upper == name) return true;
    // Each assembler's own.
    if (upper == "=" || upper == "RMD" || upper == "RMQ" || upper == "ZMD" || upper == "ZMQ")
        return !rules.is(Dialect::Asm6809);
    if (upper == "RZB") return !rules.is(Dialect::Lwasm);
    if (upper == "FCZ") return rules.is(Dialect::Qorva);
    return findInstruction(upper) != nullptr || !pseudoInstruction(upper, rules).empty();
}

// False means that the name is not for this reader, and `out` is then untouched. `given` replaces
// the operand field that would be cut from `rest`.
bool readLine(const std::string& upper, std::string_view rest, EncodeEnv& env, Reading& out,
              const std::string_view* given) {
    if (!isReadLine(upper, rulesOf(env.eval))) return false;
    const Rules& rules = rulesOf(env.eval);
    const bool dataList = upper == "FCB" || upper == "FCC" || upper == "FCN" || upper == "FCS";
    std::string_view field = given ? *given : operandFieldFor(rest, rules, dataList);
    env.operand = std::string(field);
    ExprValue v;
    if (upper == "EQU" || upper == "=" || upper == "SET" || upper == "ORG") {
        if (!evaluate(field, env, v, out)) return true;
        out.hasValue = true;
        out.value = v;
        // The value is stored before this check, so an ORG out of range leaves both a value and an
        // error.
        if (upper == "ORG" && (v.value < 0 || v.value > 0xFFFF))
            fail(out, "address " + hexText(v.value) + " is outside $0000-$FFFF");
        return true;
    }
    if (upper == "SETDP") return readSetdp(field, env, out);
    if (upper == "FCB") {
        byteItems(field, env, out);
        return true;
    }
    if (upper == "FDB" || upper == "FQB") {
        const int size = upper == "FDB" ? 2 : 4;
        for (std::string_view item : splitItems(field, rules)) {
            if (rules.is(Dialect::Asm6809) && !item.empty() && item[0] == '"') {
                out.bytes.clear();
                return fail(out, "asm6809's " + upper + " takes no strings");
            }
            if (item.empty() && rules.is(Dialect::Asm6809)) {
                // `v` is shared by all items of the loop, so it is reset here; otherwise a missing
                // item would repeat the value before it.
                v = ExprValue{};
            } else if (!evaluate(item, env, v, out)) {
                // An item that cannot be evaluated drops the whole line's bytes, unlike one that
                // is merely out of range.
                out.bytes.clear();
                return true;
            }
            // Out-of-range items still take their room, so later addresses hold.
            pushValue(v, size, env, out);
        }
        return true;
    }
    if (upper == "FCC" || upper == "FCS" || upper == "FCZ" || upper == "FCN")
        return readStrings(upper, rest, field, env, out);
    if (upper == "RMB" || upper == "RMD" || upper == "RMQ" || upper == "ALIGN")
        return readReserve(upper, field, env, out);
    if (upper == "BSZ" || upper == "ZMB" || upper == "RZB" || upper == "ZMD" || upper == "ZMQ")
        return readZeros(upper, field, env, out);
    if (upper == "FILL") return readFill(field, env, out);

    // Tried before the instruction table, so a pseudo-instruction wins over a table entry of the
    // same name. It takes no operand, and the text after it is not examined.
    std::vector<uint8_t> pseudo = pseudoInstruction(upper, rules);
    if (!pseudo.empty()) {
        env.operand.clear();
        out.bytes = pseudo;
        return true;
    }
    // The lookup below is dereferenced without a test. That holds because isReadLine accepted the
    // name, each directive it lists has returned above and the name is no pseudo-instruction,
    // which leaves only names that findInstruction knows.
    std::string message;
    // A line in error still takes its room when its size is known.
    if (!encodeInstruction(upper, *findInstruction(upper), rest, env, out.bytes, message, given))
        fail(out, message);
    out.warning = env.warning;
    return true;
}

// Evaluates a condition and reports it as 1 or 0 in out.value; it keeps no track of nesting. False
// means that the name is not one of these conditions.
bool readCondition(const std::string& upper, std::string_view rest, EncodeEnv& env, Reading& out) {
    static const char* const names[] = {"IF",   "IFNE", "IFEQ", "IFGT",
                                        "IFGE", "IFLT", "IFLE", "ELSIF"};
    bool known = false;
    for (const char* name : names)
        known = known || upper == name;
    if (!known) return false;
    const Rules& rules = rulesOf(env.eval);
    std::string_view field = operandFieldFor(rest, rules, false);
    env.operand = std::string(field);
    ExprValue v;
    if (!evaluate(field, env, v, out)) return true;
    // A forward reference is refused unless the condundefzero rule is on. With it, the field is
    // evaluated a second time on a copy of the environment, so forwardIsZero does not stay set for
    // the caller.
    if (rules.is(Dialect::Lwasm) && env.eval.forward) {
        if (!rules.condUndefZero)
            return fail(out, "lwasm needs a condition known at this line (its condundefzero "
                             "pragma makes an undefined symbol 0)");
        // Evaluated as lwasm does, with the names not yet defined as 0.
        EncodeEnv zero = env;
        zero.eval.forwardIsZero = true;
        zero.eval.undefined.clear();
        // The second run reports into its own Reading, from which only the error text is taken
        // over.
        Reading again;
        if (!evaluate(field, zero, v, again)) return fail(out, again.error);
        // The undefined names were counted as 0, so they are removed from the caller's environment
        // as well.
        env.eval.undefined.clear();
    }
    // asm6809 counts an undefined symbol as 0.
    if (rules.is(Dialect::Asm6809)) env.eval.undefined.clear();
    // A real is reduced to its sign, so that a fraction is not lost: 0.5 becomes 1 and satisfies
    // IFGT, and -0.25 becomes -1 and satisfies IFLT.
    int64_t x = v.isReal ? (v.real > 0) - (v.real < 0) : v.value;
    // IF, IFNE and ELSIF share the last case and hold for any value other than 0.
    bool holds = upper == "IFEQ"   ? x == 0
                 : upper == "IFGT" ? x > 0
                 : upper == "IFGE" ? x >= 0
                 : upper == "IFLT" ? x < 0
                 : upper == "IFLE" ? x <= 0
                                   : x != 0;
    out.hasValue = true;
    out.value = ExprValue{holds ? 1 : 0, true};
    return true;
}
