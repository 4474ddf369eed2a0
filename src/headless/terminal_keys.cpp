#include "headless/terminal_keys.h"

#include "machine/devices/acia.h"

namespace {

constexpr int ESC = 0x1B;
constexpr int CR = 0x0D;
constexpr int LF = 0x0A;
constexpr int DEL = 0x7F;
constexpr int BACKSPACE = 0x08;
// Longer than any key a terminal sends; past it the bytes are taken as typed again.
constexpr int MAX_SEQUENCE = 32;
constexpr char PASTE_END[] = "\x1b[201~";

KeyEvent typed(int code) {
    return {KeyAction::Type, code};
}

} // namespace

void KeyDecoder::feed(unsigned char byte, std::vector<KeyEvent>& out) {
    switch (state) {
    case State::Ground: ground(byte, out); return;
    case State::Escape:
        if (byte == '[') {
            state = State::Csi;
            sequenceLength = 0;
            parameters.clear();
        } else if (byte == 'O') {
            state = State::Ss3;
        } else if (byte == ESC) {
            out.push_back({KeyAction::Esc, ESC}); // Esc twice: the first one was a key
        } else {
            state = State::Ground; // Alt+key: not a character of the machine
        }
        return;
    case State::Csi:
        if (byte >= 0x40 && byte <= 0x7E) {
            state = byte == '~' && parameters == "200" ? State::Paste : State::Ground;
            pasted.clear();
        } else if (byte < 0x20 || byte > 0x7E) {
            state = State::Ground; // broken sequence: the byte stands on its own
            ground(byte, out);
        } else if (++sequenceLength > MAX_SEQUENCE) {
            state = State::Ground;
        } else {
            parameters += char(byte);
        }
        return;
    case State::Ss3:
        state = State::Ground;
        if (byte < 0x20 || byte > 0x7E) ground(byte, out);
        return;
    case State::Utf8:
        if ((byte & 0xC0) != 0x80) {
            state = State::Ground; // cut short: drop what came, keep this byte
            ground(byte, out);
            return;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
        if (--utf8Left > 0) return;
        state = State::Ground;
        // Latin-1 only, without its C1 controls; overlong forms count as broken.
        if (codePoint >= utf8Minimum && codePoint >= 0xA0 && codePoint <= 0xFF)
            out.push_back(typed(int(codePoint)));
        return;
    case State::Paste: pasteByte(byte, out); return;
    }
}

void KeyDecoder::pasteByte(unsigned char byte, std::vector<KeyEvent>& out) {
    pasted += char(byte);
    const size_t mark = sizeof PASTE_END - 1;
    if (pasted.size() >= mark && pasted.compare(pasted.size() - mark, mark, PASTE_END) == 0) {
        pasted.resize(pasted.size() - mark);
        endPaste(out);
        return;
    }
    // Past the limit only the bytes that may start the end mark are kept.
    if (pasted.size() > PASTE_LIMIT + mark) pasted.erase(PASTE_LIMIT, 1);
}

void KeyDecoder::endPaste(std::vector<KeyEvent>& out) {
    state = State::Ground;
    afterReturn = false;
    if (!pasted.empty()) out.push_back({KeyAction::Paste, 0, pasted});
    pasted.clear();
    pasted.shrink_to_fit();
}

void KeyDecoder::ground(unsigned char byte, std::vector<KeyEvent>& out) {
    const bool returnBefore = afterReturn;
    afterReturn = false;
    if (byte >= 0x20 && byte < DEL) {
        out.push_back(typed(byte));
    } else if (byte == CR || byte == LF) {
        // A CR LF pair, as some pastes give, is one Return.
        if (byte == LF && returnBefore) return;
        afterReturn = byte == CR;
        out.push_back(typed(CR));
    } else if (byte == DEL || byte == BACKSPACE) {
        out.push_back(typed(BACKSPACE));
    } else if (byte == ESC) {
        state = State::Escape;
    } else if (byte == COLD_START_BYTE) {
        out.push_back({KeyAction::ColdStart, 0});
    } else if (byte == QUIT_BYTE) {
        out.push_back({KeyAction::Quit, 0});
    } else if (byte > 0 && byte < 0x20) {
        out.push_back(typed(byte)); // Ctrl-letters and the rest of the controls
    } else if (byte >= 0xC2 && byte <= 0xDF) {
        startUtf8(1, byte & 0x1F, 0x80);
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        startUtf8(2, byte & 0x0F, 0x800);
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        startUtf8(3, byte & 0x07, 0x10000);
    }
    // NUL (the ACIA cannot hold it), stray continuation bytes and bytes UTF-8 never uses are
    // dropped.
}

void KeyDecoder::startUtf8(int left, unsigned bits, unsigned minimum) {
    state = State::Utf8;
    utf8Left = left;
    codePoint = bits;
    utf8Minimum = minimum;
}

void KeyDecoder::timeout(std::vector<KeyEvent>& out) {
    if (state == State::Paste) {
        endPaste(out);
        return;
    }
    if (state == State::Escape) out.push_back({KeyAction::Esc, ESC});
    state = State::Ground;
}
