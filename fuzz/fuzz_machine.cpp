// The whole machine through runCycles: fuzzed registers, page switches, CRTC and ACIA
// registers and memory in every bank, keys arriving part-way, with the tape unit in it.
#include "fuzz_support.h"
#include "headless/headless_session.h"
#include "machine/display.h"
#include "machine/devices/acia.h"
#include "machine/machine_state.h"
#include "machine/timing.h"
#include "machine/address_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in{data, size};
    startHeadless();
    machine.settings.stopOnInvalidOpcode = in.byte() & 1;
    coldStart();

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
    for (int slice = 0; slice < 8 && !machine.paused; ++slice) {
        runCycles(20000);
        if (machine.RDR == 0) keyCharacter(key);
    }
    redrawAndPresent();
    return 0;
}
