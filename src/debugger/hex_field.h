// Lenient reading of the debugger's hexadecimal boxes: whatever is typed gives a number and
// never an error.
#pragma once

#include <string_view>

// Leading blanks are skipped; then at most `maxChars` characters are read: an optional sign
// and hexadecimal digits up to the first other character. Nothing readable gives 0. The
// result is signed ("-1" gives -1); callers cut it to the width of their field.
int readHexField(std::string_view text, int maxChars);
