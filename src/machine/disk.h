// Disk image slots: read at every cold start; the machine has no disk controller.
#pragma once

void loadDisk(int drive);
