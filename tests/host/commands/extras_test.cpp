// Warp, the crisp picture, the screen for sharing (clipboard, PNG) and machine states, used
// from the real window as a user would.
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QSettings>

#include "frontend/command_table.h"
#include "host/commands/extra_options.h"
#include "host/commands/media_commands.h"
#include "host/commands/shared_screenshots.h"
#include "host/commands/state_commands.h"
#include "host/commands/warp_control.h"
#include "host/dialogs/tape_window.h"
#include "host/window/display_widget.h"
#include "host/window/status_parts.h"
#include "host/window_fixture.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/settings.h"
#include "support/file_bytes.h"
#include "support/k7_block.h"
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>

namespace {
// The picture the bitmap holds: every FrameBuffer line twice.
bool isTheScreen(const QImage& image) {
    if (image.size() != QSize(FRAME_WIDTH, 2 * FRAME_HEIGHT)) return false;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 2 * FRAME_HEIGHT; ++y)
        for (int x = 0; x < FRAME_WIDTH; ++x)
            if ((rgb.pixel(x, y) & 0xFFFFFF) != machine.frameBuffer[(y / 2) * FRAME_WIDTH + x])
                return false;
    return true;
}

QAction* item(int id) {
    return mainWindow->commandAction(id);
}

QString speedPart() {
    return mainWindow->statusParts()->part(3)->text();
}
} // namespace

class ExtrasTest : public ProgramTest {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void warpTogglesByF11AndTheMenuAndShowsTheSpeed();
    void crispPictureIsAnOptionOfItsOwnFile();
    void copyScreenAndPngFromTheSaveDialog();
    void statesSavedAndLoadedFromTheMenu();
    void quickSlotsByKeysAndMenu();
    void tapeWindowFollowsTheTape();
};

void ExtrasTest::init() {
    QVERIFY(startProgramRun());
}

void ExtrasTest::cleanup() {
    stopProgramRun();
}

void ExtrasTest::warpTogglesByF11AndTheMenuAndShowsTheSpeed() {
    DisplayWidget* picture = mainWindow->display();
    QVERIFY(!warpOn());
    QVERIFY(item(COMMAND_WARP)->isCheckable() && !item(COMMAND_WARP)->isChecked());
    QCOMPARE(speedPart(), QString());

    QTest::keyClick(picture, Qt::Key_F11);
    QVERIFY(warpOn());
    QVERIFY(item(COMMAND_WARP)->isChecked());
    QCOMPARE(machine.RDR, 0u); // the key types nothing
    // The speed is measured again every half second while the window goes on answering.
    QTRY_VERIFY_WITH_TIMEOUT(speedPart().startsWith("Warp ×") && speedPart() != "Warp ×0.0", 3000);
    // A pause takes the part and keeps it while paused; on resuming the speed comes back.
    QTest::keyClick(picture, Qt::Key_Pause);
    QCOMPARE(speedPart(), QString("Pause"));
    QTest::qWait(700);
    QCOMPARE(speedPart(), QString("Pause"));
    QTest::keyClick(picture, Qt::Key_Shift);
    QVERIFY(!speedPart().startsWith("Pause"));
    QTRY_VERIFY_WITH_TIMEOUT(speedPart().startsWith("Warp ×"), 3000);

    item(COMMAND_WARP)->trigger();
    QVERIFY(!warpOn());
    QVERIFY(!item(COMMAND_WARP)->isChecked());
    QCOMPARE(speedPart(), QString());
    // Back at the set speed: the pump runs the machine again.
    const uint16_t pc = machine.cpu.PC;
    const int row = machine.currentRow;
    QTRY_VERIFY(machine.cpu.PC != pc || machine.currentRow != row);
}

