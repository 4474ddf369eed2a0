// disassembleLine and dumpLine over any memory and any address a caller may pass, into
// buffers of exactly the documented size (on the heap, so a byte past the end is caught).
#include <cstring>
#include <memory>

#include "debugger/disassembler.h"
#include "fuzz_support.h"

namespace {
uint8_t memory[65536];
uint8_t readMemory(uint16_t address) {
    return memory[address];
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in{data, size};
    unsigned raw = 0;
    for (int i = 0; i < 4; ++i)
        raw = raw << 8 | in.byte();
    const int address = int(raw);
    std::memset(memory, 0x12, sizeof memory);
    // The rest of the input lies at the address and wraps.
    for (size_t i = 0; i < in.size; ++i)
        memory[uint16_t(unsigned(address) + unsigned(i))] = in.data[i];

    std::unique_ptr<char[]> line(new char[48]);
    int next = disassembleLine(line.get(), address, readMemory);
    const unsigned length = unsigned(next) - unsigned(address);
    if (length < 1 || length > 5) finding("an instruction of impossible length");
    if (std::strlen(line.get()) >= 48) finding("a listing line past its room");
    std::unique_ptr<char[]> dump(new char[71]);
    next = dumpLine(dump.get(), address, readMemory);
    if (unsigned(next) - unsigned(address) != 16) finding("a dump line that is not 16 bytes");
    return 0;
}
