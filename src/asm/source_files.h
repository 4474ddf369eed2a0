// Source files of one assembly: read once, kept as lines; INCLUDE names are looked up
// beside the including file, then in the -I directories.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class SourceFiles {
  public:
    std::vector<std::string> includeDirs;

    // Registers text under a name, as if it were that file (used for in-memory sources).
    void addText(const std::string& path, const std::string& text);
    // The largest source file read, far beyond any 64 KB program's source.
    static constexpr long long SOURCE_LIMIT = 1 << 20;
    // The lines of a file, or nullptr when it cannot be read, is not a regular file or is
    // larger than SOURCE_LIMIT (then `lastTooLarge` is set).
    const std::vector<std::string>* lines(const std::string& path);
    bool lastTooLarge = false;
    // The bytes of a file (INCBIN), or nullptr when it cannot be read.
    const std::vector<uint8_t>* bytes(const std::string& path);
    // Finds an included name (beside the including file, or first in the working directory
    // when `workingFirst`, then in the -I directories); empty when no candidate exists.
    std::string resolve(const std::string& name, const std::string& includingFile,
                        bool workingFirst = false) const;
    // A spelling of the path that is the same for every way of naming one file.
    static std::string identity(const std::string& path);

  private:
    std::map<std::string, std::vector<std::string>> files;
    std::map<std::string, std::vector<uint8_t>> binaries;
};
