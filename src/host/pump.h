// What the 1 ms tick runs: the audio pump, which runs the machine.
#pragma once

void pumpMachine();
// Opening and closing the sound output that paces the machine.
void openSoundOutput();
void closeSoundOutput();
