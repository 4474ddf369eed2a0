#include "host/commands/media_commands.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <vector>

#include "formats/program_files.h"
#include "frontend/command_table.h"
#include "frontend/open_file.h"
#include "host/base/qt_text.h"
#include "host/dialogs/chooser_folders.h"
#include "host/window/main_window.h"
#include "host/window/notices.h"
#include "machine/file_slots.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/media_change.h"
#include "machine/tape.h"
#include "settings/current_texts.h"
#include "settings/recent_media.h"
#include "support/regular_file.h"
#include "texts/text_ids.h"

namespace {
constexpr int UNIT_ORDER[] = {SLOT_TAPE, SLOT_DISK0, SLOT_DISK1, SLOT_DISK2, SLOT_DISK3};

QPointer<QMenu> recentMenu;
bool dropAutostart = true;

// A dropped file: opened and started as one named on the command line; a refusal is said in a
// box, naming the file and why, once the drag is over.
void openDroppedFile(const QString& path) {
    OpenPlan plan;
    std::string error;
    if (!planOpenFile(QFile::encodeName(path).toStdString(), plan, error)) {
        QMetaObject::invokeMethod(
            mainWindow, [error] { messageBox(textOf(TEXT_WARNING_CAPTION), error, true); },
            Qt::QueuedConnection);
        return;
    }
    openFileFromUser(plan, dropAutostart);
}

QString unitName(int slot) {
    if (slot == SLOT_TAPE) return qtText(TEXT_DEVICES_TAPE);
    return qtText(TEXT_DEVICES_DISK).replace(QStringLiteral("%d"), QString::number(slot));
}

// A menu text without its "..." and key hint: the caption of the dialogs it opens.
QString captionOf(int textNumber) {
    QString text = qtText(textNumber);
    text.remove(QStringLiteral("..."));
    return text.trimmed();
}

// The dialog is as narrow as its list by default, and the title bar then cuts a long caption
// (French "Charger disquette ou cassette"): the list gets room for the whole caption, in the
// bold face title bars often use, beside the title bar's icon and buttons.
void widenForCaption(QInputDialog& dialog) {
    constexpr int TITLE_BAR_BUTTONS = 120;
    QFont bold = dialog.font();
    bold.setBold(true);
    const int captionWidth = QFontMetrics(bold).horizontalAdvance(dialog.windowTitle());
    if (auto* list = dialog.findChild<QListView*>())
        list->setMinimumWidth(captionWidth + TITLE_BAR_BUTTONS);
}

// Asks over `owner` which of `units` (slots) to act on; -1 when cancelled.
int chooseUnit(QWidget* owner, int captionText, const std::vector<int>& units) {
    QStringList items;
    // French sets a blank before the colon, English does not.
    const QString colon =
        machine.settings.language == 0 ? QStringLiteral(" : ") : QStringLiteral(": ");
    for (int slot : units) {
        const std::string& name = *slotName(slot);
        items << unitName(slot) + colon +
                     (name.empty() ? qtText(TEXT_DEVICES_NO_FILE)
                                   : QFile::decodeName(name.c_str()));
    }
    // Owned by the window, so it opens over it and gives the keyboard back to it.
    QInputDialog dialog(owner);
    dialog.setWindowTitle(captionOf(captionText));
    dialog.setLabelText(qtText(TEXT_MEDIA_UNIT));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(qtText(TEXT_SETTINGS_CANCEL));
    dialog.setComboBoxItems(items);
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    dialog.setTextValue(items.first());
    widenForCaption(dialog);
    if (dialog.exec() != QDialog::Accepted) return -1;
    const qsizetype chosen = items.indexOf(dialog.textValue());
    return chosen < 0 ? -1 : units[size_t(chosen)];
}

// The chooser for a slot's file, opening in the slot's folder; empty when cancelled.
QString chooseMediaFile(int slot) {
    QFileDialog dialog(nullptr, captionOf(TEXT_MENU_LOAD_MEDIA));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A tape may be a new one: a name that does not exist yet becomes a blank tape.
    dialog.setFileMode(slot == SLOT_TAPE ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (slot == SLOT_TAPE) {
        dialog.setNameFilters({qtText(TEXT_FILTER_TAPES_AND_TEXTS), qtText(TEXT_FILTER_ALL)});
        dialog.setDefaultSuffix(QStringLiteral("k7"));
    } else
        dialog.setNameFilters({qtText(TEXT_FILTER_DISKS), qtText(TEXT_FILTER_ALL)});
    const ChooserKind kind = slot == SLOT_TAPE ? ChooserKind::Tape : ChooserKind::Disk;
    // The folder of the file the unit holds; for an empty unit, where a file of its kind was
    // last picked (an empty slot's folder is the hidden settings folder).
    const QString slotFolder = QFile::decodeName(slotDir(slot)->c_str());
    const bool holding = !slotName(slot)->empty() && QFileInfo(slotFolder).isDir();
    dialog.setDirectory(holding ? slotFolder : chooserFolder(kind));
    if (holding) dialog.selectFile(QFile::decodeName(slotName(slot)->c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().first();
    rememberChooserFolder(kind, path);
    if (slot == SLOT_TAPE) makeBlankTapeIfMissing(QFile::encodeName(path).toStdString());
    return path;
}

// Puts `entry` first in the recent files, or takes it out; a list that cannot be written is
// said once. Another program holding the settings folder keeps the list as it has it.
void noteRecentMedia(const RecentMedia& entry, bool remember) {
    if (machine.settingsReadOnly) return;
    const std::string& folder = machine.programDir;
    if (!(remember ? rememberRecentMedia(folder, entry) : forgetRecentMedia(folder, entry)))
        settingsNotSavedBox(folder + RECENT_MEDIA_FILE);
}

// The whole path tells apart files of one name in different folders; a long one keeps its end.
QString shownPath(const QString& path) {
    constexpr qsizetype MOST = 60;
    return path.size() <= MOST ? path : QStringLiteral("...") + path.right(MOST - 3);
}

void fillRecentMenu() {
    if (!recentMenu) return;
    recentMenu->clear();
    const std::vector<RecentMedia> list = readRecentMedia(machine.programDir);
    int number = 0;
    for (const RecentMedia& entry : list) {
        const QString path = QFile::decodeName(entry.path.c_str());
        QAction* item = recentMenu->addAction(QStringLiteral("&%1  %2   (%3)")
                                                  .arg(++number)
                                                  .arg(shownPath(path), unitName(entry.slot)));
        item->setToolTip(path);
        QObject::connect(item, &QAction::triggered, [entry, path] {
            if (!insertMediaFile(entry.slot, path) && !isRegularFile(entry.path))
                noteRecentMedia(entry, false); // gone: no use offering it again
        });
    }
    recentMenu->menuAction()->setEnabled(!list.empty());
}

// Takes tapes dragged onto the window it watches.
class TapeDropFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (droppedFilePath(drag->mimeData()).isEmpty()) {
                drag->ignore();
            } else {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = droppedFilePath(drop->mimeData());
            if (path.isEmpty()) {
                drop->ignore();
                return true;
            }
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            openDroppedFile(path);
            return true;
        }
        default: return QObject::eventFilter(watched, event);
        }
    }
};
} // namespace

