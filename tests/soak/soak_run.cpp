// A long run of the built-in monitor, far beyond what a test takes: random keys (running
// whatever they make of memory too), and over and over a block filled, saved to a writable
// tape, the machine cold-started (the tape written back and rewound), and the block loaded
// again elsewhere. Every round checks the loaded bytes and the tape file itself; at the end
// the file must be the tape the unit holds. Built beside the tests, not one of them
// (scripts/soak.sh runs it under the sanitizers).
// Usage: soak_run [--minutes M] [--seed S]   (M minutes of emulated time, default 60)
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "formats/program_files.h"
#include "headless/headless_session.h"
#include "headless/screen_text.h"
#include "machine/devices/acia.h"
#include "machine/file_slots.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/media.h"
#include "machine/tape.h"
#include "machine/timing.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {
constexpr uint16_t BLOCK = 0x1000, BLOCK_END = 0x10FF, RELOADED = 0x2000;
constexpr int BLOCK_BYTES = BLOCK_END - BLOCK + 1;

long long emulated = 0;
int problems = 0;

RunResult run(const std::string& keys, double maxMs, double settleMs = 20) {
    TypedInput input{keys};
    const RunResult result =
        runHeadless(input, RunLimits{cyclesForMs(maxMs), cyclesForMs(settleMs)});
    emulated += result.cycles;
    return result;
}

void problem(long round, const std::string& what) {
    ++problems;
    std::fprintf(stderr, "soak: round %ld: %s\n", round, what.c_str());
    std::fprintf(stderr, "%s\n", screenText().c_str());
}

std::string hex(unsigned v, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, v);
    return text;
}

// What a person trying things at the monitor might type: its commands with addresses and
// names drawn at random (so programs run, the tape is read to its end and written at any
// place), lines of keys at random, the line editor's Backspace, now and then Esc.
std::string randomKeys(std::mt19937& rng) {
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // Mostly where programs live, sometimes anywhere at all.
    auto address = [&] {
        const int pick = below(8);
        const unsigned at = pick < 4   ? 0x1000 + unsigned(below(0x3000))
                            : pick < 7 ? 0x8000 + unsigned(below(0x6000))
                                       : unsigned(below(0x10000));
        return hex(at, 1 + below(4) == 1 ? 2 : 4);
    };
    auto name = [&] { return std::string(1, char('A' + below(4))) + std::to_string(below(10)); };
    std::string typed;
    for (int line = 1 + below(4); line > 0; --line) {
        switch (below(14)) {
        case 0: typed += "D " + address() + (below(2) ? " " + address() : "") + "\r"; break;
        case 1: typed += "D\r"; break;
        case 2: {
            typed += "M " + address();
            for (int n = below(6); n > 0; --n)
                typed += " " + hex(unsigned(below(256)), 2);
            typed += "\r";
            break;
        }
        case 3: typed += "M " + address() + "\r12\r34\r.\r"; break;
        case 4:
            typed += "F " + address() + " " + address() + " " + hex(unsigned(below(256)), 2) + "\r";
            break;
        case 5: typed += "G " + address() + "\r"; break;
        case 6: typed += "S " + name() + " " + address() + " " + address() + "\r"; break;
        case 7: typed += "L\r"; break;
        case 8: typed += "L " + name() + (below(2) ? " " + address() : "") + "\r"; break;
        case 9: typed += "T" + (below(2) ? " " + name() : std::string()) + "\r"; break;
        case 10: typed += below(2) ? "C\r" : "CAT\r"; break;
        case 11: typed += below(2) ? "H\r" : "?\r"; break;
        case 12: typed += "\x1b"; break;
        default: {
            static const std::string keys = "DMFGSLTCH0123456789ABCDEF ., \b\r";
            for (int n = 1 + below(20); n > 0; --n)
                typed += keys[size_t(below(int(keys.size())))];
            typed += "\r";
        }
        }
    }
    return typed;
}

