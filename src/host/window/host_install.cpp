#include "host/window/host_install.h"

#include "host/commands/cold_start.h"
#include "host/commands/menus.h"
#include "host/dialogs/about_dialog.h"
#include "host/dialogs/debugger_window.h"
#include "host/dialogs/tape_save_box.h"
#include "host/window/display_output.h"
#include "host/window/main_window.h"
#include "host/window/notices.h"
#include "host/window/status_parts.h"
#include "machine/host_hooks.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "settings/locale_language.h"

namespace {
bool startingUp = false;
int greetingLanguage = -1;

void queueNotice(int code) {
    if (mainWindow) mainWindow->queueNotice(code);
}

void aboutFromSettingsFile() {
    // Only reached at start-up when there is no usable settings file: a first start.
    if (!startingUp) {
        showAboutDialog(mainWindow);
        return;
    }
    // A language asked for on the command line greets too, but the locale's is the one kept.
    machine.settings.language = languageFromLocale();
    const int kept = machine.settings.language;
    if (greetingLanguage >= 0) machine.settings.language = greetingLanguage;
    showAboutDialog(mainWindow);
    machine.settings.language = kept;
}

// The menu's mark and the status bar's note both follow the pause.
void showPauseState(int paused) {
    checkPauseItem(paused);
    refreshStatusBar();
}

// A breakpoint paused the machine inside a run: the debugger opens once the run is over.
void openDebuggerAtStop() {
    if (!mainWindow) return;
    QMetaObject::invokeMethod(
        mainWindow, [] { showDebuggerWindow(mainWindow); }, Qt::QueuedConnection);
}

void noticeAtOnce(int code) {
    if (!machine.noticeShowing) showNotice(code);
}
} // namespace

void installWindowHost() {
    HostHooks& host = machine.host;
    host.presentFrame = presentFrameToWindow;
    host.writeStatusBar = writeStatusBar;
    host.postNotice = queueNotice;
    host.checkPauseItem = showPauseState;
    host.chooseFile = chooseFileForCore;
    host.showAboutDialog = aboutFromSettingsFile;
    host.measureWindow = measureMainWindow;
    host.showWaveOpenError = soundOutputFailedBox;
    host.applyMenuTexts = applyMenuTexts;
    host.applyZoomToWindow = applyZoomToWindow;
    host.askUnsavedTape = askUnsavedTape;
    host.debuggerStopped = openDebuggerAtStop;
    host.showStatusMessage = showStatusMessage;
}

void beginStartUp(int language) {
    startingUp = true;
    greetingLanguage = language;
}

void endStartUp() {
    startingUp = false;
}

void installShutDownHost() {
    machine.host.postNotice = noticeAtOnce;
}

void removeWindowHost() {
    installQuietHost();
}
