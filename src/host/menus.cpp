/*
 * Builds the menu bar from one table and later writes its texts from the same table. The entries
 * start out nameless, so applyMenuTexts has to run after buildMainMenu, and again when the
 * language changes. A chosen entry passes its id to routeCommand.
 */
#include "host/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "host/commands.h"
#include "host/main_window.h"
#include "host/qt_text.h"

namespace {
// TODO(command table): rows in menu order; id 0 is a drop-down title, -1 a separator.
struct MenuRow {
    int dropDown;
    int id;
    int text;
    bool checkable;
};
// Each title row must stand before its entries, and the first row must be a title: buildMainMenu
// adds entries to the latest menu and has none until then.
constexpr MenuRow MENU_ROWS[] = {
    {0, 0, 10, false},    {0, 9001, 11, false}, {0, 9002, 12, false}, {0, -1, 0, false},
    {0, 9015, 17, false}, {0, -1, 0, false},    {0, 9020, 21, true},  {0, 9021, 22, false},
    {0, 9022, 23, false}, {0, -1, 0, false},    {0, 9099, 24, false}, {1, 0, 27, false},
    {1, 9101, 28, false}, {1, 9102, 29, false}, {1, 9105, 32, false}, {2, 0, 33, false},
    {2, 9301, 34, false}, {2, 9302, 35, false},
};

QMenuBar* menuBarOf() {
    return mainWindow ? mainWindow->menuBar() : nullptr;
}
} // namespace

void buildMainMenu(QMenuBar* bar) {
    QMenu* menu = nullptr;
    for (const MenuRow& row : MENU_ROWS) {
        if (row.id == 0) {
            menu = bar->addMenu(QString());
        } else if (row.id < 0) {
            menu->addSeparator();
        } else {
            QAction* action = menu->addAction(QString());
            action->setData(row.id);
            action->setCheckable(row.checkable);
            // The handler keeps its own copy of the number, as it runs long after the loop has
            // ended.
            const int id = row.id;
            QObject::connect(action, &QAction::triggered, [id] { routeCommand(id); });
        }
    }
}

// With byPosition set, item counts the drop-downs from 0; otherwise it is a command id. An item
// that is not found is passed over.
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
    int title = 0;
    for (const MenuRow& row : MENU_ROWS) {
        // Titles are numbered as they come: text 10 goes to drop-down 0, 27 to 1 and 33 to 2.
        // Separators match neither branch.
        if (row.id == 0)
            setMenuText(title++, 1, textOf(row.text));
        else if (row.id > 0)
            setMenuText(row.id, 0, textOf(row.text));
    }
    if (QMenuBar* bar = menuBarOf()) bar->update();
}

void checkPauseItem(int paused) {
    if (!mainWindow) return;
    // setChecked does not emit triggered, so moving the mark does not send the command again.
    if (QAction* action = mainWindow->commandAction(CMD_PAUSE)) action->setChecked(paused != 0);
}
