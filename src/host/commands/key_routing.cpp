#include "host/commands/key_routing.h"

#include <QKeyEvent>

#include "host/commands/commands.h"
#include "host/commands/paste_command.h"
#include "host/commands/screenshots.h"
#include "host/commands/state_commands.h"
#include "host/commands/warp_control.h"
#include "host/window/display_output.h"
#include "host/window/main_window.h"
#include "machine/devices/acia.h"
#include "machine/machine_state.h"
#include "machine/timing.h"

namespace {

// A machine that is off takes no characters: one typed on the black screen would otherwise
// wait in the keyboard register and appear at the next power-on.
void deliver(int c) {
    if (c > 0 && machine.poweredOn) typeKey(c);
}
} // namespace

int keyCharacterOf(const QKeyEvent& event) {
    const int key = event.key();
    if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: return 0x09;
    case Qt::Key_Escape: return ESC_KEY;
    default: break;
    }
    const QString text = event.text();
    if (text.size() != 1 || text[0].unicode() > 0xFF) return -1;
    return text[0].unicode();
}

bool routeKeyPress(const QKeyEvent& event) {
    const int key = event.key();
    // Alt+Enter, the full-screen key users look for, both ways.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (event.modifiers() & Qt::AltModifier)) {
        setFullScreen(machine.fullScreen ? 0 : 1);
        return true;
    }
    if (key == Qt::Key_Alt || key == Qt::Key_AltGr || (event.modifiers() & Qt::AltModifier))
        return false;
    // Shift+F1..F10 choose the quick slot (before F10's menu).
    if ((event.modifiers() & Qt::ShiftModifier) && key >= Qt::Key_F1 && key <= Qt::Key_F10) {
        chooseQuickSlot(key - Qt::Key_F1 + 1);
        return true;
    }
    if (key == Qt::Key_F10) {
        // The toolkit leaves F10 alone; here it opens the menu, as Alt does.
        if (mainWindow) mainWindow->openMenuByKeyboard();
        return true;
    }
    switch (key) {
    case Qt::Key_Pause: setPausedByUser(1); return true;
    case Qt::Key_Escape:
        // The reset forgets what was typed ahead; Esc then replaces any unread key.
        pressEscape();
        return true;
    case Qt::Key_PageUp: setFullScreen(1); return true;
    case Qt::Key_PageDown: setFullScreen(0); return true;
    case Qt::Key_F5: quickSaveCommand(); return true;
    case Qt::Key_F8: quickLoadCommand(); return true;
    case Qt::Key_F9: openDebuggerWindow(); return true;
    case Qt::Key_F11: toggleWarp(); return true;
    case Qt::Key_F12: quickScreenshot(); return true;
    case Qt::Key_ScrollLock: togglePower(); return true;
    default: break;
    }
    setPausedByUser(0);
    // Shift+Insert, the paste key that types no character of its own (Ctrl+V is $16).
    if (key == Qt::Key_Insert && (event.modifiers() & Qt::ShiftModifier)) {
        pasteClipboard();
        return true;
    }
    deliver(keyCharacterOf(event));
    return true;
}

void routeMouseButton() {
    setPausedByUser(0);
}
