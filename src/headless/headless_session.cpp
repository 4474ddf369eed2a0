#include "headless/headless_session.h"

#include "frontend/notice_text.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include "debugger/execution_state.h"
#include "headless/screen_text.h"
#include "machine/devices/acia.h"
#include "machine/file_slots.h"
#include "machine/host_hooks.h"
#include "machine/machine_state.h"
#include "machine/tape.h"
#include "machine/timing.h"
#include "rom/builtin_monitor.h"
#include "settings/current_texts.h"
#include "texts/text_ids.h"

namespace {

// Short enough that typing keeps up with a program polling the keyboard (one character
// per millisecond at 2 MHz), long enough that the slices cost nothing measurable.
constexpr int SLICE_CYCLES = 2000;

std::vector<NoticeRecord> noticeLog;
// Where the processor was at the last post, while it has not been seen anywhere else since.
bool noticeWaitOpen = false;
uint16_t noticeWaitPc = 0;

void recordNotice(int code) {
    // Only the media notices name a file; noticeDetail keeps the last one's name.
    const bool namesFile = noticeNamesFile(code);
    const std::string detail = namesFile ? machine.noticeDetail : std::string();
    const bool sameWait = noticeWaitOpen && machine.cpu.PC == noticeWaitPc;
    noticeWaitOpen = true;
    noticeWaitPc = machine.cpu.PC;
    if (!noticeLog.empty() && noticeLog.back().code == code && noticeLog.back().detail == detail) {
        noticeLog.back().count += 1;
        if (!sameWait) noticeLog.back().occasions += 1;
        return;
    }
    noticeLog.push_back({code, 1, 1, detail});
}

// Watching the keyboard polls: a status read while no key waits means the program is ready
// for the next key. Installed over the bus read hook only while a run waits for that.
uint8_t (*unwatchedRead)(uint16_t) = nullptr;
bool keyWanted = false;

uint8_t watchingRead(uint16_t address) {
    if (address == ACIA_STATUS && machine.RDR == 0) keyWanted = true;
    return unwatchedRead(address);
}

void watchKeyboard(bool on) {
    if (on && machine.readHook != watchingRead) {
        unwatchedRead = machine.readHook;
        machine.readHook = watchingRead;
        keyWanted = false;
    } else if (!on && machine.readHook == watchingRead) {
        machine.readHook = unwatchedRead;
    }
}

} // namespace

void startHeadless() {
    // What a fresh process starts with, so that one process can start several sessions.
    resetMachine();
    std::error_code error;
    const std::filesystem::path dir = std::filesystem::current_path(error);
    machine.programDir = (error ? std::string(".") : dir.string()) + PATH_SEPARATOR;
    machine.host.postNotice = recordNotice;
    noticeLog.clear();
    noticeWaitOpen = false;
    executionState().reset(); // no breakpoints or symbols of an earlier session
    installBuiltinMonitor();
}

void setSlotPath(int slot, const std::string& path) {
    machine.chosenPath =
        (!path.empty() && path[0] == PATH_SEPARATOR) ? path : machine.programDir + path;
    splitChosenPath(slot);
}

long long cyclesForMs(double ms) {
    return static_cast<long long>(ms * machine.settings.cpuFrequencyKHz);
}

void feedTypedText(TypedInput& input) {
    if (noticeWaitOpen && machine.cpu.PC != noticeWaitPc) noticeWaitOpen = false;
    if (machine.RDR != 0 || input.next >= input.text.size()) return;
    const int c = static_cast<unsigned char>(input.text[input.next++]);
    if (c == ESC_KEY)
        pressEscape();
    else
        keyCharacter(c);
}

bool typedTextConsumed(const TypedInput& input) {
    return input.next >= input.text.size() && pasteRemaining() == 0 && machine.RDR == 0;
}

RunResult runHeadless(TypedInput& input, const RunLimits& limits) {
    RunResult result;
    static const RunPorts none;
    const RunPorts& ports = limits.ports ? *limits.ports : none;
    long long stopAt = limits.maxCycles;
    bool settling = false;
    bool settleEnds = false; // the settling, not the budget, set stopAt
    auto stopBy = [&](EndedBy kind) { result.stop = {kind, machine.cpu.PC, machine.cpu.PC, 0}; };
    while (true) {
        if (limits.untilText && screenText().find(*limits.untilText) != std::string::npos) {
            stopBy(EndedBy::Text);
            break;
        }
        if (result.cycles >= stopAt) {
            stopBy(settleEnds ? EndedBy::Idle : EndedBy::Timeout);
            break;
        }
        feedTypedText(input);
        if (!settling && limits.settleCycles >= 0 && typedTextConsumed(input)) {
            if (machine.readHook != watchingRead) {
                watchKeyboard(true);
            } else if (keyWanted) {
                watchKeyboard(false);
                settling = true;
                if (result.cycles + limits.settleCycles <= stopAt) {
                    stopAt = result.cycles + limits.settleCycles;
                    settleEnds = true;
                }
                continue;
            }
        }
        const long long budget = std::min<long long>(SLICE_CYCLES, stopAt - result.cycles);
        StopHit hit;
        const int ran = runCyclesWithStops(static_cast<int>(budget), ports, hit);
        result.cycles += ran;
        if (tapeWaitsForATape()) result.waitedForTape = true;
        if (hit.kind != EndedBy::None) {
            result.stop = hit;
            break;
        }
        if (machine.paused || ran <= 0) {
            result.paused = machine.paused != 0;
            stopBy(result.paused ? EndedBy::Invalid : EndedBy::Timeout);
            break;
        }
    }
    watchKeyboard(false);
    result.inputConsumed = typedTextConsumed(input);
    return result;
}

const std::vector<NoticeRecord>& notices() {
    return noticeLog;
}

std::string noticeLine(const NoticeRecord& notice) {
    return noticeLine(notice.code, notice.detail);
}

std::string noticeSummary() {
    std::string out;
    for (const NoticeRecord& notice : noticeLog) {
        out += "notice: " + noticeLine(notice);
        if (notice.occasions > 1) out += " (" + std::to_string(notice.occasions) + " times)";
        out += '\n';
    }
    return out;
}
