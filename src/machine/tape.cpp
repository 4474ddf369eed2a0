#include "machine/tape.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "formats/latin1_text.h"
#include "machine/file_slots.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "support/atomic_write.h"
#include "support/regular_file.h"
#include "texts/text_ids.h"

namespace {
bool unitReady() {
    return machine.settings.tapeUnitConnected && machine.tapeLoaded;
}

// The unit holds no tape; the name stays so a later cold start can try the file again.
void refuseLoad(const std::string& path) {
    emptyTapeUnit();
    machine.noticeDetail = path;
    postNotice(NOTICE_TAPE_TOO_LARGE);
    refreshStatusBar();
}

// A tape file that cannot be read: the unit is empty and the slot names no file.
void forgetTape() {
    machine.tapeLoaded = 0;
    machine.settings.tapeImageDir = machine.programDir;
    machine.settings.tapeImageName.clear();
    refreshStatusBar();
}

// The negated sum makes data and checksum add up to 0 modulo 256: for 01 02 the sum is 3 and the
// checksum FD. No data gives 0.
uint8_t checksum(const uint8_t* data, int n) {
    unsigned sum = 0;
    for (int i = 0; i < n; ++i)
        sum += data[i];
    return uint8_t(-sum);
}

bool putBytes(const uint8_t* data, int n) {
    for (int i = 0; i < n; ++i)
        if (!tapePutByte(data[i])) return false;
    return true;
}

bool putBlockStart(uint8_t type, uint8_t length) {
    for (int i = 0; i < 15; ++i)
        if (!tapePutByte(0x01)) return false;
    const uint8_t sync[4] = {0x3C, 0x5A, type, length};
    return putBytes(sync, 4);
}

// The length byte is the data count plus 2, kept to eight bits: 16 for the 14-byte header, 2 for
// an empty block, and 0 for a full block of 254, where 256 wraps. More than 254 bytes would repeat
// the length of a shorter block.
bool putBlock(uint8_t type, const uint8_t* data, int n) {
    return putBlockStart(type, uint8_t(n + 2)) && putBytes(data, n) &&
           tapePutByte(checksum(data, n));
}

// Letter case by byte value alone: the host's locale (which the GUI toolkit installs) must not
// change a tape's name field.
unsigned asciiUpper(unsigned char c) {
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}

// Finds ".txt" in any letter case; npos when absent.
size_t findTextExtension(const std::string& name) {
    // Adding to i rather than subtracting from size() keeps names shorter than four characters
    // from wrapping the unsigned bound.
    for (size_t i = 0; i + 4 <= name.size(); ++i) {
        if (name[i] == '.' && asciiUpper(static_cast<unsigned char>(name[i + 1])) == 'T' &&
            asciiUpper(static_cast<unsigned char>(name[i + 2])) == 'X' &&
            asciiUpper(static_cast<unsigned char>(name[i + 3])) == 'T')
            return i;
    }
    return std::string::npos;
}

// The image a text of `lineBytes` machine bytes becomes: a header block, data blocks of up to
// 254 bytes, an end block, each with its 15 leader bytes, sync, type, length and checksum.
constexpr size_t BLOCK_EXTRA = 15 + 4 + 1;
size_t textTapeBytes(size_t lineBytes) {
    const size_t tail = lineBytes % 254;
    return 14 + BLOCK_EXTRA + lineBytes / 254 * (254 + BLOCK_EXTRA) +
           (tail ? tail + BLOCK_EXTRA : 0) + BLOCK_EXTRA;
}

// Streamed from the file's bytes into an image made once at its final size: a text of tens
// of megabytes costs the file and the tape, no copy between.
bool convertText(const uint8_t* text, int length) {
    const char* const chars = reinterpret_cast<const char*>(text);
    size_t lineBytes = 0;
    {
        Latin1Lines lines(chars, size_t(length));
        for (char c; lines.next(c);)
            ++lineBytes;
    }
    const size_t image = textTapeBytes(lineBytes);
    if (image > size_t(TAPE_IMAGE_LIMIT)) return false;
    // Room behind it for what programs write, as a K7 file gets.
    const size_t room = std::min(image + 4096, size_t(TAPE_IMAGE_LIMIT));
    try {
        machine.tapeImage.assign(room, 0);
        machine.tapeImage.shrink_to_fit();
    } catch (const std::bad_alloc&) {
        return false;
    }
    machine.tapeCapacity = int(room);
    machine.tapeLength = 0;
    machine.tapePosition = 0;

    std::string& name = machine.settings.tapeImageName;
    const std::string original = name;
    size_t cut = findTextExtension(name);
    if (cut != std::string::npos) name = name.substr(0, cut) + ".k7";

    uint8_t header[14];
    for (size_t i = 0; i < 8; ++i) {
        unsigned c = ' ';
        if (i < name.size()) c = asciiUpper(static_cast<unsigned char>(original[i]));
        if (c <= 0x2F || c >= 0x80) c = ' ';
        header[i] = uint8_t(c);
    }
    header[8] = 'B';
    header[9] = 'A';
    header[10] = 'S';
    header[11] = 0x00;
    header[12] = 0xFF;
    header[13] = 0xFF;
    if (!putBlock(0x00, header, 14)) return false;

    Latin1Lines lines(chars, size_t(length));
    uint8_t block[254];
    int kept = 0;
    for (char c; lines.next(c);) {
        block[kept++] = uint8_t(c);
        if (kept == 254) {
            if (!putBlock(0x01, block, kept)) return false;
            kept = 0;
        }
    }
    if (kept > 0 && !putBlock(0x01, block, kept)) return false;
    return putBlock(0xFF, nullptr, 0);
}
} // namespace

