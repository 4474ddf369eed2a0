/*
 * Asks what to do with tape changes that could not be kept, and returns the answer as a TAPE_ code
 * for the caller to carry out. Nothing is saved here: for a save under another name,
 * askUnsavedTape() gets the file from chooseTapeFile() and leaves its path in machine.chosenPath.
 * Whether the tape is detached decides the message, the buttons and the name proposed.
 */
#include "host/dialogs/tape_save_box.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "host/base/qt_text.h"
#include "host/dialogs/chooser_folders.h"
#include "machine/host_hooks.h"
#include "machine/machine_state.h"
#include "texts/text_ids.h"

namespace {
// Saved as a plain K7 image; the folder is the one the tape slot last used.
QString chooseTapeFile() {
    QFileDialog dialog(nullptr, qtText(TEXT_TAPE_SAVE_AS));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({qtText(TEXT_FILTER_TAPES), qtText(TEXT_FILTER_ALL)});
    dialog.setDefaultSuffix(QStringLiteral("k7"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const std::string& folder = machine.settings.tapeImageDir;
    // The slot's folder counts only while the tape is attached and the folder is set and is not
    // the program's own; otherwise the remembered tape folder is used.
    const bool ownFolder = !machine.tapeDetached && !folder.empty() && folder != machine.programDir;
    dialog.setDirectory(ownFolder ? QFile::decodeName(folder.c_str())
                                  : chooserFolder(ChooserKind::Tape));
    std::string name = machine.tapeDetached ? machine.detachedTapeName : std::string();
    // An attached tape, or a detached one without a name, gets this proposal.
    if (name.empty()) name = "QORVA.k7";
    dialog.selectFile(QFile::decodeName(name.c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}
} // namespace

int askUnsavedTape(int leaving) {
    for (;;) {
        QString text = machine.tapeDetached ? qtText(TEXT_TAPE_UNSAVED_DETACHED)
                                            : qtText(TEXT_TAPE_UNSAVED_FAILED);
        if (!machine.noticeDetail.empty())
            text += QStringLiteral("\n") + QFile::decodeName(machine.noticeDetail.c_str());
        QMessageBox box(QMessageBox::Warning, qtText(TEXT_TAPE_UNSAVED_CAPTION), text);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        QPushButton* saveAs = box.addButton(qtText(TEXT_TAPE_SAVE_AS), QMessageBox::AcceptRole);
        // No retry for a detached tape; the pointer stays null.
        QPushButton* retry = machine.tapeDetached
                                 ? nullptr
                                 : box.addButton(qtText(TEXT_TAPE_RETRY), QMessageBox::ActionRole);
        QPushButton* discard =
            box.addButton(qtText(leaving ? TEXT_TAPE_QUIT_UNSAVED : TEXT_TAPE_DISCARD),
                          QMessageBox::DestructiveRole);
        // Leaving, there is no keeping them: the box stays until one of the three is chosen.
        QPushButton* keep = leaving ? nullptr : box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(saveAs);
        if (keep) box.setEscapeButton(keep);
        box.exec();
        const QAbstractButton* chosen = box.clickedButton();
        if (chosen == saveAs) {
            const QString file = chooseTapeFile();
            // Goes round the loop, which builds the box again.
            if (file.isEmpty()) continue; // back to the question, nothing decided
            machine.chosenPath = QFile::encodeName(file).toStdString();
            return TAPE_SAVE_AS;
        }
        // Without the null test, a box closed with no button clicked would compare equal to a
        // missing retry button.
        if (retry && chosen == retry) return TAPE_RETRY;
        if (chosen == discard) return TAPE_DISCARD;
        // Reached by Cancel or Escape. When leaving, the question is put again instead.
        if (!leaving) return TAPE_KEEP;
    }
}
