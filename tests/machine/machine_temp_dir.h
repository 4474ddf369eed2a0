// A fresh folder under the system's temporary directory, removed with everything in it at
// the end of the test.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct MachineTempDir {
    std::string path; // ends with the separator

    MachineTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qorva_machineXXXXXX");
        if (char* made = mkdtemp(pattern.data())) path = std::string(made) + "/";
    }
    ~MachineTempDir() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    MachineTempDir(const MachineTempDir&) = delete;
    MachineTempDir& operator=(const MachineTempDir&) = delete;

    // Writes the bytes to `name` in the folder and returns the file's full path.
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(path + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path + name;
    }
};
