/*
 * Saves and loads the machine's state, either through a file chooser or straight to a numbered
 * quick slot. The chooser commands report success in the status bar and failure in a box, while
 * the quick commands post whatever text quickSave or quickLoad returns. The current slot lives in
 * chosenSlot, is read from the options on first use, and is shared by the keys and the submenu.
 * The submenu is installed with blank items, which applyQuickSlotMenuTexts fills in afterwards.
 */
#include "host/commands/state_commands.h"

#include <algorithm>

#include <QActionGroup>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>
#include <QSettings>

#include "frontend/command_table.h"
#include "frontend/quick_slots.h"
#include "host/base/qt_text.h"
#include "host/commands/extra_options.h"
#include "host/dialogs/chooser_folders.h"
#include "host/window/main_window.h"
#include "host/window/notices.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/save_state.h"
#include "texts/text_ids.h"

namespace {
// Runs one dialog for both directions; the callers take an empty result as cancelled and stop
// there.
QString chooseStateFile(bool forSaving) {
    QFileDialog dialog(nullptr,
                       qtText(forSaving ? TEXT_SAVE_STATE_CHOOSER : TEXT_LOAD_STATE_CHOOSER));
    // The toolkit's own dialog, as the other choosers use.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({qtText(TEXT_FILTER_STATES), qtText(TEXT_FILTER_ALL)});
    dialog.setDefaultSuffix(QStringLiteral("qst"));
    if (forSaving) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(QStringLiteral("QORVA.qst"));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // The folder of the last state file, so the next chooser opens there.
    return runChooser(dialog, ChooserKind::State);
}
} // namespace

void saveStateCommand() {
    const QString chosen = chooseStateFile(true);
    if (chosen.isEmpty()) return;
    const std::string path = QFile::encodeName(chosen).toStdString();
    // Done as asked: a note in the status bar; a failure still stops the user with a box.
    if (saveMachineState(path) == StateResult::Ok)
        postStatusMessage(std::string(textOf(TEXT_STATE_SAVED)) + " " + path);
    else
        messageBox(textOf(TEXT_STATE_CAPTION),
                   std::string(textOf(TEXT_STATE_NOT_WRITTEN)) + "\n" + path, true);
}

void loadStateCommand() {
    const QString chosen = chooseStateFile(false);
    if (chosen.isEmpty()) return;
    const std::string path = QFile::encodeName(chosen).toStdString();
    // Kept in a variable because a failed load, unlike a failed save, picks its message by the
    // result.
    const StateResult result = loadMachineState(path);
    if (result == StateResult::Ok)
        postStatusMessage(std::string(textOf(TEXT_STATE_LOADED)) + " " + path);
    else
        messageBox(textOf(TEXT_STATE_CAPTION),
                   std::string(textOf(stateResultText(result))) + "\n" + path, true);
}

namespace {
constexpr const char* QUICK_SLOT_KEY = "states/quickSlot";
int chosenSlot = 0; // 0: not read from the options yet
// Turns null by itself when the menu is destroyed, so the functions that use it test it first.
QPointer<QMenu> slotMenu;

// Items stand in slot order from index 0, so the item at index 2 is checked when the slot is 3.
void markChosenSlot() {
    if (!slotMenu) return;
    const QList<QAction*> items = slotMenu->actions();
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setChecked(i + 1 == quickSlot());
}
} // namespace

int quickSlot() {
    if (chosenSlot == 0) {
        // Set before the options are tried: if they can't be read, slot 1 stands, and being
        // nonzero it also stops later calls from trying again.
        chosenSlot = 1;
        if (extraOptionsReadable()) {
            const QSettings options(extraOptionsPath(), QSettings::IniFormat);
            // An edited options file can't give a slot out of range: 0, or text that is no number,
            // becomes 1, and too large a number becomes QUICK_SLOT_COUNT.
            chosenSlot = std::clamp(options.value(QUICK_SLOT_KEY, 1).toInt(), 1, QUICK_SLOT_COUNT);
        }
    }
    return chosenSlot;
}

void chooseQuickSlot(int slot) {
    if (slot < 1 || slot > QUICK_SLOT_COUNT) return;
    // Changed in memory before anything is written, so quick save and load use the new slot even
    // when the settings are read-only.
    chosenSlot = slot;
    if (machine.settingsReadOnly) return; // another program holds the folder
    QSettings options(extraOptionsPath(), QSettings::IniFormat);
    options.setValue(QUICK_SLOT_KEY, slot);
    options.sync();
    markChosenSlot();
    postStatusMessage(quickSlotChosenText(slot));
}

void quickSaveCommand() {
    postStatusMessage(quickSave(quickSlot()));
}

void quickLoadCommand() {
    postStatusMessage(quickLoad(quickSlot()));
}

void installQuickSlotMenu(MainWindow* window) {
    chosenSlot = 0; // a new run reads its options again
    QAction* load = window->commandAction(COMMAND_QUICK_LOAD);
    // The File menu is found as the parent of its quick-load item; without it no submenu is made,
    // and the slot can still be chosen by key.
    auto* file = load ? qobject_cast<QMenu*>(load->parent()) : nullptr;
    if (!file) return;
    const QList<QAction*> items = file->actions();
    const qsizetype at = items.indexOf(load);
    // Null when quick load is the last item; insertMenu then appends the submenu at the end.
    QAction* after = at + 1 < items.size() ? items[at + 1] : nullptr;
    slotMenu = new QMenu(file);
    // An action group is exclusive by default, so checking one slot unchecks the one before.
    auto* group = new QActionGroup(slotMenu);
    for (int slot = 1; slot <= QUICK_SLOT_COUNT; ++slot) {
        QAction* item = slotMenu->addAction(QString());
        item->setCheckable(true);
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, [slot] { chooseQuickSlot(slot); });
    }
    file->insertMenu(after, slotMenu);
    markChosenSlot();
}

void applyQuickSlotMenuTexts() {
    if (!slotMenu) return;
    slotMenu->setTitle(qtText(TEXT_MENU_QUICK_SLOT));
    const QList<QAction*> items = slotMenu->actions();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const int slot = int(i) + 1;
        items[i]->setText(QString::fromUtf8(textWithNumber(TEXT_QUICK_SLOT_ITEM, slot).c_str()) +
                          QStringLiteral("        ") + qtText(TEXT_SHIFT_KEY) +
                          QStringLiteral("F%1").arg(slot));
    }
    markChosenSlot();
}
