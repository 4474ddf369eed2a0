#include "host/commands/extra_options.h"

#include <QFile>
#include <QSettings>

#include "frontend/command_table.h"
#include "host/base/settings_files.h"
#include "host/commands/menus.h"
#include "host/commands/warp_control.h"
#include "host/window/display_output.h"
#include "host/window/notices.h"
#include "machine/machine_state.h"

namespace {
constexpr const char* CRISP_KEY = "display/crispPicture";
constexpr const char* KEEP_SHAPE_KEY = "display/keepShape";
constexpr const char* BUILTIN_ROM_KEY = "images/builtinMonitor";
constexpr const char* BUILTIN_FONT_KEY = "images/builtinFont";
bool crisp = false;
bool keepShape = true;
bool savedBuiltinRom = false, savedBuiltinFont = false;

// QSettings writes through a temporary file and renames it, so the file is never half written;
// it reads the file first, so that one is looked at before.
void saveExtraOption(const char* key, const QVariant& value) {
    if (machine.settingsReadOnly) return;
    const std::string path = QFile::encodeName(extraOptionsPath()).toStdString();
    bool saved = settingsFileSafe(path);
    if (saved) {
        QSettings options(extraOptionsPath(), QSettings::IniFormat);
        options.setValue(key, value);
        options.sync();
        // A format error is the old file's, read first; only an access error means the new
        // one was not written.
        saved = options.status() != QSettings::AccessError;
    }
    if (!saved) settingsNotSavedBox(path);
}
} // namespace

QString extraOptionsPath() {
    return QFile::decodeName(machine.programDir.c_str()) + QStringLiteral("qorva-options.ini");
}

void loadExtraOptions() {
    // A file the toolkit must not open (a FIFO, a huge file) holds no options: the defaults.
    crisp = false;
    keepShape = true;
    savedBuiltinRom = machine.builtinRomChosen = false;
    savedBuiltinFont = machine.builtinFontChosen = false;
    if (extraOptionsReadable()) {
        const QSettings options(extraOptionsPath(), QSettings::IniFormat);
        crisp = options.value(CRISP_KEY, false).toBool();
        keepShape = options.value(KEEP_SHAPE_KEY, true).toBool();
        savedBuiltinRom = machine.builtinRomChosen = options.value(BUILTIN_ROM_KEY, false).toBool();
        savedBuiltinFont = machine.builtinFontChosen =
            options.value(BUILTIN_FONT_KEY, false).toBool();
    }
    checkCommandItem(COMMAND_KEEP_SHAPE, keepShape);
    checkCommandItem(COMMAND_CRISP_PICTURE, crisp);
    setWarp(false);
}

bool crispPicture() {
    return crisp;
}

void setCrispPicture(bool on) {
    crisp = on;
    saveExtraOption(CRISP_KEY, on);
    checkCommandItem(COMMAND_CRISP_PICTURE, on);
    repaintPicture();
}

void rememberBuiltinChoices() {
    if (machine.builtinRomChosen == savedBuiltinRom &&
        machine.builtinFontChosen == savedBuiltinFont)
        return;
    savedBuiltinRom = machine.builtinRomChosen;
    savedBuiltinFont = machine.builtinFontChosen;
    // Remembered quietly: the start-up makes this choice, not the user's last action.
    if (machine.settingsReadOnly || !extraOptionsReadable()) return;
    QSettings options(extraOptionsPath(), QSettings::IniFormat);
    options.setValue(BUILTIN_ROM_KEY, savedBuiltinRom);
    options.setValue(BUILTIN_FONT_KEY, savedBuiltinFont);
    options.sync();
}

bool keepPictureShape() {
    return keepShape;
}

void setKeepPictureShape(bool on) {
    keepShape = on;
    saveExtraOption(KEEP_SHAPE_KEY, on);
    checkCommandItem(COMMAND_KEEP_SHAPE, on);
    repaintPicture();
}

bool extraOptionsReadable() {
    return settingsFileSafe(QFile::encodeName(extraOptionsPath()).toStdString());
}
