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

// Assembles `text` as "test.asm" the way `dialect` reads it, into the bytes of its lowest to
// highest address (fill $FF); the warnings are kept apart from the errors.
struct AssembledAs {
    bool ok = false;
    std::vector<uint8_t> bytes;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

inline AssembledAs assembleAs(Dialect dialect, const std::string& text) {
    Assembler assembler;
    assembler.dialect = dialect;
    AssembledAs result;
    result.ok = assembler.assembleText("test.asm", text);
    result.errors = assembler.errors();
    for (const std::string& message : assembler.diagnostics())
        if (message.find(": warning: ") != std::string::npos) result.warnings.push_back(message);
    if (result.ok)
        result.ok = buildImage(assembler.listing(), {}, 0xFF, result.bytes, result.errors);
    return result;
}

// "C6 05" or "C605" as bytes.
inline std::vector<uint8_t> hexBytes(const std::string& text) {
    std::vector<uint8_t> bytes;
    std::string digits;
    for (char c : text)
        if (c != ' ') digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}
