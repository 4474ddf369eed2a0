// The menu commands that save the machine's state to a file and load it back.
#pragma once

// Asks for a file and saves the state there, saying where it went or that it failed.
void saveStateCommand();
// Asks for a state file and loads it; a file that is refused is said with its reason, and
// the machine goes on as it was.
void loadStateCommand();
