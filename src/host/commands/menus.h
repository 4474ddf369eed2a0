// The main menu: three drop-down menus built from the command table, their texts written in
// the current language, and the items' check marks.
#pragma once

class QMenuBar;

// Builds the drop-downs and items (with blank texts) into `bar`; every item routes its
// command id to routeCommand.
void buildMainMenu(QMenuBar* bar);
// Replaces the text of one item named by command id (byPosition 0) or of a drop-down
// title named by its position in the menu bar (byPosition 1).
void setMenuText(int item, int byPosition, const char* text);
// Writes all fifteen texts in the current language, in table order.
void applyMenuTexts();
// The check mark of the item for command `id`.
void checkCommandItem(int id, bool on);
// The check mark of the pause item.
void checkPauseItem(int paused);
