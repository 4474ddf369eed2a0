#include "settings/config_file.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "machine/file_slots.h"
#include "machine/machine_state.h"
#include "support/atomic_write.h"
#include "support/regular_file.h"

namespace {
constexpr int HEADER_BYTES = 32;
constexpr int FORMAT_VERSION = 4;
constexpr int SLOT_COUNT = 7;
// The reader keeps at most this many characters of one stored path.
constexpr int PATH_CHARACTERS = 260;

std::string configPath() {
    return machine.programDir + "qorva.ini";
}

int word(const uint8_t* b, int at) {
    return b[at] << 8 | b[at + 1];
}

bool inRange(int v, int low, int high) {
    return v >= low && v <= high;
}

constexpr int PERCENT_LOW = 1;
constexpr int PERCENT_HIGH = 999;

int clampPercent(long long percent) {
    return int(std::clamp<long long>(percent, PERCENT_LOW, PERCENT_HIGH));
}

void decodeHeader(const uint8_t* b) {
    Settings& s = machine.settings;
    if (inRange(b[1], 0, 1)) s.language = b[1];
    for (int d = 0; d < 4; ++d)
        s.diskDriveConnected[d] = b[3] >> d & 1;
    s.tapeUnitConnected = b[3] >> 4 & 1;
    if (inRange(word(b, 4), 100, 9999)) s.cpuFrequencyKHz = word(b, 4);
    s.reservedFlagA = b[6] & 1;
    s.reservedFlagB = b[6] >> 1 & 1;
    if (inRange(word(b, 7), PERCENT_LOW, PERCENT_HIGH)) s.windowWidthPercent = word(b, 7);
    if (inRange(word(b, 9), PERCENT_LOW, PERCENT_HIGH)) s.windowHeightPercent = word(b, 9);
    for (int d = 0; d < 4; ++d)
        s.diskWriteProtect[d] = b[11] >> d & 1;
    s.tapeWriteProtect = b[11] >> 4 & 1;
    s.stopOnInvalidOpcode = b[11] >> 5 & 1;
    if (inRange(b[12], 0, 3)) s.reservedChoice = b[12];
    s.displayColor = b[13];
    if (inRange(b[14], 0, 15)) s.reservedLevel = b[14];
    if (inRange(b[15] & 7, 0, 4)) s.soundVolume = b[15] & 7;
    if (inRange(b[15] >> 4 & 7, 0, 4)) s.reservedStep = b[15] >> 4 & 7;
    s.breakAddress = word(b, 16);
    s.memoryViewAddress = word(b, 18);
    s.binaryLoadAddress = word(b, 20);
}

void putWord(uint8_t* b, int at, int v) {
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}

int bit(int flag, int position) {
    return (flag != 0) << position;
}

void encodeHeader(uint8_t* b) {
    const Settings& s = machine.settings;
    b[0] = FORMAT_VERSION;
    b[1] = uint8_t(s.language);
    int devices = bit(s.tapeUnitConnected, 4);
    for (int d = 0; d < 4; ++d)
        devices |= bit(s.diskDriveConnected[d], d);
    b[3] = uint8_t(devices);
    putWord(b, 4, s.cpuFrequencyKHz);
    b[6] = uint8_t(bit(s.reservedFlagA, 0) | bit(s.reservedFlagB, 1));
    // Only what the reader takes back, whoever set the percentages.
    putWord(b, 7, clampPercent(s.windowWidthPercent));
    putWord(b, 9, clampPercent(s.windowHeightPercent));
    int protect = bit(s.tapeWriteProtect, 4) | bit(s.stopOnInvalidOpcode, 5);
    for (int d = 0; d < 4; ++d)
        protect |= bit(s.diskWriteProtect[d], d);
    b[11] = uint8_t(protect);
    b[12] = uint8_t(s.reservedChoice);
    b[13] = uint8_t(s.displayColor);
    b[14] = uint8_t(s.reservedLevel);
    b[15] = uint8_t(s.reservedStep << 4 | s.soundVolume);
    putWord(b, 16, s.breakAddress);
    putWord(b, 18, s.memoryViewAddress);
    putWord(b, 20, s.binaryLoadAddress);
}
} // namespace

void loadSettings() {
    Settings& s = machine.settings;
    // Defaults for every number; the folders stay as they are, the names are emptied.
    Settings defaults;
    for (int d = 0; d < 4; ++d)
        defaults.diskImageDir[d] = s.diskImageDir[d];
    defaults.tapeImageDir = s.tapeImageDir;
    defaults.romImageDir = s.romImageDir;
    defaults.fontImageDir = s.fontImageDir;
    s = defaults;
    machine.romWriteEnable = 0;
    readConfigFile();
}

void readConfigFile() {
    long long size = 0;
    std::FILE* file = openRegularFile(configPath(), size);
    // The header plus seven paths at their longest is all the reader ever looks at.
    std::vector<uint8_t> bytes(HEADER_BYTES + SLOT_COUNT * PATH_CHARACTERS);
    size_t got = file ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
    if (file) std::fclose(file);
    if (got < size_t(HEADER_BYTES) || bytes[0] != FORMAT_VERSION) {
        machine.host.showAboutDialog();
        return;
    }
    decodeHeader(bytes.data());

    size_t at = HEADER_BYTES;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        std::string& path = machine.chosenPath;
        path.clear();
        int stored = 0;
        bool ended = false;
        while (stored < PATH_CHARACTERS && at < got) {
            uint8_t c = bytes[at++];
            ++stored;
            ended = c == 0;
            if (ended) break;
            path.push_back(char(c));
        }
        // A path without its zero byte was cut: from a longer one, which this program never
        // writes, when it fills its room, or by the end of a file cut short (a crash, a full
        // disk). Either way it may name some other file (game for game.k7, the program for
        // the ROM beside it) that the tape's write-back would then replace: the slot names no
        // file. After 260 characters the rest still starts the next slot.
        if (!ended) path.clear();
        splitChosenPath(slot);
    }
}

bool writeConfigFile() {
    // The other program on this folder keeps its settings; ours are not written over them.
    if (machine.settingsReadOnly) return true;
    measureWindowPercent();
    std::vector<uint8_t> bytes(HEADER_BYTES, 0);
    encodeHeader(bytes.data());
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        std::string path = slotPath(slot);
        // A path the reader could not take back whole would shift every later slot.
        if (path.size() >= size_t(PATH_CHARACTERS)) path.clear();
        bytes.insert(bytes.end(), path.begin(), path.end());
        bytes.push_back(0);
    }
    return writeFileAtomically(configPath(), bytes.data(), bytes.size());
}

void measureWindowPercent() {
    int outerWidth = 0, outerHeight = 0;
    if (machine.host.measureWindow(&outerWidth, &outerHeight) == -1) return;
    // In 64 bits, so no window size can overflow, and kept within what the reader takes
    // back: a percentage it would refuse would reset the window to 100% at the next start.
    const long long w = (long long)outerWidth - 2LL * machine.frameInsetX;
    const long long h =
        (long long)outerHeight - machine.frameInsetTop - (long long)machine.frameInsetBottom;
    machine.settings.windowWidthPercent = clampPercent((w * 100 + 336) / 672);
    machine.settings.windowHeightPercent = clampPercent((h * 50 + 160) / 320);
}
