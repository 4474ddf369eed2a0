// Assembler directives: ORG, EQU/=, SET, SETDP, FCB, FDB, FCC, FCS, FCZ (FCN), RMB,
// BSZ/ZMB (RZB), FILL, ALIGN, INCLUDE, INCBIN (INCLUDEBIN) and END; the listing controls
// NAM, TTL, OPT, PAGE, PAG and SPC are accepted and ignored, as Motorola sources often carry
// them.
#include "asm/assembler.h"
#include "asm/instruction_encoder.h"

namespace {

// A delimited string: the first character is the delimiter, as in /text/ or "text".
// `list` is what follows a ',' after the closing delimiter, if one does.
bool delimitedString(std::string_view rest, std::string& text, std::string_view& list,
                     std::string& error) {
    rest = trim(rest);
    if (rest.empty() || rest.front() == ';') {
        error = "missing string";
        return false;
    }
    char delimiter = rest.front();
    // Catches a forgotten delimiter: "FCC text" would otherwise be read as the string "ex" between
    // two t's.
    if (isIdentChar(delimiter)) {
        error = "a string starts with a delimiter such as \" or /";
        return false;
    }
    // The search starts after the opening delimiter, so an empty string is accepted here. There is
    // no escape: the text ends at the next delimiter.
    size_t end = rest.find(delimiter, 1);
    if (end == std::string_view::npos) {
        error = "unterminated string";
        return false;
    }
    text = std::string(rest.substr(1, end - 1));
    // A blank or ';' after the closing delimiter starts the comment; a ',' more items.
    std::string_view after = rest.substr(end + 1);
    list = {};
    if (!after.empty() && after[0] == ',') {
        list = stripComment(after.substr(1));
        if (list.empty()) {
            error = "missing item after ','";
            return false;
        }
    } else if (!after.empty() && !isBlank(after[0]) && after[0] != ';') {
        error = "unexpected text after the string";
        return false;
    }
    return true;
}

} // namespace

// Appends to bytes, which may already hold the text of an FCC. False means an item could not be
// read, and the callers then emit nothing for the line.
bool Assembler::byteList(std::string_view field, std::vector<uint8_t>& bytes) {
    ExprValue v;
    for (std::string_view item : splitTopLevel(field)) {
        const size_t end = quotedStringEnd(item, 0); // npos for an empty item
        // A double quote has to open a string, but a single quote does so only when its closing
        // quote is found; otherwise the item goes to evaluate().
        if (!item.empty() && (item[0] == '"' || end != std::string_view::npos)) {
            if (end == std::string_view::npos) {
                error("unterminated string");
                return false;
            }
            if (end != item.size()) {
                error("unexpected text after the string");
                return false;
            }
            bytes.insert(bytes.end(), item.begin() + 1, item.end() - 1);
            continue;
        }
        if (!evaluate(item, v)) return false;
        // Out-of-range items still take their room, so later addresses hold.
        if (!fitsByte(v)) error("value " + hexText(v.value) + " does not fit in 8 bits");
        // The cast keeps the low 8 bits, so -1 is stored as $FF.
        bytes.push_back(static_cast<uint8_t>(v.value));
    }
    return true;
}

