#include "host/commands/extra_options.h"

#include <QFile>
#include <QSettings>

#include "frontend/command_table.h"
#include "host/commands/menus.h"
#include "host/commands/warp_control.h"
#include "host/window/display_output.h"
#include "machine/machine_state.h"

namespace {
constexpr const char* CRISP_KEY = "display/crispPicture";
constexpr const char* KEEP_SHAPE_KEY = "display/keepShape";
constexpr const char* BUILTIN_ROM_KEY = "images/builtinMonitor";
constexpr const char* BUILTIN_FONT_KEY = "images/builtinFont";
bool crisp = false;
bool keepShape = true;
bool savedBuiltinRom = false, savedBuiltinFont = false;
} // namespace

QString extraOptionsPath() {
    return QFile::decodeName(machine.programDir.c_str()) + QStringLiteral("qorva-options.ini");
}

void loadExtraOptions() {
    const QSettings options(extraOptionsPath(), QSettings::IniFormat);
    crisp = options.value(CRISP_KEY, false).toBool();
    keepShape = options.value(KEEP_SHAPE_KEY, true).toBool();
    checkCommandItem(COMMAND_KEEP_SHAPE, keepShape);
    savedBuiltinRom = machine.builtinRomChosen = options.value(BUILTIN_ROM_KEY, false).toBool();
    savedBuiltinFont = machine.builtinFontChosen = options.value(BUILTIN_FONT_KEY, false).toBool();
    checkCommandItem(COMMAND_CRISP_PICTURE, crisp);
    setWarp(false);
}

bool crispPicture() {
    return crisp;
}

void setCrispPicture(bool on) {
    crisp = on;
    // QSettings writes through a temporary file and renames it, so the file is never half
    // written.
    QSettings options(extraOptionsPath(), QSettings::IniFormat);
    options.setValue(CRISP_KEY, on);
    options.sync();
    checkCommandItem(COMMAND_CRISP_PICTURE, on);
    repaintPicture();
}

void rememberBuiltinChoices() {
    if (machine.builtinRomChosen == savedBuiltinRom &&
        machine.builtinFontChosen == savedBuiltinFont)
        return;
    savedBuiltinRom = machine.builtinRomChosen;
    savedBuiltinFont = machine.builtinFontChosen;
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
    QSettings options(extraOptionsPath(), QSettings::IniFormat);
    options.setValue(KEEP_SHAPE_KEY, on);
    options.sync();
    checkCommandItem(COMMAND_KEEP_SHAPE, on);
    repaintPicture();
}
