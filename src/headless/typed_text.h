// Text to type into the machine, as given on a command line or in a file.
#pragma once

#include <string>

// Decodes UTF-8 to the keyboard's Latin-1, then escapes: \r and \n are Return ($0D), \t
// Tab, \b Backspace, \e Esc, \\ a backslash, \xHH any code; a real line break is Return
// too. Returns false with a message for text that is not UTF-8 or goes beyond Latin-1, an
// unknown escape or a code the keyboard cannot deliver (0).
bool decodeTypedText(const std::string& given, std::string& out, std::string& error);
// A text file's lines with Return at each end (CR LF, LF and CR alike, and the last line
// without a line break too); UTF-8 text becomes Latin-1 as text tapes do.
std::string typedTextFromFile(const std::string& file);
// The keys as decodeTypedText reads them back: Return \r, Tab \t, Backspace \b, Esc \e, a
// backslash \\, other control codes \xHH, Latin-1 letters as UTF-8.
std::string encodeTypedText(const std::string& keys);
