// The file chooser's three kinds: what each dialog offers, and what the choice leaves in
// chosenPath.
#include "host/dialogs/file_chooser.h"
#include "host/window_fixture.h"
#include "machine/host_hooks.h"
#include "machine/machine_state.h"

class FileChooserTest : public QObject {
    Q_OBJECT
  private slots:
    void eachKindOffersItsFiles_data();
    void eachKindOffersItsFiles();
    void cancelLeavesNoPath();
};

void FileChooserTest::eachKindOffersItsFiles_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("saving");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("screenshot") << int(FILE_SCREENSHOT)
                                << QStringList{"Bitmap Files (*.bmp)", "PNG Files (*.png)"} << "bmp"
                                << true << "OQRVA.bmp";
    QTest::newRow("rom") << int(FILE_ROM_IMAGE)
                         << QStringList{"Binary files (*.rom)", "All Files (*)"} << "rom" << false
                         << "";
    QTest::newRow("font") << int(FILE_FONT_IMAGE)
                          << QStringList{"Binary files (*.fnt)", "All Files (*)"} << "fnt" << false
                          << "";
    // Everything it can load first.
    QTest::newRow("binary") << int(FILE_BINARY_LOAD)
                            << QStringList{"Programs and binaries (*.bin *.rom *.s19 *.s28 *.s37 "
                                           "*.srec *.mot *.hex *.ihx *.k7 *.K7)",
                                           "Binary files (*.rom)", "All Files (*)"}
                            << "rom" << false << "";
}

void FileChooserTest::eachKindOffersItsFiles() {
    QFETCH(int, kind);
    QFETCH(QStringList, filters);
    QFETCH(QString, suffix);
    QFETCH(bool, saving);
    QFETCH(QString, proposed);
    TempDir temp;
    machine.programDir = temp.path + "config/";
    machine.settings.language = 1;
    const std::string home = temp.path + "home/";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(machine.programDir);
    setenv("HOME", home.c_str(), 1);
    // The shipped monitor stands for "a file that is there" in the open dialogs.
    const QString picked = saving ? QString::fromStdString(temp.path) + "shot.bmp"
                                  : installedDataDir() + "/qorva-monitor.rom";
    QFileDialog* seen = nullptr;
    QStringList seenFilters;
    QString seenSuffix, seenFolder, seenProposal;
    bool seenSaving = false;
    DialogUser user;
    user.choose = [&](QFileDialog* dialog) {
        seen = dialog;
        seenFilters = dialog->nameFilters();
        seenSuffix = dialog->defaultSuffix();
        seenSaving = dialog->acceptMode() == QFileDialog::AcceptSave;
        seenFolder = dialog->directory().absolutePath();
        seenProposal = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        return picked;
    };
    machine.chosenPath.clear();
    QCOMPARE(chooseFile(kind), 0);
    QVERIFY(seen);
    QCOMPARE(seenFilters, filters);
    QCOMPARE(seenSuffix, suffix);
    QCOMPARE(seenSaving, saving);
    // The screenshot and binary choosers first open in the home folder, not the hidden
    // settings folder; then where their last file was picked. The ROM and font choosers
    // open where the built-in images are installed.
    const bool userFiles = kind == FILE_SCREENSHOT || kind == FILE_BINARY_LOAD;
    if (saving) QCOMPARE(seenProposal, proposed);
    QCOMPARE(seenFolder + "/", userFiles ? QString::fromStdString(home) : installedDataDir() + "/");
    QCOMPARE(QString::fromStdString(machine.chosenPath), picked);
    QCOMPARE(chooseFile(kind), 0);
    QCOMPARE(seenFolder + "/",
             userFiles ? QFileInfo(picked).absolutePath() + "/" : installedDataDir() + "/");

    // The filters follow the language.
    machine.settings.language = 0;
    QCOMPARE(chooseFile(kind), 0);
    QVERIFY(seenFilters.last() == QString("Tous les fichiers (*)") ||
            seenFilters.last() == QString("Fichiers PNG (*.png)"));
}

void FileChooserTest::cancelLeavesNoPath() {
    TempDir temp;
    machine.programDir = temp.path;
    DialogUser user; // cancels every chooser
    for (int kind : {FILE_SCREENSHOT, FILE_ROM_IMAGE, FILE_FONT_IMAGE})
        QCOMPARE(chooseFile(kind), -1);
    QCOMPARE(user.count("file"), 3);
    QCOMPARE(chooseFile(99), -1); // no such kind: nothing is shown
    QCOMPARE(user.count("file"), 3);
}

QTEST_MAIN(FileChooserTest)
#include "file_chooser_test.moc"
