// Screenshots from the window: F12's numbered files, the menu's save dialog, the bytes.
#include <QAction>

#include "frontend/command_table.h"
#include "host/commands/commands.h"
#include "host/commands/screenshots.h"
#include "host/window/display_widget.h"
#include "host/window_fixture.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"

namespace {
// The bitmap as it must be: 54 header bytes, then 640 rows bottom-up, each FrameBuffer line
// twice, pixels as blue, green, red, 0.
std::vector<uint8_t> expectedBitmap() {
    std::vector<uint8_t> b = {'B', 'M', 0x36, 0x40, 0x1A, 0, 0, 0,    0, 0, 54, 0, 0, 0,  40,
                              0,   0,   0,    0xA0, 2,    0, 0, 0x80, 2, 0, 0,  1, 0, 32, 0};
    b.resize(54, 0);
    for (int row = 0; row < 640; ++row) {
        const uint32_t* line = machine.frameBuffer + (319 - row / 2) * FRAME_WIDTH;
        for (int x = 0; x < FRAME_WIDTH; ++x)
            for (int i = 0; i < 4; ++i)
                b.push_back(uint8_t(line[x] >> (8 * i)));
    }
    return b;
}
} // namespace

class ScreenshotTest : public ProgramTest {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void f12NumbersFilesAndReusesFreedNumbers();
    void theNinetyNinthIsTheLast();
    void aScreenshotThatCannotBeWrittenIsAFailure();
    void theMenuCommandAsksForTheFile();
    void aFullDiskLeavesNoPartPictureAndSaysSo();
    void f12GoesToPicturesElseHomeAndStaysInAPortableSetUp();

  private:
    std::string shot(int n) const {
        char name[16];
        std::snprintf(name, sizeof name, "QORVA%02d.bmp", n);
        return run->picturesDir + name;
    }
};

void ScreenshotTest::init() {
    QVERIFY(startProgramRun(1, 50));
}

void ScreenshotTest::cleanup() {
    stopProgramRun();
}

void ScreenshotTest::f12NumbersFilesAndReusesFreedNumbers() {
    DisplayWidget* picture = mainWindow->display();
    // The machine is held still while the file is written and the box is up.
    int pausedDuringBox = -1;
    user->onBox = [&](QMessageBox*) { pausedDuringBox = machine.paused; };
    QTest::keyClick(picture, Qt::Key_F12);
    QCOMPARE(pausedDuringBox, 1);
    QCOMPARE(machine.paused, 0);
    QCOMPARE(user->seen.back().title, QString("New screenshot saved"));
    QCOMPARE(user->seen.back().text, QString::fromStdString(shot(1)));
    QCOMPARE(std::filesystem::file_size(shot(1)), 1720374u);

    QTest::keyClick(picture, Qt::Key_F12);
    QCOMPARE(user->seen.back().text, QString::fromStdString(shot(2)));
    QVERIFY(std::filesystem::exists(shot(2)));

    std::filesystem::remove(shot(1));
    setPaused(1);
    QTest::keyClick(picture, Qt::Key_F12);
    QCOMPARE(user->seen.back().text, QString::fromStdString(shot(1)));
    QCOMPARE(machine.paused, 1); // paused before, paused after
    QVERIFY(readFile(shot(1)) == expectedBitmap());
    QCOMPARE(user->count("box"), 3);

    // In full screen the file is written and nothing is shown.
    machine.fullScreen = 1;
    QTest::keyClick(picture, Qt::Key_F12);
    machine.fullScreen = 0;
    QVERIFY(std::filesystem::exists(shot(3)));
    QCOMPARE(user->count("box"), 3);
}

void ScreenshotTest::theNinetyNinthIsTheLast() {
    for (int n = 1; n <= 98; ++n)
        run->temp.write("home/Pictures/" + shot(n).substr(run->picturesDir.size()), "x");
    QTest::keyClick(mainWindow->display(), Qt::Key_F12);
    QCOMPARE(user->seen.back().text, QString::fromStdString(shot(99)));
    QVERIFY(std::filesystem::file_size(shot(99)) == 1720374u);
    // One more is refused, in a window and in full screen alike, where a written one is
    // shown nothing: a screenshot that was not taken is always said.
    for (int full : {0, 1}) {
        machine.fullScreen = full;
        user->seen.clear();
        QTest::keyClick(mainWindow->display(), Qt::Key_F12);
        machine.fullScreen = 0;
        QCOMPARE(user->count("box"), 1);
        QCOMPARE(user->seen.back().title, QString("Screenshot error"));
        QCOMPARE(user->seen.back().text, QString("Maximum screenshot number is 99"));
    }
    QCOMPARE(findFreeScreenshotName(".bmp"), 1);
}

