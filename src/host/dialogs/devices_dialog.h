// The devices dialog: whether the tape unit and the four disk drives are connected and
// write-protected, with the file each holds. A modal dialog owned by the main window; the
// flags are stored at OK and saved with the settings at exit.
#pragma once

#include <QDialog>

#include "frontend/devices_dialog_logic.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class DevicesDialog : public QDialog {
    Q_OBJECT
  public:
    explicit DevicesDialog(QWidget* owner);

    // Unit 0..3 the disk drives, 4 the tape unit; for the window's own tests.
    QCheckBox* connectedBox(int unit) const { return units[unit].connected; }
    QCheckBox* writeProtectBox(int unit) const { return units[unit].writeProtected; }
    QLabel* nameLabel(int unit) const { return units[unit].name; }
    QPushButton* cancelButton() const { return cancel; }
    QPushButton* okButton() const { return ok; }

  private:
    struct Unit {
        QGroupBox* group;
        QCheckBox* connected;
        QCheckBox* writeProtected;
        QLabel* name;
    };
    static constexpr int TAPE = 4;

    void setTexts();
    void takeFields();

    DevicesDialogFields fields;
    Unit units[5];
    QPushButton *cancel, *ok;
};

// Menu command 9102.
void openDevicesDialog(QWidget* owner);
