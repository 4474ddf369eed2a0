// The assembler over fuzzed source: the input is split at NUL bytes into a main file and
// files it may INCLUDE as "1.asm", "2.asm"... (or INCBIN), all held in memory. INCLUDEs nest
// at most two deep here, and a pass assembles at most 4,096 lines: a file included twice at
// every level is read 2^depth times, a macro calling itself twice makes lines up to the bound,
// and the deep nesting and the bound themselves are rules the tests cover.
#include <string>

#include "asm/assembler.h"
#include "asm/output_image.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Assembler assembler;
    assembler.maxIncludeDepth = 2;
    assembler.maxLinesPerPass = 1 << 12;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string main;
    size_t start = 0;
    for (int index = 0; start <= text.size(); ++index) {
        size_t end = text.find('\0', start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        if (index == 0)
            main = part;
        else
            assembler.sources.addText("/fuzz/" + std::to_string(index) + ".asm", part);
        start = end + 1;
    }
    if (assembler.assembleText("/fuzz/main.asm", main)) {
        std::vector<uint8_t> image;
        std::vector<std::string> errors;
        buildImage(assembler.listing(), {}, 0xFF, image, errors);
        formatListing(assembler.listing());
        formatSymbols(assembler.symbols());
    }
    return 0;
}
