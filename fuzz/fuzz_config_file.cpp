// qorva.ini: any file is read without harm, and what is written reads back as the same
// settings (written again, the same bytes). A file the reader refuses leaves the folders as
// they were before any file (empty), which a written file never does: then the comparison
// starts one round later. Only the settings are set back per input: nothing else of the
// machine record (megabytes) is read or written here.
#include <vector>

#include "fuzz_support.h"
#include "machine/machine_state.h"
#include "settings/config_file.h"
#include "support/file_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    machine.settings = Settings{};
    machine.host = HostHooks{};
    machine.programDir = scratchDir();
    const std::string ini = machine.programDir + "qorva.ini";
    writeBytes(ini, data, size);
    loadSettings();
    writeConfigFile();
    if (size < 32 || data[0] != 4) {
        loadSettings();
        writeConfigFile();
    }
    const std::vector<uint8_t> first = readFile(ini);
    loadSettings();
    writeConfigFile();
    if (readFile(ini) != first) finding("settings written, read and written again differ");
    return 0;
}
