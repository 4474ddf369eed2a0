/*
 * Lays out the settings dialog and moves values between its controls and one SettingsDialogFields
 * copy, `fields`. Handlers that change typed values follow one path: takeFields() reads the
 * controls into the copy, a function of the dialog logic works on it, and showFields() writes the
 * result back. The ROM and font buttons work on the copy directly and refresh just their own line.
 * Texts that depend on the language are set apart, in setTexts(), so that Apply can redo them
 * while the dialog stays open.
 */
#include "host/dialogs/settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolTip>
#include <QVBoxLayout>

#include "host/base/qt_text.h"
#include "host/commands/extra_options.h"
#include "host/window/notices.h"
#include "settings/current_texts.h"
#include "texts/text_ids.h"

namespace {
// Digits only; five take a frequency past its top (brought back on OK), three the sizes the
// configuration file keeps.
QLineEdit* numberEdit(QWidget* parent, int digits) {
    auto* edit = new QLineEdit(parent);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaxLength(digits);
    // The pattern also matches an empty text, so takeFields() can hand over an empty string. The
    // edit is the validator's parent and frees it.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    // Two digits wider than the limit leaves room for the frame: a five-digit edit is seven zeros
    // wide.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(digits + 2, '0')));
    return edit;
}

// A list box that shows one line and lets nothing be selected.
QListWidget* oneLineList(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One text line, the frame above and below, and 6 pixels to spare. With a font height of 16
    // and a frame of 1 that is 16 + 2 + 6 = 24.
    list->setFixedHeight(list->fontMetrics().height() + 2 * list->frameWidth() + 6);
    list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QString(32, 'x')));
    return list;
}

// With no file named the machine runs the built-in image, and the line says so.
void showLine(QListWidget* list, const std::string& name) {
    // Cleared first, so the list holds one item however often the image changes.
    list->clear();
    list->addItem(QString::fromUtf8(imageLineText(name).c_str()));
}

QGroupBox* centredGroup(QWidget* parent) {
    auto* group = new QGroupBox(parent);
    group->setAlignment(Qt::AlignHCenter);
    return group;
}
} // namespace

SettingsDialog::SettingsDialog(QWidget* owner) : QDialog(owner) {
    setModal(true);
    // The controls must exist before showFields() and setTexts() write to them, and the fields
    // must be read before they are shown.
    buildControls();
    fields = openSettingsFields();
    showFields();
    setTexts();
}

