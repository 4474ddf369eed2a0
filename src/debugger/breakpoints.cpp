/*
 * Keeps the debugger's list of breakpoints, from the text a user enters to the decision to stop or
 * log. The text settings are compiled into addresses, a condition and a log format when an entry
 * is added or replaced, and again when symbols are resolved anew. While the machine runs, coarse
 * page marks tell where a breakpoint may lie; the execute and access checks then compare the exact
 * range and hand matches to one shared routine, which applies condition, ignore count and action.
 * Settings also convert to and from a single line of tab-separated text.
 */
#include "debugger/breakpoints.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "debugger/symbol_set.h"
#include "machine/run_watch.h"

// marksInto stores the BREAK_ bits as page marks without translating them, so both sets must agree
// bit for bit.
static_assert(BREAK_EXECUTE == MARK_EXECUTE && BREAK_READ == MARK_READ &&
              BREAK_WRITE == MARK_WRITE);

namespace {

constexpr unsigned ALL_KINDS = BREAK_EXECUTE | BREAK_READ | BREAK_WRITE;

std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "$%04X", value & 0xFFFF);
    return text;
}

// A tab or line break inside a field would shift the fields or split the line when it is read
// back, so each becomes one space.
std::string withoutTabs(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

// Empty fields are kept, also at the end: "a", tab, tab gives "a" and two empty fields.
// parseBreakpointLine needs this, as it counts fields and several may be empty.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

} // namespace

std::string breakKindLetters(unsigned kinds) {
    std::string letters;
    if (kinds & BREAK_EXECUTE) letters += 'x';
    if (kinds & BREAK_READ) letters += 'r';
    if (kinds & BREAK_WRITE) letters += 'w';
    return letters;
}

// Letters may come in any order and repeat, and e means the same as x. Empty text is refused, and
// kinds is written only on success.
bool parseBreakKindLetters(const std::string& text, unsigned& kinds) {
    unsigned read = 0;
    for (char c : text) {
        switch (c) {
        case 'x':
        case 'X':
        case 'e':
        case 'E': read |= BREAK_EXECUTE; break;
        case 'r':
        case 'R': read |= BREAK_READ; break;
        case 'w':
        case 'W': read |= BREAK_WRITE; break;
        default: return false;
        }
    }
    if (read == 0) return false;
    kinds = read;
    return true;
}

// Compiles b.settings into b's other fields. A failure can leave b half filled, so add and replace
// build a fresh entry and drop it on error, while resolve marks the entry unresolved.
bool BreakpointList::build(Breakpoint& b, const SymbolSet& symbols, std::string& error) const {
    const BreakpointSettings& s = b.settings;
    if ((s.kinds & ALL_KINDS) == 0 || (s.kinds & ~ALL_KINDS) != 0) {
        error = "a breakpoint is on execution, reads or writes";
        return false;
    }
    if (s.ignoreCount < 0) {
        error = "the ignore count cannot be negative";
        return false;
    }
    std::string why;
    if (!parseAddress(s.from, symbols, b.first, why)) {
        error = "address " + s.from + ": " + why;
        return false;
    }
    // Both ends are inclusive, so a breakpoint without an end address is a range of one byte.
    b.last = b.first;
    if (!s.to.empty()) {
        if (!parseAddress(s.to, symbols, b.last, why)) {
            error = "end of range " + s.to + ": " + why;
            return false;
        }
        if (b.last < b.first) {
            error = "the range ends before it starts";
            return false;
        }
    }
    // An empty condition is not compiled and stays empty, which reach takes as met.
    b.condition = Expression{};
    if (!s.condition.empty() && !b.condition.compile(s.condition, symbols, WITH_MACHINE, why)) {
        error = "condition: " + why;
        return false;
    }
    // The log text is compiled only for the log action, so a stop breakpoint is accepted whatever
    // its log text holds.
    b.log = LogFormat{};
    if (s.action == ACTION_LOG && !b.log.compile(s.logText, symbols, why)) {
        error = "log line: " + why;
        return false;
    }
    return true;
}

