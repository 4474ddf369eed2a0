#include "host/commands/screenshots.h"

#include <cstdio>
#include <filesystem>

#include "host/commands/shared_screenshots.h"
#include "host/dialogs/chooser_folders.h"
#include "host/dialogs/file_chooser.h"
#include "host/window/notices.h"
#include "machine/host_hooks.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/screenshot_bmp.h"
#include "settings/current_texts.h"
#include "texts/text_ids.h"

namespace {
constexpr int MAX_SCREENSHOTS = 99;

// Writes the picture and tells the user how it went: the file's name under "saved", or a
// failure box naming the file; never "saved" for a file that was not written.
void writeAndReport(const std::string& path, bool showBox) {
    const int written = isPngPath(path) ? writeScreenshotPng(path) : writeScreenshotBmp(path);
    if (written == 0) {
        if (showBox) messageBox(textOf(TEXT_SCREENSHOT_SAVED), path, false);
    } else {
        // Even in full screen: a lost screenshot must not pass unnoticed.
        messageBox(textOf(TEXT_SCREENSHOT_ERROR),
                   std::string(textOf(TEXT_SCREENSHOT_NOT_WRITTEN)) + "\n" + path, true);
    }
}
} // namespace

int findFreeScreenshotName(const std::string& ext) {
    const std::string folder = quickScreenshotDir();
    for (int n = 1; n <= MAX_SCREENSHOTS; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "QORVA%02i", n);
        machine.chosenPath = folder + name + ext;
        std::error_code error;
        // A name is taken by anything there, a folder included: never write over it.
        if (!std::filesystem::exists(std::filesystem::symlink_status(machine.chosenPath, error)))
            return 0;
    }
    return 1;
}

void quickScreenshot() {
    const int wasPaused = machine.paused;
    setPaused(1);
    if (findFreeScreenshotName(".bmp") == 0) {
        writeAndReport(machine.chosenPath, machine.fullScreen == 0);
    } else {
        // In full screen too: a screenshot that was never taken must not pass unnoticed.
        messageBox(textOf(TEXT_SCREENSHOT_ERROR), textOf(TEXT_SCREENSHOT_LIMIT), true);
    }
    setPaused(wasPaused);
}

void menuScreenshot() {
    if (chooseFile(FILE_SCREENSHOT) != 0) return;
    const std::string path = machine.chosenPath;
    writeAndReport(path, true);
}
