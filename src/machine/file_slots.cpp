/*
 * Maps slot numbers to directory and name strings inside machine.settings. Splitting and joining
 * both go through slotDir and slotName, which return pointers to the stored strings themselves, so
 * writing through them changes the settings.
 */
#include "machine/file_slots.h"

#include "machine/machine_state.h"

std::string* slotDir(int slot) {
    Settings& s = machine.settings;
    // The slot number is itself the drive index, which needs SLOT_DISK0 to be 0.
    if (slot >= SLOT_DISK0 && slot <= SLOT_DISK3) return &s.diskImageDir[slot];
    if (slot == SLOT_TAPE) return &s.tapeImageDir;
    if (slot == SLOT_ROM) return &s.romImageDir;
    if (slot == SLOT_FONT) return &s.fontImageDir;
    return nullptr;
}

std::string* slotName(int slot) {
    Settings& s = machine.settings;
    if (slot >= SLOT_DISK0 && slot <= SLOT_DISK3) return &s.diskImageName[slot];
    if (slot == SLOT_TAPE) return &s.tapeImageName;
    if (slot == SLOT_ROM) return &s.romImageName;
    if (slot == SLOT_FONT) return &s.fontImageName;
    return nullptr;
}

void splitChosenPath(int slot) {
    std::string* dir = slotDir(slot);
    std::string* name = slotName(slot);
    if (!dir || !name) return;
    std::string& path = machine.chosenPath;
    // The last separator stays with the directory: if it is "/", "a/b.img" gives "a/" and "b.img",
    // which slotPath joins without adding one.
    size_t cut = path.rfind(PATH_SEPARATOR);
    if (cut == std::string::npos) {
        path = machine.programDir + PATH_SEPARATOR;
        cut = path.size() - 1;
    }
    *dir = path.substr(0, cut + 1);
    *name = path.substr(cut + 1);
}

std::string slotPath(int slot) {
    const std::string* dir = slotDir(slot);
    const std::string* name = slotName(slot);
    return dir && name ? *dir + *name : std::string();
}
