#include "machine/save_state.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <new>

#include "machine/builtin_font.h"
#include "machine/devices/acia.h"
#include "machine/devices/crtc6845.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/page_table.h"
#include "machine/tape.h"
#include "support/atomic_write.h"
#include "support/regular_file.h"
#include "texts/text_ids.h"

namespace {

// Eight characters with no closing NUL, so sizeof MAGIC is exactly what is written and compared.
constexpr char MAGIC[8] = {'Q', 'O', 'R', 'V', 'A', 'S', 'T', 'A'};
constexpr int RAM_BANKS = 16;
constexpr int BANK_BYTES = 65536;
constexpr int VIDEO_CELLS = 4096;
constexpr int ROM_BYTES = 16384;
constexpr int FONT_BYTES = 4096;
constexpr int CRTC_REGISTERS = 18;
constexpr int FRAME_PIXELS = FRAME_WIDTH * FRAME_HEIGHT;
// A tape name longer than any path a file system takes is no tape name.
constexpr uint32_t MAX_NAME_BYTES = 4096;
constexpr int CRC_BYTES = 4;
// The counts above are written into the header and size the copies in putPayload and commit. If an
// array in MachineState changes size, the build stops here instead of the file layout shifting
// under an unchanged version.
static_assert(sizeof MachineState::bankedRam == size_t(RAM_BANKS) * BANK_BYTES);
static_assert(sizeof MachineState::videoRam == VIDEO_CELLS * sizeof(uint32_t));
static_assert(sizeof MachineState::romImage == ROM_BYTES);
static_assert(sizeof MachineState::loadedFont == FONT_BYTES);
static_assert(sizeof MachineState::crtcRegisters == CRTC_REGISTERS * sizeof(int));

// The header's fixed sizes, in file order; the payload's own size follows them.
constexpr std::array<uint32_t, 9> FIXED_SIZES = {MACHINE_STATE_HEADER_BYTES,
                                                 RAM_BANKS,
                                                 BANK_BYTES,
                                                 VIDEO_CELLS,
                                                 ROM_BYTES,
                                                 FONT_BYTES,
                                                 FRAME_WIDTH,
                                                 FRAME_HEIGHT,
                                                 CRTC_REGISTERS};

// The payload without the tape's image and its two strings.
constexpr size_t FIXED_PAYLOAD_BYTES = 4 + 5 * 2 + 3 * 4 + 2        // processor
                                       + 5 * 4 + CRTC_REGISTERS * 4 // devices
                                       + 5 * 4 + 4 + 2 + 4 + 4      // timing and pacing
                                       + size_t(RAM_BANKS) * BANK_BYTES + VIDEO_CELLS * 4 // memory
                                       + ROM_BYTES + 1 + FONT_BYTES                       // images
                                       + size_t(FRAME_PIXELS) * 4                         // picture
                                       + 1 + 4 + 4 + 4 + 4; // tape, string lengths
// Both strings at their longest and the tape at its limit. parseState holds the header's payload
// size to this bound, so a corrupt size field cannot ask for more.
constexpr size_t MAX_PAYLOAD_BYTES = FIXED_PAYLOAD_BYTES + 2 * MAX_NAME_BYTES + TAPE_IMAGE_LIMIT;
constexpr size_t MAX_FILE_BYTES = MACHINE_STATE_HEADER_BYTES + MAX_PAYLOAD_BYTES + CRC_BYTES;

// Built on the first call and kept for the rest of the run. Entry n is the CRC of the single byte
// n, worked out by eight right shifts with the polynomial in reflected bit order: 128 shifts down
// to 1 in seven steps and the eighth gives 0xEDB88320, so table[128] is that value.
const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Appends numbers low byte first whatever the host's own byte order: u16(0x1234) adds 34 12. The
// wider writers are built from the narrower ones, so the order is decided in u16 and u32 alone.
struct Writer {
    std::vector<uint8_t> out;
    void u8(unsigned v) { out.push_back(uint8_t(v)); }
    void u16(unsigned v) {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    // Negative values travel as two's complement, so -2 is stored as FE FF FF FF and Reader::i32
    // turns it back into -2.
    void i32(int v) { u32(uint32_t(v)); }
    void bytes(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        out.insert(out.end(), p, p + n);
    }
    void text(const std::string& s) {
        u32(uint32_t(s.size()));
        bytes(s.data(), s.size());
    }
};

// Reads within bounds only; past the end every read gives 0 and `ok` turns false.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool ok = true;
    bool take(size_t n) {
        if (!ok || size - at < n) return ok = false;
        at += n;
        return true;
    }
    unsigned u8() { return take(1) ? data[at - 1] : 0; }
    unsigned u16() {
        const unsigned low = u8();
        return low | u8() << 8;
    }
    uint32_t u32() {
        const uint32_t low = u16();
        return low | uint32_t(u16()) << 16;
    }
    int i32() { return int(u32()); }
    void bytes(void* to, size_t n) {
        if (take(n)) std::memcpy(to, data + at - n, n);
    }
    // The next n bytes where they lie, for memories read whole later; null when short.
    const uint8_t* span(size_t n) { return take(n) ? data + at - n : nullptr; }
    void text(std::string& s) {
        const uint32_t n = u32();
        if (n > MAX_NAME_BYTES || !take(n)) {
            ok = false;
            return;
        }
        s.assign(reinterpret_cast<const char*>(data + at - n), n);
        if (s.find('\0') != std::string::npos) ok = false;
    }
};

// Everything a state holds, parsed and checked before any of it reaches the machine. The
// memories stay where they are in the file's bytes, which outlive the restore: a state is not
// held twice.
struct SavedMachine {
    CpuState cpu;
    int currentBank = 15;
    uint32_t CR = 0, TDR = 0, RDR = 0;
    int crtcIndex = 0;
    int crtcRegisters[CRTC_REGISTERS] = {};
    int blinkPeriod = 0, blinkCounter = 0, blinkPhase = 0, rowCycles = 0, currentRow = 0;
    int lastInvalidCode = 0;
    uint16_t lastInvalidAddress = 0;
    int cycleCarry = 0, lastLevel = 128;
    const uint8_t* bankedRam = nullptr; // RAM_BANKS * BANK_BYTES bytes
    const uint8_t* videoRam = nullptr;  // VIDEO_CELLS little-endian u32
    const uint8_t* romImage = nullptr;  // ROM_BYTES
    bool builtinFontInUse = true;
    const uint8_t* font = nullptr;        // FONT_BYTES
    const uint8_t* frameBuffer = nullptr; // FRAME_PIXELS little-endian u32
    bool tapeLoaded = false;
    int tapePosition = 0, tapeLength = 0;
    std::vector<uint8_t> tape;
    std::string tapeDir, tapeName;
};

// Each element takes four bytes in the file whatever its range, so a video RAM cell limited to
// 0-255 still fills a whole u32.
template <typename T> void putAll(Writer& w, const T* values, size_t n) {
    for (size_t i = 0; i < n; ++i)
        w.u32(uint32_t(values[i]));
}

void putPayload(Writer& w) {
    const CpuState& c = machine.cpu;
    w.u8(c.A);
    w.u8(c.B);
    w.u8(c.DP);
    w.u8(c.CC);
    for (uint16_t r : {c.X, c.Y, c.U, c.S, c.PC})
        w.u16(r);
    w.i32(c.pendingInterrupts);
    w.i32(c.syncState);
    w.i32(c.addedCycles);
    w.u16(c.effectiveAddress);

    w.i32(machine.currentBank);
    w.u32(machine.CR);
    w.u32(machine.TDR);
    w.u32(machine.RDR);
    w.i32(machine.crtcIndex);
    putAll(w, machine.crtcRegisters, CRTC_REGISTERS);

    for (int v : {machine.blinkPeriod, machine.blinkCounter, machine.blinkPhase, machine.rowCycles,
                  machine.currentRow, machine.lastInvalidCode})
        w.i32(v);
    w.u16(machine.lastInvalidAddress);
    w.i32(machine.cycleCarry);
    w.i32(machine.lastLevel);

    w.bytes(machine.bankedRam, sizeof machine.bankedRam);
    putAll(w, machine.videoRam, VIDEO_CELLS);
    w.bytes(machine.romImage, ROM_BYTES);
    const bool builtin = machine.fontImage == nullptr || machine.fontImage == builtinFont;
    w.u8(builtin ? 1 : 0);
    w.bytes(builtin ? builtinFont : machine.fontImage, FONT_BYTES);
    putAll(w, machine.frameBuffer, FRAME_PIXELS);

    w.u8(machine.tapeLoaded ? 1 : 0);
    w.i32(machine.tapePosition);
    w.i32(machine.tapeLength);
    w.bytes(machine.tapeImage.data(), size_t(machine.tapeLength));
    // A detached tape keeps only its shown name: it has no folder.
    w.text(machine.tapeDetached ? std::string() : machine.settings.tapeImageDir);
    w.text(machine.tapeDetached ? machine.detachedTapeName : machine.settings.tapeImageName);
}

// The long long parameters take both int and uint32_t without changing the value: a register read
// as 0xFFFFFFFF arrives as 4294967295 and fails a 0-255 test, and does not turn into -1.
bool inRange(long long v, long long low, long long high) {
    return v >= low && v <= high;
}

template <typename T> bool allBytes(const T* values, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!inRange(values[i], 0, 255)) return false;
    return true;
}

