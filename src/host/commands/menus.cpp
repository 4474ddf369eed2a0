#include "host/commands/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "frontend/command_table.h"
#include "frontend/window_title.h"
#include "host/base/qt_text.h"
#include "host/base/toolkit_language.h"
#include "host/commands/commands.h"
#include "host/commands/media_commands.h"
#include "host/commands/state_commands.h"
#include "host/dialogs/help_window.h"
#include "host/dialogs/tape_window.h"
#include "host/window/main_window.h"

void buildMainMenu(QMenuBar* bar) {
    QMenu* menus[MENU_COUNT] = {};
    for (QMenu*& menu : menus)
        menu = bar->addMenu(QString());
    for (const MenuCommand& command : menuCommands()) {
        QMenu* menu = menus[command.menu];
        if (command.separatorBefore) menu->addSeparator();
        // The text names the key; the key itself is the window's routing, not a shortcut.
        QAction* action = menu->addAction(QString());
        action->setData(int(command.id));
        action->setCheckable(command.checkable);
        const int id = command.id;
        QObject::connect(action, &QAction::triggered, [id] { routeCommand(id); });
    }
}

void setMenuText(int item, int byPosition, const char* text) {
    if (!mainWindow) return;
    QAction* action = nullptr;
    if (byPosition) {
        QMenu* menu = mainWindow->dropDown(item);
        action = menu ? menu->menuAction() : nullptr;
    } else {
        action = mainWindow->commandAction(item);
    }
    if (action) action->setText(qtText(text));
}

void applyMenuTexts() {
    // Every change of language comes through here; the toolkit's words follow it too.
    applyToolkitLanguage();
    if (!mainWindow) return;
    // One pass in table order: each drop-down's title just before its first item.
    int titled = -1;
    for (const MenuCommand& command : menuCommands()) {
        while (titled < command.menu) {
            ++titled;
            setMenuText(titled, 1, textOf(menuTitleTexts[titled]));
        }
        setMenuText(command.id, 0, textOf(command.textNumber));
    }
    applyMediaMenuTexts();
    applyQuickSlotMenuTexts();
    refreshHelpWindowTexts();
    refreshTapeWindowTexts();
    // The title follows the language, and the frequency the settings dialog stored with it.
    mainWindow->setWindowTitle(QString::fromUtf8(windowTitle().c_str()));
    mainWindow->menuBar()->update();
}

void checkCommandItem(int id, bool on) {
    if (!mainWindow) return;
    if (QAction* action = mainWindow->commandAction(id)) action->setChecked(on);
}

void checkPauseItem(int paused) {
    checkCommandItem(COMMAND_PAUSE, paused != 0);
}
