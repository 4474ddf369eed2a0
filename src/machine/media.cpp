#include "machine/media.h"

#include "machine/disk.h"
#include "machine/tape.h"

void reloadAllMedia() {
    for (int drive = 0; drive < 4; ++drive)
        loadDisk(drive);
    loadTape();
}

void saveAllMedia() {
    // The machine has no disk controller, so the disk images never change and need no
    // write-back.
    settleTapeChanges(true);
}
