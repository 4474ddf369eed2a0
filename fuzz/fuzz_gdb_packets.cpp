// Whatever a GDB client sends: the stub answers with a reply or a refusal, never more, and
// its writes stay within the machine's 64 KB.
#include "debugger/gdb_protocol.h"
#include "fuzz_support.h"

namespace {
struct Target : GdbTarget {
    unsigned registers[GDB_REGISTER_COUNT] = {};
    uint8_t memory[65536] = {};
    unsigned readRegister(int n) override {
        if (n < 0 || n >= GDB_REGISTER_COUNT) finding("a register past the table");
        return registers[n];
    }
    void writeRegister(int n, unsigned v) override {
        if (n < 0 || n >= GDB_REGISTER_COUNT) finding("a register past the table");
        if (v >= (1u << (8 * gdbRegisterBytes(n)))) finding("a register value too wide");
        registers[n] = v;
    }
    uint8_t peek(uint16_t a) override { return memory[a]; }
    void poke(uint16_t a, uint8_t v) override { memory[a] = v; }
    bool insertBreak(int kind, uint16_t, unsigned length) override {
        if (kind < 0 || kind > 4 || length == 0 || length > 0x10000) finding("a bad breakpoint");
        return true;
    }
    bool removeBreak(int kind, uint16_t a, unsigned length) override {
        return insertBreak(kind, a, length);
    }
    bool monitor(const std::string&, std::string& output) override {
        output = "ok";
        return true;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Target target;
    GdbSession session(target);
    // In two pieces, as a socket may cut it anywhere.
    const size_t cut = size / 2;
    session.receive(reinterpret_cast<const char*>(data), cut);
    session.receive(reinterpret_cast<const char*>(data) + cut, size - cut);
    // A reply never outgrows its packet's limit (escaping at most doubles it), and each byte in
    // brings at most one reply or one resend.
    if (session.takeOutput().size() > (size + 1) * (2 * GDB_PACKET_SIZE + 8))
        finding("a reply larger than any packet asks for");
    if (session.machineRunning()) session.reportStop(GdbStop{});
    return 0;
}
