// The built-in character generator, used when no font image is loaded: 256 glyphs of 8 x 16
// pixels, 16 bytes each, bit 7 leftmost.
#pragma once

#include <cstdint>

extern const uint8_t builtinFont[4096];
