// Text to type into the machine, as given on a command line or in a file.
#pragma once

#include <string>

// Decodes escapes: \r and \n are Return ($0D), \t Tab, \b Backspace, \e Esc, \\ a
// backslash, \xHH any code; a real line break is Return too. Returns false with a message
// for an unknown escape or a code the keyboard cannot deliver (0).
bool decodeTypedText(const std::string& raw, std::string& out, std::string& error);
// A text file's lines with Return at each end (CR LF, LF and CR alike), nothing else changed.
std::string typedTextFromFile(const std::string& contents);
