// The main window's keyboard and mouse routing: the hot keys first, then the character.
#pragma once

class QKeyEvent;

// The Latin-1 byte a key press delivers to the machine, or -1 for none: Enter $0D,
// Backspace $08, Tab $09, Esc $1B, Ctrl+letter $01-$1A, otherwise the key's text when it
// is one character of Latin-1.
int keyCharacterOf(const QKeyEvent& event);
// Acts on one key press; false when it belongs to the menu (Alt and keys with Alt), which is
// then left to the toolkit. F10 opens the menu. Neither resumes the machine.
bool routeKeyPress(const QKeyEvent& event);
// A left or right click in the picture: resumes, delivers nothing.
void routeMouseButton();
