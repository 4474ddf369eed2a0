// The main menu as data: its three drop-down menus and every command in them, in menu order.
// The windowed program builds its menu bar and routes its commands from this table, so the
// ids, texts and keys live in one place and need no toolkit to test.
#pragma once

#include <span>

// Command ids.
enum CommandId : int {
    COMMAND_LOAD_MEDIA = 9001,
    COMMAND_UNLOAD_MEDIA = 9002,
    COMMAND_REWIND_TAPE = 9005, // the recent-files submenu follows it
    COMMAND_SCREENSHOT = 9015,
    COMMAND_PASTE = 9030,
    COMMAND_PAUSE = 9020,
    COMMAND_RESET = 9021,
    COMMAND_COLD_START = 9022,
    COMMAND_WARP = 9040,
    COMMAND_SAVE_STATE = 9041,
    COMMAND_LOAD_STATE = 9042,
    COMMAND_COPY_SCREEN = 9043,
    COMMAND_QUICK_SAVE = 9044,
    COMMAND_QUICK_LOAD = 9045, // the quick-slot submenu follows it
    COMMAND_EXIT = 9099,
    COMMAND_SETTINGS = 9101,
    COMMAND_DEVICES = 9102,
    COMMAND_DEBUGGER = 9105,
    COMMAND_GDB = 9107,
    COMMAND_TAPE_WINDOW = 9106,
    COMMAND_CRISP_PICTURE = 9110,
    COMMAND_KEEP_SHAPE = 9111,
    COMMAND_FULL_SCREEN = 9112,
    COMMAND_HELP = 9301,
    COMMAND_ABOUT = 9302,
};

constexpr int MENU_COUNT = 3;

struct MenuCommand {
    CommandId id;
    int textNumber;
    int menu;             // 0 File, 1 Options, 2 Help
    bool separatorBefore; // a separator line comes between this item and the one above
    bool checkable;       // the item shows a check mark (the pause state)
    // The key the item's text names, in the portable form a key-sequence parser reads ("F12",
    // "Pause", "Esc", "ScrollLock", "F9"); "" when there is none. The key is handled by the
    // window's own key routing, not as a shortcut of the item: Pause only pauses and Scroll
    // Lock switches the power, where the items toggle the pause and cold-start. The text
    // already shows the key, aligned with blanks, so the host must not print it again.
    const char* key;
};

// The text numbers of the drop-down titles, by menu position.
extern const int menuTitleTexts[MENU_COUNT];

// Every command, menu by menu, in the order the items appear.
std::span<const MenuCommand> menuCommands();

// The row of a command id; nullptr for an id that is not in the menu.
const MenuCommand* findCommand(int id);