// Little-endian u32 values that each hold a byte: their three high bytes are zero.
bool allByteCells(const uint8_t* cells, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (cells[4 * i + 1] | cells[4 * i + 2] | cells[4 * i + 3]) return false;
    return true;
}

template <typename T> void readU32s(T* to, const uint8_t* from, size_t n) {
    for (size_t i = 0; i < n; ++i, from += 4)
        to[i] = T(uint32_t(from[0]) | uint32_t(from[1]) << 8 | uint32_t(from[2]) << 16 |
                  uint32_t(from[3]) << 24);
}

// The payload into `s`; false when it runs short or holds a value no running machine has.
bool parsePayload(Reader& r, SavedMachine& s) {
    CpuState& c = s.cpu;
    c.A = uint8_t(r.u8());
    c.B = uint8_t(r.u8());
    c.DP = uint8_t(r.u8());
    c.CC = uint8_t(r.u8());
    for (uint16_t* reg : {&c.X, &c.Y, &c.U, &c.S, &c.PC})
        *reg = uint16_t(r.u16());
    c.pendingInterrupts = r.i32();
    c.syncState = r.i32();
    c.addedCycles = r.i32();
    c.effectiveAddress = uint16_t(r.u16());

    s.currentBank = r.i32();
    s.CR = r.u32();
    s.TDR = r.u32();
    s.RDR = r.u32();
    s.crtcIndex = r.i32();
    for (int& reg : s.crtcRegisters)
        reg = r.i32();

    for (int* v : {&s.blinkPeriod, &s.blinkCounter, &s.blinkPhase, &s.rowCycles, &s.currentRow,
                   &s.lastInvalidCode})
        *v = r.i32();
    s.lastInvalidAddress = uint16_t(r.u16());
    s.cycleCarry = r.i32();
    s.lastLevel = r.i32();

    s.bankedRam = r.span(size_t(RAM_BANKS) * BANK_BYTES);
    s.videoRam = r.span(VIDEO_CELLS * 4);
    s.romImage = r.span(ROM_BYTES);
    const unsigned builtin = r.u8();
    s.builtinFontInUse = builtin == 1;
    s.font = r.span(FONT_BYTES);
    s.frameBuffer = r.span(size_t(FRAME_PIXELS) * 4);

    const unsigned tapeLoaded = r.u8();
    s.tapeLoaded = tapeLoaded == 1;
    s.tapePosition = r.i32();
    s.tapeLength = r.i32();
    if (!inRange(s.tapeLength, 0, TAPE_IMAGE_LIMIT) || r.size - r.at < size_t(s.tapeLength))
        return false;
    s.tape.assign(r.data + r.at, r.data + r.at + s.tapeLength);
    r.take(size_t(s.tapeLength));
    r.text(s.tapeDir);
    r.text(s.tapeName);
    if (!r.ok) return false;

    // Only values a running machine can reach: bytes where the machine keeps bytes, counters
    // within what the timing loop leaves behind.
    return inRange(c.pendingInterrupts, 0, 7) && inRange(c.syncState, 0, 2) &&
           inRange(c.addedCycles, 0, 255) && inRange(s.currentBank, 0, 15) &&
           inRange(s.CR, 0, 255) && inRange(s.TDR, 0, 255) && inRange(s.RDR, 0, 255) &&
           inRange(s.crtcIndex, 0, CRTC_REGISTERS - 1) &&
           allBytes(s.crtcRegisters, CRTC_REGISTERS) && s.blinkPeriod > 0 &&
           inRange(s.blinkCounter, 0, s.blinkPeriod) && inRange(s.blinkPhase, 0, 1) &&
           inRange(s.rowCycles, 0, 1 << 20) && inRange(s.currentRow, 0, 128) &&
           inRange(s.cycleCarry, -(1 << 24), 1 << 24) && inRange(s.lastLevel, 0, 255) &&
           allByteCells(s.videoRam, VIDEO_CELLS) && builtin <= 1 && tapeLoaded <= 1 &&
           inRange(s.tapePosition, 0, s.tapeLength + 1LL);
}

