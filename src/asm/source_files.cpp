#include "asm/source_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

static std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

void SourceFiles::addText(const std::string& path, const std::string& text) {
    files[identity(path)] = splitLines(text);
}

const std::vector<std::string>* SourceFiles::lines(const std::string& path) {
    std::string key = identity(path);
    auto it = files.find(key);
    if (it != files.end()) return &it->second;
    std::error_code code;
    if (!fs::is_regular_file(path, code)) return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return nullptr;
    return &(files[key] = splitLines(text.str()));
}

const std::vector<uint8_t>* SourceFiles::bytes(const std::string& path) {
    std::string key = identity(path);
    auto it = binaries.find(key);
    if (it != binaries.end()) return &it->second;
    std::error_code code;
    if (!fs::is_regular_file(path, code)) return nullptr;
    // Nothing larger than the address space can be assembled.
    uintmax_t size = fs::file_size(path, code);
    if (code || size > 0x10000) return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<uint8_t> data(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size));
    if (static_cast<uintmax_t>(in.gcount()) != size) return nullptr;
    return &(binaries[key] = std::move(data));
}

std::string SourceFiles::resolve(const std::string& name, const std::string& includingFile) const {
    std::error_code code;
    auto known = [&](const fs::path& candidate) {
        return files.count(identity(candidate.string())) || fs::is_regular_file(candidate, code);
    };
    fs::path given(name);
    if (given.is_absolute()) return known(given) ? given.string() : std::string();
    fs::path beside = fs::path(includingFile).parent_path() / given;
    if (known(beside)) return beside.string();
    for (const std::string& dir : includeDirs) {
        fs::path candidate = fs::path(dir) / given;
        if (known(candidate)) return candidate.string();
    }
    return {};
}

std::string SourceFiles::identity(const std::string& path) {
    std::error_code code;
    fs::path canonical = fs::weakly_canonical(fs::absolute(path, code), code);
    return code ? fs::path(path).lexically_normal().string() : canonical.string();
}
