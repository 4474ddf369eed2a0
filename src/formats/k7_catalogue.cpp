/*
 * Reads a tape image as a run of blocks and gathers them into files. nextBlock finds each sync
 * mark and moves `pos` past the block; k7Catalogue lets a header block open a file, data blocks
 * add to it and an end block complete it. Blocks that are cut short or fail their checksum are
 * passed over, and a file whose end block is not found stays listed as incomplete. k7BlocksBefore
 * counts sync marks without looking at checksums, so its count includes those blocks too.
 */
#include "formats/k7_catalogue.h"

#include <algorithm>

namespace {
constexpr uint8_t SYNC_1 = 0x3C, SYNC_2 = 0x5A;
constexpr uint8_t BLOCK_HEADER = 0x00, BLOCK_DATA = 0x01, BLOCK_END = 0xFF;
constexpr uint8_t LEADER = 0x01;
constexpr uint8_t KIND_BINARY = 0x02;

struct Block {
    size_t leader = 0; // where its leader begins (its sync when it has none)
    uint8_t type = 0;
    std::vector<uint8_t> data;
    bool sound = false; // whole, with a right checksum
};

// The next block from `pos`; false when no sync mark is left.
bool nextBlock(const uint8_t* tape, size_t length, size_t& pos, Block& block) {
    while (pos + 1 < length && !(tape[pos] == SYNC_1 && tape[pos + 1] == SYNC_2))
        ++pos;
    if (pos + 1 >= length) return false;
    size_t leader = pos;
    while (leader > 0 && tape[leader - 1] == LEADER)
        --leader;
    // The caller passes the same Block each time, so data and `sound` from the previous one must
    // go.
    block = Block{};
    block.leader = leader;
    pos += 2;
    // A block cut off by the end of the tape is still returned, with `sound` false; moving `pos`
    // to the end makes the next call return false.
    if (pos + 2 > length) {
        pos = length;
        return true;
    }
    block.type = tape[pos];
    // The length byte is two more than the data size: $10 means 14 bytes. The cast wraps a 0 to
    // 254.
    const size_t size = uint8_t(tape[pos + 1] - 2);
    pos += 2;
    if (pos + size + 1 > length) {
        pos = length;
        return true;
    }
    block.data.assign(tape + pos, tape + pos + size);
    unsigned sum = tape[pos + size];
    for (uint8_t b : block.data)
        sum += b;
    // Data and checksum must add up to 0 modulo 256: 02 03 with checksum FB gives $100. The type
    // and length bytes are not in the sum.
    block.sound = (sum & 0xFF) == 0;
    pos += size + 1;
    return true;
}

std::string shownName(const std::vector<uint8_t>& header) {
    const auto part = [&](size_t from, size_t count) {
        std::string text;
        // Blanks and unprintable bytes are dropped, so "HELLO   BIN" shows as "HELLO.BIN".
        for (size_t i = from; i < from + count && i < header.size(); ++i)
            if (header[i] > ' ' && header[i] < 0x7F) text += char(header[i]);
        return text;
    };
    const std::string name = part(0, 8), extension = part(8, 3);
    return extension.empty() ? name : name + "." + extension;
}
} // namespace

std::vector<K7File> k7Catalogue(const uint8_t* tape, size_t length) {
    std::vector<K7File> files;
    size_t pos = 0;
    Block block;
    K7File* open = nullptr; // the file whose blocks follow
    while (nextBlock(tape, length, pos, block)) {
        if (!block.sound) continue;
        if (block.type == BLOCK_HEADER && block.data.size() >= 12) {
            K7File file;
            file.name = shownName(block.data);
            file.kind = block.data[11];
            if (file.kind == KIND_BINARY && block.data.size() >= 14)
                file.start = block.data[12] << 8 | block.data[13];
            file.position = int(block.leader);
            files.push_back(file);
            // Taken again after every push_back, which may move the elements and leave an older
            // pointer dangling.
            open = &files.back();
        } else if (block.type == BLOCK_DATA && open && !open->complete) {
            if (open->kind == KIND_BINARY && block.data.size() >= 2) {
                // A binary file's data block starts with its load address, high byte first: 25 00
                // and 14 more bytes cover $2500 to $250D.
                const int address = block.data[0] << 8 | block.data[1];
                const int count = int(block.data.size()) - 2;
                open->bytes += count;
                if (count > 0) {
                    // 32 bytes at $FFF0 end at $FFFF here, not at $1000F.
                    const int end = std::min(address + count - 1, 0xFFFF);
                    open->first = open->first < 0 ? address : std::min(open->first, address);
                    open->last = std::max(open->last, end);
                }
            } else {
                open->bytes += int(block.data.size());
            }
        } else if (block.type == BLOCK_END && open) {
            open->complete = true;
            // Data blocks are then ignored until the next header.
            open = nullptr;
        }
    }
    return files;
}

int k7BlocksBefore(const uint8_t* tape, size_t length, size_t position) {
    int blocks = 0;
    const size_t end = std::min(position, length);
    // A sync mark counts when both its bytes lie before `position`. The jump below and the loop's
    // own step together cover sync, type, length, data and checksum: for length byte $10, 18 + 1 =
    // 19 bytes.
    for (size_t i = 0; i + 1 < end; ++i)
        if (tape[i] == SYNC_1 && tape[i + 1] == SYNC_2) {
            ++blocks;
            // Skip the block's own bytes so a $3C $5A inside its data is not counted.
            if (i + 3 < length) i += 4 + uint8_t(tape[i + 3] - 2);
        }
    return blocks;
}
