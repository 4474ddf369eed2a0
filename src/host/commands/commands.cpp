/*
 * Dispatches the menu's commands and switches pause and power. routeCommand calls the chosen
 * action directly, except that closing the window is posted to the event loop. The toggles worked
 * out here take their new value from the current state, not from the menu's mark. Pausing by the
 * user passes through a check of machine.poweredOn, which togglePower changes before it pauses or
 * restarts the machine.
 */
#include "host/commands/gdb_command.h"
#include "host/commands/commands.h"

#include <algorithm>
#include <iterator>

#include "frontend/command_table.h"
#include "host/commands/cold_start.h"
#include "host/commands/extra_options.h"
#include "host/commands/media_commands.h"
#include "host/commands/menus.h"
#include "host/commands/paste_command.h"
#include "host/commands/screenshots.h"
#include "host/commands/shared_screenshots.h"
#include "host/commands/state_commands.h"
#include "host/commands/warp_control.h"
#include "host/dialogs/about_dialog.h"
#include "host/dialogs/debugger_window.h"
#include "host/dialogs/devices_dialog.h"
#include "host/dialogs/help_window.h"
#include "host/dialogs/settings_dialog.h"
#include "host/dialogs/tape_window.h"
#include "host/window/display_output.h"
#include "host/window/main_window.h"
#include "machine/devices/crtc6845.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/timing.h"

void routeCommand(int id) {
    switch (id) {
    case COMMAND_LOAD_MEDIA: loadMediaCommand(mainWindow); break;
    case COMMAND_UNLOAD_MEDIA: unloadMediaCommand(mainWindow); break;
    case COMMAND_REWIND_TAPE: rewindTapeCommand(); break;
    case COMMAND_SCREENSHOT: menuScreenshot(); break;
    case COMMAND_PASTE: pasteClipboard(); break;
    case COMMAND_COPY_SCREEN: copyScreen(); break;
    case COMMAND_SAVE_STATE: saveStateCommand(); break;
    case COMMAND_LOAD_STATE: loadStateCommand(); break;
    case COMMAND_QUICK_SAVE: quickSaveCommand(); break;
    case COMMAND_QUICK_LOAD: quickLoadCommand(); break;
    case COMMAND_WARP: toggleWarp(); break;
    case COMMAND_CRISP_PICTURE: setCrispPicture(!crispPicture()); break;
    case COMMAND_KEEP_SHAPE: setKeepPictureShape(!keepPictureShape()); break;
    case COMMAND_FULL_SCREEN: setFullScreen(machine.fullScreen ? 0 : 1); break;
    case COMMAND_PAUSE:
        // Asks for the opposite of the present state: 1 - 0 pauses, 1 - 1 resumes. With the power
        // off the resume is refused and paused stays 1, so the mark has to be read back.
        setPausedByUser(1 - machine.paused);
        // The item toggled its own mark when chosen; put it back in step with the machine.
        checkPauseItem(machine.paused);
        break;
    case COMMAND_RESET: machineReset(); break;
    case COMMAND_COLD_START: hostColdStart(); break;
    case COMMAND_EXIT:
        // A direct close would run inside this command; the queued call waits until control is
        // back in the event loop. Without a window there is nothing to post to.
        if (mainWindow) QMetaObject::invokeMethod(mainWindow, "close", Qt::QueuedConnection);
        break;
    case COMMAND_SETTINGS: openSettingsDialog(mainWindow); break;
    case COMMAND_DEVICES: openDevicesDialog(mainWindow); break;
    case COMMAND_TAPE_WINDOW: showTapeWindow(mainWindow); break;
    case COMMAND_DEBUGGER: openDebuggerWindow(); break;
    case COMMAND_GDB: toggleGdbServer(); break;
    case COMMAND_HELP: showHelpWindow(mainWindow); break;
    case COMMAND_ABOUT: showAboutDialog(mainWindow); break;
    default: break;
    }
}

void setPausedByUser(int on) {
    // Stops the resume alone, so that a key press cannot set a powered-off machine running.
    if (!on && !machine.poweredOn) return;
    setPaused(on);
}

void togglePower() {
    machine.poweredOn = 1 - machine.poweredOn;
    if (!machine.poweredOn) {
        setPaused(1);
        // Shown by the pump's next presentation while paused.
        std::fill(std::begin(machine.frameBuffer), std::end(machine.frameBuffer), 0u);
        // The fill wrote to the frame buffer directly, so the row pictures are invalidated after
        // it.
        invalidateRowPictures();
    } else {
        // Power-on also ends a pause the user had set before switching off.
        setPaused(0);
        hostColdStart();
    }
}

void openDebuggerWindow() {
    showDebuggerWindow(mainWindow); // at most one: does nothing while it is open
}
