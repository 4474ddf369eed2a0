// Where the window puts and looks for the user's files. The settings folder is hidden
// (~/.config/qorva) unless it is the current folder (a portable set-up), so files the user
// wants to find go elsewhere: F12 screenshots to the pictures folder, and each chooser opens
// where a file of its kind was last picked, else in the home folder.
#pragma once

#include <string>

struct UserFolders {
    std::string settings; // programDir, ending with the separator
    std::string current;  // the current folder at start-up
    std::string pictures; // the desktop's pictures folder (XDG), which may not exist
    std::string home;
};

// The settings folder is the current folder: everything stays together there.
bool isPortableSetUp(const UserFolders& folders);
// The folder F12 writes to, ending with the separator: the settings folder of a portable
// set-up; otherwise the pictures folder when it exists, else the home folder.
std::string quickScreenshotFolder(const UserFolders& folders);
// The folder a chooser opens in: `remembered` (where a file of its kind was last picked) when
// it is still a folder; otherwise the settings folder of a portable set-up, else home.
std::string chooserStartFolder(const std::string& remembered, const UserFolders& folders);
// The folder of a chosen file, to remember for its kind.
std::string folderOfFile(const std::string& path);
