// Names for the numbers of the text table (texts.cpp). Code names a text by these, never by a
// bare number. A notice is posted by its text number, so the NOTICE_ names are text numbers too.
#pragma once

// Main window and about dialog.
constexpr int TEXT_WINDOW_TITLE = 0; // "%s" takes the version string
constexpr int TEXT_ABOUT_VERSION = 1;
constexpr int TEXT_ABOUT_DESCRIPTION = 2;
constexpr int TEXT_ABOUT_WEB_PAGE = 3;
constexpr int TEXT_ABOUT_AUTHORS = 4;
constexpr int TEXT_ABOUT_LICENSE_TITLE = 5;
constexpr int TEXT_ABOUT_LICENSE = 6;
constexpr int TEXT_ABOUT_CAPTION = 8;

// Main menu: the three drop-down titles and their items (command_table.h binds them).
constexpr int TEXT_MENU_FILE = 10;
constexpr int TEXT_MENU_LOAD_MEDIA = 11;
constexpr int TEXT_MENU_UNLOAD_MEDIA = 12;
constexpr int TEXT_MENU_REWIND_TAPE = 13;
constexpr int TEXT_MENU_PASTE = 14;
constexpr int TEXT_MENU_RECENT_MEDIA = 15;
constexpr int TEXT_MEDIA_UNIT = 16; // the label of the list of units when loading or unloading
constexpr int TEXT_MENU_SCREENSHOT = 17;
constexpr int TEXT_MENU_PAUSE = 21;
constexpr int TEXT_MENU_RESET = 22;
constexpr int TEXT_MENU_COLD_START = 23;
constexpr int TEXT_MENU_EXIT = 24;
constexpr int TEXT_MENU_OPTIONS = 27;
constexpr int TEXT_MENU_SETTINGS = 28;
constexpr int TEXT_MENU_DEVICES = 29;
constexpr int TEXT_MENU_DEBUGGER = 32;
constexpr int TEXT_MENU_HELP = 33;
constexpr int TEXT_MENU_HELP_CONTENTS = 34;
constexpr int TEXT_MENU_ABOUT = 35;

// Debugger window.
constexpr int TEXT_DEBUGGER_CAPTION = 40;
constexpr int TEXT_DEBUGGER_REGISTERS = 41;
constexpr int TEXT_DEBUGGER_MODIFY_REGISTERS = 42;
constexpr int TEXT_DEBUGGER_RESTORE = 43;
constexpr int TEXT_DEBUGGER_ACIA = 44;
constexpr int TEXT_DEBUGGER_HARDWARE = 45;
constexpr int TEXT_DEBUGGER_DISASSEMBLY = 46;
constexpr int TEXT_DEBUGGER_EXECUTION = 47;
constexpr int TEXT_DEBUGGER_STOP = 48;
constexpr int TEXT_DEBUGGER_EXEC = 49;
constexpr int TEXT_DEBUGGER_BREAK_TYPE = 50;
constexpr int TEXT_DEBUGGER_AT = 51;
constexpr int TEXT_DEBUGGER_GO = 52;
constexpr int TEXT_DEBUGGER_STEP = 53;
constexpr int TEXT_DEBUGGER_STEP_OVER = 54;
constexpr int TEXT_DEBUGGER_MEMORY = 55;
constexpr int TEXT_DEBUGGER_ADDRESS = 56;
constexpr int TEXT_DEBUGGER_VALUE = 57;
constexpr int TEXT_DEBUGGER_REFRESH = 58;
constexpr int TEXT_DEBUGGER_MODIFY_MEMORY = 59;
constexpr int TEXT_DEBUGGER_COPY_HINT = 60;
constexpr int TEXT_DEBUGGER_CRTC = 62;
constexpr int TEXT_DEBUGGER_PAGE_SWITCHES = 66;
constexpr int TEXT_DEBUGGER_RAM_BANK = 69;
constexpr int TEXT_DEBUGGER_LOAD_BINARY = 73;
constexpr int TEXT_DEBUGGER_LOAD_ADDRESS = 74;

