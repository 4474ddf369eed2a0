/*
 * Finds the shipped files by reading the running program's path from /proc, then probing the
 * program's own folder and the installed one for the monitor image.
 */
#include "host/base/data_dir.h"

#include <filesystem>

namespace fs = std::filesystem;

#ifndef QORVA_DATA_FROM_BIN
#define QORVA_DATA_FROM_BIN "../share/qorva"
#endif

namespace {
constexpr const char* MONITOR_FILE = "qorva-monitor.rom";
}

std::string executableDir() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

std::string findDataDir(const std::string& programFolder) {
    const fs::path folder(programFolder);
    std::error_code error;
    for (const fs::path& candidate : {folder, folder / QORVA_DATA_FROM_BIN}) {
        if (fs::is_regular_file(candidate / MONITOR_FILE, error)) {
            // Normalising resolves the "..": /usr/bin/../share/qorva becomes /usr/share/qorva. The
            // size test below keeps a bare "/" intact.
            std::string text = candidate.lexically_normal().string();
            if (text.size() > 1 && text.back() == '/') text.pop_back();
            return text;
        }
    }
    return programFolder;
}

std::string shippedDataDir() {
    return findDataDir(executableDir());
}
