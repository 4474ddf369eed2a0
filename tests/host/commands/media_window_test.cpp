// The running window's media and paste commands: tapes and disks from the menu, tapes dropped
// on the window, the recent files, rewind, and the clipboard typed into the machine.
#include <QAction>
#include <QClipboard>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "formats/program_files.h"
#include "frontend/command_table.h"
#include "host/window/display_widget.h"
#include "host/window/status_parts.h"
#include "host/window_fixture.h"
#include "machine/devices/acia.h"
#include "machine/machine_state.h"
#include "machine/memory_map.h"
#include "machine/tape.h"
#include "settings/recent_media.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"

namespace {
QString statusText(int part) {
    return mainWindow->statusParts()->part(part)->text();
}

// Drags `paths` onto the window and drops them there; whether the window took the drag.
bool dropOnWindow(const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint at = mainWindow->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mainWindow, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mainWindow, &drop);
    return drop.isAccepted();
}

QMenu* recentMenu() {
    for (QAction* item : mainWindow->dropDown(0)->actions())
        if (item->menu()) return item->menu();
    return nullptr;
}

// The emulated program records `n` bytes at the tape's position.
void record(int n) {
    for (int i = 0; i < n; ++i)
        tapePutByte(0x5A);
}
} // namespace

class MediaWindowTest : public ProgramTest {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void tapeFromTheMenuAndByADropGoesInTheSameWay();
    void aNewTapeFromTheMenu();
    void aDiskDriveFromTheMenu();
    void aSwapSavesTheTapeFirstAndAFailedSaveKeepsIt();
    void rewindAndUnload();
    void aDroppedProgramRunsAndABinaryIsRefused();
    void pasteTypesTheClipboardUntilEsc();

  private:
    std::string put(const std::string& name, const std::vector<uint8_t>& bytes) {
        return run->temp.write("media/" + name, bytes);
    }
};

void MediaWindowTest::init() {
    QVERIFY(startProgramRun());
    machine.settings.tapeWriteProtect = 0;
}

void MediaWindowTest::cleanup() {
    stopProgramRun();
}

void MediaWindowTest::tapeFromTheMenuAndByADropGoesInTheSameWay() {
    const std::string k7 = put("game.k7", std::vector<uint8_t>(1100, 0x01));
    const std::string text = put("prog.txt", {'1', '0', '\r', '\n'});
    QVERIFY(!recentMenu()->menuAction()->isEnabled()); // nothing used yet

    // 9001: the list of units (the tape first, accepted as it comes), then the file.
    user->choose = [&](QFileDialog*) { return QString::fromStdString(k7); };
    mainWindow->commandAction(COMMAND_LOAD_MEDIA)->trigger();
    QCOMPARE(user->count("dialog"), 1);
    QCOMPARE(user->count("file"), 1);
    QCOMPARE(user->seen[1].title, QString("Load disk or tape"));
    // An empty unit's chooser opens in the home folder, not the hidden settings folder.
    QCOMPARE(user->seen[1].text, QString::fromStdString(run->homeDir).chopped(1));
    QCOMPARE(machine.settings.tapeImageName, std::string("game.k7"));
    QCOMPARE(machine.tapeLength, 1100);
    QCOMPARE(statusText(1), QString("0000/0002"));
    QCOMPARE(statusText(2), QString("(W) game.k7"));

    // A text file dropped goes in as the menu would put it: converted, under its .k7 name.
    QVERIFY(!dropOnWindow({QString::fromStdString(run->temp.path + "media/notes.bin")}));
    QVERIFY(dropOnWindow(
        {QString::fromStdString(run->temp.path + "media/x.bin"), QString::fromStdString(text)}));
    QCOMPARE(machine.settings.tapeImageName, std::string("prog.k7"));
    QCOMPARE(machine.settings.tapeImageDir, run->temp.path + "media/");
    QCOMPARE(machine.tapeLoaded, 1);
    QCOMPARE(statusText(2), QString("(W) prog.k7"));
    QCOMPARE(user->seen.size(), size_t(2)); // nothing asked, nothing said

    // Both are in the recent files, newest first; choosing one puts it back in.
    QCOMPARE(readRecentMedia(run->programDir),
             (std::vector<RecentMedia>{{SLOT_TAPE, text}, {SLOT_TAPE, k7}}));
    mainWindow->dropDown(0)->aboutToShow();
    QMenu* recent = recentMenu();
    QCOMPARE(recent->title(), QString("Recent files"));
    QCOMPARE(recent->actions().size(), 2);
    QCOMPARE(recent->actions()[1]->text(),
             QString::fromStdString("&2  " + k7).append("   (Tape unit)"));
    recent->actions()[1]->trigger();
    QCOMPARE(machine.settings.tapeImageName, std::string("game.k7"));

    // A recent file that has gone is said so and leaves the list.
    std::filesystem::remove(text);
    mainWindow->dropDown(0)->aboutToShow();
    recentMenu()->actions()[1]->trigger();
    QTRY_COMPARE(user->count("box"), 1);
    QCOMPARE(user->seen.back().text, QString::fromStdString("Could not read the file:\n" + text));
    QCOMPARE(machine.settings.tapeImageName, std::string("game.k7"));
    QCOMPARE(readRecentMedia(run->programDir), (std::vector<RecentMedia>{{SLOT_TAPE, k7}}));
}

