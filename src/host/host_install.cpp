#include "host/host_install.h"

#include "host/about_dialog.h"
#include "host/cold_start.h"
#include "host/display_output.h"
#include "host/main_window.h"
#include "host/menus.h"
#include "host/notices.h"
#include "host/status_parts.h"
#include "host/tape_save_box.h"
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
        showAboutDialog();
        return;
    }
    // A language asked for on the command line greets too, but the locale's is the one kept.
    machine.settings.language = languageFromLocale();
    const int kept = machine.settings.language;
    if (greetingLanguage >= 0) machine.settings.language = greetingLanguage;
    showAboutDialog();
    machine.settings.language = kept;
}

// The menu's mark and the status bar's note both follow the pause.
void showPauseState(int paused) {
    checkPauseItem(paused);
    refreshStatusBar();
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
