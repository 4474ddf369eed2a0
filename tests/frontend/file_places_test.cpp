// Where the window puts the user's files and where its choosers open.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/file_places.h"
#include "support/temp_dir.h"

namespace {

TEST(FilePlaces, QuickScreenshotsAndChoosersAvoidTheHiddenSettingsFolder) {
    TempDir temp;
    for (const char* folder : {"config/qorva", "work", "home/Pictures", "tapes"})
        std::filesystem::create_directories(temp.path + folder);
    UserFolders f{temp.path + "config/qorva/", temp.path + "work", temp.path + "home/Pictures",
                  temp.path + "home"};
    EXPECT_FALSE(isPortableSetUp(f));
    EXPECT_EQ(quickScreenshotFolder(f), temp.path + "home/Pictures/");
    EXPECT_EQ(chooserStartFolder("", f), temp.path + "home/");
    EXPECT_EQ(chooserStartFolder(temp.path + "tapes/", f), temp.path + "tapes/");
    // A remembered folder that has gone counts as none.
    EXPECT_EQ(chooserStartFolder(temp.path + "gone/", f), temp.path + "home/");

    // No pictures folder: home.
    f.pictures = temp.path + "home/Bilder";
    EXPECT_EQ(quickScreenshotFolder(f), temp.path + "home/");

    // A portable set-up keeps everything in its folder, however the current folder is written.
    f.settings = temp.path + "work/";
    f.current = temp.path + "work/../work";
    EXPECT_TRUE(isPortableSetUp(f));
    EXPECT_EQ(quickScreenshotFolder(f), temp.path + "work/");
    EXPECT_EQ(chooserStartFolder("", f), temp.path + "work/");
    EXPECT_EQ(chooserStartFolder(temp.path + "tapes", f), temp.path + "tapes/");

    EXPECT_EQ(folderOfFile("/a/b/c.k7"), "/a/b/");
    EXPECT_EQ(folderOfFile("c.k7"), "");
}

} // namespace