// A name that does not exist yet is a new, blank tape: made empty and put in the unit; in a
// folder that does not exist nothing is made and the box says the file cannot be read.
void MediaWindowTest::aNewTapeFromTheMenu() {
    const std::string blank = run->temp.path + "media/blank.k7";
    std::filesystem::create_directories(run->temp.path + "media");
    QFileDialog::FileMode mode = QFileDialog::ExistingFile;
    user->choose = [&](QFileDialog* chooser) {
        mode = chooser->fileMode();
        return QString::fromStdString(blank);
    };
    mainWindow->commandAction(COMMAND_LOAD_MEDIA)->trigger();
    QCOMPARE(mode, QFileDialog::AnyFile);
    QVERIFY(std::filesystem::is_regular_file(blank));
    QCOMPARE(std::filesystem::file_size(blank), 0u);
    QCOMPARE(machine.tapeLoaded, 1);
    QCOMPARE(machine.settings.tapeImageName, std::string("blank.k7"));
    QCOMPARE(user->count("box"), 0);

    const std::string nowhere = run->temp.path + "gone/new.k7";
    user->choose = [&](QFileDialog*) { return QString::fromStdString(nowhere); };
    mainWindow->commandAction(COMMAND_LOAD_MEDIA)->trigger();
    QTRY_COMPARE(user->count("box"), 1);
    QVERIFY(!std::filesystem::exists(run->temp.path + "gone"));
    QCOMPARE(machine.settings.tapeImageName, std::string("blank.k7"));
}

void MediaWindowTest::aDiskDriveFromTheMenu() {
    const std::string disk = put("boot.dsk", std::vector<uint8_t>(512, 0xE5));
    // The third unit in the list is drive 1.
    user->onDialog = [](QDialog* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        QVERIFY(input);
        QCOMPARE(input->comboBoxItems().size(), 5);
        QCOMPARE(input->comboBoxItems()[0], QString("Tape unit: (no file)"));
        input->setTextValue(input->comboBoxItems()[2]);
    };
    user->choose = [&](QFileDialog*) { return QString::fromStdString(disk); };
    mainWindow->commandAction(COMMAND_LOAD_MEDIA)->trigger();
    QCOMPARE(machine.settings.diskImageName[1], std::string("boot.dsk"));
    QCOMPARE(machine.diskImageSize[1], 512);
    QCOMPARE(machine.settings.tapeImageName, std::string());

    // Unload lists only the units holding a file; French sets a blank before the colon.
    machine.settings.language = 0;
    user->onDialog = [](QDialog* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        QVERIFY(input);
        QCOMPARE(input->comboBoxItems(), QStringList{"Lecteur de disquette 1 : boot.dsk"});
        // Wide enough for the whole caption, which the title bar would otherwise cut.
        QCOMPARE(input->windowTitle(), QString("Retirer disquette ou cassette"));
        QFont bold = input->font();
        bold.setBold(true);
        QVERIFY(input->width() > QFontMetrics(bold).horizontalAdvance(input->windowTitle()) + 100);
    };
    mainWindow->commandAction(COMMAND_UNLOAD_MEDIA)->trigger();
    machine.settings.language = 1;
    QCOMPARE(machine.settings.diskImageName[1], std::string());
    // Cancelled at the chooser: nothing changes.
    user->onDialog = [](QDialog* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        input->setTextValue(input->comboBoxItems()[2]);
    };
    user->choose = [](QFileDialog*) { return QString(); };
    mainWindow->commandAction(COMMAND_LOAD_MEDIA)->trigger();
    QCOMPARE(user->seen.back().kind, QString("file"));
    QCOMPARE(machine.settings.tapeImageName, std::string());
    QCOMPARE(machine.settings.diskImageName[1], std::string());
    // The empty drive's chooser opened where the last disk was picked, not in the settings
    // folder its empty slot names.
    QCOMPARE(user->seen.back().text + "/", QString::fromStdString(run->temp.path + "media/"));
}

void MediaWindowTest::aSwapSavesTheTapeFirstAndAFailedSaveKeepsIt() {
    const std::string first = put("first.k7", std::vector<uint8_t>(10, 0x01));
    const std::string second = put("second.k7", std::vector<uint8_t>(10, 0x02));
    const std::string third = put("third.k7", std::vector<uint8_t>(10, 0x03));
    QVERIFY(dropOnWindow({QString::fromStdString(first)}));
    machine.tapePosition = 10;
    record(5);
    QVERIFY(dropOnWindow({QString::fromStdString(second)}));
    QCOMPARE(readFile(first).size(), size_t(15));
    QCOMPARE(machine.settings.tapeImageName, std::string("second.k7"));

    // The second tape grows past what the disk takes: the swap is refused and said so.
    record(5000);
    {
        FileSizeLimit limit(1000);
        dropOnWindow({QString::fromStdString(third)});
    }
    QTRY_COMPARE(user->count("box"), 1);
    QCOMPARE(user->seen.back().text, QString::fromStdString("Could not save the tape:\n" + second));
    QCOMPARE(machine.settings.tapeImageName, std::string("second.k7"));
    QCOMPARE(machine.tapeLength, 5000);
    QCOMPARE(machine.tapeModified, 1);
    QCOMPARE(readFile(second), std::vector<uint8_t>(10, 0x02));
    // With room again the same drop goes through.
    QVERIFY(dropOnWindow({QString::fromStdString(third)}));
    QCOMPARE(readFile(second).size(), size_t(5000));
    QCOMPARE(machine.settings.tapeImageName, std::string("third.k7"));
}

