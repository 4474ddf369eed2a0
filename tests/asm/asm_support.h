// Helpers for the assembler tests: assemble a text in memory, and temporary folders.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "asm/assembler.h"
#include "asm/output_image.h"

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

// A fresh folder under the system's temporary directory, removed at the end of the test.
class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qorva-asm-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code code;
        std::filesystem::remove_all(path, code);
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
    void write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        std::ofstream(file(name), std::ios::binary) << text;
    }
    std::string path;
};
