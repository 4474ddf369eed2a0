#include "machine/run_watch.h"

RunWatch runWatch;

void resetRunWatch() {
    const unsigned version = runWatch.marksVersion;
    runWatch = RunWatch{};
    runWatch.marksVersion = version + 1;
}

void noteWatchedAccess(uint16_t address, uint8_t value, uint8_t kind) {
    if (runWatch.accessCount < WATCHED_ACCESS_LIMIT)
        runWatch.accesses[runWatch.accessCount] = {address, value, kind};
    ++runWatch.accessCount;
}
