// The window's options file, qorva-options.ini, as the toolkit reads it: any file is read
// without harm, and an option set then is what the file gives back at the next start.
#include <QCoreApplication>

#include "fuzz_support.h"
#include "host/base/settings_files.h"
#include "host/commands/extra_options.h"
#include "machine/machine_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_options_file";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    (void)application;
    // A larger file is never opened (the window tests hold that); saving over it would ask
    // the user.
    if (size > size_t(SETTINGS_FILE_LIMIT)) return 0;
    machine.programDir = scratchDir();
    writeBytes(machine.programDir + "qorva-options.ini", data, size);
    loadExtraOptions();
    const bool crisp = crispPicture();
    setCrispPicture(!crisp);
    loadExtraOptions();
    if (crispPicture() == crisp) finding("the option set is not what the file gives back");
    return 0;
}
