// The media files used last, newest first, kept in a small text file of their own in the
// settings folder (qorva.ini keeps its fixed layout). Each line is a slot number (0..3 a disk
// drive, 4 the tape) and a blank, then the full path. The file is read whenever the list is
// wanted and rewritten, atomically, whenever it changes; a missing, unreadable or damaged
// file is an empty list, line by line. A file that cannot be written is the caller's to say.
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
// RECENT_MEDIA_COUNT entries, no entry twice. A path is taken only when it is absolute and
// plain (no empty, "." or ".." part, no control character), as the choosers give them: what
// the menu shows is then the very file it opens.
std::vector<RecentMedia> parseRecentMedia(const std::string& text);
std::string formatRecentMedia(const std::vector<RecentMedia>& list);
// `entry` first, any earlier copy of it dropped, cut to RECENT_MEDIA_COUNT. A path that is not
// plain, as above, leaves the list as it is.
void putFirst(std::vector<RecentMedia>& list, const RecentMedia& entry);

// The list in `folder` (ending with the separator).
std::vector<RecentMedia> readRecentMedia(const std::string& folder);
// Puts `entry` first in the list in `folder`, or takes it out; false when the changed list
// could not be written (the old file stays).
bool rememberRecentMedia(const std::string& folder, const RecentMedia& entry);
bool forgetRecentMedia(const std::string& folder, const RecentMedia& entry);
