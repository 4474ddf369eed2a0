/*
 * Charges the cycles of executed instructions to addresses and to routines, a routine being the
 * code from one label to the next. start clears the counters and maps every address to its label;
 * record then takes one instruction at a time and keeps a chain of open calls, judged by the stack
 * pointer. Exclusive time is summed from the per-address counts, inclusive time from the span
 * between entering and leaving a routine. The reports work on a running profile too, because open
 * calls are added up to the current total without being closed.
 */
#include "debugger/profile.h"

#include <algorithm>
#include <cstdio>

#include "debugger/symbol_set.h"

namespace {

constexpr size_t SLOTS = 65537; // every label value, then "(no symbol)"
const char* const NO_SYMBOL = "(no symbol)";

// The 6809's subroutine calls: BSR, LBSR, and JSR in its direct, indexed and extended forms.
// Software interrupts are not counted as calls.
bool isCall(uint8_t opcode) {
    return opcode == 0x8D || opcode == 0x17 || opcode == 0x9D || opcode == 0xAD || opcode == 0xBD;
}

// An empty profile has a total of 0 and gives "0.00" instead of a division by zero; 1 of 8 gives
// "12.50".
std::string percent(unsigned long long part, unsigned long long whole) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", whole ? 100.0 * double(part) / double(whole) : 0.0);
    return text;
}

std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return text;
}

// A name in a CSV field: quoted when it holds a comma or a quote.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        // CSV writes a quote inside a quoted field twice: a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

void Profile::start(const SymbolSet& symbols) {
    running = true;
    total = count = 0;
    executed.assign(65536, 0);
    cycles.assign(65536, 0);
    calls.assign(SLOTS, 0);
    activations.assign(SLOTS, 0);
    outside.assign(SLOTS, 0);
    active.assign(SLOTS, 0);
    frames.clear();
    nameRoutines(symbols);
}

// Relies on the labels being in ascending order. With labels at $C000 and $C010, addresses
// $C000-$C00F belong to the first; the last label reaches to $FFFF, and addresses below the first
// stay NONE.
void Profile::nameRoutines(const SymbolSet& symbols) {
    routineOf.assign(65536, NONE);
    names.assign(SLOTS, std::string());
    names[NONE] = NO_SYMBOL;
    const std::vector<NamedAddress>& sorted = symbols.sortedByValue();
    for (size_t i = 0; i < sorted.size(); ++i) {
        const unsigned from = sorted[i].value;
        if (i > 0 && sorted[i - 1].value == from) continue; // the first name read is shown
        names[from] = sorted[i].name;
        // Skips further names for the same address; otherwise the range would end where it begins
        // and the routine would own no code.
        size_t next = i + 1;
        while (next < sorted.size() && sorted[next].value == from)
            ++next;
        const unsigned to = next < sorted.size() ? sorted[next].value : 0x10000;
        for (unsigned a = from; a < to; ++a)
            routineOf[a] = int(from);
    }
}

// Only the outermost activation adds time, so recursion is not counted twice. Entered at 100 and
// again at 150, left at 180 and 300: the first leave only lowers the count, the second adds 300 -
// 100 = 200.
void Profile::leave(const Frame& frame) {
    if (--active[size_t(frame.routine)] == 0)
        activations[size_t(frame.routine)] += total - frame.entered;
}

void Profile::enter(int routine, uint32_t stack) {
    frames.push_back({routine, stack, total});
    ++active[size_t(routine)];
}

// Called after the instruction at `at` has run: `after` holds the registers it left, `spent` its
// cycles. The order of the steps below decides who pays for what.
void Profile::record(uint16_t at, const CpuState& after, int spent, ByteReader read) {
    if (!running) return;
    const int routine = routineOf[at];
    // Outside every call, the code's own routine is the bottom of the chain.
    if (frames.size() <= 1 && (frames.empty() || frames.front().routine != routine)) {
        if (!frames.empty()) {
            leave(frames.front());
            frames.clear();
        }
        enter(routine, BOTTOM);
    }
    const unsigned long long c = unsigned(spent);
    // The total grows before any frame is opened or closed, so a return's cycles count in the
    // routine it leaves, and a call's cycles fall before the callee's entry.
    total += c;
    ++count;
    executed[at] += 1;
    cycles[at] += c;
    // Code of a routine not on the chain: a label inside the routine that called it.
    if (active[size_t(routine)] == 0) outside[size_t(routine)] += c;
    // Returns: every activation whose return address has come off the stack.
    while (frames.size() > 1 && after.S > frames.back().stack) {
        leave(frames.back());
        frames.pop_back();
    }
    if (isCall(read(at))) {
        // PC already points at the target, so indexed and indirect calls need no decoding.
        const int callee = routineOf[after.PC];
        ++calls[size_t(callee)];
        if (frames.size() >= MAX_FRAMES) {
            // A program that never returns: the oldest call above the bottom is closed.
            leave(frames[1]);
            frames.erase(frames.begin() + 1);
        }
        enter(callee, after.S);
    }
}

