// K7 and text tapes through loadTape, both traps, the write-back and a reload: nothing
// breaks, and the reloaded tape is what the unit held. Only the settings and the tape unit
// are set back per input: nothing else of the machine record is touched here.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "fuzz_support.h"
#include "machine/file_slots.h"
#include "machine/machine_state.h"
#include "machine/tape.h"
#include "support/file_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in{data, size};
    const uint8_t mode = in.byte();
    const int reads = in.byte() * 4;
    const int writes = in.byte() * 4;
    machine.settings = Settings{};
    machine.host = HostHooks{};
    emptyTapeUnit();
    machine.tapeRefusalNoticed = 0;
    machine.cpu = CpuState{};
    Settings& s = machine.settings;
    s.tapeUnitConnected = 1;
    s.tapeWriteProtect = mode & 2 ? 1 : 0;
    s.tapeImageDir = scratchDir();
    const bool text = mode & 1;
    s.tapeImageName = text ? "fuzz.txt" : "fuzz.k7";
    // Nothing left from an earlier input: a text tape's .k7 file must be this run's own.
    std::remove((scratchDir() + "fuzz.k7").c_str());
    writeBytes(slotPath(SLOT_TAPE), in.data, in.size);
    loadTape();

    for (int i = 0; i < reads; ++i) {
        machine.cpu.PC = TAPE_READ_ENTRY;
        tapeReadTrap();
    }
    for (int i = 0; i < writes; ++i) {
        machine.cpu.PC = TAPE_WRITE_ENTRY;
        machine.cpu.A = uint8_t(i * 7 + mode);
        tapeWriteTrap();
    }
    if (!machine.tapeLoaded) return 0;
    const std::vector<uint8_t> held(machine.tapeImage.begin(),
                                    machine.tapeImage.begin() + machine.tapeLength);
    const bool modified = machine.tapeModified != 0;
    writeBackTape();
    if (machine.tapeModified) finding("a tape in a writable folder was not written back");
    // A changed text tape is written back as the K7 image it became, under a .k7 name.
    if (modified && readFile(slotPath(SLOT_TAPE)) != held)
        finding("the file written back is not the tape the unit held");
    loadTape();
    // A text tape nothing was written to has no .k7 file yet: the unit comes back empty.
    if (text && !modified) {
        if (machine.tapeLoaded) finding("a text tape never written came back from a file");
        return 0;
    }
    if (!machine.tapeLoaded || machine.tapeLength != int(held.size()) ||
        !std::equal(held.begin(), held.end(), machine.tapeImage.begin()))
        finding("the tape does not load again as it was held");
    return 0;
}
