#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/recent_media.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {
using List = std::vector<RecentMedia>;

TEST(RecentMedia, ReadsOnlyWellFormedLines) {
    const std::string text = "4 /t/a.k7\n"
                             "0 /d/boot.dsk\n"
                             "5 /r/mon.rom\n"       // not a media slot
                             "4/t/b.k7\n"           // no blank
                             "4 \n"                 // no path
                             "x /t/c.k7\n"          // no slot
                             "4 /t/a.k7\n"          // twice
                             "3 /d/with blank.dsk"; // the last line needs no line feed
    EXPECT_EQ(parseRecentMedia(text),
              (List{{4, "/t/a.k7"}, {0, "/d/boot.dsk"}, {3, "/d/with blank.dsk"}}));
    EXPECT_EQ(parseRecentMedia(std::string("\0\xff\n", 3)), List{});
    // A list from elsewhere names only whole, plain paths: what the menu shows is the file
    // it opens, and a tape opened so is written back there.
    for (const char* path :
         {"t/a.k7", "../a.k7", "/t/../../home/u/.profile", "/t/./a.k7", "/t//a.k7", "/t/", "/t/..",
          "/t/a\x1b[8m.k7", "/t/a\t.k7", "/t/a\x7f.k7", "/t/a.k7\r"})
        EXPECT_EQ(parseRecentMedia(std::string("4 ") + path + "\n"), List{}) << path;
    EXPECT_EQ(parseRecentMedia("4 /t/..a/b...k7\n"), (List{{4, "/t/..a/b...k7"}}));
    const List list{{4, "/t/a.k7"}, {1, "/x"}};
    EXPECT_EQ(parseRecentMedia(formatRecentMedia(list)), list);
}

TEST(RecentMedia, NewestFirstWithoutRepeatsAndOnlyTheLastFew) {
    List list;
    for (int i = 0; i < RECENT_MEDIA_COUNT + 2; ++i)
        putFirst(list, {4, "/t/" + std::to_string(i) + ".k7"});
    ASSERT_EQ(int(list.size()), RECENT_MEDIA_COUNT);
    EXPECT_EQ(list.front().path, "/t/" + std::to_string(RECENT_MEDIA_COUNT + 1) + ".k7");
    EXPECT_EQ(list.back().path, "/t/2.k7");
    putFirst(list, {4, "/t/3.k7"});
    EXPECT_EQ(list[0], (RecentMedia{4, "/t/3.k7"}));
    EXPECT_EQ(int(list.size()), RECENT_MEDIA_COUNT);
    putFirst(list, {2, "/t/3.k7"}); // the same file in another unit is another entry
    EXPECT_EQ(list[1], (RecentMedia{4, "/t/3.k7"}));
    const List before = list;
    putFirst(list, {4, "/t/two\nlines.k7"});
    putFirst(list, {4, ""});
    putFirst(list, {4, "relative.k7"});
    putFirst(list, {4, "/t/../x.k7"});
    putFirst(list, {6, "/f/font.fnt"});
    EXPECT_EQ(list, before);
}

TEST(RecentMedia, KeptInTheSettingsFolder) {
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    EXPECT_EQ(readRecentMedia(dir.path), List{});
    rememberRecentMedia(dir.path, {4, "/t/a.k7"});
    rememberRecentMedia(dir.path, {0, "/d/b.dsk"});
    // Remembering the tape again moves it ahead of the disk without a second line.
    rememberRecentMedia(dir.path, {4, "/t/a.k7"});
    EXPECT_EQ(readRecentMedia(dir.path), (List{{4, "/t/a.k7"}, {0, "/d/b.dsk"}}));
    const std::vector<uint8_t> bytes = readFile(dir.file(RECENT_MEDIA_FILE));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "4 /t/a.k7\n0 /d/b.dsk\n");
    forgetRecentMedia(dir.path, {4, "/t/a.k7"});
    EXPECT_EQ(readRecentMedia(dir.path), (List{{0, "/d/b.dsk"}}));
    // A folder that cannot hold the file: nothing kept, nothing said.
    rememberRecentMedia(dir.path + "gone/", {4, "/t/a.k7"});
    EXPECT_EQ(readRecentMedia(dir.path + "gone/"), List{});
}

} // namespace
