// The ACIA: the G3's keyboard, at ACIA_STATUS and ACIA_DATA (address_map.h).
//
// Emulated: the receive side as the monitor uses it. Status bit 0 (receive register full) is
// set while a character waits, bit 1 (transmit register empty) whenever it does not; reading
// the data register gives the character and empties the register. The register is one
// character deep, as the chip's: a new character replaces one not read yet.
// Not emulated: interrupts (the G3 polls), the transmit side (a byte written to the data
// register is kept in TDR and goes nowhere), the control register's effects (kept in CR),
// framing, parity and overrun errors, and the DCD/CTS lines.
// Ours, beyond the chip: the host keeps a type-ahead queue and a paste queue in front of the
// register, fed once a character row, so fast typing and long pastes lose nothing; and Esc
// resets the machine before it types $1B (pressEscape), in every front end alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "machine/address_map.h"
#include "machine/machine_state.h"

inline constexpr uint8_t ACIA_RECEIVE_FULL = 0x01;
inline constexpr uint8_t ACIA_TRANSMIT_EMPTY = 0x02;
inline constexpr int ESC_KEY = 0x1B;

// The device page's ACIA registers as the processor reads and writes them.
inline uint8_t aciaReadStatus() {
    return machine.RDR != 0 ? ACIA_RECEIVE_FULL : ACIA_TRANSMIT_EMPTY;
}
inline uint8_t aciaReadData() {
    const uint8_t value = uint8_t(machine.RDR);
    machine.RDR = 0;
    return value;
}
inline void aciaWriteControl(uint8_t value) {
    machine.CR = value;
}
inline void aciaWriteData(uint8_t value) {
    machine.TDR = value;
}

// One character deep, like the ACIA: a new character replaces one not yet read. Code 0
// leaves the register empty.
void keyCharacter(int c);

// The Esc key: resets the machine (which forgets what was typed ahead), then, with the
// machine powered, types $1B, replacing any unread key.
void pressEscape();

// Text pasted from the host, typed into the ACIA one character at a time. The next character
// goes in only once the program has read the previous one (the receive register is empty), so
// a program that reads slowly loses nothing; the timing loop feeds it once a character row,
// which paces a program that reads at once like a fast typist. A reset forgets the rest.

// Far more than anyone types; a longer paste is cut there (hours of typing at full speed).
constexpr size_t PASTE_LIMIT = size_t(4) << 20;

// Host text as the keyboard types it: UTF-8 decoded to Latin-1 (a character beyond it becomes
// '?'; text that is not UTF-8 is taken as Latin-1 already), CR LF and a lone LF become CR,
// and NUL, which the ACIA cannot hold, is dropped.
std::string pasteTextFromHost(const std::string& text);
// Queues host text after what is still waiting. Returns the characters queued: fewer than
// the folded text holds when PASTE_LIMIT cut it, which the status bar then says.
size_t startPaste(const std::string& hostText);
// Forgets what has not been typed yet.
void stopPaste();
// Characters still waiting to be typed.
size_t pasteRemaining();
// Gives the next pasted character to the ACIA when its receive register is empty.
void feedPaste();

// Keys typed ahead of the program are kept as a paste is, up to the same size.
constexpr size_t TYPE_AHEAD_LIMIT = PASTE_LIMIT;
// A character typed on the host keyboard. The ACIA holds one character and the machine runs
// in bursts of a sound buffer (23 ms), so keys typed in quick succession would replace one
// another before the program reads them: a key goes straight into an empty register when
// nothing waits before it, and otherwise joins the queue the timing loop feeds, as a paste
// does. Past TYPE_AHEAD_LIMIT waiting characters it is dropped, and the status bar says how
// many were lost since the queue last emptied.
void typeKey(int c);
