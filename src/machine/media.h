// All the media slots at once: the four disk images and the tape.
#pragma once

// Loads every disk slot and the tape (at each cold start).
void reloadAllMedia();
// Writes back what changed (at exit): only the tape, since the disk images never change.
void saveAllMedia();
