/*
 * Asks the user for a file and hands the answer to the machine. The kind of file picks the title,
 * the filters, the starting folder and whether the dialog opens or saves. The caller gets 0 with
 * the path in machine.chosenPath, or -1 with the old path untouched.
 */
#include "host/file_chooser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>

#include "host/qt_text.h"
#include "machine/host_hooks.h"
#include "machine/machine_state.h"
#include "settings/text_ids.h"

namespace {
constexpr const char* MONITOR_FILE = "qorva-monitor.rom";

QString defaultTitle(int kind) {
    switch (kind) {
    case FILE_SCREENSHOT: return qtText(TEXT_SCREENSHOT_CHOOSER);
    case FILE_ROM_IMAGE: return qtText(TEXT_ROM_CHOOSER);
    case FILE_FONT_IMAGE: return qtText(TEXT_FONT_CHOOSER);
    case FILE_BINARY_LOAD: return qtText(TEXT_DEBUGGER_LOAD_BINARY);
    // An unknown kind gets an empty title here and is turned away with -1 in chooseFileTitled.
    default: return {};
    }
}
} // namespace

// The first folder that holds the monitor file wins. A program in /usr/bin without it there looks
// next in /usr/bin/../share/qorva, returned as /usr/share/qorva. If no candidate has the file, the
// program's own folder is the answer, so callers must not assume the file exists.
QString installedDataDir() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QStringList candidates = {programFolder, programFolder + "/../share/qorva",
                                    QStringLiteral(QORVA_BUILD_DATA_DIR)};
    for (const QString& folder : candidates)
        if (QFile::exists(folder + "/" + MONITOR_FILE)) return QDir::cleanPath(folder);
    return programFolder;
}

int chooseFile(int kind) {
    return chooseFileTitled(kind, defaultTitle(kind));
}

int chooseFileTitled(int kind, const QString& title) {
    QFileDialog dialog(nullptr, title);
    // The toolkit's own dialog: the same everywhere, and it never waits on a desktop portal.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    switch (kind) {
    case FILE_SCREENSHOT:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(QStringLiteral("Bitmap Files (*.bmp)"));
        // A name typed without an ending gets this one: "shot" is saved as "shot.bmp".
        dialog.setDefaultSuffix(QStringLiteral("bmp"));
        dialog.setDirectory(QFile::decodeName(machine.programDir.c_str()));
        dialog.selectFile(QStringLiteral("OQRVA.bmp"));
        break;
    case FILE_ROM_IMAGE:
    case FILE_BINARY_LOAD:
    case FILE_FONT_IMAGE: {
        // A binary to load shares the ROM filter and suffix; only its starting folder differs.
        const bool rom = kind != FILE_FONT_IMAGE;
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(
            {rom ? QStringLiteral("Binary files (*.rom)") : QStringLiteral("Binary files (*.fnt)"),
             QStringLiteral("All Files (*)")});
        dialog.setDefaultSuffix(rom ? QStringLiteral("rom") : QStringLiteral("fnt"));
        // A program to load is the user's, not one of the files installed with this one.
        if (kind != FILE_BINARY_LOAD) dialog.setDirectory(installedDataDir());
        break;
    }
    default: return -1;
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return -1;
    // Stored as bytes in the system's file name encoding, the reverse of the decodeName used on
    // programDir.
    machine.chosenPath = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    return 0;
}
