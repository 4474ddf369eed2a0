#include "host/commands/cold_start.h"

#include "host/dialogs/file_chooser.h"
#include "machine/host_hooks.h"
#include "machine/timing.h"

namespace {
bool coldStartRunning = false;
bool fontDeclined = false;
} // namespace

void hostColdStart() {
    const bool outer = !coldStartRunning;
    if (outer) {
        coldStartRunning = true;
        fontDeclined = false;
    }
    coldStart();
    if (outer) coldStartRunning = false;
}

int chooseFileForCore(int kind) {
    if (kind == FILE_FONT_IMAGE && coldStartRunning && fontDeclined) return -1;
    const int result = chooseFile(kind);
    if (kind == FILE_FONT_IMAGE && coldStartRunning && result != 0) fontDeclined = true;
    return result;
}
