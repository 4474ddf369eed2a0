// The box that asks what to do with tape changes no file holds: a tape restored from a machine
// state, or one whose file could not be written. Nothing is dropped without the user's word.
#pragma once

// Returns a TapeChoice; for TAPE_SAVE_AS the chosen file is in machine.chosenPath.
int askUnsavedTape(int leaving);