// True means the name was recognised, even when the line is in error; returning false would pass
// the line on to the macros and instructions.
bool Assembler::runDirective(const std::string& name, const std::string& label,
                             std::string_view rest, ListingEntry& entry) {
    std::string_view field = stripComment(rest);
    ExprValue v;
    if (name == "EQU" || name == "=" || name == "SET") {
        if (label.empty()) {
            error(name + " needs a label");
            return true;
        }
        if (!evaluate(field, v)) return true;
        // The known flag travels with the value, so a name set from an unresolved forward
        // reference counts as unresolved too.
        define(label, {v.value, v.known}, name == "SET");
        entry.address = -1;
        entry.showsValue = true;
        entry.value = v.value;
        return true;
    }
    if (name == "ORG") {
        if (evaluate(field, v)) {
            if (v.value < 0 || v.value > 0xFFFF)
                error("address " + hexText(v.value) + " is outside $0000-$FFFF");
            else
                location = v.value;
        }
        // The label is defined after the move, so it names the new address. If the operand was
        // refused, the location has not changed and the label takes the old one.
        entry.address = location;
        if (!label.empty()) {
            define(label, {location, true}, false);
            if (label[0] != '.' && label[0] != '@' && !isNumericLabel(label)) scope = label;
        }
        return true;
    }
    if (name == "SETDP") {
        // With no operand, nothing is taken as direct unless asked for.
        if (field.empty()) {
            directPage = -1;
        } else if (evaluate(field, v)) {
            if (v.known && (v.value < 0 || v.value > 0xFF))
                error("direct page " + hexText(v.value) + " is outside $00-$FF");
            // A page not known yet is treated as no page: -1 matches no high byte.
            directPage = v.known ? static_cast<int>(v.value) : -1;
        }
        entry.address = -1;
        return true;
    }
    if (name == "FCB") {
        std::vector<uint8_t> bytes;
        if (byteList(field, bytes)) emit(entry, bytes);
        return true;
    }
    if (name == "FDB") {
        std::vector<uint8_t> bytes;
        for (std::string_view item : splitTopLevel(field)) {
            if (!evaluate(item, v)) return true;
            // Out-of-range items still take their room, so later addresses hold.
            if (!fitsWord(v)) error("value " + hexText(v.value) + " does not fit in 16 bits");
            // High byte first, as the 6809 stores words: $1234 becomes $12, $34.
            bytes.push_back(static_cast<uint8_t>(v.value >> 8));
            bytes.push_back(static_cast<uint8_t>(v.value));
        }
        emit(entry, bytes);
        return true;
    }
    if (name == "FCC" || name == "FCS" || name == "FCZ" || name == "FCN") {
        std::string text, message;
        std::string_view list;
        // Works on rest, not field, because stripping the comment first could cut a string at a
        // blank or ';' inside it.
        if (!delimitedString(rest, text, list, message)) {
            error(message);
            return true;
        }
        std::vector<uint8_t> bytes(text.begin(), text.end());
        // The list is added before the ending is marked, so the mark falls on the last item: FCS
        // "AB",13 gives $41, $42, $8D.
        if (!list.empty() && !byteList(list, bytes)) return true;
        if (name == "FCS") {
            // The last character carries bit 7, marking the end of the text.
            if (bytes.empty()) {
                error("FCS needs at least one character");
                return true;
            }
            bytes.back() |= 0x80;
        } else if (name == "FCZ" || name == "FCN") {
            bytes.push_back(0);
        }
        emit(entry, bytes);
        return true;
    }
    if (name == "RMB" || name == "ALIGN") {
        if (!evaluate(field, v)) return true;
        int64_t count = v.value;
        if (name == "ALIGN") {
            if (v.value < 1 || v.value > 0x10000) {
                error("alignment " + hexText(v.value) + " is outside 1-$10000");
                return true;
            }
            // The outer remainder turns a full step into none. At $1003 with 16 the count is (16 -
            // 3) % 16 = 13, reaching $1010; at $1010 it is 16 % 16 = 0.
            count = (v.value - location % v.value) % v.value;
        }
        if (count < 0 || location + count > 0x10000) {
            error("reserving " + std::to_string(count) + " bytes goes beyond $FFFF");
            return true;
        }
        // The location moves but the entry gets no bytes, unlike BSZ and FILL, which emit theirs.
        location += count;
        return true;
    }
    if (name == "NAM" || name == "TTL" || name == "OPT" || name == "PAGE" || name == "PAG" ||
        name == "SPC") {
        entry.address = -1;
        return true;
    }
    if (name == "BSZ" || name == "ZMB" || name == "RZB") {
        if (!evaluate(field, v)) return true;
        // Tested before the vector is built, since a negative count would turn into an enormous
        // size.
        if (v.value < 0 || location + v.value > 0x10000) {
            error("filling " + std::to_string(v.value) + " bytes goes beyond $FFFF");
            return true;
        }
        emit(entry, std::vector<uint8_t>(v.value, 0));
        return true;
    }
    if (name == "FILL") {
        std::vector<std::string_view> items = splitTopLevel(field);
        if (items.size() != 2) {
            error("FILL needs a value and a count");
            return true;
        }
        ExprValue count;
        // The value comes first and the count second: "FILL $FF,16" gives sixteen bytes of $FF.
        if (!evaluate(items[0], v) || !evaluate(items[1], count)) return true;
        if (!fitsByte(v)) {
            error("value " + hexText(v.value) + " does not fit in 8 bits");
            return true;
        }
        if (count.value < 0 || location + count.value > 0x10000) {
            error("filling " + std::to_string(count.value) + " bytes goes beyond $FFFF");
            return true;
        }
        emit(entry, std::vector<uint8_t>(count.value, static_cast<uint8_t>(v.value)));
        return true;
    }
    if (name == "INCLUDE") {
        // Takes rest rather than field, since a quoted file name may hold blanks.
        include(rest, entry);
        return true;
    }
    if (name == "INCBIN" || name == "INCLUDEBIN") {
        includeBinary(rest, entry);
        return true;
    }
    if (name == "END") {
        // Its operand, if any, is where the program starts.
        if (!field.empty() && evaluate(field, v)) {
            if (v.known && (v.value < 0 || v.value > 0xFFFF))
                error("address " + hexText(v.value) + " is outside $0000-$FFFF");
            else
                entryPoint = v.value;
        }
        // Set even when the operand is in error. runPass still reports blocks left open before the
        // END.
        ended = true;
        return true;
    }
    return false;
}