bool isTextTapeName(const std::string& name) {
    return name.find(".txt") != std::string::npos;
}

void emptyTapeUnit() {
    machine.tapeDetached = 0;
    machine.detachedTapeName.clear();
    machine.tapeImage.clear();
    machine.tapeImage.shrink_to_fit();
    machine.tapeCapacity = 0;
    machine.tapeLength = 0;
    machine.tapePosition = 0;
    machine.tapeModified = 0;
    machine.tapeLoaded = 0;
}

void writeBlockStart(uint8_t type, uint8_t length) {
    putBlockStart(type, length);
}

// A negative length counts as an empty text, which still gives the header block and the closing
// block. tapeLoaded is left as it was and tapeModified ends up set.
void convertTextToTape(const uint8_t* text, int length) {
    convertText(text, length < 0 ? 0 : length);
}

bool tapePutByte(uint8_t v) {
    if (machine.tapePosition < 0) return false;
    if (machine.tapePosition >= machine.tapeCapacity ||
        size_t(machine.tapePosition) >= machine.tapeImage.size()) {
        if (machine.tapePosition >= TAPE_IMAGE_LIMIT) return false;
        int capacity = machine.tapeCapacity > 0 ? machine.tapeCapacity : 1024;
        if (capacity > TAPE_IMAGE_LIMIT) capacity = TAPE_IMAGE_LIMIT;
        // Doubles until the position fits: position 1024 with capacity 1024 gives 2048. Above half
        // the limit it jumps to the limit, so the doubling cannot overshoot, and the loop ends
        // because the position was found to be below that limit.
        while (capacity <= machine.tapePosition)
            capacity = capacity > TAPE_IMAGE_LIMIT / 2 ? TAPE_IMAGE_LIMIT : capacity * 2;
        try {
            machine.tapeImage.resize(size_t(capacity));
        } catch (const std::bad_alloc&) {
            return false;
        }
        // Recorded after the resize has succeeded, so a failed allocation leaves capacity and
        // image in agreement.
        machine.tapeCapacity = capacity;
    }
    machine.tapeImage[size_t(machine.tapePosition)] = v;
    machine.tapePosition += 1;
    // Overwriting in the middle keeps the length: a byte put at 100 on a tape of 500 leaves it at
    // 500.
    if (machine.tapePosition > machine.tapeLength) machine.tapeLength = machine.tapePosition;
    machine.tapeModified = 1;
    return true;
}

void loadTape() {
    writeBackTape();
    Settings& s = machine.settings;
    // Changes that could not be saved stay in the unit rather than be replaced by the file, and
    // so does a tape restored from a state until another file is named.
    if (machine.tapeLoaded &&
        (machine.tapeModified || (machine.tapeDetached && s.tapeImageName.empty()))) {
        machine.tapePosition = 0;
        refreshStatusBar();
        return;
    }
    if (machine.tapeDetached) emptyTapeUnit();
    if (!s.tapeUnitConnected || s.tapeImageName.empty()) return;

    const std::string path = slotPath(SLOT_TAPE);
    long long size = 0;
    std::FILE* file = openRegularFile(path, size);
    if (!file) {
        forgetTape();
        return;
    }
    if (size > TAPE_FILE_LIMIT) {
        std::fclose(file);
        refuseLoad(path);
        return;
    }

    const int length = int(size);
    const bool isText = isTextTapeName(s.tapeImageName);
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(size_t(length) + (isText ? 0 : 4096));
    } catch (const std::bad_alloc&) {
        std::fclose(file);
        refuseLoad(path);
        return;
    }
    const bool complete = std::fread(bytes.data(), 1, size_t(length), file) == size_t(length);
    std::fclose(file);
    if (!complete) {
        // Unreadable after all: the same outcome as a file that cannot be opened.
        forgetTape();
        return;
    }

    if (isText) {
        const std::string name = s.tapeImageName;
        if (!convertText(bytes.data(), length)) {
            s.tapeImageName = name;
            refuseLoad(path);
            return;
        }
    } else {
        machine.tapeImage = std::move(bytes);
        machine.tapeCapacity = length + 4096;
        machine.tapeLength = length;
    }
    machine.tapeModified = 0;
    machine.tapeLoaded = 1;
    machine.tapePosition = 0;
    machine.tapeRefusalNoticed = 0;
    refreshStatusBar();
}