// A payload that is exactly one machine, no byte short or over.
StateResult parseWholePayload(const uint8_t* payload, size_t size, SavedMachine& s) {
    Reader body{payload, size};
    return parsePayload(body, s) && body.at == body.size ? StateResult::Ok : StateResult::Damaged;
}

// The CRC stored at `at`, checked against the bytes before it.
bool crcHolds(const std::vector<uint8_t>& bytes, size_t at) {
    Reader stored{bytes.data() + at, CRC_BYTES};
    return stored.u32() == crc32Of(bytes.data(), at);
}

StateResult parseState(const std::vector<uint8_t>& bytes, SavedMachine& s) {
    Reader head{bytes.data(), bytes.size()};
    char magic[8] = {};
    head.bytes(magic, sizeof magic);
    if (!head.ok)
        // No bytes at all may mean no storage either: memcmp is not to be given a null.
        return !bytes.empty() && std::memcmp(bytes.data(), MAGIC, bytes.size()) == 0
                   ? StateResult::Truncated
                   : StateResult::NotAState;
    if (std::memcmp(magic, MAGIC, sizeof magic) != 0) return StateResult::NotAState;
    if (bytes.size() < size_t(MACHINE_STATE_HEADER_BYTES)) return StateResult::Truncated;
    const uint32_t version = head.u32();
    // Nothing in a header whose CRC fails is believed. A state of an older layout has no
    // header CRC, only the one at its end, which then holds.
    if (!crcHolds(bytes, MACHINE_STATE_HEADER_BYTES - CRC_BYTES))
        return version != MACHINE_STATE_VERSION && bytes.size() >= size_t(CRC_BYTES) &&
                       crcHolds(bytes, bytes.size() - CRC_BYTES)
                   ? StateResult::OtherVersion
                   : StateResult::Damaged;
    if (version != MACHINE_STATE_VERSION) return StateResult::OtherVersion;
    for (uint32_t expected : FIXED_SIZES)
        if (head.u32() != expected) return StateResult::WrongSizes;
    const uint32_t payloadBytes = head.u32();
    if (payloadBytes < FIXED_PAYLOAD_BYTES || payloadBytes > MAX_PAYLOAD_BYTES)
        return StateResult::WrongSizes;

    const size_t whole = MACHINE_STATE_HEADER_BYTES + size_t(payloadBytes) + CRC_BYTES;
    if (bytes.size() < whole) return StateResult::Truncated;
    if (bytes.size() > whole) return StateResult::Damaged;
    if (!crcHolds(bytes, whole - CRC_BYTES)) return StateResult::Damaged;

    return parseWholePayload(bytes.data() + MACHINE_STATE_HEADER_BYTES, payloadBytes, s);
}

