// The message boxes through which the program speaks to the user.
#pragma once

#include <string>

// The text of notice `code`: its table text; for 105 the operation code and its address
// below it; for the media notices 126..128 the file's name on the next line.
std::string noticeText(int code);
// Shows notice `code` in a warning box and waits for OK; noticeShowing is set meanwhile.
void showNotice(int code);
// The fatal-error box for text `n` with the last system error number, then the program
// closes.
void fatalBox(int n);
// The box for a clipboard that cannot be opened.
void clipboardErrorBox();
// The box for a sound output that cannot be opened.
void soundOutputFailedBox();
// A box with the caller's caption and text (UTF-8); `failure` gives it the error icon.
void messageBox(const std::string& caption, const std::string& text, bool failure);
