// The ROM and character-generator images: installing the bus and loading both from their
// files, asking the user through the host's file chooser when no file is named.
#include "machine/image_loading.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "machine/builtin_font.h"
#include "machine/devices/crtc6845.h"
#include "machine/file_slots.h"
#include "machine/host_hooks.h"
#include "machine/machine_state.h"
#include "machine/memory_map.h"
#include "machine/page_table.h"
#include "support/regular_file.h"

namespace {

// Reads at most `capacity` bytes of the file into `target`; bytes past a short file keep
// their old values. False when the file is missing or not a regular file.
bool readImagePrefix(const std::string& path, uint8_t* target, size_t capacity) {
    long long size = 0;
    std::FILE* file = openRegularFile(path, size);
    if (!file) return false;
    uint8_t buffer[16384];
    if (capacity > sizeof buffer) capacity = sizeof buffer;
    const size_t got = std::fread(buffer, 1, capacity, file);
    std::fclose(file);
    std::memcpy(target, buffer, got);
    return true;
}

// The chooser fills chosenPath; it starts empty so a cancelled choice leaves nothing behind.
int askForFile(int kind) {
    machine.chosenPath.clear();
    return machine.host.chooseFile(kind);
}

} // namespace

void installMemory() {
    machine.readHook = busRead;
    machine.writeHook = busWrite;
    rebuildPageTable();
    loadRomImage(false);
    loadFontImage(false);
}

void loadRomImage(bool ask) {
    Settings& s = machine.settings;
    if (ask || (s.romImageName.empty() && !machine.builtinRomChosen)) {
        // Even a cancelled choice is stored: an empty name runs the built-in monitor, and
        // Cancel says that is what the user wants, so later starts do not ask again.
        machine.builtinRomChosen = askForFile(FILE_ROM_IMAGE) != 0;
        splitChosenPath(SLOT_ROM);
    }
    if (s.romImageName.empty()) return;
    // A file that cannot be read leaves the previous image in place.
    readImagePrefix(slotPath(SLOT_ROM), machine.romImage, sizeof machine.romImage);
}

void loadFontImage(bool ask) {
    // The font's bytes may change under the same pointer.
    invalidateRowPictures();
    Settings& s = machine.settings;
    if (ask || (s.fontImageName.empty() && !machine.builtinFontChosen)) {
        const bool cancelled = askForFile(FILE_FONT_IMAGE) != 0;
        machine.builtinFontChosen = cancelled;
        if (cancelled) {
            s.fontImageName.clear();
            machine.fontImage = builtinFont;
            return;
        }
        splitChosenPath(SLOT_FONT);
    }
    if (!s.fontImageName.empty() &&
        readImagePrefix(slotPath(SLOT_FONT), machine.loadedFont, sizeof machine.loadedFont)) {
        machine.fontImage = machine.loadedFont;
        return;
    }
    s.fontImageDir = machine.programDir;
    s.fontImageName.clear();
    machine.fontImage = builtinFont;
}
