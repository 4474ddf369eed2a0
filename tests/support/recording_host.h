// A host for the tests that records what the core asks of it: presents, status-bar writes,
// notices, pause-item states, file choices (answered as the test sets), about dialogs, and a
// window of the size the test sets.
#pragma once

#include <string>
#include <vector>

#include "machine/host_hooks.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"

struct HostRecord {
    int presents = 0;
    int statusWrites = 0;
    int aboutShown = 0;
    std::vector<int> notices;
    std::vector<int> pauseItems;  // every value shown on the pause menu item
    std::vector<int> chosenKinds; // every chooser opened
    std::string choice;           // what the chooser picks when it succeeds
    int chooseResult = -1;        // -1: every choice is cancelled
    int windowWidth = -1;         // the window's outer size; -1: no window
    int windowHeight = -1;
    std::vector<std::string> statusMessages; // every passing note for the status bar
};

inline HostRecord hostRecord;

// Starts a fresh record and installs the recording hooks over the quiet ones.
inline void installRecordingHost() {
    hostRecord = HostRecord{};
    installQuietHost();
    machine.host.presentFrame = [] { ++hostRecord.presents; };
    machine.host.writeStatusBar = [] { ++hostRecord.statusWrites; };
    machine.host.postNotice = [](int code) { hostRecord.notices.push_back(code); };
    machine.host.checkPauseItem = [](int paused) { hostRecord.pauseItems.push_back(paused); };
    machine.host.chooseFile = [](int kind) {
        hostRecord.chosenKinds.push_back(kind);
        if (hostRecord.chooseResult == 0) machine.chosenPath = hostRecord.choice;
        return hostRecord.chooseResult;
    };
    machine.host.showAboutDialog = [] { ++hostRecord.aboutShown; };
    machine.host.showStatusMessage = [](const char* text) {
        hostRecord.statusMessages.push_back(text);
    };
    machine.host.measureWindow = [](int* width, int* height) {
        if (hostRecord.windowWidth < 0) return -1;
        *width = hostRecord.windowWidth;
        *height = hostRecord.windowHeight;
        return 0;
    };
}
