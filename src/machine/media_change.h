// Changing the media while the machine runs: a tape or disk image put in or taken out from
// the menu, a tape dropped on the window, and the recorder's rewind. A tape whose changes
// cannot be saved is never let go: the swap or the removal is refused, the failure is
// posted (NOTICE_TAPE_NOT_SAVED) and the tape stays in the unit as it was.
#pragma once

#include <string>

// A tape named that does not exist yet becomes a blank one, so the unit takes it like any tape
// and programs save onto it. Never replaces a file. False when it cannot be made (the unit
// then says so when it fails to read it).
bool makeBlankTapeIfMissing(const std::string& path);
// Puts the file at `path` into slot SLOT_DISK0..SLOT_DISK3 or SLOT_TAPE and loads it as a cold
// start would (a tape rewound, a ".txt" tape converted). A file that cannot be read is
// refused before anything is changed (NOTICE_MEDIA_UNREADABLE). False when nothing was put
// in, or when the new tape could not be loaded after all (too large: its own notice).
bool insertMedia(int slot, const std::string& path);
// Writes the slot's medium back if it changed and empties the slot; the slot's folder stays
// for the next choice. False, with the tape kept, when its changes could not be saved.
bool ejectMedia(int slot);
// Puts the tape back to its start, as the recorder's rewind key does; the end-of-tape notice
// can then come again. Nothing happens with no tape in the unit.
void rewindTape();
// Winds the tape to byte `position` (kept within the tape), as the tape window's double-click
// on a file does. Nothing happens with no tape in the unit.
void windTape(int position);
