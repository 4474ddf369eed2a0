// MC6845 text renderer: one character row at a time into the FrameBuffer.
#pragma once

int rowsPerFrame();
void renderRow(int row);
void toggleBlink();
