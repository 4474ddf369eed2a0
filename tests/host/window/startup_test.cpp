// Start-up and shut-down of the real program: what the user sees, in which order, and what
// is left on disk.
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>

#include "headless/screen_text.h"
#include "host/dialogs/file_chooser.h"
#include "host/window/display_widget.h"
#include "host/window_fixture.h"
#include "machine/machine_state.h"

// Takes the emulator through whole start and exit cycles and checks its dialogs, its title, the
// booted screen and the files it leaves. Most tests run it inside the test process: a ProgramRun
// supplies the program folder, a DialogUser answers and records the dialogs, and results are read
// from the shared machine and mainWindow. Order matters: a settings file is written before
// start(), the DialogUser must exist by then because dialogs are answered during start(), and the
// ini is read after close(). The last two tests launch the executable as a separate process and
// judge it by exit status and output.
class StartupTest : public QObject {
    Q_OBJECT
  private slots:
    void firstStartGreetsInTheLocaleLanguageThenAsksForRomAndFontOnce_data();
    void firstStartGreetsInTheLocaleLanguageThenAsksForRomAndFontOnce();
    void cancelledChoicesBootTheBuiltInMonitor();
    void choosingTheShippedFilesMeansLaterStartsAskNothing();
    void exitSavesTheWindowSizeMeasuredAtExit();
    void aTapeThatCannotBeSavedAtExitIsAskedAboutBeforeTheWindowGoes_data();
    void aTapeThatCannotBeSavedAtExitIsAskedAboutBeforeTheWindowGoes();
    void closingAMaximisedWindowSavesItsRestoredSize_data();
    void closingAMaximisedWindowSavesItsRestoredSize();
    void withoutAWindowSystemTheProgramSaysSo();
    void aTerminationSignalClosesAsTheCloseBoxDoes();
};

// Qt Test runs this before the test of the same name without _data, which then runs once per row
// and fetches the columns by name.
void StartupTest::firstStartGreetsInTheLocaleLanguageThenAsksForRomAndFontOnce_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("aboutTitle");
    QTest::addColumn<QString>("romTitle");
    QTest::newRow("french") << QByteArray("fr_FR.UTF-8") << " A propos de QORVA"
                            << "Moniteur système (Annuler garde le moniteur intégré)";
    QTest::newRow("english") << QByteArray("en_GB.UTF-8") << " About QORVA"
                             << "System monitor (Cancel keeps the built-in monitor)";
}

