#include "host/commands/cold_start.h"

#include "host/commands/extra_options.h"
#include "host/dialogs/file_chooser.h"
#include "machine/timing.h"

void hostColdStart() {
    coldStart();
    // A chooser cancelled during it chose a built-in image: kept for the next starts.
    rememberBuiltinChoices();
}

int chooseFileForCore(int kind) {
    return chooseFile(kind);
}
