// Text numbers the window uses beyond those the core names.
#pragma once

// Names text numbers as compile-time constants, for use as keys where a text is looked up by
// number; a changed value selects another text, and 7 and 9 to 131 have no name here.
constexpr int TEXT_TITLE = 0;
constexpr int TEXT_ABOUT_VERSION = 1;
constexpr int TEXT_ABOUT_DESCRIPTION = 2;
constexpr int TEXT_ABOUT_WEB_PAGE = 3;
constexpr int TEXT_ABOUT_CREDIT = 4;
constexpr int TEXT_ABOUT_LICENCE_TITLE = 5;
constexpr int TEXT_ABOUT_LICENCE = 6;
constexpr int TEXT_ABOUT_TITLE = 8;
constexpr int TEXT_SCREENSHOT_SAVED = 132;
constexpr int TEXT_SCREENSHOT_LIMIT = 133;
constexpr int TEXT_SCREENSHOT_ERROR = 134;
constexpr int TEXT_SCREENSHOT_NOT_WRITTEN = 135;
constexpr int TEXT_ROM_CHOOSER = 136;
constexpr int TEXT_FONT_CHOOSER = 137;
constexpr int TEXT_SCREENSHOT_CHOOSER = 138;