void StartupTest::firstStartGreetsInTheLocaleLanguageThenAsksForRomAndFontOnce() {
    QFETCH(QByteArray, locale);
    QFETCH(QString, aboutTitle);
    QFETCH(QString, romTitle);
    // Set before start(), because with no settings file the program takes its language from the
    // locale.
    qputenv("LANG", locale);
    ProgramRun run;
    DialogUser user;
    QPoint aboutCentre;
    // The position is taken while the dialog is open; by the time start() returns, the start-up
    // dialogs have been answered.
    user.onDialog = [&](QDialog* dialog) { aboutCentre = dialog->frameGeometry().center(); };
    QVERIFY(run.start());
    // The environment belongs to the whole process, so later tests would otherwise inherit this
    // row's locale.
    qputenv("LANG", "C");

    // About first, before the window is on screen; then one ROM and one font chooser, both
    // in the folder of the shipped images.
    QCOMPARE(user.seen.size(), size_t(3));
    // The size check above leaves the test on a mismatch, so indexes 0 to 2 exist from here on.
    QCOMPARE(user.seen[0].kind, QString("about"));
    QCOMPARE(user.seen[0].title, aboutTitle);
    QCOMPARE(user.seen[0].text, "QORVA - Version " + QString(machine.versionString));
    QVERIFY(!user.seen[0].windowShown);
    // Centred on the screen, not at its corner.
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The distance is |dx| + |dy|, which leaves a little room for rounding and the frame: 6 across
    // and 4 down passes, 6 and 5 does not.
    QVERIFY2((aboutCentre - screenCentre).manhattanLength() <= 10,
             qPrintable(QString("about at %1,%2").arg(aboutCentre.x()).arg(aboutCentre.y())));
    QCOMPARE(user.seen[1].kind, QString("file"));
    QCOMPARE(user.seen[1].title, romTitle);
    QVERIFY(user.seen[1].windowShown);
    QCOMPARE(user.seen[1].text, installedDataDir());
    QVERIFY(QFile::exists(installedDataDir() + "/qorva-monitor.rom"));
    QCOMPARE(QFileInfo(installedDataDir() + "/qorva-font.fnt").size(), 4096);
    QCOMPARE(user.seen[2].kind, QString("file"));
    QCOMPARE(user.seen[2].text, installedDataDir());

    // The title and the menu follow the language; the title says the frequency in use.
    const bool french = locale.startsWith("fr");
    QVERIFY(mainWindow->windowTitle().startsWith(" QORVA BETA 20"));
    QVERIFY2(mainWindow->windowTitle().endsWith(
                 french ? " - Emulateur du Goupil G3 en mode 68B09  (2 MHz)"
                        : " - Emulator of the GOUPIL G3 68B09 mode  (2 MHz)"),
             qPrintable(mainWindow->windowTitle()));
    const QString file = french ? "&Fichier" : "&File";
    QCOMPARE(mainWindow->menuBar()->actions().at(0)->text(), file);
    // The title shows kilohertz divided by 1000, without trailing zeros and with the language's
    // decimal sign: 1500 gives "1,5" in French, 9999 gives "9.999" in English and 2000 gives plain
    // "2". Changing the settings alone is not enough; applyMenuTexts() is called to rebuild the
    // title.
    machine.settings.cpuFrequencyKHz = 1500;
    machine.settings.language = 0;
    machine.host.applyMenuTexts();
    QVERIFY(
        mainWindow->windowTitle().endsWith(" - Emulateur du Goupil G3 en mode 68B09  (1,5 MHz)"));
    machine.settings.language = 1;
    machine.settings.cpuFrequencyKHz = 9999;
    machine.host.applyMenuTexts();
    QVERIFY(mainWindow->windowTitle().endsWith("68B09 mode  (9.999 MHz)"));
    // Put back before closing, because exit writes the settings and byte 1 of the file is compared
    // with the starting language below.
    machine.settings.language = french ? 0 : 1;
    machine.settings.cpuFrequencyKHz = 2000;

    run.close();
    QVERIFY(!mainWindow);
    // The settings file is made at exit: 32 bytes, then seven empty paths except the
    // folders the cancelled choices left.
    QFile ini(QString::fromStdString(run.programDir + "qorva.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray bytes = ini.readAll();
    // The smallest possible file is the 32-byte header plus one terminating zero for each of seven
    // empty paths: 32 + 7 = 39.
    QVERIFY(bytes.size() >= 39);
    QCOMPARE(int(bytes[0]), 4);
    QCOMPARE(int(bytes[1]), locale.startsWith("fr") ? 0 : 1);
    // The header can hold zero bytes of its own, so they are subtracted; what remains are the path
    // terminators. Folder names make the file longer but do not change this count.
    QCOMPARE(bytes.count('\0') - bytes.left(32).count('\0'), 7);
}

void StartupTest::cancelledChoicesBootTheBuiltInMonitor() {
    ProgramRun run;
    run.writeSettings(settingsFile(1));
    DialogUser user;
    QVERIFY(run.start());
    QCOMPARE(user.count("about"), 0);
    // No choose handler is set, so both choosers are cancelled.
    QCOMPARE(user.count("file"), 2);
    // The machine boots while events are processed, so the screen is polled. The size is tested
    // first to keep [0] from reading an empty list.
    QTRY_VERIFY_WITH_TIMEOUT(screenLines().size() > 1 && screenLines()[0] == "QORVA monitor 1.0",
                             3000);
    // The banner is drawn, not only in video RAM: the top-left cell row holds lit pixels of
    // the green scheme.
    QTRY_VERIFY_WITH_TIMEOUT(
        [] {
            // The macro evaluates the whole lambda call again at each poll, so every scan reads
            // the current frame. One lit pixel is enough.
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 200; ++x)
                    if (machine.frameBuffer[y * FRAME_WIDTH + x] == 0x00FF00) return true;
            return false;
        }(),
        3000);
    const QImage& picture = mainWindow->display()->frameImage();
    QCOMPARE(picture.format(), QImage::Format_RGB32);
    // Equal addresses, not just equal pixels: the image wraps the machine's frame buffer, so
    // drawing there needs no copy. constBits() does not detach, which would yield a different
    // address.
    QCOMPARE(static_cast<const void*>(picture.constBits()),
             static_cast<const void*>(machine.frameBuffer));

    // Cancel chose the built-in monitor and font, kept beside the settings, not in them: the
    // next start asks nothing, until a file is picked.
    run.close();
    // Opened only after the close, so that it reads what the finished run left on disk.
    QSettings options(QString::fromStdString(run.programDir + "qorva-options.ini"),
                      QSettings::IniFormat);
    QCOMPARE(options.value("images/builtinMonitor").toBool(), true);
    QCOMPARE(options.value("images/builtinFont").toBool(), true);
    DialogUser again;
    QVERIFY(run.start());
    QCOMPARE(again.count("file"), 0);
    QTRY_VERIFY_WITH_TIMEOUT(screenLines().size() > 1 && screenLines()[0] == "QORVA monitor 1.0",
                             3000);
}

void StartupTest::choosingTheShippedFilesMeansLaterStartsAskNothing() {
    ProgramRun run;
    run.writeSettings(settingsFile(1));
    {
        // The inner block ends this user and its choose handler before the second start, which
        // then gets a new user with an empty record.
        DialogUser user;
        user.choose = [](QFileDialog* chooser) {
            // The same handler serves both choosers; the default suffix tells the ROM chooser from
            // the font chooser.
            const bool rom = chooser->defaultSuffix() == "rom";
            return installedDataDir() + (rom ? "/qorva-monitor.rom" : "/qorva-font.fnt");
        };
        QVERIFY(run.start());
        QCOMPARE(user.count("file"), 2);
        // The settings hold the bare file name, without its folder. These checks matter because
        // the shipped ROM shows the same banner as the built-in monitor, so the screen alone
        // cannot tell them apart.
        QCOMPARE(machine.settings.romImageName, std::string("qorva-monitor.rom"));
        QCOMPARE(machine.settings.fontImageName, std::string("qorva-font.fnt"));
        run.close();
    }
    DialogUser user;
    QVERIFY(run.start());
    QCOMPARE(user.seen.size(), size_t(0));
    QTRY_VERIFY_WITH_TIMEOUT(screenLines().size() > 1 && screenLines()[0] == "QORVA monitor 1.0",
                             3000);
}

void StartupTest::exitSavesTheWindowSizeMeasuredAtExit() {
    ProgramRun run;
    run.writeSettings(settingsFile(0));
    DialogUser user;
    QVERIFY(run.start());
    // The user makes the picture 1008 x 960, half as large again.
    mainWindow->resize(1008 + 2 * machine.frameInsetX,
                       960 + machine.frameInsetTop + machine.frameInsetBottom);
    // A resize may take effect later, so the test waits for the new size; closing sooner could
    // save the old one.
    QTRY_COMPARE(mainWindow->display()->size(), QSize(1008, 960));
    run.close();
    QFile ini(QString::fromStdString(run.programDir + "qorva.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray b = ini.readAll();
    // Each percentage is two bytes, high byte first: 1008 / 672 is 150 %, stored as 0 and 150. The
    // casts are needed because char may be signed, which would turn 150 into -106.
    QCOMPARE((uint8_t(b[7]) << 8) | uint8_t(b[8]), 150);
    QCOMPARE((uint8_t(b[9]) << 8) | uint8_t(b[10]), 150);
}

void StartupTest::aTapeThatCannotBeSavedAtExitIsAskedAboutBeforeTheWindowGoes_data() {
    QTest::addColumn<bool>("saveElsewhere");
    QTest::newRow("quit without saving") << false;
    QTest::newRow("save elsewhere") << true;
}

void StartupTest::aTapeThatCannotBeSavedAtExitIsAskedAboutBeforeTheWindowGoes() {
    QFETCH(bool, saveElsewhere);
    ProgramRun run;
    run.writeSettings(settingsFile(1));
    DialogUser user;
    QVERIFY(run.start());
    // Drops the two start-up choosers, so the counts below cover only what appears during exit.
    user.seen.clear();
    // A changed tape whose folder has gone by the time the program exits.
    const std::string folder = run.temp.path + "tapes/";
    const std::string elsewhere = run.temp.path + "kept.k7";
    // The tapes folder is never created, so writing work.k7 there has to fail. The fields below
    // describe a loaded 100-byte tape with unsaved changes, which is what makes exit try to write
    // it.
    machine.settings.tapeImageDir = folder;
    machine.settings.tapeImageName = "work.k7";
    machine.tapeImage.assign(100, 0x55);
    machine.tapeLength = 100;
    machine.tapeLoaded = 1;
    machine.tapeModified = 1;
    bool iniWrittenFirst = false;
    bool windowStillThere = false;
    QStringList buttons;
    // Set after start(), so the start-up choosers were still cancelled and this path answers only
    // the chooser opened by "Save tape as...".
    user.choose = [&](QFileDialog*) { return QString::fromStdString(elsewhere); };
    user.onBox = [&](QMessageBox* box) {
        iniWrittenFirst = QFile::exists(QString::fromStdString(run.programDir + "qorva.ini"));
        // Sampled inside the box's handler, since the window is gone once close() returns. The
        // flag starts false, so a box that never appears also fails the test.
        windowStillThere = mainWindow != nullptr;
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        // The labels are collected before this click, because the click answers the box and ends
        // it.
        clickButton(box, saveElsewhere ? "Save tape as..." : "Quit without saving");
    };
    run.close();
    // The box stays until one of its answers is chosen: there is no way out that loses the
    // changes silently.
    QCOMPARE(user.count("box"), 1);
    // The box is the first entry in both rows; when saving elsewhere, the file chooser is recorded
    // after it.
    QCOMPARE(user.seen.front().title, QString("Tape"));
    QCOMPARE(user.seen.front().text,
             QString::fromStdString("The tape's changes could not be written to:\n" + folder +
                                    "work.k7"));
    QVERIFY(buttons.contains("Retry"));
    QVERIFY(!buttons.contains("Cancel"));
    QCOMPARE(user.count("file"), saveElsewhere ? 1 : 0);
    QCOMPARE(QFile::exists(QString::fromStdString(elsewhere)), saveElsewhere);
    QVERIFY(iniWrittenFirst);
    QVERIFY(windowStillThere);
}

void StartupTest::closingAMaximisedWindowSavesItsRestoredSize_data() {
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("maximised") << false;
    QTest::newRow("full screen") << true;
}

void StartupTest::closingAMaximisedWindowSavesItsRestoredSize() {
    QFETCH(bool, fullScreen);
    ProgramRun run;
    std::vector<uint8_t> settings = settingsFile(1);
    // Bytes 8 and 10 are the low halves of the two-byte width and height percentages. The full
    // picture is 672 x 640, so 50 and 75 give the 336 x 480 awaited below.
    settings[8] = 50; // 50% by 75%
    settings[10] = 75;
    run.writeSettings(settings);
    DialogUser user;
    QVERIFY(run.start());
    QTRY_COMPARE(mainWindow->display()->size(), QSize(336, 480));
    if (fullScreen)
        QTest::keyClick(mainWindow->display(), Qt::Key_PageUp);
    else
        mainWindow->showMaximized();
    // Proves that the window has really grown before it closes; otherwise the saved 50 and 75
    // would show nothing about the restored size. The final width depends on the screen, so only
    // growth is required.
    QTRY_VERIFY(mainWindow->display()->width() > 336);
    run.close();
    QFile ini(QString::fromStdString(run.programDir + "qorva.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray b = ini.readAll();
    QCOMPARE((uint8_t(b[7]) << 8) | uint8_t(b[8]), 50);
    QCOMPARE((uint8_t(b[9]) << 8) | uint8_t(b[10]), 75);
}

void StartupTest::withoutAWindowSystemTheProgramSaysSo() {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, because it could select a platform plugin that needs no display.
    // Only the child's copy of the environment changes.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    program.setProcessEnvironment(environment);
    program.start(QORVA_PROGRAM, {});
    QVERIFY(program.waitForFinished(20000));
    // An abort inside the toolkit would count as a crash; the exit code below has meaning only
    // after a normal exit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 2);
    // Our words come first, before the toolkit's own lines.
    QVERIFY(program.readAllStandardError().startsWith("qorva: the window system cannot be opened"));
}

void StartupTest::aTerminationSignalClosesAsTheCloseBoxDoes() {
    TempDir temp;
    temp.write("qorva.ini", settingsFile(1)); // portable: the settings folder is the current one
    QProcess program;
    program.setWorkingDirectory(QString::fromStdString(temp.path));
    program.start(QORVA_PROGRAM, {});
    QVERIFY(program.waitForStarted());
    // The program is waiting in the ROM chooser; let it get there.
    QTest::qWait(1500);
    // A program that had already ended by itself would make the signal check meaningless.
    QCOMPARE(program.state(), QProcess::Running);
    // On Unix this sends SIGTERM, which a program can handle; kill() would leave it no chance to
    // save its settings.
    program.terminate();
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // Saved at exit: the same 32-byte header format, at the window's measured size.
    QFile ini(QString::fromStdString(temp.file("qorva.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray b = ini.readAll();
    QCOMPARE(int(b[0]), 4);
    QCOMPARE(int(b[1]), 1);
    QCOMPARE((uint8_t(b[7]) << 8) | uint8_t(b[8]), 100);
}

// Generates main() with the application object and runs the private slots as tests. The moc
// include after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"