void ExtrasTest::crispPictureIsAnOptionOfItsOwnFile() {
    QVERIFY(!crispPicture());
    QVERIFY(item(COMMAND_CRISP_PICTURE)->isCheckable());
    QVERIFY(!item(COMMAND_CRISP_PICTURE)->isChecked());
    setPaused(1);

    // A picture area of 1500 x 1400: twice the screen, 1344 x 1280, centred.
    DisplayWidget* picture = mainWindow->display();
    mainWindow->resize(1500, 1400 + machine.frameInsetTop + machine.frameInsetBottom);
    QTRY_COMPARE(picture->size(), QSize(1500, 1400));
    item(COMMAND_CRISP_PICTURE)->trigger();
    QVERIFY(crispPicture());
    QVERIFY(item(COMMAND_CRISP_PICTURE)->isChecked());
    const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.pixel(77, 60) & 0xFFFFFF, 0u); // outside: black
    QCOMPARE(shown.pixel(78, 60) & 0xFFFFFF, machine.frameBuffer[0]);
    // Each FrameBuffer pixel is a block of 2 x 4 device pixels.
    const int x = 78 + 2 * 300, y = 60 + 4 * 100;
    for (int dx = 0; dx < 2; ++dx)
        for (int dy = 0; dy < 4; ++dy)
            QCOMPARE(shown.pixel(x + dx, y + dy) & 0xFFFFFF,
                     machine.frameBuffer[100 * FRAME_WIDTH + 300]);

    const QSettings options(extraOptionsPath(), QSettings::IniFormat);
    QCOMPARE(options.value("display/crispPicture").toBool(), true);

    // The settings file keeps its own layout, and the option comes back at the next start.
    run->close();
    const std::vector<uint8_t> ini = readFile(run->programDir + "qorva.ini");
    QVERIFY(ini.size() >= 32 + 7);
    QCOMPARE(int(ini[0]), 4);
    for (int i = 22; i < 32; ++i)
        QCOMPARE(int(ini[size_t(i)]), 0);
    QVERIFY(run->start());
    QVERIFY(crispPicture());
    QVERIFY(item(COMMAND_CRISP_PICTURE)->isChecked());
}

