#include "machine/host_seam.h"

#include <cstdio>

#include "machine/machine_state.h"

void installQuietHost() {
    machine.host = HostHooks{};
}

void setPaused(int on) {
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

void presentFrame() {
    machine.host.presentFrame();
    // The host has what the renderer drew so far.
    machine.drawnTop = FRAME_HEIGHT;
    machine.drawnBottom = 0;
}

std::string statusBarText(int part) {
    const bool tapeInUse = !machine.settings.tapeImageName.empty() || machine.tapeDetached;
    switch (part) {
    case 0: return "QORVA";
    case 1: {
        if (!tapeInUse) return "";
        char text[32];
        std::snprintf(text, sizeof text, "%04d/%04d", machine.tapePosition / 512,
                      machine.tapeLength / 512);
        return text;
    }
    case 2:
        if (!tapeInUse) return "";
        return (machine.settings.tapeWriteProtect ? "(R) " : "(W) ") +
               (machine.tapeDetached ? machine.detachedTapeName : machine.settings.tapeImageName);
    default: return "";
    }
}