// Message boxes: captions, the clipboard question and error, fatal errors.
constexpr int TEXT_WARNING_CAPTION = 100;
constexpr int TEXT_FATAL_CAPTION = 101;
constexpr int TEXT_CLIPBOARD_COPY_CAPTION = 103;
constexpr int TEXT_CLIPBOARD_RIGHT_COLUMN = 104;
constexpr int TEXT_CLIPBOARD_ERROR = 108;
constexpr int TEXT_FATAL_WINDOW_REGISTRATION = 110;
constexpr int TEXT_FATAL_WINDOW_CREATION = 111;
constexpr int TEXT_FATAL_DISPLAY = 112;

// Notices (posted with postNotice). The host follows those for which noticeNamesFile holds
// with the file name in machine.noticeDetail.
constexpr int NOTICE_INVALID_OPCODE = 105;
constexpr int NOTICE_END_OF_TAPE = 120;
constexpr int NOTICE_TAPE_PROTECTED = 125;
constexpr int NOTICE_TAPE_NOT_SAVED = 126;
constexpr int NOTICE_TAPE_TOO_LARGE = 127;
constexpr int NOTICE_TAPE_FULL = 128;
constexpr int NOTICE_MEDIA_UNREADABLE = 129;
constexpr bool noticeNamesFile(int code) {
    return code >= NOTICE_TAPE_NOT_SAVED && code <= NOTICE_MEDIA_UNREADABLE;
}

// Screenshots.
constexpr int TEXT_SCREENSHOT_SAVED = 132;
constexpr int TEXT_SCREENSHOT_LIMIT = 133;
constexpr int TEXT_SCREENSHOT_ERROR = 134;
constexpr int TEXT_SCREENSHOT_NOT_WRITTEN = 135; // followed by the file name

// Titles of the file choosers.
constexpr int TEXT_ROM_CHOOSER = 136;
constexpr int TEXT_FONT_CHOOSER = 137;
constexpr int TEXT_SCREENSHOT_CHOOSER = 138;

// Warp, crisp pictures, copying the screen and machine states: menu items, status, boxes.
constexpr int TEXT_MENU_WARP = 160;
constexpr int TEXT_MENU_CRISP_PICTURE = 161;
constexpr int TEXT_MENU_COPY_SCREEN = 162;
constexpr int TEXT_MENU_SAVE_STATE = 163;
constexpr int TEXT_MENU_LOAD_STATE = 164;
constexpr int TEXT_STATUS_WARP = 165; // "%.1f" takes the speed as a multiple of real time
constexpr int TEXT_SAVE_STATE_CHOOSER = 166;
constexpr int TEXT_LOAD_STATE_CHOOSER = 167;
constexpr int TEXT_STATE_CAPTION = 168;
constexpr int TEXT_STATE_SAVED = 169; // followed by the file name
constexpr int TEXT_STATE_CANNOT_READ = 170;
constexpr int TEXT_STATE_NOT_A_STATE = 171;
constexpr int TEXT_STATE_OTHER_VERSION = 172;
constexpr int TEXT_STATE_WRONG_SIZES = 173;
constexpr int TEXT_STATE_TRUNCATED = 174;
constexpr int TEXT_STATE_DAMAGED = 175;
constexpr int TEXT_STATE_NOT_WRITTEN = 176;
constexpr int TEXT_STATE_TAPE_NOT_SAVED = 177;

// Status bar part 3: what the stopped machine is waiting for.
constexpr int TEXT_STATUS_PAUSED = 178;
constexpr int TEXT_STATUS_NO_TAPE = 179;        // a tape routine waits on an empty unit
constexpr int TEXT_STATUS_TAPE_PROTECTED = 194; // a write waits on a write-protected tape
constexpr int TEXT_STATUS_TAPE_FULL = 195;      // a write waits on a full tape