void ExtrasTest::copyScreenAndPngFromTheSaveDialog() {
    setPaused(1);
    QTest::qWait(20);
    item(COMMAND_COPY_SCREEN)->trigger();
    QVERIFY(isTheScreen(QGuiApplication::clipboard()->image()));
    QCOMPARE(mainWindow->statusParts()->message(), QString("Screen copied to the clipboard"));

    QStringList filters;
    user->choose = [&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        return QString::fromStdString(run->temp.path + "shared.PNG");
    };
    item(COMMAND_SCREENSHOT)->trigger();
    QVERIFY(filters.contains("PNG Files (*.png)"));
    QVERIFY(filters.contains("Bitmap Files (*.bmp)"));
    const std::vector<uint8_t> bytes = readFile(run->temp.path + "shared.PNG");
    QVERIFY(bytes.size() > 8 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G');
    QImage png;
    QVERIFY(png.load(QString::fromStdString(run->temp.path + "shared.PNG")));
    QVERIFY(isTheScreen(png));
    QCOMPARE(user->seen.back().title, QString("New screenshot saved"));
}

void ExtrasTest::statesSavedAndLoadedFromTheMenu() {
    setPaused(1);
    const QString file = QString::fromStdString(run->temp.path + "session.qst");
    user->choose = [&](QFileDialog*) { return file; };
    machine.bankedRam[0][0x2000] = 0x5A;
    item(COMMAND_SAVE_STATE)->trigger();
    // Routine: said in the status bar, no box to dismiss.
    QCOMPARE(user->count("box"), 0);
    QCOMPARE(mainWindow->statusParts()->message(), "Machine state saved: " + file);

    machine.bankedRam[0][0x2000] = 0x00;
    machine.cpu.PC = 0x1234;
    item(COMMAND_LOAD_STATE)->trigger();
    QCOMPARE(int(machine.bankedRam[0][0x2000]), 0x5A);
    QVERIFY(machine.cpu.PC != 0x1234);
    QCOMPARE(machine.paused, 1); // loading does not start a paused machine
    QCOMPARE(user->count("box"), 0);
    QCOMPARE(mainWindow->statusParts()->message(), "Machine state loaded: " + file);

    // A damaged file is refused with its reason, and the machine stays as it is.
    std::vector<uint8_t> bytes = readFile(file.toStdString());
    bytes[1000] ^= 1;
    writeFile(file.toStdString(), bytes);
    machine.bankedRam[0][0x2000] = 0x11;
    user->seen.clear();
    item(COMMAND_LOAD_STATE)->trigger();
    QCOMPARE(user->count("box"), 1);
    QVERIFY(user->seen.back().text.startsWith("This state file is damaged; nothing has changed."));
    QCOMPARE(int(machine.bankedRam[0][0x2000]), 0x11);
}

void ExtrasTest::quickSlotsByKeysAndMenu() {
    setPaused(1);
    DisplayWidget* picture = mainWindow->display();
    QCOMPARE(quickSlot(), 1);
    // F8 on an empty slot says so; F5 saves; F8 brings it back; nothing asks.
    QTest::keyClick(picture, Qt::Key_F8);
    QCOMPARE(mainWindow->statusParts()->message(), QString("Slot 1 is empty: nothing to load"));
    machine.bankedRam[0][0x2000] = 0x5A;
    QTest::keyClick(picture, Qt::Key_F5);
    QCOMPARE(mainWindow->statusParts()->message(), QString("Slot 1: state saved"));
    QVERIFY(std::filesystem::exists(run->programDir + "qorva-slot1.qst"));
    machine.bankedRam[0][0x2000] = 0;
    QTest::keyClick(picture, Qt::Key_F8);
    QCOMPARE(mainWindow->statusParts()->message(), QString("Slot 1: state loaded"));
    QCOMPARE(int(machine.bankedRam[0][0x2000]), 0x5A);
    QCOMPARE(machine.paused, 1); // the hot keys do not resume

    // Shift+F3 chooses slot 3, the submenu shows it and takes another; the choice is kept.
    QTest::keyClick(picture, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(quickSlot(), 3);
    QCOMPARE(mainWindow->statusParts()->message(), QString("Slot 3 chosen (F5 saves, F8 loads)"));
    QMenu* slotMenu = nullptr;
    for (QAction* action : mainWindow->dropDown(0)->actions())
        if (action->menu() && action->text() == "Quick slot") slotMenu = action->menu();
    QVERIFY(slotMenu);
    QCOMPARE(slotMenu->actions().size(), 10);
    QVERIFY(slotMenu->actions()[2]->isChecked());
    QCOMPARE(slotMenu->actions()[9]->text(), QString("Slot 10        Shift+F10"));
    slotMenu->actions()[9]->trigger();
    QCOMPARE(quickSlot(), 10);
    QTest::keyClick(picture, Qt::Key_F5);
    QVERIFY(std::filesystem::exists(run->programDir + "qorva-slot10.qst"));
    QCOMPARE(user->count("box"), 0);
    QCOMPARE(user->count("file"), 0);
    const QSettings options(extraOptionsPath(), QSettings::IniFormat);
    QCOMPARE(options.value("states/quickSlot").toInt(), 10);
}

void ExtrasTest::tapeWindowFollowsTheTape() {
    // A tape with two files, put in as the menu does.
    std::vector<uint8_t> tape;
    for (const char* name : {"FIRST   BIN", "SECOND  BIN"}) {
        std::vector<uint8_t> header(name, name + 11);
        header.insert(header.end(), {0x02, 0x20, 0x00});
        for (const auto& block :
             {k7Block(0x00, header), k7Block(0x01, {0x20, 0x00, 0x11}), k7Block(0xFF, {})})
            tape.insert(tape.end(), block.begin(), block.end());
    }
    const std::string path = run->temp.write("two.k7", tape);
    QVERIFY(insertMediaFile(SLOT_TAPE, QString::fromStdString(path)));
    item(COMMAND_TAPE_WINDOW)->trigger();
    TapeWindow* window = mainWindow->findChild<TapeWindow*>();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QString(" QORVA tape"));
    QCOMPARE(window->fileList()->topLevelItemCount(), 2);
    QCOMPARE(window->fileList()->topLevelItem(1)->text(0), QString("SECOND.BIN"));
    QCOMPARE(window->fileList()->topLevelItem(1)->text(2), QString("$2000"));
    QCOMPARE(window->fileList()->currentItem(), window->fileList()->topLevelItem(0));

    // A double-click winds the tape to the file; the status bar's counter follows.
    emit window->fileList()->itemDoubleClicked(window->fileList()->topLevelItem(1), 0);
    QCOMPARE(machine.tapePosition, int(tape.size() / 2));
    QCOMPARE(window->fileList()->currentItem(), window->fileList()->topLevelItem(1));
    QVERIFY(window->counterLabel()->text().startsWith(
        QString("Position: byte %1 of %2, block 3 of 6").arg(tape.size() / 2).arg(tape.size())));
    // What the machine reads moves the counter by itself.
    machine.tapePosition = 0;
    QTRY_VERIFY(window->counterLabel()->text().startsWith("Position: byte 0 of "));
    window->rewindButton()->click();
    QCOMPARE(machine.tapePosition, 0);
    // The language follows.
    machine.settings.language = 0;
    machine.host.applyMenuTexts();
    QCOMPARE(window->windowTitle(), QString(" QORVA cassette"));
    window->close();
}

QTEST_MAIN(ExtrasTest)
#include "extras_test.moc"
