// The tape window: the files on the tape in the unit, the counter in bytes and blocks, rewind,
// and a double-click that winds the tape to a file. Modeless and owned by the main window; it
// follows what the machine reads and writes. There is one, raised again by each opening.
#pragma once

#include <QDialog>
#include <QTimer>

#include "frontend/tape_window_logic.h"

class QLabel;
class QPushButton;
class QTreeWidget;

class TapeWindow : public QDialog {
    Q_OBJECT
  public:
    explicit TapeWindow(QWidget* owner);
    // Shows the tape as it is now, in the current language.
    void refresh();
    void setTexts();

    QLabel* tapeLabel() const { return tape; }
    QLabel* counterLabel() const { return counter; }
    QTreeWidget* fileList() const { return files; }
    QPushButton* rewindButton() const { return rewind; }

  private:
    void followMachine();

    TapeWindowView view;
    TapeWatch shown;
    QLabel *tape, *counter, *hint;
    QTreeWidget* files;
    QPushButton *rewind, *closeButton;
    QTimer follower;
};

// Menu command 9106: shows the tape window, made on first use.
TapeWindow* showTapeWindow(QWidget* owner);
// After a change of language: an open tape window follows it.
void refreshTapeWindowTexts();
