// Machine states. A state file is some two megabytes, nearly all memory, so most inputs are
// patches to a real state (the monitor booted with a tape in the unit) near its two ends,
// where the header, the registers, the tape and its name lie; the CRC is then made right
// again, so the patch reaches the checks behind it. Other inputs are taken as a whole file.
// A refused state leaves the machine exactly as it was; an accepted one runs, and what is
// saved from it then is accepted again.
#include <vector>

#include "fuzz_support.h"
#include "headless/headless_session.h"
#include "machine/display.h"
#include "machine/machine_state.h"
#include "machine/save_state.h"
#include "machine/timing.h"
#include "machine/file_slots.h"
#include "support/k7_block.h"

namespace {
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

void putCrc(std::vector<uint8_t>& bytes) {
    if (bytes.size() < 4) return;
    const uint32_t crc = crc32Of(bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + i] = uint8_t(crc >> (8 * i));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t>& base = baseState();
    // Every pass over a state costs a lot here, so the machine is put back only after an
    // input changed it.
    static bool changed = false;
    if (changed && restoreMachineState(base) != StateResult::Ok)
        finding("the machine's own state refused");
    changed = false;
    InputReader in{data, size};
    const uint8_t mode = in.byte();

    std::vector<uint8_t> bytes;
    if (mode & 0x80) {
        bytes.assign(in.data, in.data + in.size);
    } else {
        bytes = base;
        // Each patch: where (a bit for which end, then the distance from it) and the byte.
        while (in.size >= 3 && !bytes.empty()) {
            const uint8_t where = in.byte();
            const size_t distance = size_t((where & 0x7F) << 8 | in.byte());
            const size_t at = where & 0x80 ? bytes.size() - 1 - distance % bytes.size()
                                           : distance % bytes.size();
            bytes[at] = in.byte();
        }
        // Bytes taken off or added before the CRC, as a cut or padded file has.
        const int change = int(mode >> 2 & 7) - 3;
        if (change < 0 && bytes.size() > 8) bytes.erase(bytes.end() - 4 + change, bytes.end() - 4);
        if (change > 0) bytes.insert(bytes.end() - 4, size_t(change), uint8_t(mode));
        if (!(mode & 1)) putCrc(bytes);
    }

    if (restoreMachineState(bytes) != StateResult::Ok) {
        if (machineStateBytes() != base) finding("a refused state changed the machine");
        return 0;
    }
    changed = true;
    afterMachineStateLoaded();
    runCycles(20000);
    redrawAndPresent();
    if (restoreMachineState(machineStateBytes()) != StateResult::Ok)
        finding("a state saved from an accepted one is refused");
    return 0;
}
