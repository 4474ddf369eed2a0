/*
 * Fills the report table from the page marks, forces every page to report once an access is noted,
 * and derives the table again after the handler has run.
 */
#include "machine/run_watch.h"

#include <cstring>

RunWatch runWatch;

void resetRunWatch() {
    // Carried across the reset and raised, so the cleared marks still show as a change.
    const unsigned version = runWatch.marksVersion;
    runWatch = RunWatch{};
    runWatch.marksVersion = version + 1;
}

void deriveReports() {
    for (int page = 0; page < 256; ++page)
        runWatch.report[page] =
            runWatch.everyInstruction || (runWatch.marks[page] & MARK_EXECUTE) ? 1 : 0;
}

void noteWatchedAccess(uint16_t address, uint8_t value, uint8_t kind) {
    if (runWatch.accessCount < WATCHED_ACCESS_LIMIT)
        runWatch.accesses[runWatch.accessCount] = {address, value, kind};
    // The instruction is reported wherever it leaves PC.
    if (runWatch.accessCount++ == 0) std::memset(runWatch.report, 1, sizeof runWatch.report);
}

bool reportInstruction(uint16_t at, CpuState after, uint16_t pc, int cycles) {
    after.PC = pc;
    const bool stop = runWatch.afterInstruction && runWatch.afterInstruction(at, after, cycles);
    // Comes after the handler's call, so the handler can still read the noted accesses.
    if (runWatch.accessCount != 0) {
        runWatch.accessCount = 0;
        deriveReports();
    }
    return stop;
}
