// Machine states, at the payload parser: the bytes behind the header, where the registers,
// devices, timing, memories and tape are checked. A payload is some two megabytes, nearly all
// memory, so most inputs are patches to a real one (the monitor booted with a tape in the
// unit) near its two ends, where the registers, the tape and its name lie, made in place and
// undone after; the header and its CRCs, the cheap part that the tests cover, are left out,
// as rebuilding and checksumming megabytes per input was all of the time. Other inputs are
// taken as a whole payload. A few inputs (by their bytes) take the whole path instead: a
// file with its CRCs made right, restored; a refused one leaves the machine exactly as it
// was, an accepted one runs, and what is saved from it then is accepted again.
#include <vector>

#include "fuzz_support.h"
#include "headless/headless_session.h"
#include "machine/display.h"
#include "machine/file_slots.h"
#include "machine/machine_state.h"
#include "machine/save_state.h"
#include "machine/timing.h"
#include "support/k7_block.h"

namespace {
constexpr uint8_t WHOLE_PAYLOAD = 0x80;

// One input in 512 takes the whole path, chosen by its bytes so that a finding replays: the
// path costs as much as some thousand payload checks.
bool takesTheWholePath(const uint8_t* data, size_t size) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return hash % 512 == 0;
}

const std::vector<uint8_t>& baseState() {
    static const std::vector<uint8_t> base = [] {
        startHeadless();
        const std::vector<uint8_t> tape = k7Block(0x00, std::vector<uint8_t>(14, 'A'));
        writeBytes(scratchDir() + "base.k7", tape.data(), tape.size());
        setSlotPath(SLOT_TAPE, scratchDir() + "base.k7");
        coldStart();
        // The tape's folder and name come from the input: nothing may be written there.
        machine.settings.tapeWriteProtect = 1;
        TypedInput boot{"D 1000\r"};
        runHeadless(boot, RunLimits{cyclesForMs(100), cyclesForMs(5)});
        return machineStateBytes();
    }();
    return base;
}

void putU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// The payload's CRC and the header's payload size and CRC, made to fit it.
void seal(std::vector<uint8_t>& file) {
    const size_t header = MACHINE_STATE_HEADER_BYTES;
    putU32(file, header - 8, uint32_t(file.size() - header - 4));
    putU32(file, header - 4, crc32Of(file.data(), header - 4));
    putU32(file, file.size() - 4, crc32Of(file.data(), file.size() - 4));
}

void wholePath(const std::vector<uint8_t>& payload) {
    const std::vector<uint8_t>& base = baseState();
    // The machine starts from the base state: a refused file must leave exactly that.
    if (restoreMachineState(base) != StateResult::Ok) finding("the machine's own state refused");
    const std::vector<uint8_t> before = machineStateBytes();
    std::vector<uint8_t> file(base.begin(), base.begin() + MACHINE_STATE_HEADER_BYTES);
    file.insert(file.end(), payload.begin(), payload.end());
    file.resize(file.size() + 4);
    seal(file);
    if (restoreMachineState(file) != StateResult::Ok) {
        if (machineStateBytes() != before) finding("a refused state changed the machine");
        return;
    }
    runCycles(2000);
    redrawAndPresent();
    if (restoreMachineState(machineStateBytes()) != StateResult::Ok)
        finding("a state saved from an accepted one is refused");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint8_t> payload = [] {
        const std::vector<uint8_t>& base = baseState();
        return std::vector<uint8_t>(base.begin() + MACHINE_STATE_HEADER_BYTES, base.end() - 4);
    }();
    InputReader in{data, size};
    const uint8_t mode = in.byte();
    if (mode & WHOLE_PAYLOAD) {
        checkMachineStatePayload(in.data, in.size);
        return 0;
    }
    // Each patch: where (a bit for which end, then the distance from it) and the byte; the
    // bytes it replaced go back after.
    struct Patch {
        size_t at;
        uint8_t was;
    };
    std::vector<Patch> patches;
    while (in.size >= 3) {
        const uint8_t where = in.byte();
        const size_t distance = size_t((where & 0x7F) << 8 | in.byte()) % payload.size();
        const size_t at = where & 0x80 ? payload.size() - 1 - distance : distance;
        patches.push_back({at, payload[at]});
        payload[at] = in.byte();
    }
    // Bytes taken off the end or added to it, as a cut or padded payload has.
    const int change = int(mode >> 2 & 7) - 3;
    if (change > 0) payload.insert(payload.end(), size_t(change), mode);
    const size_t length = payload.size() - size_t(change < 0 ? -change : 0);
    if (takesTheWholePath(data, size)) {
        wholePath(std::vector<uint8_t>(payload.begin(), payload.begin() + long(length)));
    } else {
        checkMachineStatePayload(payload.data(), length);
    }
    if (change > 0) payload.resize(payload.size() - size_t(change));
    for (auto patch = patches.rbegin(); patch != patches.rend(); ++patch)
        payload[patch->at] = patch->was;
    return 0;
}
