// The ROM and character-generator images, and the bus they sit on.
#pragma once

// Bus hooks, then ROM and font (asking only when no name is set).
void installMemory();
// The ROM image from its slot, asking through the file chooser when `ask`, or when no name is
// set and the user has not chosen the built-in monitor (machine.builtinRomChosen): a cancelled
// choice is that choice, a picked file undoes it. A file that cannot be read leaves the
// previous image in place.
void loadRomImage(bool ask);
// The font image from its slot, asking likewise (machine.builtinFontChosen); without a usable
// file the built-in font.
void loadFontImage(bool ask);