// The tape in the unit gives way to the state's. Returns false, changing nothing, when its
// changes could not be saved and the user kept them.
bool tapeGivesWay() {
    return settleTapeChanges(false);
}

// What the status bar shows for a state's tape: the last part of its name, in printable bytes.
std::string shownTapeName(const std::string& stored) {
    const size_t slash = stored.find_last_of("/\\");
    std::string name = slash == std::string::npos ? stored : stored.substr(slash + 1);
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return name;
}

// The tape comes from the state itself, so it is the one the saved machine had even when its
// file has changed or gone since. It is a copy in memory with no file: the folder and name a
// state carries come from whoever made the file, so they never choose where we write, and
// they do not reach the settings (nor qorva.ini).
void commitTape(SavedMachine& s) {
    machine.settings.tapeImageName.clear();
    machine.tapeDetached = s.tapeLoaded ? 1 : 0;
    machine.detachedTapeName = s.tapeLoaded ? shownTapeName(s.tapeName) : std::string();
    machine.tapeLoaded = s.tapeLoaded ? 1 : 0;
    machine.tapeModified = 0;
    machine.tapeLength = s.tapeLength;
    machine.tapePosition = s.tapePosition;
    machine.tapeCapacity = s.tapeLength + 4096;
    s.tape.resize(size_t(machine.tapeCapacity));
    machine.tapeImage = std::move(s.tape);
}