void loadMediaCommand(QWidget* owner) {
    const int slot =
        chooseUnit(owner, TEXT_MENU_LOAD_MEDIA, {std::begin(UNIT_ORDER), std::end(UNIT_ORDER)});
    if (slot < 0) return;
    const QString path = chooseMediaFile(slot);
    if (!path.isEmpty()) insertMediaFile(slot, path);
}

void unloadMediaCommand(QWidget* owner) {
    std::vector<int> holding;
    for (int slot : UNIT_ORDER)
        if (!slotName(slot)->empty()) holding.push_back(slot);
    if (holding.empty()) return;
    const int slot = chooseUnit(owner, TEXT_MENU_UNLOAD_MEDIA, holding);
    if (slot >= 0) ejectMedia(slot);
}

void rewindTapeCommand() {
    rewindTape();
}

bool insertMediaFile(int slot, const QString& path) {
    const std::string file = QFile::encodeName(path).toStdString();
    if (!insertMedia(slot, file)) return false;
    // The submenu is refilled when the File menu next opens, never from one of its own items.
    noteRecentMedia({slot, file}, true);
    return true;
}

QString droppedFilePath(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        // A text tape by the unit's own rule; a K7 tape, S-records and Intel HEX by their
        // extensions in any case. A raw binary needs an address no drop can give.
        const std::string local = QFile::encodeName(path).toStdString();
        if (isTextTapeName(local) || programFormatOf(local) != ProgramFormat::Raw) return path;
    }
    return {};
}

void openFileFromUser(const OpenPlan& plan, bool autostart) {
    const OpenOutcome outcome = openPlannedFile(plan, autostart);
    if (outcome.done && plan.kind != OpenKind::Program)
        rememberRecentMedia(machine.programDir, {SLOT_TAPE, plan.path});
    if (!outcome.message.empty()) postStatusMessage(outcome.message);
}

void setDropAutostart(bool on) {
    dropAutostart = on;
}

void installMediaCommands(MainWindow* window) {
    window->setAcceptDrops(true);
    window->installEventFilter(new TapeDropFilter(window));
    QAction* rewind = window->commandAction(COMMAND_REWIND_TAPE);
    auto* file = rewind ? qobject_cast<QMenu*>(rewind->parent()) : nullptr;
    if (!file) return;
    const QList<QAction*> items = file->actions();
    const qsizetype at = items.indexOf(rewind);
    QAction* after = at + 1 < items.size() ? items[at + 1] : nullptr;
    recentMenu = new QMenu(file);
    recentMenu->setToolTipsVisible(true);
    file->insertMenu(after, recentMenu);
    QObject::connect(file, &QMenu::aboutToShow, [] { fillRecentMenu(); });
    fillRecentMenu();
}

void applyMediaMenuTexts() {
    if (recentMenu) recentMenu->setTitle(qtText(TEXT_MENU_RECENT_MEDIA));
}