bool BreakpointList::add(const BreakpointSettings& settings, const SymbolSet& symbols,
                         std::string& error, int* id) {
    Breakpoint b;
    b.settings = settings;
    if (!build(b, symbols, error)) return false;
    b.resolved = true;
    // The number is taken only after a successful build, so a refused breakpoint uses none up.
    b.id = nextId++;
    if (id) *id = b.id;
    list.push_back(std::move(b));
    ++changes;
    return true;
}

bool BreakpointList::replace(int id, const BreakpointSettings& settings, const SymbolSet& symbols,
                             std::string& error) {
    auto it =
        std::find_if(list.begin(), list.end(), [id](const Breakpoint& b) { return b.id == id; });
    if (it == list.end()) {
        error = "no breakpoint " + std::to_string(id);
        return false;
    }
    Breakpoint b;
    b.settings = settings;
    if (!build(b, symbols, error)) return false;
    b.id = id;
    b.resolved = true;
    // The hit count survives the edit and is measured against the new ignore count: with 5 hits so
    // far and a new count of 3, the next match acts at once.
    b.hits = it->hits;
    *it = std::move(b);
    ++changes;
    return true;
}

bool BreakpointList::remove(int id) {
    const size_t before = list.size();
    std::erase_if(list, [id](const Breakpoint& b) { return b.id == id; });
    if (list.size() == before) return false;
    ++changes;
    return true;
}

void BreakpointList::clear() {
    list.clear();
    // Numbers start again at 1, so an id kept from before the clear may later name another
    // breakpoint.
    nextId = 1;
    ++changes;
}

bool BreakpointList::setEnabled(int id, bool enabled) {
    for (Breakpoint& b : list)
        if (b.id == id) {
            b.settings.enabled = enabled;
            ++changes;
            return true;
        }
    return false;
}

void BreakpointList::resetHits() {
    for (Breakpoint& b : list)
        b.hits = 0;
}

// An entry that no longer compiles stays in the list with its reason in problem. The checks and
// marks pass over it until a later resolve succeeds.
void BreakpointList::resolve(const SymbolSet& symbols) {
    for (Breakpoint& b : list) {
        b.problem.clear();
        b.resolved = build(b, symbols, b.problem);
    }
    ++changes;
}

// The pointer leads into the list itself, so it must not be kept across a remove or clear.
const Breakpoint* BreakpointList::find(int id) const {
    for (const Breakpoint& b : list)
        if (b.id == id) return &b;
    return nullptr;
}

bool BreakpointList::anyActive() const {
    return std::any_of(list.begin(), list.end(),
                       [](const Breakpoint& b) { return b.settings.enabled && b.resolved; });
}

// Bits are added to what marks already holds; nothing is cleared first. A range $12F0-$1310 marks
// pages $12 and $13 whole, which is why the checks compare exact addresses again.
void BreakpointList::marksInto(uint8_t marks[256]) const {
    for (const Breakpoint& b : list) {
        if (!b.settings.enabled || !b.resolved) continue;
        // page is wider than a byte so that a range ending in page $FF can end the loop instead of
        // wrapping to 0.
        for (unsigned page = b.first >> 8; page <= unsigned(b.last >> 8); ++page)
            marks[page] |= uint8_t(b.settings.kinds);
    }
}

void BreakpointList::reach(Breakpoint& b, uint16_t address, unsigned kind, const CpuState& cpu,
                           MemoryReader read, BreakHits& hits) {
    // The condition comes before the count, so only matches that meet it are counted as hits.
    if (!b.condition.empty() && b.condition.evaluate(cpu, read) == 0) return;
    // With an ignore count of 2, hits 1 and 2 pass silently and the third acts, as does every
    // later one.
    if (++b.hits <= b.settings.ignoreCount) return;
    if (b.settings.action == ACTION_LOG) {
        hits.logLines.push_back(b.log.format(cpu, read));
    } else if (hits.stopId == 0) {
        // The first stop in list order is the one reported. Later matches still count their hits
        // and add their log lines.
        hits.stopId = b.id;
        hits.address = address;
        hits.kind = kind;
    }
}