// Builds one row for each slot that has cycles, calls or an open frame; before the first start the
// list is empty.
std::vector<RoutineProfile> Profile::routines() const {
    std::vector<RoutineProfile> list;
    if (executed.empty()) return list;
    std::vector<unsigned long long> exclusive(SLOTS, 0);
    for (unsigned a = 0; a < 65536; ++a)
        exclusive[size_t(routineOf[a])] += cycles[a];
    // Activations still open count up to now, the outermost of each routine once.
    std::vector<unsigned long long> open(SLOTS, 0);
    std::vector<bool> seen(SLOTS, false);
    // Frames run from the oldest to the newest, so the first one seen of a routine is its
    // outermost, the same one whose time leave would add.
    for (const Frame& f : frames)
        if (!seen[size_t(f.routine)]) {
            seen[size_t(f.routine)] = true;
            open[size_t(f.routine)] = total - f.entered;
        }
    for (size_t slot = 0; slot < SLOTS; ++slot) {
        if (exclusive[slot] == 0 && calls[slot] == 0 && activations[slot] == 0 && !seen[slot])
            continue;
        RoutineProfile r;
        r.name = names[slot];
        r.address = slot == size_t(NONE) ? -1 : int(slot);
        r.calls = calls[slot];
        r.exclusive = exclusive[slot];
        // The three parts do not overlap: finished activations, the one still open, and cycles
        // spent while the routine was not on the chain.
        r.inclusive = activations[slot] + open[slot] + outside[slot];
        list.push_back(r);
    }
    // A stable sort keeps rows with equal cycles in address order, so equal profiles print alike.
    std::stable_sort(
        list.begin(), list.end(),
        [](const RoutineProfile& a, const RoutineProfile& b) { return a.exclusive > b.exclusive; });
    return list;
}

std::vector<AddressProfile> Profile::addresses() const {
    std::vector<AddressProfile> list;
    for (unsigned a = 0; a < executed.size(); ++a)
        if (executed[a]) list.push_back({uint16_t(a), executed[a], cycles[a]});
    std::stable_sort(
        list.begin(), list.end(),
        [](const AddressProfile& a, const AddressProfile& b) { return a.cycles > b.cycles; });
    return list;
}

std::string Profile::text(const SymbolSet& symbols) const {
    std::string out = "# qorva profile: " + std::to_string(total) + " cycles, " +
                      std::to_string(count) + " instructions\n";
    out += "# Routines (from a label to the next), by exclusive cycles\n";
    char line[200];
    std::snprintf(line, sizeof line, "%-24s %7s %10s %14s %14s %8s %8s\n", "routine", "address",
                  "calls", "exclusive", "inclusive", "share", "incl.");
    out += line;
    // The inclusive shares can add up to more than 100%, since a callee's cycles count in its
    // callers as well.
    for (const RoutineProfile& r : routines()) {
        std::snprintf(
            line, sizeof line, "%-24s %7s %10lld %14llu %14llu %7s%% %7s%%\n", r.name.c_str(),
            r.address < 0 ? "-" : ("$" + hex4(unsigned(r.address))).c_str(), r.calls, r.exclusive,
            r.inclusive, percent(r.exclusive, total).c_str(), percent(r.inclusive, total).c_str());
        out += line;
    }
    out += "\n# Addresses, by cycles\n";
    std::snprintf(line, sizeof line, "%-7s %-28s %12s %14s %8s\n", "address", "symbol", "executed",
                  "cycles", "share");
    out += line;
    for (const AddressProfile& a : addresses()) {
        std::snprintf(line, sizeof line, "$%-6s %-28s %12llu %14llu %7s%%\n",
                      hex4(a.address).c_str(), symbols.operandName(a.address).c_str(), a.executed,
                      a.cycles, percent(a.cycles, total).c_str());
        out += line;
    }
    return out;
}

// Both kinds of row fill the same eight columns. Routines leave `executed` empty; addresses leave
// `calls` and `inclusive_cycles` empty. Code without a label has an empty address.
std::string Profile::csv(const SymbolSet& symbols) const {
    std::string out = "kind,address,symbol,executed,calls,cycles,inclusive_cycles,share\n";
    for (const RoutineProfile& r : routines())
        out += "routine," + (r.address < 0 ? std::string() : hex4(unsigned(r.address))) + "," +
               csvField(r.name) + ",," + std::to_string(r.calls) + "," +
               std::to_string(r.exclusive) + "," + std::to_string(r.inclusive) + "," +
               percent(r.exclusive, total) + "\n";
    for (const AddressProfile& a : addresses())
        out += "address," + hex4(a.address) + "," + csvField(symbols.operandName(a.address)) + "," +
               std::to_string(a.executed) + ",," + std::to_string(a.cycles) + ",," +
               percent(a.cycles, total) + "\n";
    return out;
}
