// The recent-media list: any file is read without harm into at most six entries, each in a
// media slot with a whole, plain, absolute path, none twice; written back, the list reads as
// it was; remembering one of them puts it first and keeps the list within its length.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "settings/recent_media.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<RecentMedia> list = parseRecentMedia(text);
    if (list.size() > size_t(RECENT_MEDIA_COUNT)) finding("more entries than the list keeps");
    for (size_t i = 0; i < list.size(); ++i) {
        // An entry the list would not take again was not one it should have read.
        std::vector<RecentMedia> again = list;
        putFirst(again, list[i]);
        if (again.front() != list[i]) finding("an entry read is one the list refuses");
        if (std::find(list.begin() + long(i) + 1, list.end(), list[i]) != list.end())
            finding("an entry read twice");
    }
    if (parseRecentMedia(formatRecentMedia(list)) != list)
        finding("the list written does not read back as it was");

    // Through the file, as the program keeps it.
    const std::string& folder = scratchDir();
    writeBytes(folder + RECENT_MEDIA_FILE, data, size);
    if (readRecentMedia(folder) != list) finding("the file reads as another list");
    const RecentMedia entry = list.empty() ? RecentMedia{4, "/tapes/game.k7"} : list.back();
    if (!rememberRecentMedia(folder, entry)) finding("the list could not be written");
    const std::vector<RecentMedia> remembered = readRecentMedia(folder);
    if (remembered.empty() || remembered.front() != entry ||
        remembered.size() > size_t(RECENT_MEDIA_COUNT))
        finding("a remembered entry is not first");
    return 0;
}
