#include "host/dialogs/file_chooser.h"

#include <QFile>
#include <QFileDialog>

#include "host/base/data_dir.h"
#include "host/base/qt_text.h"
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
        dialog.setNameFilters(
            {QStringLiteral("Bitmap Files (*.bmp)"), QStringLiteral("PNG Files (*.png)")});
        dialog.setDefaultSuffix(QStringLiteral("bmp"));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& filter) {
                             dialog.setDefaultSuffix(filter.contains(QStringLiteral("png"))
                                                         ? QStringLiteral("png")
                                                         : QStringLiteral("bmp"));
                         });
        dialog.setDirectory(QFile::decodeName(machine.programDir.c_str()));
        dialog.selectFile(QStringLiteral("OQRVA.bmp"));
        break;
    case FILE_ROM_IMAGE:
    case FILE_BINARY_LOAD:
    case FILE_FONT_IMAGE: {
        const bool rom = kind != FILE_FONT_IMAGE;
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        QStringList filters = {rom ? QStringLiteral("Binary files (*.rom)")
                                   : QStringLiteral("Binary files (*.fnt)"),
                               QStringLiteral("All Files (*)")};
        // The assembler's outputs load at their own addresses.
        if (kind == FILE_BINARY_LOAD)
            filters << QStringLiteral("Programs (*.bin *.s19 *.srec *.hex *.k7)");
        dialog.setNameFilters(filters);
        dialog.setDefaultSuffix(rom ? QStringLiteral("rom") : QStringLiteral("fnt"));
        // A program to load is the user's, not one of the files installed with this one.
        if (kind != FILE_BINARY_LOAD) dialog.setDirectory(installedDataDir());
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
    machine.chosenPath = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    return 0;
}
