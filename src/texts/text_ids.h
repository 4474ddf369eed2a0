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

// The web page's buttons and labels.
constexpr int TEXT_WEB_TAPE_LOAD = 80;
constexpr int TEXT_WEB_TAPE_BLANK = 81;
constexpr int TEXT_WEB_TAPE_DOWNLOAD = 82;
constexpr int TEXT_WEB_SCREENSHOT = 83;
constexpr int TEXT_WEB_WARP = 84;
constexpr int TEXT_WEB_COLD_START = 85;
constexpr int TEXT_WEB_PASTE = 86;
constexpr int TEXT_WEB_DROP_HINT = 87;
constexpr int TEXT_WEB_FREQUENCY = 88;
constexpr int TEXT_WEB_KEYS = 89;
constexpr int TEXT_WEB_SETTINGS = 90;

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

// Debugger tools: stopwatch, trace, symbols, breakpoint list, history, log, profile.
constexpr int TEXT_TOOLS_CAPTION = 241;
constexpr int TEXT_TOOLS_STOPWATCH = 242;
constexpr int TEXT_TOOLS_SINCE_STOP = 243;
constexpr int TEXT_TOOLS_TOTAL = 244;
constexpr int TEXT_TOOLS_RESET = 245;
constexpr int TEXT_TOOLS_TRACE_TO_FILE = 246;
constexpr int TEXT_TOOLS_STOP_TRACE = 247;
constexpr int TEXT_TOOLS_OPEN = 248;
constexpr int TEXT_TOOLS_BREAKPOINTS = 249;
constexpr int TEXT_TOOLS_HISTORY = 250;
constexpr int TEXT_TOOLS_PROFILE = 251;
constexpr int TEXT_TOOLS_SYMBOLS = 252;
constexpr int TEXT_TOOLS_LOG = 253;
constexpr int TEXT_TOOLS_LOAD_SYMBOLS = 254;
constexpr int TEXT_TOOLS_UNLOAD_SYMBOLS = 255;
constexpr int TEXT_TOOLS_UNLOAD_ALL = 256;
constexpr int TEXT_TOOLS_BUILT_IN_SYMBOLS = 257;
constexpr int TEXT_TOOLS_ADD = 258;
constexpr int TEXT_TOOLS_CHANGE = 259;
constexpr int TEXT_TOOLS_REMOVE = 260;
constexpr int TEXT_TOOLS_ENABLE = 261;
constexpr int TEXT_TOOLS_ON_EXECUTE = 262;
constexpr int TEXT_TOOLS_ON_READ = 263;
constexpr int TEXT_TOOLS_ON_WRITE = 264;
constexpr int TEXT_TOOLS_ADDRESS = 265;
constexpr int TEXT_TOOLS_TO = 266;
constexpr int TEXT_TOOLS_CONDITION = 267;
constexpr int TEXT_TOOLS_IGNORE = 268;
constexpr int TEXT_TOOLS_ACTION_STOP = 269;
constexpr int TEXT_TOOLS_ACTION_LOG = 270;
constexpr int TEXT_TOOLS_LOG_TEXT = 271;
constexpr int TEXT_TOOLS_START_PROFILE = 272;
constexpr int TEXT_TOOLS_STOP_PROFILE = 273;
constexpr int TEXT_TOOLS_SYMBOLS_MENU = 274;
constexpr int TEXT_TOOLS_BREAKPOINT_ERROR = 275;
constexpr int TEXT_TOOLS_SYMBOLS_ERROR = 276;
constexpr int TEXT_TOOLS_TRACE_MENU = 277;
constexpr int TEXT_TOOLS_RESET_HITS = 278;
constexpr int TEXT_TOOLS_SAVE_PROFILE = 279;
constexpr int TEXT_STOP_EXECUTE = 280;
constexpr int TEXT_STOP_READ = 281;
constexpr int TEXT_STOP_WRITE = 282;
constexpr int TEXT_STOP_AT = 283;
constexpr int TEXT_TOOLS_TRACE_ERROR = 284;
constexpr int TEXT_TOOLS_TRACING = 285;
constexpr int TEXT_TOOLS_BUILT_IN_NAME = 286;

// The GDB stub in the window.
constexpr int TEXT_MENU_GDB = 300;
constexpr int TEXT_GDB_CAPTION = 301;
constexpr int TEXT_GDB_CANNOT_LISTEN = 302;   // followed by the address and the reason
constexpr int TEXT_GDB_OPEN_WARNING = 303;    // "%s" takes the address
constexpr int TEXT_GDB_LISTENING = 304;       // "%s" takes HOST:PORT
constexpr int TEXT_GDB_CONNECTED = 305;
// Status-bar notes: what happened without a box.
constexpr int TEXT_CHARACTERS_DROPPED = 400; // "%d" takes the count
// The tape's part of the status bar: what (R) and (W) mean.
constexpr int TEXT_STATUS_TAPE_READ_ONLY_TIP = 401;
constexpr int TEXT_STATUS_TAPE_WRITABLE_TIP = 402;
constexpr int TEXT_STATE_LOADED = 406; // followed by the file name
constexpr int TEXT_SCREEN_COPIED = 407;
constexpr int TEXT_MENU_FULL_SCREEN = 408;
constexpr int TEXT_MENU_KEEP_SHAPE = 409;
constexpr int TEXT_FULL_SCREEN_HINT = 450; // shown on the picture on entering full screen
constexpr int TEXT_ZOOM_CAPPED = 451;      // "%d" takes the percentage used

