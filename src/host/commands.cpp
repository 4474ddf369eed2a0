/*
 * Turns a command id into a call to the function that does the work, and holds the rules for pause
 * and power. The two meet in machine.poweredOn: togglePower flips it and pauses or resumes
 * directly, while setPausedByUser consults it before letting a machine run again. Dialogs and the
 * closing of the window go through mainWindow.
 */
#include "host/commands.h"

#include <algorithm>
#include <iterator>

#include "host/about_dialog.h"
#include "host/cold_start.h"
#include "host/debugger_window.h"
#include "host/devices_dialog.h"
#include "host/extra_options.h"
#include "host/help_window.h"
#include "host/main_window.h"
#include "host/media_commands.h"
#include "host/menus.h"
#include "host/paste_command.h"
#include "host/screenshots.h"
#include "host/settings_dialog.h"
#include "host/shared_screenshots.h"
#include "host/state_commands.h"
#include "host/warp_control.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/timing.h"
#include "frontend/command_table.h"

void routeCommand(int id) {
    switch (id) {
    case COMMAND_LOAD_MEDIA: loadMediaCommand(); break;
    case COMMAND_UNLOAD_MEDIA: unloadMediaCommand(); break;
    case COMMAND_REWIND_TAPE: rewindTapeCommand(); break;
    case COMMAND_SCREENSHOT: menuScreenshot(); break;
    case COMMAND_PASTE: pasteClipboard(); break;
    case COMMAND_COPY_SCREEN: copyScreen(); break;
    case COMMAND_SAVE_STATE: saveStateCommand(); break;
    case COMMAND_LOAD_STATE: loadStateCommand(); break;
    case COMMAND_WARP: toggleWarp(); break;
    case COMMAND_CRISP_PICTURE: setCrispPicture(!crispPicture()); break;
    // With the power off, paused is 1 and the request to resume is refused, so the mark is taken
    // from machine.paused afterwards and not from the request.
    case COMMAND_PAUSE:
        setPausedByUser(1 - machine.paused);
        // The item toggled its own mark when chosen; put it back in step with the machine.
        checkPauseItem(machine.paused);
        break;
    case COMMAND_RESET: machineReset(); break;
    case COMMAND_COLD_START: hostColdStart(); break;
    case COMMAND_EXIT:
        // Queued, so the window closes from the event loop after this command has returned, not in
        // the middle of it.
        if (mainWindow) QMetaObject::invokeMethod(mainWindow, "close", Qt::QueuedConnection);
        break;
    case COMMAND_SETTINGS: openSettingsDialog(mainWindow); break;
    case COMMAND_DEVICES: openDevicesDialog(mainWindow); break;
    case COMMAND_DEBUGGER: openDebuggerWindow(); break;
    case COMMAND_HELP: showHelpWindow(mainWindow); break;
    case COMMAND_ABOUT: showAboutDialog(); break;
    default: break;
    }
}

void setPausedByUser(int on) {
    // A request to pause goes through even with the power off; resuming is what gets refused.
    if (!on && !machine.poweredOn) return;
    setPaused(on);
}

void togglePower() {
    // Flips between 1 and 0, so poweredOn must hold no other value.
    machine.poweredOn = 1 - machine.poweredOn;
    if (!machine.poweredOn) {
        setPaused(1);
        // Shown by the pump's next presentation while paused.
        std::fill(std::begin(machine.frameBuffer), std::end(machine.frameBuffer), 0u);
    } else {
        setPaused(0);
        hostColdStart();
    }
}

void openDebuggerWindow() {
    showDebuggerWindow(mainWindow); // at most one: does nothing while it is open
}