void tapeReadTrap() {
    if (!unitReady()) return;
    if (machine.tapePosition == machine.tapeLength) {
        // Stepping past the end makes the notice appear once: later retries find the position
        // beyond the length and return quietly.
        machine.tapePosition += 1;
        postNotice(NOTICE_END_OF_TAPE);
    }
    if (machine.tapePosition > machine.tapeLength) return;
    machine.cpu.A = machine.tapeImage[size_t(machine.tapePosition)];
    machine.tapePosition += 1;
    // Set only when a byte was delivered in A.
    machine.cpu.PC = TAPE_READ_CONTINUE;
    if (machine.tapePosition % 512 == 0) refreshStatusBar();
}

void tapeReadOrEndTrap() {
    if (!unitReady()) return;
    if (machine.tapePosition >= machine.tapeLength) {
        machine.cpu.PC = TAPE_READ_END_CONTINUE;
        return;
    }
    tapeReadTrap();
}

bool tapeWaitsForATape() {
    const uint16_t pc = machine.cpu.PC;
    return machine.settings.tapeUnitConnected && !machine.tapeLoaded &&
           (pc == TAPE_READ_ENTRY || pc == TAPE_READ_OR_END_ENTRY || pc == TAPE_WRITE_ENTRY);
}

bool tapeWriteWaitsOnARefusal() {
    return machine.tapeRefusalNoticed && machine.tapeLoaded && machine.cpu.PC == TAPE_WRITE_ENTRY;
}

namespace {
// Once per wait: a box shown again at every retry would leave no moment to press Esc.
void noticeRefusal(int code) {
    if (machine.tapeRefusalNoticed) return;
    machine.tapeRefusalNoticed = 1;
    postNotice(code);
}
} // namespace

bool tapeRefusesWrites() {
    return machine.settings.tapeWriteProtect || machine.settingsReadOnly;
}

void tapeWriteTrap() {
    if (!unitReady()) return;
    if (tapeRefusesWrites()) {
        noticeRefusal(NOTICE_TAPE_PROTECTED);
        return;
    }
    // Refused like a protected tape: the routine waits at its entry until there is room.
    if (!tapePutByte(machine.cpu.A)) {
        machine.noticeDetail = tapeShownPath();
        noticeRefusal(NOTICE_TAPE_FULL);
        return;
    }
    machine.tapeRefusalNoticed = 0;
    machine.cpu.PC = TAPE_WRITE_CONTINUE;
    if (machine.tapePosition % 512 == 0) refreshStatusBar();
}

namespace {
// Writes the tape to its own file; false, saying nothing, when the file refused it.
bool writeTapeFile() {
    if (!writeFileAtomically(slotPath(SLOT_TAPE), machine.tapeImage.data(),
                             size_t(machine.tapeLength)))
        return false;
    machine.tapeModified = 0;
    return true;
}
} // namespace

void writeBackTape() {
    // A detached tape has no file to go back to: only the user can name one (saveTapeAs).
    if (!machine.tapeLoaded || !machine.tapeModified || machine.tapeDetached) return;
    // The old file is untouched and the image stays modified, so the next write-back retries.
    if (writeTapeFile()) return;
    machine.noticeDetail = slotPath(SLOT_TAPE);
    postNotice(NOTICE_TAPE_NOT_SAVED);
}

bool tapeHasUnsavedChanges() {
    return machine.tapeLoaded && machine.tapeModified;
}

std::string tapeShownPath() {
    return machine.tapeDetached ? machine.detachedTapeName : slotPath(SLOT_TAPE);
}

bool saveTapeAs(const std::string& path) {
    if (!machine.tapeLoaded || path.empty()) return false;
    if (!writeFileAtomically(path, machine.tapeImage.data(), size_t(machine.tapeLength))) {
        machine.noticeDetail = path;
        return false;
    }
    machine.chosenPath = path;
    splitChosenPath(SLOT_TAPE);
    machine.tapeDetached = 0;
    machine.detachedTapeName.clear();
    machine.tapeModified = 0;
    refreshStatusBar();
    return true;
}

bool settleTapeChanges(bool leaving) {
    if (!tapeHasUnsavedChanges()) return true;
    machine.noticeDetail.clear();
    if (!machine.tapeDetached) {
        if (writeTapeFile()) return true;
        machine.noticeDetail = slotPath(SLOT_TAPE);
        // A swap or an eject is refused and the tape kept, as the notice says; only the end
        // of the program, or a tape with no file, needs the user's answer.
        if (!leaving) {
            postNotice(NOTICE_TAPE_NOT_SAVED);
            return false;
        }
    }
    // Every turn is one answer of the user's, so this ends when they say so.
    while (tapeHasUnsavedChanges()) {
        switch (machine.host.askUnsavedTape(leaving ? 1 : 0)) {
        case TAPE_SAVE_AS: saveTapeAs(machine.chosenPath); break;
        case TAPE_RETRY:
            if (!machine.tapeDetached) writeTapeFile();
            break;
        case TAPE_DISCARD: machine.tapeModified = 0; break;
        default:
            if (!machine.tapeDetached) postNotice(NOTICE_TAPE_NOT_SAVED);
            return false;
        }
    }
    return true;
}
