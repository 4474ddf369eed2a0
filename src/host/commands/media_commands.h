// The window's media commands: load (9001) and unload (9002) through a list of the five units
// and the file chooser, the tape's rewind, the recent-files submenu, and tapes dropped on the
// window, which go in exactly as a tape loaded from the menu does.
#pragma once

#include <QString>

class MainWindow;
class QMimeData;
class QWidget;

// 9001: asks for the unit (the tape first) over `owner` and then its file, and puts the file
// in.
void loadMediaCommand(QWidget* owner);
// 9002: asks over `owner` which of the units that hold a file to empty, and empties it.
void unloadMediaCommand(QWidget* owner);
void rewindTapeCommand();
// Puts the file at `path` into slot SLOT_DISK0..SLOT_TAPE (failures are posted as notices) and,
// when it went in, puts it first in the recent files.
bool insertMediaFile(int slot, const QString& path);
// The tape a drag carries: its first local file named *.k7 (any case) or *.txt; empty when
// there is none.
QString droppedTapePath(const QMimeData* data);
// Adds the recent-files submenu after the rewind item of `window`'s menu and lets `window`
// take dropped tapes.
void installMediaCommands(MainWindow* window);
// The submenu's title in the current language; with applyMenuTexts.
void applyMediaMenuTexts();
