/*
 * Loads source text and binary data from disk and caches each under a canonical path, so that
 * different spellings of one path share a copy. Lookups try the cache first: text handed to
 * addText() stands in for a file that need not exist, and resolve() counts it as found. Failed
 * reads are not cached, so the next call tries the disk again.
 */
#include "asm/source_files.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "support/regular_file.h"

namespace fs = std::filesystem;

// "a\r\nb\n" gives "a" and "b": the final newline adds no empty line, and empty text gives no
// lines.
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
    std::string text;
    const ReadOutcome read = readRegularFile(path, SOURCE_LIMIT, text);
    // Set only when the disk is read; a cache hit leaves the former value, so it tells something
    // only after a nullptr result.
    lastTooLarge = read == ReadOutcome::TooLarge;
    if (read != ReadOutcome::Read) return nullptr;
    return &(files[key] = splitLines(text));
}

const std::vector<uint8_t>* SourceFiles::bytes(const std::string& path) {
    std::string key = identity(path);
    auto it = binaries.find(key);
    if (it != binaries.end()) return &it->second;
    long long size = 0;
    std::FILE* in = openRegularFile(path, size);
    if (!in) return nullptr;
    // Nothing larger than the address space can be assembled.
    if (size > 0x10000) {
        std::fclose(in);
        return nullptr;
    }
    std::vector<uint8_t> data(static_cast<size_t>(size));
    // A short read is refused rather than cached in part. An empty file passes, 0 == 0, and gives
    // an empty vector, not nullptr.
    const bool complete = std::fread(data.data(), 1, data.size(), in) == data.size();
    std::fclose(in);
    if (!complete) return nullptr;
    return &(binaries[key] = std::move(data));
}

// An absolute name is not searched for. A relative one is tried beside the including file, then in
// includeDirs in order, and the first hit wins; an empty result means not found.
std::string SourceFiles::resolve(const std::string& name, const std::string& includingFile,
                                 bool workingFirst) const {
    std::error_code code;
    auto known = [&](const fs::path& candidate) {
        return files.count(identity(candidate.string())) || fs::is_regular_file(candidate, code);
    };
    fs::path given(name);
    if (given.is_absolute()) return known(given) ? given.string() : std::string();
    if (workingFirst && known(given)) return given.string();
    fs::path beside = fs::path(includingFile).parent_path() / given;
    if (known(beside)) return beside.string();
    for (const std::string& dir : includeDirs) {
        fs::path candidate = fs::path(dir) / given;
        if (known(candidate)) return candidate.string();
    }
    return {};
}

// The weak form accepts a path whose last parts do not exist, as text from addText() may have. On
// an error the path is only tidied as text: "a/../b.asm" becomes "b.asm".
std::string SourceFiles::identity(const std::string& path) {
    std::error_code code;
    fs::path canonical = fs::weakly_canonical(fs::absolute(path, code), code);
    return code ? fs::path(path).lexically_normal().string() : canonical.string();
}
