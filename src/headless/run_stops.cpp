#include "headless/run_stops.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "machine/machine_state.h"
#include "machine/timing.h"

namespace {

// The armed run's view of the bus: the hooks are wrapped only while it runs, so an unarmed
// run keeps the memory map's fast path.
const RunStops* armed = nullptr;
StopHit* pending = nullptr;
uint16_t instructionPc = 0;
uint8_t (*innerRead)(uint16_t) = nullptr;
void (*innerWrite)(uint16_t, uint8_t) = nullptr;

void noteHit(EndedBy kind, uint16_t address, uint8_t value) {
    if (pending->kind != EndedBy::None) return; // the first access of the instruction tells
    *pending = {kind, address, instructionPc, value};
}

uint8_t watchedRead(uint16_t address) {
    const uint8_t value = innerRead(address);
    for (const WatchRange& range : armed->reads)
        if (range.holds(address)) noteHit(EndedBy::WatchRead, address, value);
    return value;
}

void watchedWrite(uint16_t address, uint8_t value) {
    innerWrite(address, value);
    if (armed->printPort == address) {
        if (armed->printed)
            armed->printed->push_back(char(value));
        else
            std::fputc(value, stdout);
    }
    if (armed->exitPort == address) noteHit(EndedBy::Exit, address, value);
    for (const WatchRange& range : armed->writes)
        if (range.holds(address)) noteHit(EndedBy::WatchWrite, address, value);
}

bool atBreak(const RunStops& stops, uint16_t pc) {
    return std::find(stops.breaks.begin(), stops.breaks.end(), pc) != stops.breaks.end();
}

} // namespace

int runCyclesWithStops(int n, const RunStops& stops, bool resuming, StopHit& hit) {
    hit = {};
    if (!stops.any()) return runCycles(n);
    armed = &stops;
    pending = &hit;
    innerRead = machine.readHook;
    innerWrite = machine.writeHook;
    machine.readHook = watchedRead;
    machine.writeHook = watchedWrite;
    int done = 0;
    bool first = true;
    while (done < n && !machine.paused) {
        const uint16_t pc = machine.cpu.PC;
        if (!(first && resuming) && atBreak(stops, pc)) {
            hit = {EndedBy::Break, pc, pc, 0};
            break;
        }
        first = false;
        instructionPc = pc;
        const int ran = runCycles(1);
        done += ran;
        if (hit.kind != EndedBy::None) break;
        if (ran <= 0 && machine.cpu.PC == pc) break; // nothing moves: the caller sees why
    }
    machine.readHook = innerRead;
    machine.writeHook = innerWrite;
    armed = nullptr;
    pending = nullptr;
    return done;
}

bool resolveAddress(const std::string& text, uint16_t& value, std::string& error) {
    std::string digits = text;
    if (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0)
        digits = digits.substr(2);
    else if (!digits.empty() && digits[0] == '$')
        digits = digits.substr(1);
    bool hex = !digits.empty() && digits.size() <= 4;
    unsigned number = 0;
    for (char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) hex = false;
        number =
            number * 16 + unsigned(std::isdigit(static_cast<unsigned char>(c))
                                       ? c - '0'
                                       : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    if (!hex) {
        error = "no address " + text + " (1 to 4 hex digits, after $ or 0x if you like)";
        return false;
    }
    value = uint16_t(number);
    return true;
}
