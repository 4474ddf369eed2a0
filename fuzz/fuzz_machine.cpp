// The whole machine through runCycles: fuzzed registers, page switches, CRTC and ACIA
// registers and memory in every bank, keys arriving part-way, with the tape unit in it. Each
// input starts from the same cold machine, put back from a snapshot, and runs 16,000 cycles
// (8 ms of the machine) in four slices: a program has gone wherever it goes by then, and the
// time per input stays small enough for millions of inputs an hour.
#include "fuzz_support.h"
#include "headless/headless_session.h"
#include "machine/address_map.h"
#include "machine/devices/acia.h"
#include "machine/display.h"
#include "machine/machine_state.h"
#include "machine/page_table.h"
#include "machine/timing.h"
#include "machine_snapshot.h"

namespace {
constexpr int SLICES = 4;
constexpr int SLICE_CYCLES = 4000;

MachineSnapshot& coldMachine() {
    static MachineSnapshot* cold = [] {
        startHeadless();
        machine.host.postNotice = [](int) {};
        coldStart();
        auto* snapshot = new MachineSnapshot;
        snapshot->take();
        return snapshot;
    }();
    return *cold;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in{data, size};
    MachineSnapshot& cold = coldMachine();
    cold.put();
    // Now and then (by the input, so that a finding replays), the snapshot is checked to
    // leave nothing of the inputs before behind.
    if (size > 0 && data[0] == 0xA5 && !cold.matches())
        finding("the cold machine came back changed");
    machine.settings.stopOnInvalidOpcode = in.byte() & 1;

    CpuState& c = machine.cpu;
    c.A = in.byte(), c.B = in.byte(), c.DP = in.byte(), c.CC = in.byte();
    c.X = in.word(), c.Y = in.word(), c.U = in.word(), c.S = in.word(), c.PC = in.word();
    for (int page = 0; page < 16; ++page)
        machine.bankedRam[15][PAGE_SWITCH_BASE + page] = in.byte();
    for (int r = 0; r < 18; ++r)
        machine.crtcRegisters[r] = in.byte();
    machine.RDR = in.byte();
    const uint8_t key = in.byte();
    // The rest in 256-byte pieces, each placed by its first three bytes: bank and address.
    while (in.size >= 3) {
        const int bank = in.byte() & 15;
        const uint16_t at = in.word();
        for (int i = 0; i < 253 && in.size > 0; ++i)
            machine.bankedRam[bank][uint16_t(at + i)] = in.byte();
    }
    // The page switches were written behind the memory map's back.
    rebuildPageTable();
    for (int slice = 0; slice < SLICES && !machine.paused; ++slice) {
        runCycles(SLICE_CYCLES);
        if (machine.RDR == 0) keyCharacter(key);
    }
    redrawAndPresent();
    return 0;
}
