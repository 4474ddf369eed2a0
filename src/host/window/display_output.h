// Putting the FrameBuffer on screen: the window's size from the percentages, full screen,
// and presenting a frame.
#pragma once

// Measures the window's insets (menu bar above the picture, status bar below it) into
// machine.frameInsetX/Top/Bottom; the window's own frame belongs to the window system. The
// menu bar's height follows its texts, so this runs once they are written.
void measureFrameInsets();
// Sizes the main window so that the picture is exactly
// (widthPercent * 672 + 50) / 100 by (heightPercent * 320 + 25) / 50 pixels.
void applyZoomToWindow();
// Page Up (1) and Page Down (0), or Alt+Enter both ways: the whole screen without menu and
// status bar, or back. Entering it shows the keys that leave it over the picture for a while.
void setFullScreen(int on);
constexpr int FULL_SCREEN_HINT_MS = 2000;
// The display objects; presenting does nothing before initDisplay and after releaseDisplay.
void initDisplay();
void releaseDisplay();
// Asks for a repaint of the picture with the FrameBuffer as it is now, when it differs from
// the picture last shown.
void presentFrameToWindow();
// Repaints the picture whatever it holds: for a change in how it is drawn.
void repaintPicture();
// The outer size of the main window in its windowed form (a maximised or full-screen
// window counts at its restored size); -1 when there is no window.
int measureMainWindow(int* outerWidth, int* outerHeight);
