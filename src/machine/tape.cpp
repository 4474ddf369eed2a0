// Placeholder until the tape unit lands: an empty unit whose traps leave PC where it is.
#include "machine/tape.h"

void loadTape() {}
void convertTextToTape(const uint8_t*, int) {}
void writeBlockStart(uint8_t, uint8_t) {}
void tapePutByte(uint8_t) {}
void tapeReadTrap() {}
void tapeWriteTrap() {}
void writeBackTape() {}
void reloadAllMedia() {}
void saveAllMedia() {}
