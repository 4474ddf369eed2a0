// The media files used last, newest first, kept in a small text file of their own in the
// settings folder (qorva.ini keeps its fixed layout). Each line is a slot number (0..3 a disk
// drive, 4 the tape) and a blank, then the full path. The file is read whenever the list is
// wanted and rewritten, atomically, whenever it changes; a missing, unreadable or damaged
// file is an empty list, line by line, and a file that cannot be written is not reported.
#pragma once

#include <string>
#include <vector>

constexpr int RECENT_MEDIA_COUNT = 6;
inline constexpr char RECENT_MEDIA_FILE[] = "qorva-recent.txt";

struct RecentMedia {
    int slot = 0;
    std::string path;
    bool operator==(const RecentMedia&) const = default;
};

// The list held in a file's text: lines that do not parse are skipped, at most
// RECENT_MEDIA_COUNT entries, no entry twice.
std::vector<RecentMedia> parseRecentMedia(const std::string& text);
std::string formatRecentMedia(const std::vector<RecentMedia>& list);
// `entry` first, any earlier copy of it dropped, cut to RECENT_MEDIA_COUNT. A path that a line
// cannot hold (empty, or with a line break) leaves the list as it is.
void putFirst(std::vector<RecentMedia>& list, const RecentMedia& entry);

// The list in `folder` (ending with the separator).
std::vector<RecentMedia> readRecentMedia(const std::string& folder);
// Puts `entry` first in the list in `folder`, or takes it out.
void rememberRecentMedia(const std::string& folder, const RecentMedia& entry);
void forgetRecentMedia(const std::string& folder, const RecentMedia& entry);
