/*
 * Turns the assembler's command line into an AsmOptions record. One table describes each option
 * with its help text and the action that stores its value; the parser runs that table over the
 * arguments, and the usage text is built from the same table, so the two cannot drift apart.
 * Actions check their own value and report failure through an error string. Checks that need
 * several options together, such as a default output name or two outputs sharing a file, wait
 * until the whole line has been read.
 */
#include "asm/asm_options.h"

#include "asm/source_files.h"
#include "asm/text_scan.h"

#include <functional>

// Raw leaves the switch and takes the final return, which also covers a value outside the enum.
// There is no default case, so a compiler that warns about unhandled enum values can point here
// when a format is added.
static const char* extensionOf(ProgramFormat format) {
    switch (format) {
    case ProgramFormat::SRecords: return ".s19";
    case ProgramFormat::IntelHex: return ".hex";
    case ProgramFormat::K7: return ".k7";
    case ProgramFormat::Raw: break;
    }
    return ".bin";
}

// Keeps the source's folder and swaps its extension: "src/a.asm" as K7 gives "src/a.k7". A dot
// that belongs to a folder does not count: in "dir.d/prog" the last dot is at 3 and the name
// starts at 6, so the result is "dir.d/prog.bin".
std::string defaultOutputName(const std::string& source, ProgramFormat format) {
    size_t slash = source.rfind('/');
    size_t dot = source.rfind('.');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // A leading dot ("/x/.hidden") is part of the name, not an extension.
    std::string stem =
        dot == std::string::npos || dot <= nameStart ? source : source.substr(0, dot);
    return stem + extensionOf(format);
}

// Goes through a double because the shared number reader yields one; limits up to 0xFFFFFFFF are
// exact in it. The limit is inclusive and is tested before the cast. On failure value keeps what
// it had, so callers can preset a default.
bool parseOptionNumber(std::string_view text, long max, long& value) {
    double number = 0;
    if (!readOptionNumber(text, NumberSyntax::HexOrDecimal, number) || number > double(max))
        return false;
    value = static_cast<long>(number);
    return true;
}

// Splits at the first dash: "$1000-$10FF" gives 0x1000 and 0x10FF, both included. Equal ends make
// a one-byte range, reversed ends are refused, and range is written only on success. The test for
// a missing dash must come first, since the later substr calls rely on its position.
static bool parseRange(std::string_view text, AddressRange& range) {
    size_t dash = text.find('-');
    long from = 0, to = 0;
    if (dash == std::string_view::npos || !parseOptionNumber(text.substr(0, dash), 0xFFFF, from) ||
        !parseOptionNumber(text.substr(dash + 1), 0xFFFF, to) || from > to)
        return false;
    range = {static_cast<int>(from), static_cast<int>(to)};
    return true;
}

namespace {

// An address or a byte: $hex, 0xhex or decimal.
OptionRow prefixedNumberOption(const char* name, const char* placeholder,
                               std::vector<std::string> help, long max, std::string bad,
                               std::function<void(long)> set) {
    // The callback is captured by value because the parameter is gone once this function returns,
    // while the row is used later.
    return numberOption({name}, placeholder, std::move(help),
                        {0, double(max), true, NumberSyntax::HexOrDecimal}, std::move(bad),
                        [set](double number) { set(static_cast<long>(number)); });
}

// Letter case is ignored, but the error quotes the word as it was typed. An unknown name leaves
// format unchanged.
bool takeFormat(const std::string& text, ProgramFormat& format, std::string& error) {
    const std::string name = toUpper(text);
    if (name == "BIN" || name == "RAW")
        format = ProgramFormat::Raw;
    else if (name == "S19" || name == "SREC")
        format = ProgramFormat::SRecords;
    else if (name == "HEX" || name == "IHEX")
        format = ProgramFormat::IntelHex;
    else if (name == "K7")
        format = ProgramFormat::K7;
    else {
        error = "unknown format '" + text + "' (bin, s19, hex or k7)";
        return false;
    }
    return true;
}

} // namespace