void MediaWindowTest::rewindAndUnload() {
    QVERIFY(dropOnWindow({QString::fromStdString(put("t.k7", std::vector<uint8_t>(2000, 1)))}));
    machine.tapePosition = 1536;
    machine.host.writeStatusBar();
    QCOMPARE(statusText(1), QString("0003/0003"));
    mainWindow->commandAction(COMMAND_REWIND_TAPE)->trigger();
    QCOMPARE(machine.tapePosition, 0);
    QCOMPARE(statusText(1), QString("0000/0003"));

    mainWindow->commandAction(COMMAND_UNLOAD_MEDIA)->trigger();
    QCOMPARE(user->count("dialog"), 1);
    QCOMPARE(machine.tapeLoaded, 0);
    QCOMPARE(statusText(1), QString());
    QCOMPARE(statusText(2), QString());
    // Nothing left to unload: nothing is asked.
    mainWindow->commandAction(COMMAND_UNLOAD_MEDIA)->trigger();
    QCOMPARE(user->count("dialog"), 1);
}

void MediaWindowTest::pasteTypesTheClipboardUntilEsc() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // From the menu: the monitor reads each line as typed.
    clipboard->setText("M 2000 41 42\r\nM 2002 43\n");
    mainWindow->commandAction(COMMAND_PASTE)->trigger();
    QTRY_COMPARE(busRead(0x2002), uint8_t(0x43));
    QCOMPARE(busRead(0x2000), uint8_t(0x41));

    // Shift+Insert does the same; Insert alone types nothing.
    clipboard->setText("M 2003 44\n");
    QWidget* picture = mainWindow->display();
    QTest::keyClick(picture, Qt::Key_Insert);
    QCOMPARE(pasteRemaining(), size_t(0));
    QTest::keyClick(picture, Qt::Key_Insert, Qt::ShiftModifier);
    QTRY_COMPARE(busRead(0x2003), uint8_t(0x44));

    // UTF-8 from the clipboard reaches the ACIA as Latin-1.
    machine.paused = 1;
    clipboard->setText(QString::fromUtf8("\xC3\xA9\r\n"));
    mainWindow->commandAction(COMMAND_PASTE)->trigger();
    QCOMPARE(pasteRemaining(), size_t(2));
    machine.RDR = 0;
    feedPaste();
    QCOMPARE(machine.RDR, 0xE9u);
    machine.paused = 0;

    // A long paste stops at Esc, which then resets the program as always.
    clipboard->setText(QString(5000, 'x'));
    mainWindow->commandAction(COMMAND_PASTE)->trigger();
    QTRY_VERIFY(pasteRemaining() < 4990);
    QTest::keyClick(picture, Qt::Key_Escape);
    QCOMPARE(pasteRemaining(), size_t(0));
    QCOMPARE(machine.RDR, 0x1Bu);
}

void MediaWindowTest::aDroppedProgramRunsAndABinaryIsRefused() {
    // LDA #$2A, STA $2000, RTS at $1000, as S-records with their start.
    ProgramFile program;
    program.segments.push_back({0x1000, {0x86, 0x2A, 0xB7, 0x20, 0x00, 0x39}});
    program.start = 0x1000;
    const std::string text = writeSRecords(program, "answer");
    const std::string s19 = put("answer.s19", {text.begin(), text.end()});
    QVERIFY(dropOnWindow({QString::fromStdString(s19)}));
    QCOMPARE(mainWindow->statusParts()->message(),
             QString("answer.s19 loaded at $1000-$1005; started with G $1000"));
    QTRY_COMPARE(int(machine.bankedRam[0][0x2000]), 0x2A);
    QCOMPARE(user->count("box"), 0);
    // A raw binary has no address to go to: the drag is not taken.
    QVERIFY(!dropOnWindow({QString::fromStdString(put("raw.bin", {0x39}))}));
    // Broken S-records are refused with their reason.
    const std::string broken = put("broken.s19", {'S', '1', 'X', '\n'});
    QVERIFY(dropOnWindow({QString::fromStdString(broken)}));
    QTRY_COMPARE(user->count("box"), 1);
    QCOMPARE(user->seen.back().text,
             QString::fromStdString(broken + " cannot be opened: line 1: not an S-record"));
}

QTEST_MAIN(MediaWindowTest)
#include "media_window_test.moc"
