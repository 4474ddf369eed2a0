// The user's commands: their routing by id, pause and power.
#pragma once

// Acts on menu command `id`; unknown ids do nothing.
void routeCommand(int id);
// setPaused for the keys, the mouse and the pause command: a machine that is powered off
// stays paused whatever they ask.
void setPausedByUser(int on);
// The power switch (Scroll Lock): off pauses and blacks out the screen; on cold-starts.
void togglePower();
// F9 and 9105: opens the debugger window unless it is open.
void openDebuggerWindow();
