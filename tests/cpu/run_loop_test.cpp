// cpuRun against cpuStep: the flat bus's run loop keeps the registers in locals and reads the
// array directly, and must leave exactly what the same steps taken one cpuStep at a time
// leave: every register, every byte of memory, the cycles, the steps and the invalid code.
#include <random>

#include "cpu_fixture.h"

namespace {

// What cpuRun promises, built from single steps.
CpuRunResult stepUntil(int budget) {
    CpuRunResult result;
    if (budget <= 0) return result;
    do {
        const int cycles = cpuStep();
        result.steps += 1;
        if (cycles < 0) {
            result.invalidCode = -cycles;
            break;
        }
        result.cycles += cycles;
    } while (result.cycles < budget);
    return result;
}

struct Start {
    std::vector<uint8_t> memory;
    CpuState registers;
};

// Random bytes as code and data, random registers, and now and then a pending interrupt
// request, so the runs go through every kind of instruction, interrupt entry and invalid code.
Start randomStart(unsigned seed) {
    std::mt19937 random(seed);
    Start start;
    start.memory.resize(65536);
    for (uint8_t& byte : start.memory)
        byte = uint8_t(random());
    CpuState& c = start.registers;
    c.A = uint8_t(random()), c.B = uint8_t(random()), c.DP = uint8_t(random());
    c.CC = uint8_t(random());
    c.X = uint16_t(random()), c.Y = uint16_t(random()), c.U = uint16_t(random());
    c.S = uint16_t(random()), c.PC = uint16_t(random());
    c.pendingInterrupts = seed % 4 == 0 ? int(random() % 8) : 0;
    return start;
}

class CpuRun : public CpuTest {
  protected:
    void load(const Start& start) {
        bus->load(0, start.memory.data(), start.memory.size());
        cpu = start.registers;
    }
};

TEST_F(CpuRun, AgreesWithSteppingOverRandomCode) {
    // Random code meets an invalid code every few steps; each run goes on from there.
    const int budgets[] = {1, 2, 7, 100, 5000, 3, 20000, 1, 64, 9, 300, 2, 40000, 5, 11};
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        const Start start = randomStart(seed);
        std::vector<CpuRunResult> stepped, run;
        std::vector<CpuState> steppedStates;

        load(start);
        for (int budget : budgets) {
            stepped.push_back(stepUntil(budget));
            steppedStates.push_back(cpu);
        }
        const std::vector<uint8_t> steppedMemory(mem, mem + 65536);

        load(start);
        for (size_t i = 0; i < std::size(budgets); ++i) {
            const CpuRunResult result = cpuRun(budgets[i]);
            ASSERT_EQ(result.cycles, stepped[i].cycles) << "run " << i;
            ASSERT_EQ(result.steps, stepped[i].steps) << "run " << i;
            ASSERT_EQ(result.invalidCode, stepped[i].invalidCode) << "run " << i;
            ASSERT_TRUE(sameState(cpu, steppedStates[i])) << "run " << i;
        }
        for (int address = 0; address < 65536; ++address)
            ASSERT_EQ(mem[address], steppedMemory[address]) << "address " << address;
    }
}

TEST_F(CpuRun, EmptyBudgetRunsNothing) {
    bus->load(0x1000, {0x12});
    cpu.PC = 0x1000;
    for (int budget : {0, -3}) {
        const CpuRunResult result = cpuRun(budget);
        EXPECT_EQ(result.steps, 0);
        EXPECT_EQ(result.cycles, 0);
        EXPECT_EQ(cpu.PC, 0x1000);
    }
}

TEST_F(CpuRun, LoggingBusSeesEveryAccessInOrder) {
    // LDA #$42 / STA $2000 / INC $2000 / NOP, then an invalid code that ends the run.
    const std::initializer_list<uint8_t> program = {0x86, 0x42, 0xB7, 0x20, 0x00,
                                                    0x7C, 0x20, 0x00, 0x12, 0x02};
    std::vector<BusAccess> steppedLog;
    bus->load(0x1000, program);
    cpu.PC = 0x1000;
    bus->startLog();
    const CpuRunResult stepped = stepUntil(1000);
    steppedLog = bus->log;

    mem[0x2000] = 0;
    cpu.PC = 0x1000;
    bus->startLog();
    const CpuRunResult run = cpuRun(1000);
    bus->stopLog();
    EXPECT_EQ(run.invalidCode, 0x02);
    EXPECT_EQ(run.steps, stepped.steps);
    EXPECT_EQ(run.cycles, 2 + 5 + 7 + 2);
    EXPECT_EQ(bus->log, steppedLog);
    EXPECT_EQ(cpu.PC, 0x100A);
}

} // namespace
