/*
 * Carries the tape and disk settings into the dialog's fields and back, between the shared machine
 * settings and a plain copy. Edits stay in that copy until they are applied.
 */
#include "frontend/devices_dialog_logic.h"

#include "machine/host_seam.h"
#include "machine/machine_state.h"

DevicesDialogFields openDevicesFields() {
    const Settings& s = machine.settings;
    DevicesDialogFields f;
    f.tapeConnected = s.tapeUnitConnected != 0;
    f.tapeWriteProtected = s.tapeWriteProtect != 0;
    f.tapeName = s.tapeImageName;
    for (int d = 0; d < 4; ++d) {
        f.diskConnected[d] = s.diskDriveConnected[d] != 0;
        f.diskWriteProtected[d] = s.diskWriteProtect[d] != 0;
        f.diskName[d] = s.diskImageName[d];
    }
    return f;
}

// Writes the switches for the tape and all four drives, changed or not, but not the image names.
// The status bar is refreshed last, once the new settings are in place.
void applyDevicesFields(const DevicesDialogFields& f) {
    Settings& s = machine.settings;
    s.tapeUnitConnected = f.tapeConnected ? 1 : 0;
    s.tapeWriteProtect = f.tapeWriteProtected ? 1 : 0;
    for (int d = 0; d < 4; ++d) {
        s.diskDriveConnected[d] = f.diskConnected[d] ? 1 : 0;
        s.diskWriteProtect[d] = f.diskWriteProtected[d] ? 1 : 0;
    }
    refreshStatusBar();
}
