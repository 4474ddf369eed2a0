#include "machine/media_change.h"

#include <algorithm>

#include <cstdio>
#include <cstring>

#include "machine/disk.h"
#include "machine/file_slots.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/tape.h"
#include "support/regular_file.h"
#include "texts/text_ids.h"

namespace {
bool isMediaSlot(int slot) {
    return slot >= SLOT_DISK0 && slot <= SLOT_TAPE;
}

// Saves the tape's changes, asking the user where no file takes them; false when they stay.
bool tapeSaved() {
    return settleTapeChanges(false);
}

void emptyDrive(int drive) {
    std::memset(machine.diskImage[drive], 0, DISK_IMAGE_BYTES);
    machine.diskImageSize[drive] = 0;
}
} // namespace

bool makeBlankTapeIfMissing(const std::string& path) {
    if (pathExists(path)) return true;
    // "x": exclusive, so a file made meanwhile by someone else is never emptied.
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    return file && std::fclose(file) == 0;
}

bool insertMedia(int slot, const std::string& path) {
    if (!isMediaSlot(slot)) return false;
    long long size = 0;
    std::FILE* file = openRegularFile(path, size);
    if (!file) {
        machine.noticeDetail = path;
        postNotice(NOTICE_MEDIA_UNREADABLE);
        return false;
    }
    std::fclose(file);
    if (slot == SLOT_TAPE && !tapeSaved()) return false;

    machine.chosenPath = path;
    splitChosenPath(slot);
    if (slot == SLOT_TAPE) {
        emptyTapeUnit();
        loadTape();
        refreshStatusBar(); // also when a disconnected unit loads nothing but shows the name
        return machine.tapeLoaded != 0 || !machine.settings.tapeUnitConnected;
    }
    emptyDrive(slot);
    loadDisk(slot);
    return !machine.settings.diskImageName[slot].empty();
}

bool ejectMedia(int slot) {
    if (!isMediaSlot(slot)) return false;
    if (slot == SLOT_TAPE) {
        if (!tapeSaved()) return false;
        emptyTapeUnit();
        machine.settings.tapeImageName.clear();
        refreshStatusBar();
        return true;
    }
    // The machine never changes a disk image, so there is nothing to write back.
    emptyDrive(slot);
    machine.settings.diskImageName[slot].clear();
    return true;
}

void windTape(int position) {
    if (!machine.tapeLoaded) return;
    machine.tapePosition = std::clamp(position, 0, machine.tapeLength);
    refreshStatusBar();
}

void rewindTape() {
    if (!machine.tapeLoaded) return;
    machine.tapePosition = 0;
    refreshStatusBar();
}
