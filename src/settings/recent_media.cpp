/*
 * Turns the recent list into text and back, and updates it on disk. Remembering and forgetting
 * both read the file afresh, change the list in memory and write it back only if it changed, so no
 * copy is kept between calls. putFirst refuses what parseRecentMedia would skip, so an entry it
 * adds survives the next read.
 */
#include "settings/recent_media.h"

#include <algorithm>
#include <cstdio>

#include "support/atomic_write.h"
#include "support/regular_file.h"

namespace {
// Far longer than any list; a bigger file is not a list of ours.
constexpr long long MAX_FILE_BYTES = 64 * 1024;

bool fitsOnALine(const std::string& path) {
    return !path.empty() && path.find_first_of("\r\n") == std::string::npos;
}

// The ROM and font slots, 5 and 6, are refused: they are not media.
bool isMediaSlot(int slot) {
    return slot >= 0 && slot <= 4;
}

void writeList(const std::string& folder, const std::vector<RecentMedia>& list) {
    const std::string text = formatRecentMedia(list);
    writeFileAtomically(folder + RECENT_MEDIA_FILE, text.data(), text.size());
}
} // namespace

std::vector<RecentMedia> parseRecentMedia(const std::string& text) {
    std::vector<RecentMedia> list;
    size_t at = 0;
    while (at < text.size() && int(list.size()) < RECENT_MEDIA_COUNT) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        // One digit, a blank and at least one more character: "4 /a.k7" gives slot 4 and "/a.k7",
        // while "12 x" is skipped.
        if (line.size() < 3 || line[0] < '0' || line[0] > '9' || line[1] != ' ') continue;
        const RecentMedia entry{line[0] - '0', line.substr(2)};
        if (!isMediaSlot(entry.slot) || !fitsOnALine(entry.path)) continue;
        // The first copy wins, which keeps the entry at its newest place.
        if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
    }
    return list;
}

// Writes the slot as one character without checking it, so slots must be single digits.
std::string formatRecentMedia(const std::vector<RecentMedia>& list) {
    std::string text;
    for (const RecentMedia& entry : list)
        text += char('0' + entry.slot) + std::string(" ") + entry.path + "\n";
    return text;
}

void putFirst(std::vector<RecentMedia>& list, const RecentMedia& entry) {
    if (!isMediaSlot(entry.slot) || !fitsOnALine(entry.path)) return;
    // Removing before inserting moves a reused entry to the front instead of listing it twice.
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
    list.insert(list.begin(), entry);
    if (int(list.size()) > RECENT_MEDIA_COUNT) list.resize(RECENT_MEDIA_COUNT);
}

std::vector<RecentMedia> readRecentMedia(const std::string& folder) {
    // A file that cannot be read, or is too large to be ours, lists nothing.
    std::string text;
    readRegularFile(folder + RECENT_MEDIA_FILE, MAX_FILE_BYTES, text);
    return parseRecentMedia(text);
}

void rememberRecentMedia(const std::string& folder, const RecentMedia& entry) {
    std::vector<RecentMedia> list = readRecentMedia(folder);
    const std::vector<RecentMedia> before = list;
    putFirst(list, entry);
    // Nothing is written when the entry was already first.
    if (list != before) writeList(folder, list);
}

void forgetRecentMedia(const std::string& folder, const RecentMedia& entry) {
    std::vector<RecentMedia> list = readRecentMedia(folder);
    const auto kept = std::remove(list.begin(), list.end(), entry);
    if (kept == list.end()) return;
    list.erase(kept, list.end());
    writeList(folder, list);
}