void ScreenshotTest::aScreenshotThatCannotBeWrittenIsAFailure() {
    // Every folder it could go to has gone: the file cannot be made.
    std::filesystem::remove_all(run->homeDir);
    std::filesystem::remove_all(run->programDir);
    QTest::keyClick(mainWindow->display(), Qt::Key_F12);
    QCOMPARE(user->seen.back().title, QString("Screenshot error"));
    QCOMPARE(user->seen.back().text, QString::fromStdString("Could not write the screenshot:\n" +
                                                            run->programDir + "QORVA01.bmp"));
    QCOMPARE(machine.paused, 0);
    std::filesystem::create_directories(run->programDir); // for the settings at exit
}

void ScreenshotTest::theMenuCommandAsksForTheFile() {
    QString proposed;
    QString folder;
    bool asksBeforeReplacing = false;
    user->choose = [&](QFileDialog* dialog) {
        asksBeforeReplacing = dialog->acceptMode() == QFileDialog::AcceptSave &&
                              !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        proposed = dialog->selectedFiles().value(0);
        folder = dialog->directory().absolutePath() + "/";
        return QString::fromStdString(run->temp.path + "mine.bmp");
    };
    setPaused(1);
    mainWindow->commandAction(COMMAND_SCREENSHOT)->trigger();
    // First in the home folder, never the hidden settings folder.
    QCOMPARE(folder.toStdString(), run->homeDir);
    QCOMPARE(QFileInfo(proposed).fileName(), QString("OQRVA.bmp"));
    QVERIFY(asksBeforeReplacing);
    QCOMPARE(user->seen.front().title, QString("Save screenshot"));
    QCOMPARE(user->seen.back().title, QString("New screenshot saved"));
    QCOMPARE(user->seen.back().text, QString::fromStdString(run->temp.path + "mine.bmp"));
    QVERIFY(readFile(run->temp.path + "mine.bmp") == expectedBitmap());

    // Then where the last one was saved, remembered beside the settings.
    user->seen.clear();
    user->choose = [&](QFileDialog* dialog) {
        folder = dialog->directory().absolutePath() + "/";
        return QString::fromStdString(run->temp.path + "mine2.bmp");
    };
    mainWindow->commandAction(COMMAND_SCREENSHOT)->trigger();
    QCOMPARE(folder.toStdString(), run->temp.path);

    // A cancelled choice writes nothing and says nothing.
    user->choose = [](QFileDialog*) { return QString(); };
    user->seen.clear();
    mainWindow->commandAction(COMMAND_SCREENSHOT)->trigger();
    QCOMPARE(user->count("box"), 0);
}

void ScreenshotTest::aFullDiskLeavesNoPartPictureAndSaysSo() {
    const auto entries = [&] {
        return std::distance(std::filesystem::directory_iterator(run->picturesDir), {});
    };
    const auto before = entries();
    {
        FileSizeLimit disk(4096); // the bitmap is far larger
        QTest::keyClick(mainWindow->display(), Qt::Key_F12);
    }
    QCOMPARE(user->seen.back().title, QString("Screenshot error"));
    QCOMPARE(user->seen.back().text,
             QString::fromStdString("Could not write the screenshot:\n" + shot(1)));
    QCOMPARE(entries(), before); // neither a cut picture nor a temporary
    QCOMPARE(machine.paused, 0);
}

void ScreenshotTest::f12GoesToPicturesElseHomeAndStaysInAPortableSetUp() {
    // Without a pictures folder, the home folder.
    std::filesystem::remove_all(run->picturesDir);
    QTest::keyClick(mainWindow->display(), Qt::Key_F12);
    QCOMPARE(user->seen.back().text, QString::fromStdString(run->homeDir + "QORVA01.bmp"));
    QVERIFY(std::filesystem::exists(run->homeDir + "QORVA01.bmp"));

    // A portable set-up (a qorva.ini in the current folder) keeps everything there.
    stopProgramRun();
    run = new ProgramRun;
    user = new DialogUser;
    run->temp.write("work/qorva.ini", settingsFile(1));
    QVERIFY(run->start());
    QCOMPARE(machine.programDir, run->workDir);
    QTest::keyClick(mainWindow->display(), Qt::Key_F12);
    QCOMPARE(user->seen.back().text, QString::fromStdString(run->workDir + "QORVA01.bmp"));
    QVERIFY(!std::filesystem::exists(run->picturesDir + "QORVA01.bmp"));
}

QTEST_MAIN(ScreenshotTest)
#include "screenshot_test.moc"
