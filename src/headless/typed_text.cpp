/*
 * Converts between text as a person writes it, UTF-8 with backslash escapes, and the one-byte
 * codes the keyboard types. Decoding narrows the whole text to Latin-1 before it reads escapes, so
 * a byte given as \xHH is never taken for part of a UTF-8 sequence. Encoding goes the other way,
 * choosing forms that decode to the same keys. Text from a file takes the paste conversion
 * instead, and no escapes are decoded here.
 */
#include "headless/typed_text.h"

#include "formats/latin1_text.h"
#include "machine/devices/acia.h"

namespace {

constexpr char RETURN = 0x0D;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

// On failure `out` may already hold the keys before the bad escape, so it is usable only when this
// returns true.
bool decodeTypedText(const std::string& given, std::string& out, std::string& error) {
    out.clear();
    // The command line is UTF-8; the keyboard types Latin-1, as in the interactive mode.
    std::string raw;
    size_t outside = 0;
    if (!latin1FromUtf8(given, raw, outside)) {
        error = "the text is not valid UTF-8 (write \\xHH for a code)";
        return false;
    }
    if (outside > 0) {
        error = "the text holds characters beyond Latin-1, which the keyboard cannot type";
        return false;
    }
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '\n') {
            out += RETURN;
            continue;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps on to the escape letter; the end must be ruled out before the switch reads it.
        if (++i == raw.size()) {
            error = "the text ends with a lone backslash (write \\\\ for one)";
            return false;
        }
        switch (raw[i]) {
        case 'r':
        case 'n': out += RETURN; break;
        case 't': out += '\t'; break;
        case 'b': out += '\b'; break;
        case 'e': out += '\x1B'; break;
        case '\\': out += '\\'; break;
        case 'x': {
            // A missing digit counts as a bad one, so "\x4" at the end is refused without reading
            // past the text. For "\x41" the digits 4 and 1 give 65, and `i` is left on the last
            // digit for the loop to step over.
            const int high = i + 1 < raw.size() ? hexDigit(raw[i + 1]) : -1;
            const int low = i + 2 < raw.size() ? hexDigit(raw[i + 2]) : -1;
            if (high < 0 || low < 0) {
                error = "\\x needs two hex digits";
                return false;
            }
            if (high == 0 && low == 0) {
                error = "\\x00 cannot be typed: the keyboard never delivers code 0";
                return false;
            }
            out += char(high * 16 + low);
            i += 2;
            break;
        }
        default:
            error =
                std::string("unknown escape \\") + raw[i] + " (use \\r \\n \\t \\b \\e \\\\ \\xHH)";
            return false;
        }
    }
    return true;
}

// An empty text stays empty and gains no Return.
std::string typedTextFromFile(const std::string& file) {
    // Typed as a paste is: the same folding of line ends and characters.
    std::string out = pasteTextFromHost(file);
    // The last line gets its Return even when the file does not end with a line break.
    if (!out.empty() && out.back() != RETURN) out += RETURN;
    return out;
}

std::string encodeTypedText(const std::string& keys) {
    std::string out;
    for (char k : keys) {
        // Where char is signed, codes from 0x80 up would be negative and miss the range tests
        // below.
        const unsigned c = static_cast<unsigned char>(k);
        switch (c) {
        // A line feed is left to the default case and becomes \x0A, since \n would read back as
        // Return.
        case 0x0D: out += "\\r"; break;
        case 0x09: out += "\\t"; break;
        case 0x08: out += "\\b"; break;
        case 0x1B: out += "\\e"; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
                const char* digits = "0123456789ABCDEF";
                out += "\\x";
                out += digits[c >> 4];
                out += digits[c & 15];
            } else if (c >= 0xA0) {
                // Two UTF-8 bytes: 0xE9 becomes 0xC3 0xA9.
                out += char(0xC0 | (c >> 6));
                out += char(0x80 | (c & 0x3F));
            } else {
                out += k;
            }
        }
    }
    return out;
}
