/*
 * Edits a copy of the device settings: the constructor loads it into `fields` and sets the check
 * boxes from it, and only OK writes it back. On OK, takeFields() reads the boxes into the same
 * `fields` before applyDevicesFields() gets them; Cancel goes to reject() and applies nothing. The
 * file names are only displayed, so they stay in `fields` as loaded.
 */
#include "host/dialogs/devices_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/base/qt_text.h"
#include "texts/text_ids.h"

DevicesDialog::DevicesDialog(QWidget* owner) : QDialog(owner) {
    setModal(true);
    fields = openDevicesFields();

    // The tape unit first, then the drives, two by two.
    auto* grid = new QGridLayout;
    // Row and column indexed by unit number, not by creation order: the last pair is the tape's,
    // alone on row 0 across both columns, and drive 2 lands on row 2, column 0.
    const int placeOf[5][2] = {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {0, 0}};
    for (int unit : {TAPE, 0, 1, 2, 3}) {
        Unit& u = units[unit];
        u.group = new QGroupBox(this);
        u.group->setAlignment(Qt::AlignHCenter);
        u.connected = new QCheckBox(u.group);
        u.writeProtected = new QCheckBox(u.group);
        u.name = new QLabel(u.group);
        u.name->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* layout = new QVBoxLayout(u.group);
        layout->addWidget(u.connected);
        layout->addWidget(u.writeProtected);
        layout->addWidget(u.name);
        const bool tape = unit == TAPE;
        grid->addWidget(u.group, placeOf[unit][0], placeOf[unit][1], 1, tape ? 2 : 1);
        u.connected->setChecked(tape ? fields.tapeConnected : fields.diskConnected[unit]);
        u.writeProtected->setChecked(tape ? fields.tapeWriteProtected
                                          : fields.diskWriteProtected[unit]);
    }

    cancel = new QPushButton(this);
    ok = new QPushButton(QStringLiteral("OK"), this);
    // Push buttons in a dialog are auto-default, so a focused Cancel would otherwise take Enter;
    // this way Enter goes to OK even then.
    cancel->setAutoDefault(false);
    ok->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, [this] {
        takeFields();
        applyDevicesFields(fields);
        accept();
    });
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(cancel);
    buttonRow->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonRow);
    // Keeps the dialog at its layout's size hint: the user cannot resize it, and it grows to fit a
    // long file name.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QWidget* previous = nullptr;
    // Chains the boxes in display order, tape first; `previous` ends as drive 3's write-protect
    // box, from which the chain goes on to Cancel and OK.
    for (int unit : {TAPE, 0, 1, 2, 3})
        for (QWidget* w : {static_cast<QWidget*>(units[unit].connected),
                           static_cast<QWidget*>(units[unit].writeProtected)}) {
            if (previous) setTabOrder(previous, w);
            previous = w;
        }
    setTabOrder(previous, cancel);
    setTabOrder(cancel, ok);
    // Must come last, since it writes to every group and to `cancel`, and reads the names from
    // `fields`.
    setTexts();
}

void DevicesDialog::setTexts() {
    setWindowTitle(qtText(TEXT_DEVICES_CAPTION));
    for (int unit = 0; unit < 5; ++unit) {
        Unit& u = units[unit];
        const bool tape = unit == TAPE;
        // Drives are numbered from 0 in the title, so unit 2 puts "2" in place of "%d".
        u.group->setTitle(tape ? qtText(TEXT_DEVICES_TAPE)
                               : qtText(TEXT_DEVICES_DISK).replace("%d", QString::number(unit)));
        u.connected->setText(qtText(TEXT_DEVICES_CONNECTED));
        u.writeProtected->setText(qtText(TEXT_DEVICES_WRITE_PROTECTED));
        const std::string& name = tape ? fields.tapeName : fields.diskName[unit];
        u.name->setText(name.empty() ? qtText(TEXT_DEVICES_NO_FILE)
                                     : QString::fromLocal8Bit(name.c_str()));
    }
    cancel->setText(qtText(TEXT_SETTINGS_CANCEL));
}

void DevicesDialog::takeFields() {
    fields.tapeConnected = units[TAPE].connected->isChecked();
    fields.tapeWriteProtected = units[TAPE].writeProtected->isChecked();
    for (int d = 0; d < 4; ++d) {
        fields.diskConnected[d] = units[d].connected->isChecked();
        fields.diskWriteProtected[d] = units[d].writeProtected->isChecked();
    }
}

void openDevicesDialog(QWidget* owner) {
    DevicesDialog dialog(owner);
    // Blocks until the dialog closes; the result can be ignored because the OK handler has already
    // applied the fields.
    dialog.exec();
}
