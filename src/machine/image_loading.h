// The ROM and character-generator images, and the bus they sit on.
#pragma once

// Bus hooks, then ROM and font (asking only when no name is set).
void installMemory();
// The ROM image from its slot, asking through the file chooser when `ask` or no name is set;
// a file that cannot be read leaves the previous image in place.
void loadRomImage(bool ask);
// The font image from its slot, asking likewise; without a usable file the built-in font.
void loadFontImage(bool ask);
