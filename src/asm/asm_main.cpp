// qorva-asm: assembles a 6809 source into a raw binary of one or more address ranges, or
// into S-records, Intel HEX or a K7 tape.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "asm/asm_options.h"
#include "asm/assembler.h"
#include "asm/output_image.h"
#include "support/atomic_write.h"

#ifndef QORVA_VERSION
#define QORVA_VERSION "unknown"
#endif

namespace {
// Each output replaces its file whole or not at all (a device or a FIFO is written in place,
// "-" is standard output); a failure names the file and the reason.
bool writeOutput(const std::string& path, const std::string& data) {
    int error = 0;
    if (path == "-") {
        ignoreFileSizeSignal();
        if (std::fwrite(data.data(), 1, data.size(), stdout) == data.size() &&
            std::fflush(stdout) == 0)
            return true;
        error = errno;
    } else if (writeFileAtomically(path, data.data(), data.size(), &error)) {
        return true;
    }
    std::fprintf(stderr, "qorva-asm: error: cannot write %s: %s\n", path.c_str(),
                 std::strerror(error));
    return false;
}

std::string plural(size_t count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// "2 errors, 1 warning"; empty when there is neither.
std::string countText(size_t errors, int warnings) {
    std::string text;
    if (errors) text = plural(errors, "error");
    if (warnings) text += (text.empty() ? "" : ", ") + plural(size_t(warnings), "warning");
    return text;
}

// The output's file name without its folder and extension.
std::string stemOf(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string formatOutput(const AsmOptions& options, const Assembler& assembler,
                         const std::vector<uint8_t>& image) {
    if (options.format == ProgramFormat::Raw) return std::string(image.begin(), image.end());
    ProgramFile program = assembledProgram(assembler.listing(), assembler.startAddress());
    if (options.start >= 0) program.start = static_cast<int>(options.start);
    if (program.start < 0 && !program.segments.empty())
        program.start = program.segments.front().address;
    std::string name = options.tapeName.empty() ? stemOf(options.output) : options.tapeName;
    if (options.format == ProgramFormat::SRecords) return writeSRecords(program, name);
    if (options.format == ProgramFormat::IntelHex) return writeIntelHex(program);
    std::vector<uint8_t> tape = writeK7Binary(program, name);
    return std::string(tape.begin(), tape.end());
}

} // namespace

int main(int argc, char** argv) {
    AsmOptions options;
    std::string problem = parseAsmOptions(argc, argv, options);
    if (options.help && problem.empty()) {
        std::fputs(asmUsage, stdout);
        return 0;
    }
    if (options.version && problem.empty()) {
        std::puts("qorva-asm " QORVA_VERSION);
        return 0;
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "qorva-asm: error: %s\n%s", problem.c_str(), asmUsage);
        return 2;
    }

    Assembler assembler;
    assembler.sources.includeDirs = options.includeDirs;
    assembler.dialect = options.dialect;
    assembler.pragmas = options.pragmas;
    assembler.startPage = options.setdp;
    assembler.compareDialects = !options.noCompare;
    assembler.defines = options.defines;
    bool ok = assembler.assembleFile(options.source);
    if (!ok && assembler.listing().empty()) {
        // Nothing was read: nothing to list.
        for (const std::string& message : assembler.diagnostics())
            std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }
    std::vector<std::string> imageErrors;
    std::vector<uint8_t> image;
    // Each assembler's raw binary: asm6809 fills the gaps with zeros, lwasm leaves them out.
    const Dialect dialect = assembler.finalDialect();
    const int fill = options.fill >= 0 ? options.fill : dialect == Dialect::Asm6809 ? 0 : 0xFF;
    if (ok)
        ok = buildImage(assembler.listing(), options.ranges, static_cast<uint8_t>(fill), image,
                        imageErrors);
    if (ok && dialect == Dialect::Lwasm && options.ranges.empty())
        image = sourceOrderBytes(assembler.listing());
    std::vector<std::string> messages = assembler.diagnostics();
    messages.insert(messages.end(), imageErrors.begin(), imageErrors.end());
    for (const std::string& message : messages)
        std::fprintf(stderr, "%s\n", message.c_str());
    const size_t errorCount = assembler.errors().size() + imageErrors.size();
    const std::string counts = countText(errorCount, assembler.warningCount());
    if (!counts.empty()) std::fprintf(stderr, "qorva-asm: %s\n", counts.c_str());

    // The listing is written even after errors: it is where they are easiest to read.
    if (!options.listing.empty()) {
        std::string listing = formatListing(assembler.listing());
        for (const std::string& message : imageErrors)
            listing += "*** " + message + "\n";
        // Errors no line of the listing shows (passes that do not settle).
        for (const std::string& message : assembler.errors()) {
            bool shown = false;
            for (const ListingEntry& entry : assembler.listing())
                for (const std::string& note : entry.notes)
                    shown = shown || note == message;
            if (!shown) listing += "*** " + message + "\n";
        }
        if (!counts.empty()) listing += counts + "\n";
        if (!writeOutput(options.listing, listing)) return 1;
    }
    if (!ok) return 1;
    if (!options.symbols.empty() &&
        !writeOutput(options.symbols, formatSymbols(assembler.symbols())))
        return 1;
    if (!writeOutput(options.output, formatOutput(options, assembler, image))) return 1;
    return 0;
}
