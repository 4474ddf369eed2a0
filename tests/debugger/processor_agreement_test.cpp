// The listing against the processor: for every operation code, the bytes the disassembler
// takes for one instruction are the bytes cpuStep takes from the instruction stream, the
// cycle text holds what cpuStep charges, and exactly the codes the processor rejects are
// listed as "???". A typo in one table entry shows up here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "debugger/disassembler.h"
#include "machine/cpu.h"
#include "machine/flat_bus.h"

namespace {

constexpr int START = 0x1000;
constexpr int WINDOW = 8; // longer than any instruction

struct Outcome {
    int length;
    int cycles; // cpuStep's result
};

// Runs the instruction at START with operand bytes that keep every data access, stack
// and jump target away from the instruction itself: zero offsets (so a branch lands just
// after itself, taken or not), direct page $40, index and stack registers at $8000.
Outcome run(FlatBus& bus) {
    machine.cpu = CpuState{};
    machine.cpu.PC = START;
    machine.cpu.DP = 0x40;
    machine.cpu.X = machine.cpu.Y = machine.cpu.U = machine.cpu.S = 0x8000;
    bus.startLog();
    int cycles = cpuStep();
    bus.stopLog();
    // Bytes read from the stream, or stepped over without a read (branches not taken).
    int length = 0;
    for (const BusAccess& a : bus.log)
        if (!a.write && a.address >= START && a.address < START + WINDOW)
            length = std::max(length, a.address - START + 1);
    int pc = machine.cpu.PC;
    if (pc > START && pc <= START + WINDOW) length = std::max(length, pc - START);
    return {length, cycles};
}

struct Listed {
    int length;
    bool undefined;
    int counts[2]; // one count, or the two of a "a/b" text
};

Listed list() {
    char line[48];
    int next = disassembleLine(line, START);
    Listed l{next - START, std::strncmp(line + 16, "???", 3) == 0, {-1, -1}};
    if (std::strlen(line) > 42) std::sscanf(line + 42, "%d/%d", &l.counts[0], &l.counts[1]);
    return l;
}

// Each code as the processor decodes it: one byte, or a prefix and one byte.
std::vector<std::vector<uint8_t>> everyCode() {
    std::vector<std::vector<uint8_t>> codes;
    for (int b = 0; b < 256; ++b) {
        if (b == 0x10 || b == 0x11) continue;
        codes.push_back({uint8_t(b)});
        codes.push_back({0x10, uint8_t(b)});
        codes.push_back({0x11, uint8_t(b)});
    }
    return codes;
}

TEST(ProcessorAgreement, EveryOperationCode) {
    auto bus = std::make_unique<FlatBus>();
    bus->install();
    for (const auto& code : everyCode()) {
        std::memset(bus->memory, 0, sizeof bus->memory);
        for (size_t i = 0; i < code.size(); ++i)
            bus->memory[START + i] = code[i];
        const int op = code.size() == 1 ? code[0] : code[0] << 8 | code[1];

        Listed listed = list();
        Outcome ran = run(*bus);
        SCOPED_TRACE(testing::Message() << "code $" << std::hex << op);

        EXPECT_EQ(listed.undefined, ran.cycles < 0);
        // SWI's next byte is listed with it as a service number; the processor does not
        // read it.
        int expectedLength = op == 0x3F ? 2 : ran.length;
        EXPECT_EQ(listed.length, expectedLength);
        if (ran.cycles < 0) continue;
        if (listed.counts[1] < 0) {
            EXPECT_EQ(listed.counts[0], ran.cycles);
        } else {
            // Two counts (long conditional branches, RTI): the processor charges one.
            EXPECT_TRUE(ran.cycles == listed.counts[0] || ran.cycles == listed.counts[1])
                << ran.cycles;
        }
    }
}

// Every indexed post-byte: same extension length and same surcharge as the processor.
TEST(ProcessorAgreement, EveryIndexedPostByte) {
    auto bus = std::make_unique<FlatBus>();
    bus->install();
    for (int p = 0; p < 256; ++p) {
        std::memset(bus->memory, 0, sizeof bus->memory);
        // LDA indexed; the extension $4040 keeps pointers and operands away from the code.
        bus->load(START, {0xA6, uint8_t(p), 0x40, 0x40});
        Listed listed = list();
        Outcome ran = run(*bus);
        SCOPED_TRACE(testing::Message() << "post-byte $" << std::hex << p);
        EXPECT_EQ(listed.length, machine.cpu.PC - START);
        EXPECT_EQ(listed.counts[0], ran.cycles);
    }
}

} // namespace
