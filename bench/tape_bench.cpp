// Loading a text file as the tape: the time, and the most memory the load holds at once (the
// peak resident size above the one before it), for texts up to the 64 MB a tape may be.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "machine/machine_state.h"
#include "machine/tape.h"

namespace {
// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when it cannot be read.
long statusKb(const char* field) {
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) return -1;
    char line[256];
    long kb = -1;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, file))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            kb = std::strtol(line + length + 1, nullptr, 10);
    std::fclose(file);
    return kb;
}

// Makes the peak resident size start again from the present one.
bool resetPeakResident() {
    std::FILE* file = std::fopen("/proc/self/clear_refs", "w");
    if (!file) return false;
    const bool done = std::fputs("5", file) >= 0;
    return std::fclose(file) == 0 && done;
}
} // namespace

namespace {
void BM_LoadTextTape(benchmark::State& state) {
    const size_t bytes = size_t(state.range(0)) << 20;
    char pattern[] = "/tmp/qorva-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string folder = std::string(pattern) + "/";
    {
        std::FILE* file = std::fopen((folder + "big.txt").c_str(), "wb");
        const std::string line = "10 PRINT \"\xC3\xA9T\xC3\xA9 A LINE OF A LISTING\"\n";
        for (size_t written = 0; written + line.size() <= bytes; written += line.size())
            std::fwrite(line.data(), 1, line.size(), file);
        std::fclose(file);
    }
    // Large blocks always straight from the system and back to it when freed, so one load's
    // memory is not still counted at the next.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    machine.settings.tapeUnitConnected = 1;
    size_t peak = 0;
    for (auto _ : state) {
        emptyTapeUnit();
        machine.settings.tapeImageDir = folder;
        machine.settings.tapeImageName = "big.txt";
        const long before = statusKb("VmRSS");
        if (!resetPeakResident() || before < 0) {
            state.SkipWithError("the peak resident size cannot be measured here");
            return;
        }
        loadTape();
        peak = size_t(statusKb("VmHWM") - before) * 1024;
        benchmark::DoNotOptimize(machine.tapeLength);
    }
    emptyTapeUnit();
    std::remove((folder + "big.txt").c_str());
    ::rmdir(pattern);
    state.counters["text_MB"] = double(bytes) / (1 << 20);
    state.counters["peak_memory_MB"] = double(peak) / (1 << 20);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_LoadTextTape)->Arg(1)->Arg(16)->Arg(63)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
