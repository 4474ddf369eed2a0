/*
 * Holds the crisp-picture choice in memory for the painting code and in an INI file between runs.
 * Loading sets the menu mark only if the main window already exists. Warp is not read from the
 * file: each load turns it off.
 */
#include "host/extra_options.h"

#include <QAction>
#include <QFile>
#include <QSettings>

#include "host/display_output.h"
#include "host/main_window.h"
#include "host/warp_control.h"
#include "machine/machine_state.h"
#include "settings/command_table.h"

namespace {
constexpr const char* CRISP_KEY = "display/crispPicture";
bool crisp = false;

void showMark(int id, bool on) {
    if (!mainWindow) return;
    if (QAction* action = mainWindow->commandAction(id)) action->setChecked(on);
}
} // namespace

QString extraOptionsPath() {
    // The name is appended without a separator, so programDir must end in one.
    return QFile::decodeName(machine.programDir.c_str()) + QStringLiteral("qorva-options.ini");
}

void loadExtraOptions() {
    const QSettings options(extraOptionsPath(), QSettings::IniFormat);
    crisp = options.value(CRISP_KEY, false).toBool();
    showMark(COMMAND_CRISP_PICTURE, crisp);
    setWarp(false);
}

bool crispPicture() {
    return crisp;
}

void setCrispPicture(bool on) {
    // Set before the repaint below, which reads it through crispPicture.
    crisp = on;
    // QSettings writes through a temporary file and renames it, so the file is never half
    // written.
    QSettings options(extraOptionsPath(), QSettings::IniFormat);
    options.setValue(CRISP_KEY, on);
    options.sync();
    showMark(COMMAND_CRISP_PICTURE, on);
    repaintPicture();
}
