// What the user reads for a notice the core posted, in every front end: the window's box shows
// noticeText, the runners print noticeLine.
#pragma once

#include <string>

// Notice `code`'s text: its table text; for the invalid operation code, the code and its
// address below it; for the media notices, the file's name (machine.noticeDetail) on the next
// line.
std::string noticeText(int code);
// Notice `code` on one line: a line break of its text ends a sentence instead, and `detail`
// (a file's name), when there is one, follows in brackets.
std::string noticeLine(int code, const std::string& detail);