void coldStartAndBoot() {
    if (machine.paused) setPaused(0);
    coldStart();
    run("", 100);
}

bool blockIs(uint16_t at, uint8_t value) {
    for (int i = 0; i < BLOCK_BYTES; ++i)
        if (machine.bankedRam[0][at + i] != value) return false;
    return true;
}
} // namespace

int main(int argc, char** argv) {
    double minutes = 60;
    unsigned seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--minutes")
            minutes = std::atof(argv[i + 1]);
        else if (option == "--seed")
            seed = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
    }
    TempDir dir;
    if (dir.path.empty()) return 2;
    const std::string tape = dir.file("soak.k7");
    writeFile(tape, {});

    startHeadless();
    setSlotPath(SLOT_TAPE, tape);
    machine.settings.tapeWriteProtect = 0;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> ms(100, 3000), byte(0, 255);

    const long long target = cyclesForMs(minutes * 60000);
    long rounds = 0, keysTyped = 0, pauses = 0, stuck = 0;
    coldStartAndBoot();
    while (emulated < target) {
        ++rounds;
        // Random keys, then Esc for whatever they started: a program that never reads the
        // keyboard, a tape command waiting at the end of the tape, a paused machine.
        const std::string keys = randomKeys(rng);
        keysTyped += long(keys.size());
        const RunResult random = run(keys, ms(rng));
        if (random.paused) {
            ++pauses;
            setPaused(0);
        }
        if (!random.inputConsumed) ++stuck;
        // As the Esc key does: at once, whatever still waits to be read.
        machineReset();
        keyCharacter(0x1B);
        run("", 200);

        // A block saved to the tape at its start, then loaded back elsewhere after a cold
        // start wrote the tape to its file.
        const uint8_t value = uint8_t(byte(rng));
        const std::string name = "R" + std::to_string(rounds % 10000);
        coldStartAndBoot();
        run("F " + hex(BLOCK, 4) + " " + hex(BLOCK_END, 4) + " " + hex(value, 2) + "\r", 2000);
        run("S " + name + " " + hex(BLOCK, 4) + " " + hex(BLOCK_END, 4) + "\r", 5000);
        if (screenText().find("OK") == std::string::npos)
            problem(rounds, "the save did not end in OK");
        coldStartAndBoot();

        ProgramFile onFile;
        std::string error;
        if (!readK7Binary(readFile(tape), onFile, error) || onFile.segments.size() != 1 ||
            onFile.segments[0].address != BLOCK ||
            onFile.segments[0].bytes != std::vector<uint8_t>(BLOCK_BYTES, value))
            problem(rounds, "the tape file does not start with the block saved: " + error);
        run("L " + name + " " + hex(RELOADED, 4) + "\r", 5000);
        if (!blockIs(RELOADED, value)) problem(rounds, "the block did not load back");
        if (rounds % 100 == 0)
            std::fprintf(stderr, "soak: round %ld, %.0f s emulated, tape %d bytes\n", rounds,
                         double(emulated) / double(cyclesForMs(1000)), machine.tapeLength);
    }

    saveAllMedia();
    const std::vector<uint8_t> file = readFile(tape);
    if (!machine.tapeLoaded || machine.tapeModified ||
        file != std::vector<uint8_t>(machine.tapeImage.begin(),
                                     machine.tapeImage.begin() + machine.tapeLength))
        problem(rounds, "the tape file is not the tape the unit holds");

    std::printf("soak: %ld rounds, %.1f s emulated, %ld keys typed, %ld runs left unread, "
                "%ld pauses, tape %zu bytes, %d problems\n",
                rounds, double(emulated) / double(cyclesForMs(1000)), keysTyped, stuck, pauses,
                file.size(), problems);
    const std::string summary = noticeSummary();
    if (!summary.empty()) std::printf("notices:\n%s", summary.c_str());
    return problems == 0 ? 0 : 1;
}