void commit(const SavedMachine& s) {
    machine.cpu = s.cpu;
    machine.currentBank = s.currentBank;
    machine.CR = s.CR;
    machine.TDR = s.TDR;
    machine.RDR = s.RDR;
    machine.crtcIndex = s.crtcIndex;
    std::memcpy(machine.crtcRegisters, s.crtcRegisters, sizeof s.crtcRegisters);
    machine.blinkPeriod = s.blinkPeriod;
    machine.blinkCounter = s.blinkCounter;
    machine.blinkPhase = s.blinkPhase;
    machine.rowCycles = s.rowCycles;
    machine.currentRow = s.currentRow;
    machine.lastInvalidCode = s.lastInvalidCode;
    machine.lastInvalidAddress = s.lastInvalidAddress;
    machine.cycleCarry = s.cycleCarry;
    machine.lastLevel = s.lastLevel;
    std::memcpy(machine.bankedRam, s.bankedRam, sizeof machine.bankedRam);
    readU32s(machine.videoRam, s.videoRam, VIDEO_CELLS);
    std::memcpy(machine.romImage, s.romImage, sizeof machine.romImage);
    if (s.builtinFontInUse) {
        machine.fontImage = builtinFont;
    } else {
        std::memcpy(machine.loadedFont, s.font, sizeof machine.loadedFont);
        machine.fontImage = machine.loadedFont;
    }
    readU32s(machine.frameBuffer, s.frameBuffer, FRAME_PIXELS);
    invalidateRowPictures();
}

} // namespace

