/*
 * Builds the debugger window's texts from the machine's present state, as whole sets that the
 * caller stores. The processor views, the code list and the memory views share small helpers over
 * the disassembler and the dump, which read through peekByte. Given a symbol set that is not
 * empty, listings use symbolic lines and put label lines between them; otherwise they are plain.
 * The only machine fields written are two view switches, each raised for one scope and then put
 * back.
 */
#include "debugger/debugger_views.h"

#include <cstdio>

#include "debugger/disassembler.h"
#include "debugger/symbol_set.h"
#include "debugger/symbolic_disassembly.h"
#include "machine/address_map.h"
#include "machine/machine_state.h"
#include "machine/memory_map.h"

namespace {

constexpr int PANEL_SPAN = 4096;
constexpr int PANEL_MAX_CODE_LINES = 4096;

// The pattern must take exactly one unsigned value; a result longer than 15 characters is cut.
std::string format(const char* pattern, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// A disassembly line, with names when there are symbols.
std::string disassembled(int address, int& next, const SymbolSet* symbols = nullptr) {
    if (symbols && !symbols->empty())
        return symbolicLine(address, peekByte, *symbols, machine.cpu.DP, next);
    char line[48];
    next = disassembleLine(line, address, peekByte);
    return line;
}

// The label line before `address`, if it has a name; empty without symbols.
std::string labelBefore(int address, const SymbolSet* symbols) {
    if (!symbols || symbols->empty()) return {};
    return labelLine(uint16_t(address), *symbols);
}

std::string dumped(int address) {
    char line[72];
    dumpLine(line, address, peekByte);
    return line;
}

// Raises one of the debugger's view switches for the reads of a scope.
class ViewRaised {
  public:
    // The old value is saved before the switch is raised, so one that was already up stays up
    // after the scope.
    explicit ViewRaised(int& view) : view(view), before(view) { view = 1; }
    ~ViewRaised() { view = before; }
    ViewRaised(const ViewRaised&) = delete;
    ViewRaised& operator=(const ViewRaised&) = delete;

  private:
    int& view;
    int before;
};

} // namespace

ProcessorViews buildProcessorViews() {
    const CpuState& c = machine.cpu;
    ProcessorViews v;
    char flags[32];
    // The flags are the low four bits of CC, from N in bit 3 down to C in bit 0: a CC of $09 gives
    // N:1 Z:0 V:0 C:1.
    std::snprintf(flags, sizeof flags, "N:%01X   Z:%01X   V:%01X   C:%01X", c.CC >> 3 & 1u,
                  c.CC >> 2 & 1u, c.CC >> 1 & 1u, c.CC & 1u);
    v.flags = flags;

    // The status is worked out as the ACIA status read gives it, without reading it.
    v.acia = {format("CR:%02X", machine.CR & 0xFF), format("TDR:%02X", machine.TDR & 0xFF),
              format("RDR:%02X", machine.RDR & 0xFF), format("SR:%02X", machine.RDR ? 1 : 2)};

    v.registers[BOX_PC] = format("%04x", c.PC);
    v.registers[BOX_X] = format("%04x", c.X);
    v.registers[BOX_Y] = format("%04x", c.Y);
    v.registers[BOX_S] = format("%04x", c.S);
    v.registers[BOX_U] = format("%04x", c.U);
    v.registers[BOX_A] = format("%02x", c.A);
    v.registers[BOX_B] = format("%02x", c.B);
    v.registers[BOX_DP] = format("%02x", c.DP);
    v.registers[BOX_CC] = format("%02x", c.CC);

    for (int line = 0; line < 16; ++line)
        v.devicePage.push_back(dumped(DEVICE_PAGE + 16 * line));

    for (int r = 0; r < 16; ++r)
        v.crtc[size_t(r)] = format("%02X", unsigned(machine.crtcRegisters[r]) & 0xFF);

    // The top four bits of PC choose one of 16 entries. The entry's high digit is shown as the
    // bank and its low digit replaces the top digit of PC: with PC at $4123 and entry $2A the line
    // reads "(2A) 2:A123".
    const unsigned entry = machine.bankedRam[15][PAGE_SWITCH_BASE + (c.PC >> 12)];
    char page[24];
    std::snprintf(page, sizeof page, "(%02X) %01X:%04X", entry, entry >> 4,
                  ((entry << 12) & 0xFFFF) + (c.PC & 0xFFFu));
    v.pageLine = page;
    return v;
}

std::vector<std::string> buildCodeList(int address, int& stepOverTarget, const SymbolSet* symbols) {
    std::vector<std::string> lines;
    // Reset first, so that no target from an earlier list remains when the first instruction is
    // not a call.
    stepOverTarget = -1;
    address &= 0xFFFF;
    for (int n = 0; int(lines.size()) < CODE_LIST_LINES; ++n) {
        const std::string label = labelBefore(address, symbols);
        if (!label.empty()) {
            lines.push_back(label);
            // A label may take the last place; without this stop its instruction would make the
            // list one line too long.
            if (int(lines.size()) == CODE_LIST_LINES) break;
        }
        int next;
        lines.push_back(disassembled(address, next, symbols));
        // n counts instructions, not lines, so a label before the first one does not disturb this
        // test.
        if (n == 0) {
            const std::string& first = lines.back();
            // The mnemonic starts at column 16, which puts the SR of JSR at 17 and that of LBSR at
            // 18. compare() throws if the line is shorter than its start column; disassembleLine()
            // pads well past it.
            if (first.compare(17, 2, "SR") == 0 || first.compare(18, 2, "SR") == 0)
                stepOverTarget = next & 0xFFFF;
        }
        // Listing on past $FFFF goes on at $0000.
        address = next & 0xFFFF;
    }
    return lines;
}

MemoryViews buildMemoryViews(int memoryViewAddress, int binaryLoadAddress,
                             const SymbolSet* symbols) {
    MemoryViews v;
    const int start = memoryViewAddress;
    // For 65536 the cast gives 0, so the boxes show $0000 and its byte while the lists stay empty.
    v.value = format("%02x", peekByte(uint16_t(start)));
    v.address = format("%04x", unsigned(start) & 0xFFFF);
    v.loadAddress = format("%04x", unsigned(binaryLoadAddress) & 0xFFFF);

    // Held at $FFFF: a start of $1000 gives $2000, one of $F800 gives $FFFF. For 65536 the limit
    // lies below the start, so neither loop runs.
    const int limit = start + PANEL_SPAN < 0xFFFF ? start + PANEL_SPAN : 0xFFFF;
    // The line count is tested once per instruction, so a label with its instruction can take the
    // list one line past the maximum.
    for (int address = start; address <= limit && int(v.code.size()) < PANEL_MAX_CODE_LINES;) {
        const std::string label = labelBefore(address, symbols);
        if (!label.empty()) v.code.push_back(label);
        int next;
        v.code.push_back(disassembled(address, next, symbols));
        // Not cut to 16 bits as in buildCodeList(): passing $FFFF has to end the loop, and a wrap
        // to $0000 would keep it going.
        address = next;
    }
    for (int address = start; address < limit; address += 16)
        v.dump.push_back(dumped(address));

    {
        // The scope lowers this switch again before the page switch dump is read.
        ViewRaised raised(machine.videoRamView);
        for (int address = 0; address <= VIDEO_RAM_LAST; address += 16)
            v.videoRam.push_back(dumped(address));
    }
    {
        ViewRaised raised(machine.pageSwitchView);
        v.pageSwitches.push_back(dumped(PAGE_SWITCH_BASE));
    }
    return v;
}
