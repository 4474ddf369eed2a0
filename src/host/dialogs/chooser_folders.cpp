/*
 * Picks the folder a file chooser starts in and stores the folder of the file the user took, under
 * one key per kind in an ini file. runChooser() joins the two halves: chooserFolder() reads the
 * key before the dialog runs, and rememberChooserFolder() writes it once a file is accepted. Paths
 * are QStrings on the Qt side and encoded std::strings for the plain folder functions.
 */
#include "host/dialogs/chooser_folders.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QStandardPaths>

#include "frontend/file_places.h"
#include "host/commands/extra_options.h"
#include "machine/machine_state.h"

namespace {
const char* keyOf(ChooserKind kind) {
    switch (kind) {
    case ChooserKind::Screenshot: return "folders/screenshot";
    case ChooserKind::State: return "folders/state";
    case ChooserKind::Binary: return "folders/binary";
    case ChooserKind::Disk: return "folders/disk";
    case ChooserKind::Tape: return "folders/tape";
    }
    return "folders/other";
}

// Uses the file system's encoding, which QFile::decodeName() reverses on the way back.
std::string local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
} // namespace

UserFolders userFolders() {
    UserFolders folders;
    folders.settings = machine.programDir;
    folders.current = local(QDir::currentPath());
    folders.pictures = local(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    folders.home = local(QDir::homePath());
    return folders;
}

QString chooserFolder(ChooserKind kind) {
    std::string remembered;
    // With unreadable options the remembered folder stays empty, and only userFolders() is left to
    // choose from.
    if (extraOptionsReadable()) {
        const QSettings options(extraOptionsPath(), QSettings::IniFormat);
        remembered = local(options.value(keyOf(kind)).toString());
    }
    return QFile::decodeName(chooserStartFolder(remembered, userFolders()).c_str());
}

void rememberChooserFolder(ChooserKind kind, const QString& chosenFile) {
    const std::string folder = folderOfFile(local(chosenFile));
    if (folder.empty()) return;
    if (machine.settingsReadOnly) return; // another program holds the folder
    QSettings options(extraOptionsPath(), QSettings::IniFormat);
    options.setValue(keyOf(kind), QFile::decodeName(folder.c_str()));
    options.sync();
}

QString runChooser(QFileDialog& dialog, ChooserKind kind) {
    dialog.setDirectory(chooserFolder(kind));
    // A cancelled dialog returns before anything is stored, so the kind keeps its earlier folder.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString chosen = dialog.selectedFiles().first();
    rememberChooserFolder(kind, chosen);
    return chosen;
}

std::string quickScreenshotDir() {
    return quickScreenshotFolder(userFolders());
}
