// Text pasted from the host, typed into the ACIA one character at a time. The next character
// goes in only once the program has read the previous one (the receive register is empty), so
// a program that reads slowly loses nothing; the timing loop feeds it once a character row,
// which paces a program that reads at once like a fast typist. A reset forgets the rest.
#pragma once

#include <cstddef>
#include <string>

// Far more than anyone types; a longer paste is cut there (hours of typing at full speed).
constexpr size_t PASTE_LIMIT = size_t(4) << 20;

// Host text as the keyboard types it: UTF-8 decoded to Latin-1 (a character beyond it becomes
// '?'; text that is not UTF-8 is taken as Latin-1 already), CR LF and a lone LF become CR,
// and NUL, which the ACIA cannot hold, is dropped.
std::string pasteTextFromHost(const std::string& text);
// Queues host text after what is still waiting. Returns the characters queued: fewer than
// the folded text holds when PASTE_LIMIT cut it.
size_t startPaste(const std::string& hostText);
// Forgets what has not been typed yet.
void stopPaste();
// Characters still waiting to be typed.
size_t pasteRemaining();
// Gives the next pasted character to the ACIA when its receive register is empty.
void feedPaste();

// Keys typed ahead of the program are kept up to this many, as a keyboard buffer would.
constexpr size_t TYPE_AHEAD_LIMIT = 32;
// A character typed on the host keyboard. The ACIA holds one character and the machine runs
// in bursts of a sound buffer (23 ms), so keys typed in quick succession would replace one
// another before the program reads them: a key goes straight into an empty register when
// nothing waits before it, and otherwise joins the queue the timing loop feeds, as a paste
// does. Past TYPE_AHEAD_LIMIT waiting characters it is dropped (a held key's repeats).
void typeKey(int c);
