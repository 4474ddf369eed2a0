// The settings files the toolkit reads for us (QSettings: the options file, the file dialog's
// own state). It opens them with a plain blocking open and reads them whole, so each is looked
// at first through the regular-file opener: a FIFO at the name would hold the program before
// its window, and a huge file would be read into memory.
#pragma once

#include <string>

// Larger than any options file of ours.
constexpr long long SETTINGS_FILE_LIMIT = 64 * 1024;

// The file at `path` is missing, or a regular file we may read of at most SETTINGS_FILE_LIMIT
// bytes: the toolkit may then open it.
bool settingsFileSafe(const std::string& path);

// The toolkit keeps its own settings (the file dialog's sizes and history) in `folder`, ours,
// instead of in the user's configuration folder; nowhere when the file there is not safe.
void keepToolkitSettingsIn(const std::string& folder);
// The file it keeps them in.
std::string toolkitSettingsPath(const std::string& folder);
