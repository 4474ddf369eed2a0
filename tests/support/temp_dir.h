// A fresh folder under the system's temporary directory for one test, removed with
// everything in it when the test ends.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct TempDir {
    std::string path; // ends with the separator; empty if the folder could not be made

    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qorva-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path = std::string(made) + "/";
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return path + name; }

    // Writes the bytes to `name` in the folder (making its subfolders) and returns the
    // file's full path.
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        return write(name, std::string(bytes.begin(), bytes.end()));
    }
    std::string write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        std::ofstream(file(name), std::ios::binary) << text;
        return file(name);
    }
};
