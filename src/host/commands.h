// The user's commands: their routing by id, pause and power.
#pragma once

// Menu command ids.
enum CommandId : int {
    CMD_LOAD_MEDIA = 9001,
    CMD_UNLOAD_MEDIA = 9002,
    CMD_SCREENSHOT = 9015,
    CMD_PAUSE = 9020,
    CMD_RESET = 9021,
    CMD_COLD_START = 9022,
    CMD_EXIT = 9099,
    CMD_SETTINGS = 9101,
    CMD_DEVICES = 9102,
    CMD_DEBUGGER = 9105,
    CMD_HELP = 9301,
    CMD_ABOUT = 9302,
};

// Acts on menu command `id`; unknown ids do nothing.
void routeCommand(int id);
// setPaused for the keys, the mouse and the pause command: a machine that is powered off
// stays paused whatever they ask.
void setPausedByUser(int on);
// The power switch (Scroll Lock): off pauses and blacks out the screen; on cold-starts.
void togglePower();
// F9 and 9105: opens the debugger window unless it is open.
void openDebuggerWindow();
