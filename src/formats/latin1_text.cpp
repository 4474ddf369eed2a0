/*
 * Turns host text into Latin-1 bytes by two routes that share one strict UTF-8 decoder: converting
 * a whole string, or reading byte by byte with line ends made CR. Text is judged as a whole, so
 * one bad sequence makes the fallback take all of it as Latin-1. The byte reader settles that
 * question once, when it is built, and its later steps rely on the answer.
 */
#include "formats/latin1_text.h"

#include <cstdint>

namespace {
// The code at `i` and its length in bytes; 0 when no valid sequence starts there.
int decodeOne(const char* text, size_t size, size_t i, uint32_t& code) {
    // The lead byte gives the length, the first payload bits and the lowest code that length may
    // carry. C0 and C1 are refused because they could only begin overlong forms. C3 A9 gives 3,
    // then 3 << 6 | $29 = $E9.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(i);
    int length = 0;
    uint32_t lowest = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, lowest = 0x10000;
    } else {
        return 0;
    }
    if (i + size_t(length) > size) return 0;
    for (int k = 1; k < length; ++k) {
        const unsigned next = byte(i + size_t(k));
        if ((next & 0xC0) != 0x80) return 0;
        code = code << 6 | (next & 0x3F);
    }
    // E0 80 80 has the right shape but decodes to 0, below $800, so it is refused here as
    // overlong.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}
int decodeOne(const std::string& text, size_t i, uint32_t& code) {
    return decodeOne(text.data(), text.size(), i, code);
}

size_t byteOrderMark(const char* text, size_t size) {
    return size >= 3 && std::string(text, 3) == "\xEF\xBB\xBF" ? 3 : 0;
}

bool isUtf8(const char* text, size_t size) {
    for (size_t i = byteOrderMark(text, size); i < size;) {
        uint32_t code = 0;
        const int length = decodeOne(text, size, i, code);
        if (length == 0) return false;
        i += size_t(length);
    }
    return true;
}
} // namespace

bool latin1FromUtf8(const std::string& text, std::string& out, size_t& outside) {
    out.clear();
    outside = 0;
    size_t i = byteOrderMark(text.data(), text.size());
    while (i < text.size()) {
        uint32_t code = 0;
        const int length = decodeOne(text, i, code);
        if (length == 0) return false;
        if (code > 0xFF) {
            out += '?';
            ++outside;
        } else {
            out += char(code);
        }
        i += size_t(length);
    }
    return true;
}

std::string latin1FromHostText(const std::string& text) {
    std::string out;
    size_t outside = 0;
    return latin1FromUtf8(text, out, outside) ? out : text;
}

std::string latin1LinesFromHostText(const std::string& text) {
    std::string out;
    // Enough for the whole result, since each output byte uses up at least one input byte.
    out.reserve(text.size());
    Latin1Lines lines(text.data(), text.size());
    for (char c; lines.next(c);)
        out += c;
    return out;
}

Latin1Lines::Latin1Lines(const char* text, size_t size)
    : text(text), size(size), at(0), utf8(isUtf8(text, size)) {
    if (utf8) at = byteOrderMark(text, size);
}

bool Latin1Lines::next(char& byte) {
    for (;;) {
        if (at >= size) return false;
        uint32_t code = static_cast<unsigned char>(text[at]);
        int length = 1;
        // The length cannot be 0 here, because the constructor has checked the whole text; a 0
        // would leave `at` standing still. The caller's text must therefore stay alive and
        // unchanged while this object reads it.
        if (utf8) length = decodeOne(text, size, at, code);
        at += size_t(length);
        const char c = code > 0xFF ? '?' : char(code);
        // CR LF is one line end, and a lone LF is one too: both the machine's CR.
        const bool skipped = c == '\n' && afterReturn;
        // Updated for a skipped LF too, so CR LF LF gives two CRs: the first LF is dropped and
        // clears the flag, the second counts as a line end.
        afterReturn = c == '\r';
        if (skipped) continue;
        byte = c == '\n' ? '\r' : c;
        return true;
    }
}
