#include "settings/recent_media.h"

#include <algorithm>
#include <cstdio>

#include "support/atomic_write.h"
#include "support/regular_file.h"

namespace {
// Far longer than any list; a bigger file is not a list of ours.
constexpr long long MAX_FILE_BYTES = 64 * 1024;

// The list may come from elsewhere (a copied settings folder), and the menu shows what it
// holds: a path that is not whole, absolute and plain could show one file and name another
// (a relative path depends on the current folder, "x/../y" hides where it goes, a control
// character hides part of it). Only the paths the choosers give are taken.
bool isPlainPath(const std::string& path) {
    if (path.empty() || path[0] != '/' || path.back() == '/') return false;
    for (const char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    for (size_t at = 1; at <= path.size();) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(at, end - at);
        if (part.empty() || part == "." || part == "..") return false;
        at = end + 1;
    }
    return true;
}

// The ROM and font slots, 5 and 6, are refused: they are not media.
bool isMediaSlot(int slot) {
    return slot >= 0 && slot <= 4;
}

bool writeList(const std::string& folder, const std::vector<RecentMedia>& list) {
    const std::string text = formatRecentMedia(list);
    return writeFileAtomically(folder + RECENT_MEDIA_FILE, text.data(), text.size());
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
        if (line.size() < 3 || line[0] < '0' || line[0] > '9' || line[1] != ' ') continue;
        const RecentMedia entry{line[0] - '0', line.substr(2)};
        if (!isMediaSlot(entry.slot) || !isPlainPath(entry.path)) continue;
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
    if (!isMediaSlot(entry.slot) || !isPlainPath(entry.path)) return;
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

bool rememberRecentMedia(const std::string& folder, const RecentMedia& entry) {
    std::vector<RecentMedia> list = readRecentMedia(folder);
    const std::vector<RecentMedia> before = list;
    putFirst(list, entry);
    return list == before || writeList(folder, list);
}

bool forgetRecentMedia(const std::string& folder, const RecentMedia& entry) {
    std::vector<RecentMedia> list = readRecentMedia(folder);
    const auto kept = std::remove(list.begin(), list.end(), entry);
    if (kept == list.end()) return true;
    list.erase(kept, list.end());
    return writeList(folder, list);
}