// The actions hold a reference to o and write straight into it, so o must outlive the table.
OptionTable asmOptionTable(AsmOptions& o) {
    return {
        textOption({"-o"}, "FILE",
                   {"output (default: SOURCE with the format's extension, beside it);",
                    "- is standard output, and a device or FIFO is written in place,",
                    "as for -l and -s"},
                   o.output),
        valueOption({"-f", "--format"}, "FORMAT",
                    {"bin (raw binary, the default), s19 (Motorola S-records), hex (Intel",
                     "HEX) or k7 (a tape holding the program as a binary file the",
                     "monitor's L command loads)"},
                    [&o](const std::string& text, std::string& error) {
                        return takeFormat(text, o.format, error);
                    }),
        prefixedNumberOption("--start", "ADDR",
                             {"start address for s19 and k7 (default: the END operand, else the",
                              "lowest address assembled)"},
                             0xFFFF, "bad start address '{}'",
                             [&o](long start) { o.start = start; }),
        valueOption({"--name"}, "NAME",
                    {"the file's name on a k7 tape (default: the output's name)"},
                    [&o](const std::string& text, std::string& error) {
                        // Refusing an empty name keeps an empty tapeName free to mean "not given";
                        // the output step then takes the output file's stem.
                        if (text.empty() || text.size() > 8) {
                            error = "a tape name has 1 to 8 characters, not '" + text + "'";
                            return false;
                        }
                        o.tapeName = text;
                        return true;
                    }),
        valueOption({"--range"}, "FROM-TO",
                    {"inclusive address range of the output; repeatable, concatenated in",
                     "the order given (default: lowest to highest address assembled;",
                     "with --compat lwasm the bytes in source order, without gaps, as",
                     "lwasm -f raw writes them)"},
                    [&o](const std::string& text, std::string& error) {
                        AddressRange range;
                        if (!parseRange(text, range)) {
                            error =
                                "bad range '" + text + "' (expected FROM-TO within $0000-$FFFF)";
                            return false;
                        }
                        // Ranges pile up in command-line order. An empty list is meaningful too:
                        // it selects the default extent, or source order for lwasm.
                        o.ranges.push_back(range);
                        return true;
                    }),
        prefixedNumberOption("--fill", "BYTE",
                             {"value of range bytes that nothing assembled (default $FF; $00",
                              "with --compat asm6809, whose binaries fill with zeros)"},
                             0xFF, "bad fill byte '{}'", [&o](long fill) { o.fill = int(fill); }),
        textOption({"-l"}, "FILE",
                   {"listing (address, bytes, source line, messages); written even",
                    "when there are errors"},
                   o.listing),
        textOption({"-s"}, "FILE", {"symbol file, one \"NAME $HHHH\" per line, sorted by name"},
                   o.symbols),
        valueOption({"-I"}, "DIR", {"include search directory (repeatable)"},
                    [&o](const std::string& dir, std::string&) {
                        o.includeDirs.push_back(dir);
                        return true;
                    }),
        valueOption({"--compat"}, "NAME",
                    {"read the source as NAME does: qorva (the default), lwasm (lwasm",
                     "--6809) or asm6809; a PRAGMA, OPT or *PRAGMA line compat=NAME",
                     "switches from that line on"},
                    [&o](const std::string& text, std::string& error) {
                        if (dialectFromName(text, o.dialect)) return true;
                        error = "unknown assembler '" + text +
                                "' for --compat (qorva, lwasm or asm6809)";
                        return false;
                    }),
        valueOption({"--pragma"}, "LIST",
                    {"lwasm pragmas in effect from the start (cescapes,noforwardrefmax)"},
                    [&o](const std::string& text, std::string& error) {
                        // The loop ends after the piece that found no further comma. For "a,b" the
                        // first turn takes "a" and moves start to 2; the second finds no comma,
                        // takes "b" to the end of the text and stops.
                        for (size_t start = 0, comma = 0; comma != std::string::npos;
                             start = comma + 1) {
                            comma = text.find(',', start);
                            const std::string name = text.substr(start, comma - start);
                            Rules probe;
                            if (applyPragma(probe, name) == PragmaResult::Unknown) {
                                error = "unknown pragma '" + name + "'";
                                return false;
                            }
                            o.pragmas.push_back(name);
                        }
                        return true;
                    }),
        valueOption({"--setdp"}, "PAGE",
                    {"direct page before any SETDP (-1: none; default: 0, asm6809 none)"},
                    [&o](const std::string& text, std::string& error) {
                        long page = 0;
                        // Tested before the number parser, as -1 is a marker for "no direct page"
                        // and lies outside the 0 to $FF range.
                        if (text == "-1")
                            o.setdp = -1;
                        else if (parseOptionNumber(text, 0xFF, page))
                            o.setdp = static_cast<int>(page);
                        else {
                            error = "bad direct page '" + text + "' (0-$FF, or -1 for none)";
                            return false;
                        }
                        return true;
                    }),
        valueOption({"-D"}, "NAME[=VALUE]",
                    {"defines NAME (as SET) before the first line (default value 1)"},
                    [&o](const std::string& text, std::string& error) {
                        const size_t equals = text.find('=');
                        // Without an equals sign, find returns npos and substr takes the whole
                        // text, so "DEBUG" defines DEBUG as 1, while "DEBUG=$10" defines it as 16.
                        const std::string name = text.substr(0, equals);
                        long number = 1;
                        // The empty test guards name[0]. The first character is judged by the
                        // Qorva rules whatever --compat says.
                        if (name.empty() || !isNameStart(name[0], Dialect::Qorva) ||
                            (equals != std::string::npos &&
                             !parseOptionNumber(text.substr(equals + 1), 0xFFFFFFFF, number))) {
                            error = "bad definition '" + text + "' (NAME or NAME=VALUE)";
                            return false;
                        }
                        o.defines.push_back({name, number});
                        return true;
                    }),
        flagOption({"--no-compat-warnings"},
                   {"no warnings where another assembler reads a line otherwise"}, o.noCompare),
        helpOption(o.help),
        versionOption(o.version),
    };
}

