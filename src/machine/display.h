// The FrameBuffer's palette and the core side of presenting it.
#pragma once

// Loads palette entries 0 to 2 from displayColor.
void setPalette();
// Fills the FrameBuffer with the start-up grey and presents it.
void clearAndPresent();
// Renders every character row, then presents.
void redrawAndPresent();
