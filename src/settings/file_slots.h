// File slots: a chosen path split into a slot's directory and file name.
#pragma once

// Stores machine.chosenPath into slot 0..6 (settings.h FileSlot); other numbers store nothing.
void splitChosenPath(int slot);
