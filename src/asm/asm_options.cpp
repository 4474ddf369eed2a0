#include "asm/asm_options.h"

#include "asm/source_files.h"
#include "asm/text_scan.h"

const char* const asmUsage =
    "usage: qorva-asm [options] SOURCE\n"
    "  -o FILE          output (default: SOURCE with the format's extension, beside it);\n"
    "                   - is standard output, and a device or FIFO is written in place,\n"
    "                   as for -l and -s\n"
    "  -f FORMAT        bin (raw binary, the default), s19 (Motorola S-records), hex (Intel\n"
    "                   HEX) or k7 (a tape holding the program as a binary file the\n"
    "                   monitor's L command loads)\n"
    "  --start ADDR     start address for s19 and k7 (default: the END operand, else the\n"
    "                   lowest address assembled)\n"
    "  --name NAME      the file's name on a k7 tape (default: the output's name)\n"
    "  --range FROM-TO  inclusive address range of the output; repeatable, concatenated in\n"
    "                   the order given (default: lowest to highest address assembled;\n"
    "                   with --compat lwasm the bytes in source order, without gaps, as\n"
    "                   lwasm -f raw writes them)\n"
    "  --fill BYTE      value of range bytes that nothing assembled (default $FF; $00\n"
    "                   with --compat asm6809, whose binaries fill with zeros)\n"
    "  -l FILE          listing (address, bytes, source line, messages); written even\n"
    "                   when there are errors\n"
    "  -s FILE          symbol file, one \"NAME $HHHH\" per line, sorted by name\n"
    "  -I DIR           include search directory (repeatable)\n"
    "  --compat NAME    read the source as NAME does: qorva (the default), lwasm (lwasm\n"
    "                   --6809) or asm6809; a PRAGMA, OPT or *PRAGMA line compat=NAME\n"
    "                   switches from that line on\n"
    "  --pragma LIST    lwasm pragmas in effect from the start (cescapes,noforwardrefmax)\n"
    "  --setdp PAGE     direct page before any SETDP (-1: none; default: 0, asm6809 none)\n"
    "  -D NAME[=VALUE]  defines NAME (as SET) before the first line (default value 1)\n"
    "  --no-compat-warnings\n"
    "                   no warnings where another assembler reads a line otherwise\n"
    "  -h, --help       this text\n"
    "  --version        the version\n"
    "Numbers: $hex, 0xhex or decimal.\n";

static const char* extensionOf(ProgramFormat format) {
    switch (format) {
    case ProgramFormat::SRecords: return ".s19";
    case ProgramFormat::IntelHex: return ".hex";
    case ProgramFormat::K7: return ".k7";
    case ProgramFormat::Raw: break;
    }
    return ".bin";
}

std::string defaultOutputName(const std::string& source, ProgramFormat format) {
    size_t slash = source.rfind('/');
    size_t dot = source.rfind('.');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // A leading dot ("/x/.hidden") is part of the name, not an extension.
    std::string stem =
        dot == std::string::npos || dot <= nameStart ? source : source.substr(0, dot);
    return stem + extensionOf(format);
}

bool parseOptionNumber(std::string_view text, long max, long& value) {
    int base = 10;
    if (!text.empty() && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty() || text.size() > 8) return false;
    value = 0;
    for (char c : text) {
        const int digit = digitValue(c);
        if (digit >= base) return false;
        value = value * base + digit;
    }
    return value <= max;
}

static bool parseRange(std::string_view text, AddressRange& range) {
    size_t dash = text.find('-');
    long from = 0, to = 0;
    if (dash == std::string_view::npos || !parseOptionNumber(text.substr(0, dash), 0xFFFF, from) ||
        !parseOptionNumber(text.substr(dash + 1), 0xFFFF, to) || from > to)
        return false;
    range = {static_cast<int>(from), static_cast<int>(to)};
    return true;
}

