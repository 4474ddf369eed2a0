// The folders the choosers open in, each kind remembering where its last file was picked (in
// qorva-options.ini beside the settings), and the folder F12 writes to.
#pragma once

#include <QString>
#include <string>

#include "frontend/file_places.h"

class QFileDialog;

// The kinds that remember their own folder.
enum class ChooserKind { Screenshot, State, Binary, Disk, Tape };

// The user's folders as this run sees them.
UserFolders userFolders();
// Where a chooser of `kind` opens.
QString chooserFolder(ChooserKind kind);
// Remembers the folder of `chosenFile` for `kind`.
void rememberChooserFolder(ChooserKind kind, const QString& chosenFile);
// Opens `dialog` in the folder of `kind`, runs it, and remembers the folder of the file
// picked. The file, or empty when cancelled.
QString runChooser(QFileDialog& dialog, ChooserKind kind);
// Where F12 writes its numbered screenshots, ending with '/'.
std::string quickScreenshotDir();