void SettingsDialog::buildControls() {
    // Language, top left.
    languageGroup = centredGroup(this);
    languageChoice = new QButtonGroup(this);
    auto* languageLayout = new QVBoxLayout(languageGroup);
    for (int i = 0; i < 2; ++i) {
        languageButtons[i] = new QRadioButton(languageGroup);
        // The id is the language number that `fields.language` holds: 0 French, 1 English.
        languageChoice->addButton(languageButtons[i], i);
        languageLayout->addWidget(languageButtons[i]);
    }
    languageLayout->addStretch();

    // Processor, top right.
    processorGroup = centredGroup(this);
    auto* processorLayout = new QVBoxLayout(processorGroup);
    auto* frequencyRow = new QHBoxLayout;
    frequency = numberEdit(processorGroup, 5);
    frequencyRow->addStretch();
    frequencyRow->addWidget(frequency);
    frequencyRow->addWidget(new QLabel(QStringLiteral("kHz"), processorGroup));
    frequencyRow->addStretch();
    processorLayout->addLayout(frequencyRow);
    auto* stepRow = new QHBoxLayout;
    const char* stepTexts[5] = {"<<", "<", "100%", ">", ">>"};
    for (int i = 0; i < 5; ++i) {
        frequencyButtons[i] = new QPushButton(QString::fromLatin1(stepTexts[i]), processorGroup);
        // Push buttons in a dialog are auto-default: with the focus on one, Enter would press it.
        // Switched off here and on the other buttons but OK, so that Enter goes to OK.
        frequencyButtons[i]->setAutoDefault(false);
        stepRow->addWidget(frequencyButtons[i]);
        connect(frequencyButtons[i], &QPushButton::clicked, this, [this, i] {
            // Reads the controls first, so a frequency typed but not yet applied is the one the
            // button starts from. Without this, showFields() would also put back older values over
            // what the user typed in the other boxes.
            takeFields();
            // The position in the row is cast to FrequencyButton, so the order of the texts above
            // must stay that of the enum.
            pressFrequencyButton(fields, FrequencyButton(i));
            showFields();
        });
    }
    processorLayout->addLayout(stepRow);
    stopOnInvalid = new QCheckBox(processorGroup);
    processorLayout->addWidget(stopOnInvalid);

    auto* topRow = new QHBoxLayout;
    topRow->addWidget(languageGroup);
    topRow->addWidget(processorGroup, 1);

    // The two EPROM images, full width.
    epromGroup = centredGroup(this);
    epromGroup->setTitle(QStringLiteral("Eproms"));
    auto* epromLayout = new QGridLayout(epromGroup);
    romLabel = new QLabel(epromGroup);
    romLine = oneLineList(epromGroup);
    romLoad = new QPushButton(epromGroup);
    romUnload = new QPushButton(epromGroup);
    fontLabel = new QLabel(epromGroup);
    fontLine = oneLineList(epromGroup);
    fontLoad = new QPushButton(epromGroup);
    fontUnload = new QPushButton(epromGroup);
    // One row for each image, in the order of the grid's columns: label, name, load, unload.
    QWidget* epromRows[2][4] = {{romLabel, romLine, romLoad, romUnload},
                                {fontLabel, fontLine, fontLoad, fontUnload}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            epromLayout->addWidget(epromRows[row][column], row, column);
    epromLayout->setColumnStretch(1, 1);
    for (QPushButton* button : {romLoad, romUnload, fontLoad, fontUnload})
        button->setAutoDefault(false);
    // Each acts at once, then shows the name its slot holds now.
    struct ImageButton {
        // One entry ties a button to the function it runs, the line it refreshes and the member of
        // the fields that holds the name. Load and unload of one image share the last two.
        QPushButton* button;
        void (*act)(SettingsDialogFields&);
        QListWidget* line;
        std::string SettingsDialogFields::*name;
    };
    const ImageButton imageButtons[] = {
        {romLoad, loadRomFromDialog, romLine, &SettingsDialogFields::romName},
        {romUnload, unloadRomFromDialog, romLine, &SettingsDialogFields::romName},
        {fontLoad, loadFontFromDialog, fontLine, &SettingsDialogFields::fontName},
        {fontUnload, unloadFontFromDialog, fontLine, &SettingsDialogFields::fontName},
    };
    // Each entry is copied into its handler, as the table is local and gone by the time a button
    // is clicked.
    for (const ImageButton& b : imageButtons)
        connect(b.button, &QPushButton::clicked, this, [this, b] {
            // No takeFields() or showFields() here: only the image's own line is redrawn, so
            // numbers typed but not yet applied stay in their boxes.
            b.act(fields);
            showLine(b.line, fields.*b.name);
            rememberBuiltinChoices();
            if (!fields.imageWarning.empty()) {
                messageBox(textOf(TEXT_WARNING_CAPTION), fields.imageWarning, false);
                // Emptied once shown, or the next click on an image button could show the same
                // warning again.
                fields.imageWarning.clear();
            }
        });

    // The screen: colour and size.
    displayGroup = centredGroup(this);
    auto* displayLayout = new QGridLayout(displayGroup);
    colourLabel = new QLabel(displayGroup);
    colourChoice = new QButtonGroup(this);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colourLabel);
    for (int i = 0; i < 3; ++i) {
        colourButtons[i] = new QRadioButton(displayGroup);
        // The id is the colour number that takeFields() gets back from checkedId(); without one,
        // Qt would assign negative ids of its own.
        colourChoice->addButton(colourButtons[i], i);
        colourRow->addWidget(colourButtons[i]);
    }
    colourRow->addStretch();
    displayLayout->addLayout(colourRow, 0, 0, 1, 3);
    widthLabel = new QLabel(displayGroup);
    width = numberEdit(displayGroup, 3);
    widthUnit = new QLabel(displayGroup);
    heightLabel = new QLabel(displayGroup);
    height = numberEdit(displayGroup, 3);
    heightUnit = new QLabel(displayGroup);
    // The settings file keeps sizes up to 999: a fourth digit is refused, and said so.
    for (QLineEdit* edit : {width, height})
        connect(edit, &QLineEdit::inputRejected, edit, [edit] {
            // The tip is read when it is needed, so it is in the language setTexts() last used. It
            // appears just under the edit, for a refused letter as well as for a digit too many.
            QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), edit->toolTip(), edit);
        });
    displayLayout->addWidget(widthLabel, 1, 0);
    displayLayout->addWidget(width, 1, 1);
    displayLayout->addWidget(widthUnit, 1, 2);
    displayLayout->addWidget(heightLabel, 2, 0);
    displayLayout->addWidget(height, 2, 1);
    displayLayout->addWidget(heightUnit, 2, 2);
    displayLayout->setColumnStretch(2, 1);
    auto* sizeRow = new QHBoxLayout;
    const int percents[4] = {50, 100, 150, 200};
    for (int i = 0; i < 4; ++i) {
        sizeButtons[i] = new QPushButton(QString::number(percents[i]) + '%', displayGroup);
        sizeButtons[i]->setAutoDefault(false);
        sizeRow->addWidget(sizeButtons[i]);
        // The percentage is captured by value, since the array is local to this function. As with
        // the frequency buttons, the controls are read before the change and shown again after it.
        connect(sizeButtons[i], &QPushButton::clicked, this, [this, percent = percents[i]] {
            takeFields();
            pressSizeButton(fields, percent);
            showFields();
        });
    }
    displayLayout->addLayout(sizeRow, 3, 0, 1, 3);

    // Cancel, Restore default, Apply, OK, left to right.
    cancel = new QPushButton(this);
    restore = new QPushButton(this);
    apply = new QPushButton(this);
    ok = new QPushButton(QStringLiteral("OK"), this);
    for (QPushButton* button : {cancel, restore, apply})
        button->setAutoDefault(false);
    ok->setDefault(true);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    for (QPushButton* button : {cancel, restore, apply, ok})
        buttonRow->addWidget(button);
    // Rejecting drops the copy in `fields` without applying it. An image already loaded or
    // unloaded has acted by then, and nothing here reverses it.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(restore, &QPushButton::clicked, this, [this] {
        // Changes only the copy and the controls: the defaults take effect when OK or Apply stores
        // them.
        takeFields();
        restoreDefaultFields(fields);
        showFields();
    });
    connect(apply, &QPushButton::clicked, this, &SettingsDialog::applyAndShow);
    connect(ok, &QPushButton::clicked, this, [this] {
        // The same two steps as Apply, but with nothing shown again, as the dialog closes.
        takeFields();
        applySettingsFields(fields);
        accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topRow);
    layout->addWidget(epromGroup);
    layout->addWidget(displayGroup);
    layout->addLayout(buttonRow);
    // The dialog keeps to the size its layout asks for, so it grows or shrinks when Apply changes
    // the language and the texts change length.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order: the groups in order, then the bottom row.
    QWidget* order[] = {languageButtons[0],
                        languageButtons[1],
                        frequency,
                        frequencyButtons[0],
                        frequencyButtons[1],
                        frequencyButtons[2],
                        frequencyButtons[3],
                        frequencyButtons[4],
                        stopOnInvalid,
                        romLine,
                        romLoad,
                        romUnload,
                        fontLine,
                        fontLoad,
                        fontUnload,
                        colourButtons[0],
                        colourButtons[1],
                        colourButtons[2],
                        width,
                        height,
                        sizeButtons[0],
                        sizeButtons[1],
                        sizeButtons[2],
                        sizeButtons[3],
                        cancel,
                        restore,
                        apply,
                        ok};
    // Links each control to the one before it, so the chain follows the array; a new control needs
    // its place there too.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Run at opening and again after Apply. The texts that are the same in both languages, such as
// "kHz", "OK" and the percentages, are set once in buildControls().
void SettingsDialog::setTexts() {
    setWindowTitle(qtText(TEXT_SETTINGS_CAPTION));
    languageGroup->setTitle(qtText(TEXT_SETTINGS_LANGUAGE));
    languageButtons[0]->setText(qtText(TEXT_SETTINGS_FRENCH));
    languageButtons[1]->setText(qtText(TEXT_SETTINGS_ENGLISH));
    processorGroup->setTitle(qtText(TEXT_SETTINGS_PROCESSOR));
    stopOnInvalid->setText(qtText(TEXT_SETTINGS_STOP_ON_INVALID));
    romLabel->setText(qtText(TEXT_SETTINGS_MONITOR));
    fontLabel->setText(qtText(TEXT_SETTINGS_FONT));
    for (QPushButton* button : {romLoad, fontLoad})
        button->setText(qtText(TEXT_SETTINGS_LOAD));
    for (QPushButton* button : {romUnload, fontUnload})
        button->setText(qtText(TEXT_SETTINGS_UNLOAD));
    displayGroup->setTitle(qtText(TEXT_SETTINGS_DISPLAY));
    colourLabel->setText(qtText(TEXT_SETTINGS_COLOR));
    colourButtons[0]->setText(qtText(TEXT_SETTINGS_GREEN));
    colourButtons[1]->setText(qtText(TEXT_SETTINGS_WHITE));
    colourButtons[2]->setText(qtText(TEXT_SETTINGS_AMBER));
    widthLabel->setText(qtText(TEXT_SETTINGS_WIDTH));
    widthUnit->setText(qtText(TEXT_SETTINGS_WIDTH_UNIT));
    heightLabel->setText(qtText(TEXT_SETTINGS_HEIGHT));
    heightUnit->setText(qtText(TEXT_SETTINGS_HEIGHT_UNIT));
    width->setToolTip(qtText(TEXT_SETTINGS_SIZE_LIMIT));
    height->setToolTip(qtText(TEXT_SETTINGS_SIZE_LIMIT));
    cancel->setText(qtText(TEXT_SETTINGS_CANCEL));
    restore->setText(qtText(TEXT_SETTINGS_DEFAULTS));
    apply->setText(qtText(TEXT_SETTINGS_APPLY));
}

void SettingsDialog::showFields() {
    // A value other than 1 shows as French, so the index stays within the two buttons.
    languageButtons[fields.language == 1 ? 1 : 0]->setChecked(true);
    frequency->setText(QString::fromStdString(fields.frequency));
    stopOnInvalid->setChecked(fields.stopOnInvalidOpcode);
    // A colour from the file beyond the three buttons checks none of them.
    colourChoice->setExclusive(false);
    // An exclusive group refuses to uncheck its checked button, hence the switch around this loop.
    // With a colour of 1 only the white button ends checked; with 7 the comparison fails for all
    // three and none does.
    for (int i = 0; i < 3; ++i)
        colourButtons[i]->setChecked(i == fields.displayColor);
    colourChoice->setExclusive(true);
    width->setText(QString::fromStdString(fields.widthPercent));
    height->setText(QString::fromStdString(fields.heightPercent));
    showLine(romLine, fields.romName);
    showLine(fontLine, fields.fontName);
}

// The reverse of showFields(), except for the image names: their lines can't be edited, and the
// image buttons update those names in `fields` themselves.
void SettingsDialog::takeFields() {
    fields.language = languageButtons[1]->isChecked() ? 1 : 0;
    fields.frequency = frequency->text().toStdString();
    fields.stopOnInvalidOpcode = stopOnInvalid->isChecked();
    fields.displayColor = colourChoice->checkedId(); // -1 when none is checked
    fields.widthPercent = width->text().toStdString();
    fields.heightPercent = height->text().toStdString();
}

void SettingsDialog::applyAndShow() {
    takeFields();
    applySettingsFields(fields);
    // Shows what was stored, which may differ from what was typed, as with a frequency beyond its
    // range. The texts follow, as the language may have just changed.
    showFields();
    setTexts();
}

void openSettingsDialog(QWidget* owner) {
    // Made anew for each opening, so the constructor reads the settings as they are now. exec()
    // returns once the dialog is closed, and the dialog goes with this function.
    SettingsDialog dialog(owner);
    dialog.exec();
}
