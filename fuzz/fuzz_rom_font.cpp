// ROM and character images of any size and content, loaded as at a cold start, then every
// row of a screen drawn with fuzzed CRTC registers and video RAM. Per input the built-in
// monitor and an empty font go back in place, as a fresh start has them (a short image
// leaves the rest of the one before); the rest of the record is not rebuilt.
#include <cstring>

#include "fuzz_support.h"
#include "headless/headless_session.h"
#include "machine/display.h"
#include "machine/file_slots.h"
#include "machine/image_loading.h"
#include "machine/machine_state.h"
#include "rom/builtin_monitor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in{data, size};
    static const bool started = [] {
        startHeadless();
        return true;
    }();
    (void)started;
    machine.settings = Settings{};
    std::memset(machine.loadedFont, 0, sizeof machine.loadedFont);
    machine.fontImage = nullptr;
    installBuiltinMonitor();
    const uint8_t sizes = in.byte();
    // The ROM takes a share of the input (at most its 16 KB and a little past), the font the
    // rest, so short and long images of both come up.
    size_t romBytes = std::min(in.size, size_t(sizes & 0x0F) * 1100);
    if (sizes & 0x80) romBytes = std::min(in.size, size_t(16384 + 16));
    writeBytes(scratchDir() + "fuzz.rom", in.data, romBytes);
    writeBytes(scratchDir() + "fuzz.fnt", in.data + romBytes, in.size - romBytes);
    setSlotPath(SLOT_ROM, scratchDir() + "fuzz.rom");
    setSlotPath(SLOT_FONT, scratchDir() + (sizes & 0x40 ? "missing.fnt" : "fuzz.fnt"));
    installMemory();

    InputReader screen{data, size}; // the same bytes again as registers and video RAM
    for (int r = 0; r < 18; ++r)
        machine.crtcRegisters[r] = screen.byte();
    machine.settings.displayColor = screen.byte();
    for (uint32_t& cell : machine.videoRam)
        cell = screen.byte();
    machine.blinkPhase = sizes & 1;
    setPalette();
    redrawAndPresent();
    return 0;
}
