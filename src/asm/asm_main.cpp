// qorva-asm: assembles a 6809 source into a raw binary of one or more address ranges.
#include <cstdio>
#include <cstring>

#include "asm/asm_options.h"
#include "asm/assembler.h"
#include "asm/output_image.h"
#include "support/atomic_write.h"

namespace {
// Each output replaces its file whole or not at all; a failure names the file and the reason.
bool writeOutput(const std::string& path, const std::string& data) {
    int error = 0;
    if (writeFileAtomically(path, data.data(), data.size(), &error)) return true;
    std::fprintf(stderr, "qorva-asm: error: cannot write %s: %s\n", path.c_str(),
                 std::strerror(error));
    return false;
}
} // namespace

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

    if (!options.listing.empty() &&
        !writeOutput(options.listing, formatListing(assembler.listing())))
        return 1;
    if (!options.symbols.empty() &&
        !writeOutput(options.symbols, formatSymbols(assembler.symbols())))
        return 1;
    if (!writeOutput(options.output, std::string(image.begin(), image.end()))) return 1;
    return 0;
}