// Starting from all ones makes leading zero bytes count, and the last XOR inverts the result. For
// a size of 0 the two cancel out to 0 and data is not read.
uint32_t crc32Of(const uint8_t* data, size_t size) {
    const auto& table = crcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> machineStateBytes() {
    Writer payload;
    payload.out.reserve(FIXED_PAYLOAD_BYTES + 512);
    putPayload(payload);

    Writer w;
    w.out.reserve(MACHINE_STATE_HEADER_BYTES + payload.out.size() + CRC_BYTES);
    w.bytes(MAGIC, sizeof MAGIC);
    w.u32(MACHINE_STATE_VERSION);
    for (uint32_t size : FIXED_SIZES)
        w.u32(size);
    w.u32(uint32_t(payload.out.size()));
    w.u32(crc32Of(w.out.data(), w.out.size()));
    w.bytes(payload.out.data(), payload.out.size());
    w.u32(crc32Of(w.out.data(), w.out.size()));
    return std::move(w.out);
}

StateResult restoreMachineState(const std::vector<uint8_t>& bytes) {
    // Only what passed every check reaches the machine; its memories are copied from `bytes`.
    SavedMachine saved;
    try {
        const StateResult parsed = parseState(bytes, saved);
        if (parsed != StateResult::Ok) return parsed;
        saved.tape.reserve(size_t(saved.tapeLength) + 4096);
    } catch (const std::bad_alloc&) {
        return StateResult::CannotRead;
    }
    if (!tapeGivesWay()) return StateResult::TapeNotSaved;
    commitTape(saved);
    commit(saved);
    afterMachineStateLoaded();
    return StateResult::Ok;
}

StateResult checkMachineStatePayload(const uint8_t* payload, size_t size) {
    SavedMachine saved;
    try {
        return parseWholePayload(payload, size, saved);
    } catch (const std::bad_alloc&) {
        return StateResult::CannotRead;
    }
}

StateResult saveMachineState(const std::string& path, int* systemError) {
    // A failed write-back does not stop the save, as the state carries the tape's image with the
    // changes in it.
    writeBackTape();
    const std::vector<uint8_t> bytes = machineStateBytes();
    return writeFileAtomically(path, bytes.data(), bytes.size(), systemError)
               ? StateResult::Ok
               : StateResult::CannotWrite;
}

StateResult loadMachineState(const std::string& path) {
    long long size = 0;
    std::FILE* file = openRegularFile(path, size);
    if (!file) return StateResult::CannotRead;
    // Never more than the largest state: a huge file is refused without reading it all.
    const size_t wanted = size_t(size) < MAX_FILE_BYTES ? size_t(size) : MAX_FILE_BYTES + 1;
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(wanted);
    } catch (const std::bad_alloc&) {
        std::fclose(file);
        return StateResult::CannotRead;
    }
    // A read error, or a file that shrank after its size was taken, gives fewer bytes than asked
    // for.
    const bool complete = std::fread(bytes.data(), 1, wanted, file) == wanted;
    std::fclose(file);
    if (!complete) return StateResult::CannotRead;
    return restoreMachineState(bytes);
}

void afterMachineStateLoaded() {
    // The rest of a paste was meant for the machine that was running, not the restored one.
    stopPaste();
    // The page table is derived from fields the load has just replaced.
    rebuildPageTable();
    presentFrame();
    refreshStatusBar();
}

int stateResultText(StateResult result) {
    switch (result) {
    case StateResult::Ok: return 0;
    case StateResult::CannotRead: return TEXT_STATE_CANNOT_READ;
    case StateResult::NotAState: return TEXT_STATE_NOT_A_STATE;
    case StateResult::OtherVersion: return TEXT_STATE_OTHER_VERSION;
    case StateResult::WrongSizes: return TEXT_STATE_WRONG_SIZES;
    case StateResult::Truncated: return TEXT_STATE_TRUNCATED;
    case StateResult::Damaged: return TEXT_STATE_DAMAGED;
    case StateResult::CannotWrite: return TEXT_STATE_NOT_WRITTEN;
    case StateResult::TapeNotSaved: return TEXT_STATE_TAPE_NOT_SAVED;
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn about a result added without a text.
    return TEXT_STATE_DAMAGED;
}
