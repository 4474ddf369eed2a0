// What the assembler writes: the binary image of the chosen address ranges, the listing,
// the symbol file, each replaced whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "asm/assembler.h"
#include "formats/program_files.h"

struct AddressRange {
    int from = 0;
    int to = 0; // inclusive
};

// The ranges' bytes, concatenated in order; with no ranges, one from the lowest to the
// highest address assembled. Bytes assembled twice or outside every range are errors.
bool buildImage(const std::vector<ListingEntry>& entries, std::vector<AddressRange> ranges,
                uint8_t fill, std::vector<uint8_t>& image, std::vector<std::string>& errors);

// Every assembled byte in source order, without the gaps between them (lwasm's raw output).
std::vector<uint8_t> sourceOrderBytes(const std::vector<ListingEntry>& entries);

// The assembled bytes as runs of consecutive addresses, lowest first, with a start address
// (-1 for none).
ProgramFile assembledProgram(const std::vector<ListingEntry>& entries, int64_t start);

// Listing: address, up to 8 bytes per line in hex, then the source line; each error or
// warning on a line follows it, marked "*** ".
std::string formatListing(const std::vector<ListingEntry>& entries);
// One "NAME $HHHH" per symbol, sorted by name.
std::string formatSymbols(const SymbolTable& symbols);
