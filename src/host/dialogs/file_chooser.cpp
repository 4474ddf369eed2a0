#include "host/dialogs/file_chooser.h"

#include <QFile>
#include <QFileDialog>

#include "host/base/data_dir.h"
#include "host/base/qt_text.h"
#include "host/dialogs/chooser_folders.h"
#include "machine/host_hooks.h"
#include "machine/machine_state.h"
#include "texts/text_ids.h"

namespace {
QString defaultTitle(int kind) {
    switch (kind) {
    case FILE_SCREENSHOT: return qtText(TEXT_SCREENSHOT_CHOOSER);
    case FILE_ROM_IMAGE: return qtText(TEXT_ROM_CHOOSER);
    case FILE_FONT_IMAGE: return qtText(TEXT_FONT_CHOOSER);
    case FILE_BINARY_LOAD: return qtText(TEXT_DEBUGGER_LOAD_BINARY);
    case FILE_SYMBOLS: return qtText(TEXT_TOOLS_LOAD_SYMBOLS);
    case FILE_TRACE: return qtText(TEXT_TOOLS_TRACE_TO_FILE);
    default: return {};
    }
}
} // namespace

QString installedDataDir() {
    return QFile::decodeName(shippedDataDir().c_str());
}

int chooseFile(int kind) {
    return chooseFileTitled(kind, defaultTitle(kind));
}

int chooseFileTitled(int kind, const QString& title) {
    QFileDialog dialog(nullptr, title);
    // The toolkit's own dialog: the same everywhere, and it never waits on a desktop portal.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    switch (kind) {
    case FILE_SCREENSHOT:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // PNG besides the bitmap, for pictures to share; a name without an extension gets
        // the one of the filter chosen.
        dialog.setNameFilters({qtText(TEXT_FILTER_BITMAP), qtText(TEXT_FILTER_PNG)});
        dialog.setDefaultSuffix(QStringLiteral("bmp"));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& filter) {
                             dialog.setDefaultSuffix(filter.contains(QStringLiteral("*.png"))
                                                         ? QStringLiteral("png")
                                                         : QStringLiteral("bmp"));
                         });
        dialog.setDirectory(chooserFolder(ChooserKind::Screenshot));
        dialog.selectFile(QStringLiteral("OQRVA.bmp"));
        break;
    case FILE_ROM_IMAGE:
    case FILE_BINARY_LOAD:
    case FILE_FONT_IMAGE: {
        const bool rom = kind != FILE_FONT_IMAGE;
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        QStringList filters = {rom ? qtText(TEXT_FILTER_ROM) : qtText(TEXT_FILTER_FONT),
                               qtText(TEXT_FILTER_ALL)};
        // Everything the load takes comes first: raw binaries and the assembler's outputs,
        // which load at their own addresses.
        if (kind == FILE_BINARY_LOAD) filters.prepend(qtText(TEXT_FILTER_LOADABLE));
        dialog.setNameFilters(filters);
        dialog.setDefaultSuffix(rom ? QStringLiteral("rom") : QStringLiteral("fnt"));
        // A program to load is the user's, not one of the files installed with this one.
        dialog.setDirectory(kind == FILE_BINARY_LOAD ? chooserFolder(ChooserKind::Binary)
                                                     : installedDataDir());
        break;
    }
    case FILE_SYMBOLS:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({QStringLiteral("Symbol files (*.sym *.syms *.lst *.txt)"),
                               QStringLiteral("All Files (*)")});
        break;
    case FILE_TRACE:
        // Asks before replacing a file, as any save dialog does.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(
            {QStringLiteral("Trace files (*.trace *.txt)"), QStringLiteral("All Files (*)")});
        dialog.setDefaultSuffix(QStringLiteral("trace"));
        break;
    default: return -1;
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return -1;
    const QString chosen = dialog.selectedFiles().first();
    if (kind == FILE_SCREENSHOT) rememberChooserFolder(ChooserKind::Screenshot, chosen);
    if (kind == FILE_BINARY_LOAD) rememberChooserFolder(ChooserKind::Binary, chosen);
    machine.chosenPath = QFile::encodeName(chosen).toStdString();
    return 0;
}
