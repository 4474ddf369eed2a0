// Helpers for the assembler tests: assemble a text in memory, and temporary folders.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "asm/assembler.h"
#include "asm/output_image.h"
#include "support/temp_dir.h"

struct Assembled {
    bool ok = false;
    std::vector<uint8_t> bytes;
    std::vector<std::string> errors;
};

// Assembles `text` as the file "test.asm" and builds the image of `ranges` (default: the
// lowest to the highest address assembled, fill $FF).
inline Assembled assembleSource(const std::string& text, std::vector<AddressRange> ranges = {}) {
    Assembler assembler;
    Assembled result;
    result.ok = assembler.assembleText("test.asm", text);
    result.errors = assembler.errors();
    if (result.ok)
        result.ok = buildImage(assembler.listing(), ranges, 0xFF, result.bytes, result.errors);
    return result;
}
