#include "host/window/startup.h"

#include <QApplication>
#include <QPointer>

#include "frontend/window_title.h"
#include "host/audio/sound_output.h"
#include "host/base/program_dir.h"
#include "host/base/qt_text.h"
#include "host/base/settings_files.h"
#include "host/base/version_string.h"
#include "host/base/window_options.h"
#include "host/commands/gdb_command.h"
#include "machine/host_seam.h"
#include "host/commands/cold_start.h"
#include "host/commands/debugger_options.h"
#include "host/commands/extra_options.h"
#include "host/commands/media_commands.h"
#include "host/commands/menus.h"
#include "host/dialogs/shared_folder_box.h"
#include "host/window/display_output.h"
#include "host/window/host_install.h"
#include "host/window/main_window.h"
#include "host/window/notices.h"
#include "machine/machine_state.h"
#include "machine/media.h"
#include "rom/builtin_monitor.h"
#include "settings/config_file.h"
#include "settings/current_texts.h"
#include "support/atomic_write.h"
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
    // The command line's files were read before: their reasons stay English, on the terminal.
    speakProgramWordsInTheCurrentLanguage();
    machine.paused = 0;
    machine.poweredOn = 1;
    machine.noticeShowing = 0;
    buildVersionString();

    // Written again once the settings are read, and whenever the language or speed changes.
    mainWindow->setWindowTitle(QString::fromUtf8(windowTitle().c_str()));
    // Booted whenever no ROM image is chosen or the chosen one cannot be read.
    installBuiltinMonitor();
    // Before anything is read there: another program may hold the folder.
    keepToolkitSettingsIn(machine.programDir);
    if (!claimSettingsFolder(options.language)) {
        machine.settingsReadOnly = 1; // leaving before the settings are read writes nothing
        mainWindow->close();
        return nullptr;
    }
    keepToolkitSettingsIn(machine.programDir);
    resetSettingsNotSavedBox();
    beginStartUp(options.language);
    loadSettings();
    endStartUp();
    if (!window || shutDownRan) return nullptr;
    // What writes killed part-way left in the folders this program writes by itself.
    removeStaleTemporaries(machine.programDir);
    removeStaleTemporaries(machine.settings.tapeImageDir);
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
    // The file the program was opened with, started once the monitor is up.
    setDropAutostart(!options.noAutostart);
    if (!options.openPath.empty()) openFileFromUser(options.openPlan, !options.noAutostart);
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
    if (!writeConfigFile()) settingsNotSavedBox(machine.programDir + "qorva.ini");
    saveAllMedia();
    releaseDisplay();
    closeSoundOutput();
    removeWindowHost();
    releaseSettingsFolder();
    QCoreApplication::quit();
}
