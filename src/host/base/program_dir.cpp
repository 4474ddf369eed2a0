/*
 * Chooses the folder for settings, trying the current folder, then the per-user one, and falling
 * back to the current folder. Filesystem errors go to an error code, so a failed probe moves on to
 * the next choice.
 */
#include "host/base/program_dir.h"

#include <cstdlib>
#include <filesystem>

#include "machine/machine_state.h"

namespace fs = std::filesystem;

namespace {
std::string withSeparator(const fs::path& dir) {
    std::string text = dir.string();
    if (text.empty() || text.back() != PATH_SEPARATOR) text += PATH_SEPARATOR;
    return text;
}

// XDG says a relative XDG_CONFIG_HOME is to be ignored.
fs::path userConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A variable that is set but empty counts as unset.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return xdg;
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".config";
    return {};
}
} // namespace

std::string findProgramDir() {
    std::error_code error;
    fs::path current = fs::current_path(error);
    if (error) current = ".";
    if (fs::is_regular_file(current / "qorva.ini", error)) return withSeparator(current);

    const fs::path home = userConfigHome();
    if (!home.empty()) {
        const fs::path dir = home / "qorva";
        fs::create_directories(dir, error);
        // Tested separately because create_directories also returns false when the folder already
        // exists.
        if (fs::is_directory(dir, error)) return withSeparator(dir);
    }
    return withSeparator(current);
}
