/*
 * Passes the core's requests to the function pointers in machine.host, applying the pause and
 * full-screen conditions first, and builds status texts from the machine record.
 */
#include "machine/host_seam.h"

#include <cstdio>

#include "machine/machine_state.h"
#include "texts/texts.h"
#include "machine/tape.h"

void installQuietHost() {
    machine.host = HostHooks{};
}

void setPaused(int on) {
    // Leaves both the paused flag and the menu item as they were.
    if (machine.debuggerWindowOpen) return;
    machine.paused = on ? 1 : 0;
    machine.host.checkPauseItem(machine.paused);
}

void postNotice(int code) {
    machine.host.postNotice(code);
}

void refreshStatusBar() {
    if (machine.fullScreen == 1) return;
    machine.host.writeStatusBar();
}

void postStatusMessage(const std::string& text) {
    machine.host.showStatusMessage(text.c_str());
}

std::string textWithNumber(int n, long long number) {
    std::string text = textIn(n, machine.settings.language);
    const size_t at = text.find("%d");
    // Only the first "%d" is replaced; a text without one comes back unchanged.
    if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
    return text;
}

void presentFrame() {
    // Runs before the reset below, so the host can still read which lines were drawn.
    machine.host.presentFrame();
    // The host has what the renderer drew so far.
    machine.drawnTop = FRAME_HEIGHT;
    machine.drawnBottom = 0;
}

std::string statusBarText(int part) {
    // A detached tape counts even when tapeImageName is empty.
    const bool tapeInUse = !machine.settings.tapeImageName.empty() || machine.tapeDetached;
    switch (part) {
    case 0: return "QORVA";
    case 1: {
        if (!tapeInUse) return "";
        char text[32];
        // Whole 512-byte blocks, rounded down: position 1300 of 5120 gives "0002/0010".
        std::snprintf(text, sizeof text, "%04d/%04d", machine.tapePosition / 512,
                      machine.tapeLength / 512);
        return text;
    }
    case 2:
        if (!tapeInUse) return "";
        return (tapeRefusesWrites() ? "(R) " : "(W) ") +
               (machine.tapeDetached ? machine.detachedTapeName : machine.settings.tapeImageName);
    default: return "";
    }
}