// Settings dialog.
constexpr int TEXT_SETTINGS_LOAD = 142;
constexpr int TEXT_SETTINGS_UNLOAD = 143;
constexpr int TEXT_SETTINGS_CAPTION = 150;
constexpr int TEXT_SETTINGS_LANGUAGE = 151;
constexpr int TEXT_SETTINGS_FRENCH = 152;
constexpr int TEXT_SETTINGS_ENGLISH = 153;
constexpr int TEXT_SETTINGS_DISPLAY = 181;
constexpr int TEXT_SETTINGS_WIDTH = 182;
constexpr int TEXT_SETTINGS_WIDTH_UNIT = 183;
constexpr int TEXT_SETTINGS_HEIGHT = 184;
constexpr int TEXT_SETTINGS_HEIGHT_UNIT = 185;
constexpr int TEXT_SETTINGS_SIZE_LIMIT = 180; // the size edits' tooltip
constexpr int TEXT_SETTINGS_PROCESSOR = 186;
constexpr int TEXT_SETTINGS_STOP_ON_INVALID = 187;
constexpr int TEXT_SETTINGS_COLOR = 188;
constexpr int TEXT_SETTINGS_GREEN = 189;
constexpr int TEXT_SETTINGS_WHITE = 190;
constexpr int TEXT_SETTINGS_MONITOR = 191;
constexpr int TEXT_SETTINGS_FONT = 192;
constexpr int TEXT_SETTINGS_AMBER = 193;
constexpr int TEXT_SETTINGS_DEFAULTS = 197;
constexpr int TEXT_SETTINGS_CANCEL = 198;
constexpr int TEXT_SETTINGS_APPLY = 200;

// Devices dialog.
constexpr int TEXT_DEVICES_CAPTION = 210;
constexpr int TEXT_DEVICES_TAPE = 211;
constexpr int TEXT_DEVICES_DISK = 212; // "%d" takes the drive number 0..3
constexpr int TEXT_DEVICES_CONNECTED = 213;
constexpr int TEXT_DEVICES_WRITE_PROTECTED = 214;
constexpr int TEXT_DEVICES_NO_FILE = 215;

// Help window.
constexpr int TEXT_HELP_CAPTION = 220;
constexpr int TEXT_HELP_VERSION = 221; // "%s" takes the version string
constexpr int TEXT_HELP_KEYS_TITLE = 222;
constexpr int TEXT_HELP_KEYS = 223;
constexpr int TEXT_HELP_MENUS_TITLE = 224;
constexpr int TEXT_HELP_MENUS = 225;
constexpr int TEXT_HELP_MONITOR_TITLE = 226;
constexpr int TEXT_HELP_MONITOR = 227;
constexpr int TEXT_HELP_CLOSE = 228;

// Tape changes that no file holds: the box that asks what to do with them.
constexpr int TEXT_TAPE_UNSAVED_CAPTION = 229;
constexpr int TEXT_TAPE_UNSAVED_DETACHED = 230; // the tape came from a machine state
constexpr int TEXT_TAPE_UNSAVED_FAILED = 231;   // followed by the file's name
constexpr int TEXT_TAPE_SAVE_AS = 232;
constexpr int TEXT_TAPE_RETRY = 233;
constexpr int TEXT_TAPE_DISCARD = 234;
constexpr int TEXT_TAPE_QUIT_UNSAVED = 235;

// Settings that could not be saved, and a settings folder another running program holds.
constexpr int TEXT_SETTINGS_NOT_SAVED = 260; // followed by the file's name
constexpr int TEXT_FOLDER_CAPTION = 261;
constexpr int TEXT_FOLDER_SHARED = 262; // "%s" takes the folder
constexpr int TEXT_FOLDER_RUN_READ_ONLY = 263;
constexpr int TEXT_FOLDER_CHOOSE_ANOTHER = 264;
constexpr int TEXT_FOLDER_QUIT = 265;
