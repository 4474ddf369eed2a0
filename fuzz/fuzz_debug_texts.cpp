// What a user or a file gives the debugger as text: a symbol file, then lines of address
// expressions, breakpoint conditions, log lines and saved breakpoint lines over the names it
// defined. The first byte chooses which; none may crash, and what is accepted must behave.
#include <string>
#include <vector>

#include "debugger/breakpoints.h"
#include "debugger/debug_expression.h"
#include "debugger/symbol_set.h"
#include "fuzz_support.h"

namespace {
uint8_t memory[65536];
uint8_t readMemory(uint16_t address) {
    return memory[address];
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in{data, size};
    const uint8_t choice = in.byte();
    const std::string text(reinterpret_cast<const char*>(in.data), in.size);
    // The symbols: the text before a NUL, the rest the texts to read over them.
    const size_t split = text.find('\0');
    const std::string symbolText = split == std::string::npos ? text : text.substr(0, split);
    const std::string rest = split == std::string::npos ? text : text.substr(split + 1);

    SymbolSet names;
    SymbolFile file;
    std::string error;
    if (parseSymbolText(symbolText, "fuzz.sym", file.symbols, error)) {
        for (const NamedAddress& s : file.symbols)
            if (s.name.empty()) finding("a symbol without a name");
        names.add(file);
        for (const NamedAddress& s : file.symbols) {
            uint16_t value = 0;
            if (!names.valueOf(s.name, value)) finding("a loaded name that cannot be found");
        }
    } else if (error.rfind("fuzz.sym:", 0) != 0) {
        finding("a refusal that does not name the file");
    }

    CpuState cpu;
    cpu.A = uint8_t(choice * 7);
    cpu.X = uint16_t(choice * 301);
    for (size_t i = 0; i < sizeof memory; ++i)
        memory[i] = uint8_t(i * 13);
    switch (choice % 4) {
    case 0: {
        uint16_t address = 0;
        parseAddress(rest, names, address, error);
        readAddressBox(rest, names, 4);
        break;
    }
    case 1: {
        Expression e;
        if (e.compile(rest, names, WITH_MACHINE, error)) {
            const long long value = e.evaluate(cpu, readMemory);
            if (e.width() == 1 && value != 0 && value != 1) finding("a truth that is not 0 or 1");
        }
        break;
    }
    case 2: {
        LogFormat log;
        if (log.compile(rest, names, error)) log.format(cpu, readMemory);
        break;
    }
    default: {
        BreakpointSettings settings;
        if (parseBreakpointLine(rest, settings, error)) {
            BreakpointList list;
            if (list.add(settings, names, error)) {
                BreakHits hits;
                const Breakpoint& b = list.entries().front();
                list.checkExecute(b.first, cpu, readMemory, hits);
                list.checkAccess(b.last, BREAK_READ, cpu, readMemory, hits);
                uint8_t marks[256] = {};
                list.marksInto(marks);
                if ((settings.kinds & BREAK_EXECUTE) && !(marks[b.first >> 8] & BREAK_EXECUTE))
                    finding("an execution breakpoint whose page is not marked");
                BreakpointSettings back;
                if (!parseBreakpointLine(breakpointLine(settings), back, error))
                    finding("a saved breakpoint line that does not read back");
            }
        }
        break;
    }
    }
    return 0;
}
