// Text made on the host (UTF-8 as a rule) as the machine's own Latin-1 bytes.
#pragma once

#include <cstddef>
#include <string>

// Decodes UTF-8 into Latin-1 bytes; a character beyond Latin-1 becomes '?' and is counted in
// `outside`. A byte-order mark at the start is dropped. False, with `out` unspecified, when
// `text` is not valid UTF-8 (overlong forms, surrogates and cut sequences included).
bool latin1FromUtf8(const std::string& text, std::string& out, size_t& outside);
// Text from a file: valid UTF-8 decoded as above, anything else taken as Latin-1 already and
// kept byte for byte.
std::string latin1FromHostText(const std::string& text);
// Host text as the machine's lines: latin1FromHostText, then CR LF and a lone LF become CR,
// the machine's one line end.
std::string latin1LinesFromHostText(const std::string& text);

// The bytes latin1LinesFromHostText gives, one at a time, read straight from the caller's
// text: however large the text, nothing of its size is made (a 64 MB text tape).
class Latin1Lines {
  public:
    Latin1Lines(const char* text, size_t size);
    // The next byte; false past the last.
    bool next(char& byte);

  private:
    const char* text;
    size_t size;
    size_t at;
    bool utf8;
    bool afterReturn = false;
};
