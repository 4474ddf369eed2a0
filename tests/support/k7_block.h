// K7 tape blocks for the tests: leader, sync, type, length, data, checksum.
#pragma once

#include <cstdint>
#include <vector>

// The start of a block: 15 leader bytes, the sync pair, the type and the length byte (data
// length + 2).
inline std::vector<uint8_t> k7Leader(uint8_t type, uint8_t length) {
    std::vector<uint8_t> block(15, 0x01);
    // One byte at a time: GCC 12 sees a false out-of-bounds copy in an inlined list insert.
    for (uint8_t b : {uint8_t(0x3C), uint8_t(0x5A), type, length})
        block.push_back(b);
    return block;
}

// A whole block holding `data`, its checksum making the data bytes sum to 0.
inline std::vector<uint8_t> k7Block(uint8_t type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> block = k7Leader(type, uint8_t(data.size() + 2));
    block.insert(block.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (uint8_t b : data)
        sum += b;
    block.push_back(uint8_t(-sum));
    return block;
}
