#include "host/window/startup.h"

#include <QApplication>
#include <QPointer>

#include "host/audio/sound_output.h"
#include "host/base/program_dir.h"
#include "host/base/qt_text.h"
#include "host/base/version_string.h"
#include "host/base/window_options.h"
#include "host/commands/gdb_command.h"
#include "machine/host_seam.h"
#include "host/commands/cold_start.h"
#include "host/commands/debugger_options.h"
#include "host/commands/extra_options.h"
#include "host/commands/menus.h"
#include "host/window/display_output.h"
#include "host/window/host_install.h"
#include "host/window/main_window.h"
#include "machine/machine_state.h"
#include "machine/media.h"
#include "rom/builtin_monitor.h"
#include "settings/config_file.h"
#include "texts/text_ids.h"

namespace {
bool shutDownRan = false;
}

MainWindow* startProgram(const WindowOptions& options) {
    shutDownRan = false;
    // A fresh record, as a new process has it.
    resetMachine();
    // The window, its menu and status bar, and the room they take around the picture.
    mainWindow = new MainWindow;
    QPointer<MainWindow> window = mainWindow;
    installWindowHost();

    machine.programDir = findProgramDir();
    machine.paused = 0;
    machine.poweredOn = 1;
    machine.noticeShowing = 0;
    buildVersionString();

    // The title is formatted before the settings are read, so it is always the French one.
    mainWindow->setWindowTitle(qtTextWith(TEXT_WINDOW_TITLE, machine.versionString));
    // Booted whenever no ROM image is chosen or the chosen one cannot be read.
    installBuiltinMonitor();
    beginStartUp(options.language);
    loadSettings();
    endStartUp();
    if (!window || shutDownRan) return nullptr;
    applyWindowOptions(options);
    applyMenuTexts();
    loadExtraOptions();
    loadDebuggerOptions();

    measureFrameInsets();
    applyZoomToWindow();
    mainWindow->show();
    initDisplay();
    openSoundOutput();
    mainWindow->startTicking();
    hostColdStart();
    if (shutDownRan) return nullptr;
    noteMediaAsLoaded();
    placeLoadedBytes(options.loaded);
    if (options.fullScreen) setFullScreen(1);
    // The machine waits, paused, for the client, as the headless runner's does.
    if (options.gdbPort >= 0 &&
        startGdbServer(options.gdbHost, options.gdbPort, options.gdbBeyondLoopback))
        setPaused(1);
    return window.data();
}

void requestClose() {
    if (!mainWindow) return;
    QMetaObject::invokeMethod(
        mainWindow,
        [] {
            // A dialog waiting for an answer is cancelled first, as its close box would.
            if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
            if (mainWindow) mainWindow->close();
        },
        Qt::QueuedConnection);
}

void shutDownProgram() {
    shutDownRan = true;
    installShutDownHost();
    restoreSettingsFileValues();
    writeConfigFile();
    saveAllMedia();
    releaseDisplay();
    closeSoundOutput();
    removeWindowHost();
    QCoreApplication::quit();
}
