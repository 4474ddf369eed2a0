/*
 * Fills a drive's fixed-size memory image from the file its slot names, or forgets the name when
 * that file cannot be opened.
 */
#include "machine/disk.h"

#include <cstdio>
#include <cstring>

#include "machine/machine_state.h"
#include "machine/file_slots.h"
#include "support/regular_file.h"

void loadDisk(int drive) {
    if (drive < 0 || drive > 3) return;
    Settings& s = machine.settings;
    if (s.diskImageName[drive].empty()) return;

    long long size = 0;
    std::FILE* file = openRegularFile(slotPath(SLOT_DISK0 + drive), size);
    if (!file) {
        s.diskImageDir[drive] = machine.programDir;
        s.diskImageName[drive].clear();
        return;
    }
    uint8_t* image = machine.diskImage[drive];
    // A file shorter than the image leaves zeros after its end, not bytes of the previous disk.
    std::memset(image, 0, DISK_IMAGE_BYTES);
    size_t wanted = size > DISK_IMAGE_BYTES ? DISK_IMAGE_BYTES : size_t(size);
    machine.diskImageSize[drive] = int(std::fread(image, 1, wanted, file));
    std::fclose(file);
}
