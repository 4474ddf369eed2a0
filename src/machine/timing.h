// The cycle-counted timing loop and the two resets.
#pragma once

// Runs the machine for a budget of n cycles; returns the cycles actually run.
int runCycles(int n);
void machineReset();
void coldStart();
