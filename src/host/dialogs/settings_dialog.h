// The settings dialog: language, processor frequency and invalid-code policy, the two
// EPROM images, screen colour and window size. A modal dialog owned by the main window;
// its controls hold copies that OK and Apply store, while the ROM and font buttons act at
// once. What the buttons do is settings_dialog_logic; this class only binds controls to it.
#pragma once

#include <QDialog>

#include "frontend/settings_dialog_logic.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class SettingsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit SettingsDialog(QWidget* owner);

    // The controls, by their role, for the window's own tests.
    QRadioButton* languageButton(int language) const { return languageButtons[language]; }
    QRadioButton* colourButton(int colour) const { return colourButtons[colour]; }
    QLineEdit* frequencyEdit() const { return frequency; }
    QLineEdit* widthEdit() const { return width; }
    QLineEdit* heightEdit() const { return height; }
    QCheckBox* stopOnInvalidBox() const { return stopOnInvalid; }
    QListWidget* romList() const { return romLine; }
    QListWidget* fontList() const { return fontLine; }
    QPushButton* frequencyButton(FrequencyButton button) const {
        return frequencyButtons[int(button)];
    }
    QPushButton* sizeButton(int index) const { return sizeButtons[index]; }
    QPushButton* romLoadButton() const { return romLoad; }
    QPushButton* romUnloadButton() const { return romUnload; }
    QPushButton* fontLoadButton() const { return fontLoad; }
    QPushButton* fontUnloadButton() const { return fontUnload; }
    QPushButton* cancelButton() const { return cancel; }
    QPushButton* restoreButton() const { return restore; }
    QPushButton* applyButton() const { return apply; }
    QPushButton* okButton() const { return ok; }

  private:
    void buildControls();
    void setTexts();
    void showFields();
    void takeFields();
    void applyAndShow();

    SettingsDialogFields fields;

    QGroupBox *languageGroup, *processorGroup, *epromGroup, *displayGroup;
    QRadioButton* languageButtons[2];
    QButtonGroup* languageChoice;
    QLineEdit* frequency;
    QPushButton* frequencyButtons[5];
    QCheckBox* stopOnInvalid;
    QLabel *romLabel, *fontLabel;
    QListWidget *romLine, *fontLine;
    QPushButton *romLoad, *romUnload, *fontLoad, *fontUnload;
    QLabel* colourLabel;
    QRadioButton* colourButtons[3];
    QButtonGroup* colourChoice;
    QLabel *widthLabel, *widthUnit, *heightLabel, *heightUnit;
    QLineEdit *width, *height;
    QPushButton* sizeButtons[4];
    QPushButton *cancel, *restore, *apply, *ok;
};

// Menu command 9101: runs the dialog modally over `owner`; the machine keeps running.
void openSettingsDialog(QWidget* owner);
