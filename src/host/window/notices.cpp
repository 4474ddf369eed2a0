/*
 * Shows the program's message boxes, which all go through one helper that blocks until the user
 * answers. While it blocks, a nested event loop keeps timers and queued calls running, so the
 * state that guards against repeats is set before a box opens.
 */
#include "host/window/notices.h"

#include <cerrno>
#include <cstdio>

#include <QFile>
#include <QMessageBox>

#include "frontend/notice_text.h"
#include "host/base/qt_text.h"
#include "host/window/main_window.h"
#include "machine/host_hooks.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "texts/text_ids.h"

namespace {
bool settingsFailureTold = false;

// Boxes have no owner and stay on top, so they are seen in full-screen mode too.
void runBox(QMessageBox::Icon icon, const QString& caption, const QString& text) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

} // namespace

void showNotice(int code) {
    // Raised for as long as the box is open; the window drops queued notices while it is set. The
    // status bar is refreshed before it is lowered.
    machine.noticeShowing = 1;
    runBox(QMessageBox::Warning, qtText(TEXT_WARNING_CAPTION), qtText(noticeText(code).c_str()));
    refreshStatusBar();
    machine.noticeShowing = 0;
}

void fatalBox(int n) {
    // Read before anything else, as building the text or the box may overwrite errno.
    const int error = errno;
    const QString text = QString("%1\nError #%2").arg(qtText(n)).arg(error);
    runBox(QMessageBox::Critical, qtText(TEXT_FATAL_CAPTION), text);
    // Queued, so the caller returns first and the window closes from the event loop.
    if (mainWindow) QMetaObject::invokeMethod(mainWindow, "close", Qt::QueuedConnection);
}

void clipboardErrorBox() {
    runBox(QMessageBox::NoIcon, qtText(TEXT_WARNING_CAPTION), qtText(TEXT_CLIPBOARD_ERROR));
}

void soundOutputFailedBox() {
    runBox(QMessageBox::Critical, qtText(WAVE_OPEN_FAILED_CAPTION), qtText(WAVE_OPEN_FAILED_TEXT));
}

void messageBox(const std::string& caption, const std::string& text, bool failure) {
    runBox(failure ? QMessageBox::Critical : QMessageBox::NoIcon, qtText(caption.c_str()),
           qtText(text.c_str()));
}

void settingsNotSavedBox(const std::string& path) {
    if (settingsFailureTold) return;
    // Set before the box opens, so a second failure during its event loop stays silent.
    settingsFailureTold = true;
    runBox(QMessageBox::Warning, qtText(TEXT_WARNING_CAPTION),
           qtText(TEXT_SETTINGS_NOT_SAVED) + QStringLiteral("\n") +
               QFile::decodeName(path.c_str()));
}

// Start-up calls this before it loads the settings.
void resetSettingsNotSavedBox() {
    settingsFailureTold = false;
}
