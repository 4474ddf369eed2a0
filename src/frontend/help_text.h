// What the help window shows, in the current language: the program's version, then the
// keys, the menus and the built-in monitor's commands, each a heading over its lines.
#pragma once

#include <string>
#include <vector>

struct HelpSection {
    std::string heading;
    std::string body; // lines separated by '\n'
};

// "QORVA - Version " and versionString.
std::string helpVersionLine();
std::vector<HelpSection> helpSections();
