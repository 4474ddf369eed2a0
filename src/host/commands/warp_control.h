// Warp in the window: F11 and its menu item toggle it; while it is on, each timer tick runs
// the machine for a few milliseconds of host time, and the status bar's last part shows the
// speed as a multiple of real time.
#pragma once

bool warpOn();
// Turns warp on or off, with the menu's mark and the status bar.
void setWarp(bool on);
void toggleWarp();
// The window's timer tick: warp's when it is on, the audio pump's otherwise.
void machineTick();
