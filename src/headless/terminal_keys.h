// Bytes typed in a terminal turned into what the machine's keyboard gets: Latin-1 characters
// for the ACIA and the few commands the interactive runner keeps for itself.
#pragma once

#include <string>
#include <utility>
#include <vector>

enum class KeyAction {
    Type,      // `code` goes to the ACIA
    Esc,       // the Esc key: program reset, then $1B
    ColdStart, // Ctrl-backslash
    Quit,      // Ctrl-]
    Paste,     // a pasted block: `text`, as the terminal sent it, to type as a paste
};

struct KeyEvent {
    KeyAction action = KeyAction::Type;
    int code = 0;
    std::string text;

    KeyEvent() = default;
    KeyEvent(KeyAction action, int code, std::string text = {})
        : action(action), code(code), text(std::move(text)) {}
    bool operator==(const KeyEvent&) const = default;
};

constexpr int COLD_START_BYTE = 0x1C; // Ctrl-backslash
constexpr int QUIT_BYTE = 0x1D;       // Ctrl-]

// Fed one byte at a time as they come. Escape sequences (arrows, function keys, Alt+key) are
// swallowed whole; UTF-8 is decoded and only U+00A0-U+00FF and ASCII reach the machine. A
// bracketed paste (ESC [200~ ... ESC [201~) comes out whole as one Paste event, its bytes
// untouched: inside it Ctrl-] and Ctrl-\ are text, not commands.
class KeyDecoder {
  public:
    void feed(unsigned char byte, std::vector<KeyEvent>& out);
    // Nothing more came for a while: an Esc still waiting was the Esc key itself, and a
    // sequence cut short is dropped. A paste whose end mark has not come ends there, with
    // what came of it, so a terminal that never sends the mark cannot hold the keys.
    void timeout(std::vector<KeyEvent>& out);
    // True while a byte waits for the next one to tell what it is.
    bool waiting() const { return state != State::Ground; }

  private:
    enum class State { Ground, Escape, Csi, Ss3, Utf8, Paste };
    State state = State::Ground;
    int sequenceLength = 0;
    std::string parameters; // of the CSI sequence being read
    std::string pasted;
    int utf8Left = 0;
    unsigned codePoint = 0;
    unsigned utf8Minimum = 0;
    bool afterReturn = false;

    void ground(unsigned char byte, std::vector<KeyEvent>& out);
    void startUtf8(int left, unsigned bits, unsigned minimum);
    void pasteByte(unsigned char byte, std::vector<KeyEvent>& out);
    void endPaste(std::vector<KeyEvent>& out);
};