// Quick save slots: "%d" takes the slot's number.
constexpr int TEXT_QUICK_SAVED = 452;
constexpr int TEXT_QUICK_LOADED = 453;
constexpr int TEXT_QUICK_EMPTY = 454;
constexpr int TEXT_QUICK_NOT_SAVED = 455;  // followed by the reason
constexpr int TEXT_QUICK_NOT_LOADED = 456; // followed by the reason
constexpr int TEXT_QUICK_SLOT_CHOSEN = 457;
constexpr int TEXT_MENU_QUICK_SAVE = 458;
constexpr int TEXT_MENU_QUICK_LOAD = 459;
constexpr int TEXT_MENU_QUICK_SLOT = 460; // the submenu
constexpr int TEXT_QUICK_SLOT_ITEM = 461; // an item of the submenu
constexpr int TEXT_SHIFT_KEY = 462;       // the Shift key's name before F1..F10

// The tape window.
constexpr int TEXT_MENU_TAPE_WINDOW = 463;
constexpr int TEXT_TAPE_WINDOW_CAPTION = 464;
constexpr int TEXT_TAPE_COLUMN_NAME = 465;
constexpr int TEXT_TAPE_COLUMN_KIND = 466;
constexpr int TEXT_TAPE_COLUMN_START = 467;
constexpr int TEXT_TAPE_COLUMN_END = 468;
constexpr int TEXT_TAPE_COLUMN_POSITION = 469;
constexpr int TEXT_TAPE_KIND_TEXT = 470;
constexpr int TEXT_TAPE_KIND_BINARY = 471;
constexpr int TEXT_TAPE_KIND_OTHER = 472; // followed by the kind byte in hex
constexpr int TEXT_TAPE_COUNTER = 473;    // "%d" four times: byte, length, block, blocks
constexpr int TEXT_TAPE_NO_TAPE = 474;
constexpr int TEXT_TAPE_DOUBLE_CLICK = 475;
constexpr int TEXT_TAPE_INCOMPLETE = 476;

// The screen's name for screen readers.
constexpr int TEXT_SCREEN_ACCESSIBLE_NAME = 477;

// Opening a file and starting it; each "%s" takes, in order, the file, the addresses it fills
// and its start.
constexpr int TEXT_OPEN_TAPE_INSERTED = 478;
constexpr int TEXT_OPEN_TAPE_STARTED = 479;
constexpr int TEXT_OPEN_TAPE_START_WITH_L = 480;
constexpr int TEXT_OPEN_TAPE_LOAD_IT = 481;
constexpr int TEXT_OPEN_LOADED_STARTED = 482;
constexpr int TEXT_OPEN_LOADED_START_WITH_G = 483;
constexpr int TEXT_OPEN_LOADED_START_AT = 484;
constexpr int TEXT_OPEN_LOADED_NO_START = 485;
constexpr int TEXT_OPEN_REFUSED = 486; // "%s" the file, "%s" the reason
constexpr int TEXT_OPEN_NEEDS_ADDRESS = 487;
constexpr int TEXT_OPEN_OUTSIDE_RAM = 488;

// The settings dialog's image lines and warnings.
constexpr int TEXT_BUILTIN_IMAGE = 403;   // the line of a ROM or font slot with no file
constexpr int TEXT_IMAGE_TOO_SHORT = 404; // "%s" the file, "%lld" its size, "%lld" expected
constexpr int TEXT_IMAGE_TOO_LONG = 405;  // the same, then "%lld" the bytes used

// Why a program file was refused: ProgramWord w (formats/program_files.h) is text 410 + w.
constexpr int TEXT_PROGRAM_WORDS = 410;

// The file choosers' filters.
constexpr int TEXT_FILTER_BITMAP = 440;
constexpr int TEXT_FILTER_PNG = 441;
constexpr int TEXT_FILTER_ROM = 442;
constexpr int TEXT_FILTER_FONT = 443;
constexpr int TEXT_FILTER_ALL = 444;
constexpr int TEXT_FILTER_LOADABLE = 445; // everything the binary load takes
constexpr int TEXT_FILTER_STATES = 446;
constexpr int TEXT_FILTER_TAPES_AND_TEXTS = 447;
constexpr int TEXT_FILTER_DISKS = 448;
constexpr int TEXT_FILTER_TAPES = 449;
// Settings that could not be saved, and a settings folder another running program holds.
constexpr int TEXT_SETTINGS_NOT_SAVED = 290; // followed by the file's name
constexpr int TEXT_FOLDER_CAPTION = 291;
constexpr int TEXT_FOLDER_SHARED = 292; // "%s" takes the folder
constexpr int TEXT_FOLDER_RUN_READ_ONLY = 293;
constexpr int TEXT_FOLDER_CHOOSE_ANOTHER = 294;
constexpr int TEXT_FOLDER_QUIT = 295;
