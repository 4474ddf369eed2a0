// The qorva-asm command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "asm/dialect.h"
#include "asm/output_image.h"
#include "formats/program_files.h"
#include "support/option_table.h"

struct AsmOptions {
    std::string source;
    std::string output;
    ProgramFormat format = ProgramFormat::Raw;
    long start = -1;      // --start, -1 when not given
    std::string tapeName; // --name
    std::string listing;
    std::string symbols;
    std::vector<std::string> includeDirs;
    std::vector<AddressRange> ranges;
    int fill = -1; // --fill, -1 when not given
    Dialect dialect = Dialect::Qorva;
    std::vector<std::string> pragmas;
    int setdp = -2;         // --setdp, -2 when not given
    bool noCompare = false; // --no-compat-warnings
    std::vector<std::pair<std::string, int64_t>> defines;
    bool help = false;
    bool version = false;
};

extern const char* const asmUsage;
// The options, writing into `options` (the source is the one word that is no option).
OptionTable asmOptionTable(AsmOptions& options);

// Empty on success, otherwise what is wrong with the command line.
std::string parseAsmOptions(int argc, const char* const* argv, AsmOptions& options);
// The source's name with the format's extension (.bin, .s19, .hex, .k7) in its place.
std::string defaultOutputName(const std::string& source, ProgramFormat format);
// $hex, 0xhex or decimal, from 0 to max.
bool parseOptionNumber(std::string_view text, long max, long& value);
