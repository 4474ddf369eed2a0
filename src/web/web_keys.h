// The page's keyboard, routed as the window routes its own: the hot keys first, then the
// character. A key is what the browser's KeyboardEvent says of it: its `key` value and the
// modifiers held.
#pragma once

#include <string>

struct WebKey {
    std::string key; // KeyboardEvent.key: "a", "A", "é", "Enter", "Escape", "Pause", "F5", ...
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool meta = false;
    bool altGraph = false; // AltGr, which some systems also report as Ctrl+Alt
};

// The Latin-1 byte the key delivers to the machine, or -1 for none: Enter $0D, Backspace $08,
// Tab $09, Esc $1B, Ctrl+letter $01-$1A, otherwise the key's text when it is one character
// of Latin-1.
int webKeyCharacter(const WebKey& key);

// Acts on one key press as the window does: Pause pauses, Esc resets and types $1B, any other
// key resumes and types its character. False when the key is the browser's, which then keeps
// its default action: Alt and Meta shortcuts, the function keys, dead keys of a composition,
// and Shift+Insert, whose paste the page takes from the browser's paste event.
bool routeWebKey(const WebKey& key);
