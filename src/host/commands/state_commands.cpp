#include "host/commands/state_commands.h"

#include <QFile>
#include <QFileDialog>

#include "host/base/qt_text.h"
#include "host/dialogs/chooser_folders.h"
#include "host/window/notices.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/save_state.h"
#include "texts/text_ids.h"

namespace {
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
    const StateResult result = loadMachineState(path);
    if (result == StateResult::Ok)
        postStatusMessage(std::string(textOf(TEXT_STATE_LOADED)) + " " + path);
    else
        messageBox(textOf(TEXT_STATE_CAPTION),
                   std::string(textOf(stateResultText(result))) + "\n" + path, true);
}
