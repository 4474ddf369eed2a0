// The message boxes through which the program speaks to the user.
#pragma once

#include <string>

#include "frontend/notice_text.h" // the texts the boxes show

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
// Says that a settings file could not be written, naming it: once a run, as later failures
// (the same folder, full or read-only) would only repeat it.
void settingsNotSavedBox(const std::string& path);
// A new run says it again.
void resetSettingsNotSavedBox();
