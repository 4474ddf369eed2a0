/*
 * Holds the menu as one constant table and offers two ways into it: the whole list in display
 * order, and a search by command id. Both hand out the table's own rows, which live as long as the
 * program, so callers need neither copy nor free them.
 */
#include "frontend/command_table.h"

#include "texts/text_ids.h"

// Each position here is the number that the rows' `menu` field refers to. The header's extern
// declaration gives this const array external linkage, so the include is needed.
const int menuTitleTexts[MENU_COUNT] = {TEXT_MENU_FILE, TEXT_MENU_OPTIONS, TEXT_MENU_HELP};

namespace {
// Row order is display order, whatever the ids' values, and the rows of one menu stay together.
// The fields are filled by position: id, text, menu, separator, check mark, key.
constexpr MenuCommand COMMANDS[] = {
    {COMMAND_LOAD_MEDIA, TEXT_MENU_LOAD_MEDIA, 0, false, false, ""},
    {COMMAND_UNLOAD_MEDIA, TEXT_MENU_UNLOAD_MEDIA, 0, false, false, ""},
    {COMMAND_REWIND_TAPE, TEXT_MENU_REWIND_TAPE, 0, false, false, ""},
    {COMMAND_SCREENSHOT, TEXT_MENU_SCREENSHOT, 0, true, false, "F12"},
    {COMMAND_COPY_SCREEN, TEXT_MENU_COPY_SCREEN, 0, false, false, ""},
    {COMMAND_PASTE, TEXT_MENU_PASTE, 0, false, false, "Shift+Ins"},
    {COMMAND_SAVE_STATE, TEXT_MENU_SAVE_STATE, 0, true, false, ""},
    {COMMAND_LOAD_STATE, TEXT_MENU_LOAD_STATE, 0, false, false, ""},
    {COMMAND_QUICK_SAVE, TEXT_MENU_QUICK_SAVE, 0, false, false, "F5"},
    {COMMAND_QUICK_LOAD, TEXT_MENU_QUICK_LOAD, 0, false, false, "F8"},
    {COMMAND_PAUSE, TEXT_MENU_PAUSE, 0, true, true, "Pause"},
    {COMMAND_WARP, TEXT_MENU_WARP, 0, false, true, "F11"},
    {COMMAND_RESET, TEXT_MENU_RESET, 0, false, false, "Esc"},
    {COMMAND_COLD_START, TEXT_MENU_COLD_START, 0, false, false, "ScrollLock"},
    {COMMAND_EXIT, TEXT_MENU_EXIT, 0, true, false, ""},
    {COMMAND_SETTINGS, TEXT_MENU_SETTINGS, 1, false, false, ""},
    {COMMAND_DEVICES, TEXT_MENU_DEVICES, 1, false, false, ""},
    {COMMAND_TAPE_WINDOW, TEXT_MENU_TAPE_WINDOW, 1, false, false, ""},
    {COMMAND_DEBUGGER, TEXT_MENU_DEBUGGER, 1, false, false, "F9"},
    {COMMAND_GDB, TEXT_MENU_GDB, 1, false, true, ""},
    {COMMAND_CRISP_PICTURE, TEXT_MENU_CRISP_PICTURE, 1, true, true, ""},
    {COMMAND_KEEP_SHAPE, TEXT_MENU_KEEP_SHAPE, 1, false, true, ""},
    {COMMAND_FULL_SCREEN, TEXT_MENU_FULL_SCREEN, 1, false, false, "Alt+Return"},
    {COMMAND_HELP, TEXT_MENU_HELP_CONTENTS, 2, false, false, ""},
    {COMMAND_ABOUT, TEXT_MENU_ABOUT, 2, false, false, ""},
};
} // namespace

std::span<const MenuCommand> menuCommands() {
    return COMMANDS;
}

// Returns the first match, so an id used in two rows would reach only the upper one.
const MenuCommand* findCommand(int id) {
    for (const MenuCommand& command : COMMANDS)
        if (command.id == id) return &command;
    return nullptr;
}