std::string parseAsmOptions(int argc, const char* const* argv, AsmOptions& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasValue = false;
        size_t equals = arg.find('=');
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
            hasValue = true;
        }
        auto takeValue = [&]() {
            if (hasValue) return true;
            if (i + 1 >= argc) return false;
            value = argv[++i];
            return true;
        };
        if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--no-compat-warnings") {
            options.compareDialects = false;
        } else if (arg == "-o" || arg == "-l" || arg == "-s" || arg == "-I" || arg == "--range" ||
                   arg == "--fill" || arg == "-f" || arg == "--format" || arg == "--start" ||
                   arg == "--name" || arg == "--compat" || arg == "--pragma" || arg == "--setdp" ||
                   arg == "-D") {
            if (!takeValue()) return "option " + arg + " needs a value";
            if (arg == "--compat") {
                if (!dialectFromName(value, options.dialect))
                    return "unknown assembler '" + value +
                           "' for --compat (qorva, lwasm or asm6809)";
            } else if (arg == "--pragma") {
                size_t start = 0;
                for (size_t comma;; start = comma + 1) {
                    comma = value.find(',', start);
                    std::string name = value.substr(start, comma - start);
                    Rules probe;
                    if (applyPragma(probe, name) == PragmaResult::Unknown)
                        return "unknown pragma '" + name + "'";
                    options.pragmas.push_back(name);
                    if (comma == std::string::npos) break;
                }
            } else if (arg == "--setdp") {
                long page = 0;
                if (value == "-1")
                    options.setdp = -1;
                else if (parseOptionNumber(value, 0xFF, page))
                    options.setdp = static_cast<int>(page);
                else
                    return "bad direct page '" + value + "' (0-$FF, or -1 for none)";
            } else if (arg == "-D") {
                size_t equals = value.find('=');
                std::string name = value.substr(0, equals);
                long number = 1;
                if (name.empty() || !isNameStart(name[0], Dialect::Qorva) ||
                    (equals != std::string::npos &&
                     !parseOptionNumber(value.substr(equals + 1), 0xFFFFFFFF, number)))
                    return "bad definition '" + value + "' (NAME or NAME=VALUE)";
                options.defines.push_back({name, number});
            } else if (arg == "-f" || arg == "--format") {
                std::string name = toUpper(value);
                if (name == "BIN" || name == "RAW")
                    options.format = ProgramFormat::Raw;
                else if (name == "S19" || name == "SREC")
                    options.format = ProgramFormat::SRecords;
                else if (name == "HEX" || name == "IHEX")
                    options.format = ProgramFormat::IntelHex;
                else if (name == "K7")
                    options.format = ProgramFormat::K7;
                else
                    return "unknown format '" + value + "' (bin, s19, hex or k7)";
            } else if (arg == "--start") {
                long start = 0;
                if (!parseOptionNumber(value, 0xFFFF, start))
                    return "bad start address '" + value + "'";
                options.start = start;
            } else if (arg == "--name") {
                if (value.empty() || value.size() > 8)
                    return "a tape name has 1 to 8 characters, not '" + value + "'";
                options.tapeName = value;
            } else if (arg == "-o")
                options.output = value;
            else if (arg == "-l")
                options.listing = value;
            else if (arg == "-s")
                options.symbols = value;
            else if (arg == "-I")
                options.includeDirs.push_back(value);
            else if (arg == "--range") {
                AddressRange range;
                if (!parseRange(value, range))
                    return "bad range '" + value + "' (expected FROM-TO within $0000-$FFFF)";
                options.ranges.push_back(range);
            } else {
                long fill = 0;
                if (!parseOptionNumber(value, 0xFF, fill)) return "bad fill byte '" + value + "'";
                options.fill = static_cast<int>(fill);
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option " + arg;
        } else if (!options.source.empty()) {
            return "only one source file may be given";
        } else {
            options.source = arg;
        }
    }
    if (options.help || options.version) return {};
    if (options.source.empty()) return "no source file given";
    if (options.output.empty()) options.output = defaultOutputName(options.source, options.format);
    const std::pair<const char*, const std::string*> outputs[] = {
        {"-o", &options.output}, {"-l", &options.listing}, {"-s", &options.symbols}};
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
