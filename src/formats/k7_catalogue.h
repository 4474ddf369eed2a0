// What a K7 tape holds, file by file, as a tape window shows it: each file's name, kind,
// addresses and where it starts, and which block a position is in. Reads any bytes: damaged
// blocks are skipped over, a file cut short ends where the tape does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct K7File {
    std::string name; // "NAME.EXT" as the monitor shows it, blanks dropped
    int kind = 0;     // the header's kind byte: $00 text, $02 binary, others as they are
    int start = -1;   // a binary file's start address from its header; -1 otherwise
    int first = -1;   // lowest and highest address its data blocks fill (binary); -1 when none
    int last = -1;
    int position = 0;      // the byte where its header block's leader begins
    int bytes = 0;         // data bytes in its blocks
    bool complete = false; // an end block follows its data
};

// The files on the first `length` bytes of `tape`, in tape order.
std::vector<K7File> k7Catalogue(const uint8_t* tape, size_t length);
// The blocks that begin before `position` (their sync mark lies before it): the block counter
// a recorder would show.
int k7BlocksBefore(const uint8_t* tape, size_t length, size_t position);
