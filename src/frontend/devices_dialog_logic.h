// The devices dialog's logic: the flags the core keeps for the tape unit and the four disk
// drives, edited as copies and stored at OK; the configuration file saves them at exit.
#pragma once

#include <string>

struct DevicesDialogFields {
    bool tapeConnected = true;
    bool tapeWriteProtected = true;
    std::string tapeName; // the inserted tape's file name; empty: none
    bool diskConnected[4] = {true, true, true, true};
    bool diskWriteProtected[4] = {true, true, true, true};
    std::string diskName[4];
};

// The controls as the dialog opens, from the Settings record.
DevicesDialogFields openDevicesFields();
// OK: the flags into the Settings record, then the status bar (it shows the tape's
// protection).
void applyDevicesFields(const DevicesDialogFields& fields);
