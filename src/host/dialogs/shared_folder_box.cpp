/*
 * Settles which settings folder this run uses and whether it may write there.
 * claimSettingsFolder() tries the lock and, as long as another program holds it, puts the question
 * and acts on the answer, trying again after each request for another folder. The outcome is left
 * in machine.programDir and machine.settingsReadOnly for the rest of the program.
 */
#include "host/dialogs/shared_folder_box.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "host/base/qt_text.h"
#include "machine/machine_state.h"
#include "settings/locale_language.h"
#include "support/folder_lock.h"
#include "texts/text_ids.h"

namespace {
enum class Choice { ReadOnly, Another, Quit };

Choice askAboutSharedFolder() {
    QMessageBox box(QMessageBox::Warning, qtText(TEXT_FOLDER_CAPTION),
                    qtTextWith(TEXT_FOLDER_SHARED, machine.programDir.c_str()));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QPushButton* readOnly =
        box.addButton(qtText(TEXT_FOLDER_RUN_READ_ONLY), QMessageBox::AcceptRole);
    QPushButton* another =
        box.addButton(qtText(TEXT_FOLDER_CHOOSE_ANOTHER), QMessageBox::ActionRole);
    QPushButton* quit = box.addButton(qtText(TEXT_FOLDER_QUIT), QMessageBox::RejectRole);
    // Closing the box writes nothing either.
    box.setDefaultButton(readOnly);
    // Escape and the window's close button count as this button, and the last return covers them.
    box.setEscapeButton(readOnly);
    box.exec();
    if (box.clickedButton() == another) return Choice::Another;
    if (box.clickedButton() == quit) return Choice::Quit;
    return Choice::ReadOnly;
}

// The folder the user picks instead, ending with the separator; empty when cancelled.
std::string chooseAnotherFolder() {
    QFileDialog dialog(nullptr, qtText(TEXT_FOLDER_CAPTION));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(QFile::decodeName(machine.programDir.c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    std::string folder = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    // A pick of "/srv/qorva" becomes "/srv/qorva/", while "/" already ends with the separator and
    // stays as it is.
    if (folder.empty() || folder.back() != PATH_SEPARATOR) folder += PATH_SEPARATOR;
    return folder;
}
} // namespace

bool claimSettingsFolder(int language) {
    machine.settingsReadOnly = 0;
    const int kept = machine.settings.language;
    // Set only for the time of the questions, so that their texts have a language; the former
    // value is put back before returning.
    machine.settings.language = language >= 0 ? language : languageFromLocale();
    bool going = true;
    // Held, or no lock can be made there: the folder is ours to use.
    while (lockFolder(machine.programDir) == FolderLock::Taken) {
        const Choice choice = askAboutSharedFolder();
        if (choice == Choice::Another) {
            const std::string folder = chooseAnotherFolder();
            if (!folder.empty()) machine.programDir = folder;
            // A new folder has its own lock tried; after a cancelled pick the folder is unchanged,
            // and the question returns if it is still taken.
            continue;
        }
        going = choice == Choice::ReadOnly;
        // Running read-only goes on without the lock, so this flag is what marks the folder as not
        // to be written.
        machine.settingsReadOnly = going ? 1 : 0;
        break;
    }
    machine.settings.language = kept;
    return going;
}

void releaseSettingsFolder() {
    unlockFolder();
}