// Built once during static initialisation. Both locals are static: text because the returned
// pointer aims into it, and unused because the table's actions refer to it, though none of them
// runs for the help.
const char* const asmUsage = [] {
    static AsmOptions unused;
    static const std::string text = "usage: qorva-asm [options] SOURCE\n" +
                                    optionHelp(asmOptionTable(unused), 19) +
                                    "Numbers: $hex, 0xhex or decimal.\n";
    return text.c_str();
}();

// Returns an empty string on success, otherwise the message to print.
std::string parseAsmOptions(int argc, const char* const* argv, AsmOptions& options) {
    OptionRules rules;
    rules.missingValue = "option {} needs a value";
    rules.unknownOption = "unknown option {}";
    rules.inlineValues = true;
    // Handles words that are not options. A non-empty source means one was already taken, so a
    // second is an error.
    rules.operand = [&options](const std::string& word, std::string& error) {
        if (!options.source.empty()) {
            error = "only one source file may be given";
            return false;
        }
        options.source = word;
        return true;
    };
    std::string error;
    if (!parseOptions(argc, argv, asmOptionTable(options), rules, error)) return error;
    // Help and version leave before the source is required, so they work alone on the command
    // line.
    if (options.help || options.version) return {};
    if (options.source.empty()) return "no source file given";
    // Must precede the clash checks so that a derived name is checked as well: source "prog.bin"
    // in raw format yields "prog.bin" again, which is then refused.
    if (options.output.empty()) options.output = defaultOutputName(options.source, options.format);
    // Points at the fields rather than copying them. The pair loops below count to 3, so a further
    // output needs that bound raised.
    const std::pair<const char*, const std::string*> outputs[] = {
        {"-o", &options.output}, {"-l", &options.listing}, {"-s", &options.symbols}};
    // Compares file identities instead of the paths as typed. Outputs that were not requested are
    // empty and skipped.
    for (const auto& [flag, path] : outputs)
        if (!path->empty() && SourceFiles::identity(*path) == SourceFiles::identity(options.source))
            return "an output file would replace the source " + options.source;
    // One output written over another would lose it.
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 3; ++j)
            if (!outputs[i].second->empty() && !outputs[j].second->empty() &&
                SourceFiles::identity(*outputs[i].second) ==
                    SourceFiles::identity(*outputs[j].second))
                return std::string(outputs[i].first) + " and " + outputs[j].first +
                       " name the same file " + *outputs[j].second;
    return {};
}