void BreakpointList::checkExecute(uint16_t pc, const CpuState& cpu, MemoryReader read,
                                  BreakHits& hits) {
    for (Breakpoint& b : list)
        if (b.settings.enabled && b.resolved && (b.settings.kinds & BREAK_EXECUTE) &&
            pc >= b.first && pc <= b.last)
            reach(b, pc, BREAK_EXECUTE, cpu, read, hits);
}

void BreakpointList::checkAccess(uint16_t address, unsigned kind, const CpuState& cpu,
                                 MemoryReader read, BreakHits& hits) {
    for (Breakpoint& b : list)
        if (b.settings.enabled && b.resolved && (b.settings.kinds & kind) && address >= b.first &&
            address <= b.last)
            reach(b, address, kind, cpu, read, hits);
}

// Writes the eight fields in the order parseBreakpointLine reads them; an absent end address,
// condition or log text remains as an empty field.
std::string breakpointLine(const BreakpointSettings& s) {
    return breakKindLetters(s.kinds) + '\t' + withoutTabs(s.from) + '\t' + withoutTabs(s.to) +
           '\t' + (s.enabled ? "on" : "off") + '\t' + std::to_string(s.ignoreCount) + '\t' +
           (s.action == ACTION_LOG ? "log" : "stop") + '\t' + withoutTabs(s.condition) + '\t' +
           withoutTabs(s.logText);
}

// Checks only the line's form; addresses, condition and log text stay plain text until build
// compiles them. settings is untouched on failure.
bool parseBreakpointLine(const std::string& line, BreakpointSettings& settings,
                         std::string& error) {
    const std::vector<std::string> f = splitTabs(line);
    if (f.size() != 8) {
        error = "a breakpoint line has 8 fields separated by tabs";
        return false;
    }
    BreakpointSettings s;
    if (!parseBreakKindLetters(f[0], s.kinds)) {
        error = "kinds " + f[0] + ": x, r, w or a mix";
        return false;
    }
    s.from = f[1];
    s.to = f[2];
    if (f[3] != "on" && f[3] != "off") {
        error = "enabled is on or off, not " + f[3];
        return false;
    }
    s.enabled = f[3] == "on";
    char* end = nullptr;
    s.ignoreCount = std::strtoll(f[4].c_str(), &end, 10);
    // end must have reached the terminator, so "12x" is refused. Empty text would pass that test
    // and needs its own.
    if (f[4].empty() || *end != '\0' || s.ignoreCount < 0) {
        error = "ignore count " + f[4];
        return false;
    }
    if (f[5] != "stop" && f[5] != "log") {
        error = "action is stop or log, not " + f[5];
        return false;
    }
    s.action = f[5] == "log" ? ACTION_LOG : ACTION_STOP;
    s.condition = f[6];
    s.logText = f[7];
    settings = s;
    return true;
}

std::string describeBreakpoint(const Breakpoint& b) {
    const BreakpointSettings& s = b.settings;
    std::string kinds;
    for (const auto& [bit, name] : {std::pair{BREAK_EXECUTE, "exec"}, std::pair{BREAK_READ, "read"},
                                    std::pair{BREAK_WRITE, "write"}})
        if (s.kinds & bit) kinds += (kinds.empty() ? "" : ",") + std::string(name);
    // A dash before the kinds marks a disabled breakpoint: number 3 on execution and writes then
    // begins "3 -exec,write".
    std::string text = std::to_string(b.id) + (s.enabled ? "  " : " -") + kinds + " " + s.from;
    if (!s.to.empty()) text += ".." + s.to;
    if (b.resolved) {
        text += " (" + hex4(b.first);
        if (b.last != b.first) text += "-" + hex4(b.last);
        text += ")";
    } else {
        text += " (" + b.problem + ")";
    }
    if (!s.condition.empty()) text += " if " + s.condition;
    if (s.ignoreCount > 0) text += " ignore " + std::to_string(s.ignoreCount);
    text += s.action == ACTION_LOG ? " log \"" + s.logText + "\"" : std::string(" stop");
    text += " hits " + std::to_string(b.hits);
    return text;
}
