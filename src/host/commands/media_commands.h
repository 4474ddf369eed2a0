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
// The file a drag carries: its first local file that can be opened by name alone (a .k7 or
// .txt tape, S-records, Intel HEX); empty when there is none.
QString droppedFilePath(const QMimeData* data);
// A file given on the command line, dropped on the window or opened from the desktop: put in
// and started as frontend/open_file.h says (a tape joins the recent files), what was done said
// in the status bar. Drops start as the command line said (--no-autostart).
struct OpenPlan;
void openFileFromUser(const OpenPlan& plan, bool autostart);
void setDropAutostart(bool on);
// Adds the recent-files submenu after the rewind item of `window`'s menu and lets `window`
// take dropped tapes.
void installMediaCommands(MainWindow* window);
// The submenu's title in the current language; with applyMenuTexts.
void applyMediaMenuTexts();
