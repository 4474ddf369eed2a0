// Disk image slots: read at every cold start; the machine has no disk controller, so the
// images are never changed or written back. Only the forgetting of a name whose file cannot
// be opened is visible (the configuration file then no longer names it).
#pragma once

// Loads drive 0..3 from its slot; other drive numbers do nothing.
void loadDisk(int drive);
