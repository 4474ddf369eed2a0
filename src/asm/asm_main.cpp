// qorva-asm: assembles a 6809 source into a raw binary of one or more address ranges.
#include <cstdio>

#include "asm/asm_options.h"
#include "asm/assembler.h"
#include "asm/output_image.h"

static int fail(const std::string& message) {
    std::fprintf(stderr, "qorva-asm: error: %s\n", message.c_str());
    return 1;
}

int main(int argc, char** argv) {
    AsmOptions options;
    std::string problem = parseAsmOptions(argc, argv, options);
    if (options.help && problem.empty()) {
        std::fputs(asmUsage, stdout);
        return 0;
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "qorva-asm: error: %s\n%s", problem.c_str(), asmUsage);
        return 2;
    }

    Assembler assembler;
    assembler.sources.includeDirs = options.includeDirs;
    bool ok = assembler.assembleFile(options.source);
    std::vector<std::string> errors = assembler.diagnostics();
    std::vector<uint8_t> image;
    if (ok)
        ok = buildImage(assembler.listing(), options.ranges, static_cast<uint8_t>(options.fill),
                        image, errors);
    for (const std::string& message : errors)
        std::fprintf(stderr, "%s\n", message.c_str());
    if (!ok) return 1;

    std::string message;
    if (!options.listing.empty() &&
        !writeFileAtomically(options.listing, formatListing(assembler.listing()), message))
        return fail(message);
    if (!options.symbols.empty() &&
        !writeFileAtomically(options.symbols, formatSymbols(assembler.symbols()), message))
        return fail(message);
    if (!writeFileAtomically(options.output, std::string(image.begin(), image.end()), message))
        return fail(message);
    return 0;
}
