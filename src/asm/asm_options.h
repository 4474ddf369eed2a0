// The qorva-asm command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "asm/output_image.h"

struct AsmOptions {
    std::string source;
    std::string output;
    std::string listing;
    std::string symbols;
    std::vector<std::string> includeDirs;
    std::vector<AddressRange> ranges;
    int fill = 0xFF;
    bool help = false;
};

extern const char* const asmUsage;

// Empty on success, otherwise what is wrong with the command line.
std::string parseAsmOptions(int argc, const char* const* argv, AsmOptions& options);
// $hex, 0xhex or decimal, from 0 to max.
bool parseOptionNumber(std::string_view text, long max, long& value);
