// The running window: menus, keys, notices, the status bar and the picture's size.
#include <QAccessible>
#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTextBrowser>
#include <QUrl>

#include "frontend/command_table.h"
#include "host/commands/commands.h"
#include "host/commands/extra_options.h"
#include "host/dialogs/about_dialog.h"
#include "host/window/display_output.h"
#include "host/window/display_widget.h"
#include "host/window/notices.h"
#include "host/window/screen_accessible.h"
#include "host/window/status_parts.h"
#include "host/window_fixture.h"
#include "machine/devices/acia.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/memory_map.h"
#include "settings/config_file.h"

// Counts the paints a widget receives.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Stands in for the desktop's URL handler.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QUrl opened;
  public slots:
    void open(const QUrl& url) { opened = url; }
};

namespace {
QStringList menuTexts() {
    QStringList texts;
    for (QAction* title : mainWindow->menuBar()->actions()) {
        texts << title->text();
        for (QAction* item : title->menu()->actions())
            texts << (item->isSeparator() ? QString("-") : item->text());
    }
    return texts;
}
} // namespace

class WindowTest : public ProgramTest {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void menusInBothLanguages();
    void keyRouting();
    void powerSwitchKeepsAnOffMachineOff();
    void aNoticeWhileOneShowsIsDropped();
    void noticeTexts();
    void statusBarForAMillionByteTape();
    void statusBarNotesWhileTheMachineWaits();
    void statusBarMessagesCutTextsAndTips();
    void pictureSizes_data();
    void pictureSizes();
    void zoomPresetsNeverLeaveTheScreen();
    void pictureKeepsItsShapeAndIsSmoothBelowFullSize();
    void fullScreenAndBack();
    void screenReadersGetTheScreenAsText();
    void onlyAChangedFrameIsRepainted();
    void aboutFromTheMenu();
    void fatalAndClipboardBoxes();
};

void WindowTest::init() {
    QVERIFY(startProgramRun());
}

void WindowTest::cleanup() {
    stopProgramRun();
}

void WindowTest::menusInBothLanguages() {
    const QStringList english = {"&File",
                                 "Load disk or tape...",
                                 "Unload disk or tape...",
                                 "Rewind tape",
                                 "Recent files",
                                 "-",
                                 "Save screenshot...     F12",
                                 "Copy screen",
                                 "Paste text                  Shift+Ins",
                                 "-",
                                 "Save machine state...",
                                 "Load machine state...",
                                 "Quick save                        F5",
                                 "Quick load                        F8",
                                 "Quick slot",
                                 "-",
                                 "Processor pause        Pause",
                                 "Warp                         F11",
                                 "Reset program           Esc",
                                 "Hard reset                  Scroll Lock",
                                 "-",
                                 "Exit",
                                 "&Options",
                                 "Settings...",
                                 "Devices...",
                                 "Tape window...",
                                 "Debugger...     F9",
                                 "GDB server",
                                 "-",
                                 "Crisp picture (whole multiples)",
                                 "Keep the picture's shape",
                                 "Full screen              Alt+Enter",
                                 "&Help",
                                 "QORVA help...",
                                 "About QORVA..."};
    QCOMPARE(menuTexts(), english);
    QCOMPARE(mainWindow->commandAction(COMMAND_ABOUT)->data().toInt(), 9302);

    machine.settings.language = 0;
    machine.host.applyMenuTexts();
    const QStringList french = {"&Fichier",
                                "Charger disquette ou cassette...",
                                "Retirer disquette ou cassette...",
                                "Rembobiner la cassette",
                                "Fichiers récents",
                                "-",
                                "Copier l' écran...          F12",
                                "Copier l'écran dans le presse-papier",
                                "Coller le texte           Maj+Inser",
                                "-",
                                "Enregistrer l'état de la machine...",
                                "Charger un état de la machine...",
                                "Sauvegarde rapide             F5",
                                "Chargement rapide             F8",
                                "Emplacement rapide",
                                "-",
                                "Pause processeur       Pause",
                                "Accéléré                     F11",
                                "Initialisation prog.      Echap",
                                "Démarrage à froid      Arrêt Défil",
                                "-",
                                "Quitter",
                                "&Options",
                                "Paramètres...",
                                "Périphériques...",
                                "Fenêtre de la cassette...",
                                "Mise au point...     F9",
                                "Serveur GDB",
                                "-",
                                "Image nette (multiples entiers)",
                                "Garder les proportions de l'image",
                                "Plein écran                Alt+Entrée",
                                "&Aide",
                                "Aide de QORVA...",
                                "A propos de QORVA..."};
    QCOMPARE(menuTexts(), french);

    // The toolkit's own words follow, where its translations are installed: a French file
    // chooser does not say "Cancel".
    const auto cancelText = [] {
        QFileDialog chooser;
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        return chooser.labelText(QFileDialog::Reject);
    };
    if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_fr.qm"))
        QCOMPARE(cancelText(), QString("Annuler"));
    machine.settings.language = 1;
    machine.host.applyMenuTexts();
    QCOMPARE(cancelText(), QString("Cancel"));
}

void WindowTest::keyRouting() {
    DisplayWidget* picture = mainWindow->display();
    QAction* pauseItem = mainWindow->commandAction(COMMAND_PAUSE);

    QTest::keyClick(picture, Qt::Key_Pause);
    QCOMPARE(machine.paused, 1);
    QVERIFY(pauseItem->isChecked());
    QTest::keyClick(picture, Qt::Key_Pause); // Pause never resumes
    QCOMPARE(machine.paused, 1);

    // Alt and F10 belong to the menu: still paused, nothing typed; F10 opens the File menu.
    machine.RDR = 0;
    QTest::keyClick(picture, Qt::Key_Alt);
    QTest::keyClick(picture, Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(picture, Qt::Key_F10);
    QCOMPARE(machine.paused, 1);
    QCOMPARE(machine.RDR, 0u);
    QTRY_VERIFY(mainWindow->dropDown(0)->isVisible());
    mainWindow->dropDown(0)->close();

    // Any other key resumes and delivers its character.
    QTest::keyClick(picture, Qt::Key_A, Qt::NoModifier);
    QCOMPARE(machine.paused, 0);
    QVERIFY(!pauseItem->isChecked());
    QCOMPARE(machine.RDR, uint32_t('a'));
    // Keys typed before the program reads wait behind it instead of replacing it.
    QTest::keyClick(picture, Qt::Key_B, Qt::NoModifier);
    QCOMPARE(machine.RDR, uint32_t('a'));
    QCOMPARE(pasteRemaining(), size_t(1));
    stopPaste();

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        uint32_t delivered;
    };
    const Case cases[] = {{Qt::Key_Return, Qt::NoModifier, 0x0D},
                          {Qt::Key_Backspace, Qt::NoModifier, 0x08},
                          {Qt::Key_Tab, Qt::NoModifier, 0x09},
                          {Qt::Key_C, Qt::ControlModifier, 0x03},
                          {Qt::Key_Z, Qt::ControlModifier, 0x1A},
                          // Keys of no character still resume.
                          {Qt::Key_Shift, Qt::NoModifier, 0},
                          {Qt::Key_Control, Qt::NoModifier, 0},
                          {Qt::Key_F6, Qt::NoModifier, 0}};
    for (const Case& c : cases) {
        setPaused(1);
        machine.RDR = 0;
        QTest::keyClick(picture, c.key, c.modifiers);
        QCOMPARE(machine.RDR, c.delivered);
        QCOMPARE(machine.paused, 0);
    }

    // The key's own text as the layout gives it: upper case, Latin-1; beyond Latin-1 nothing
    // is typed, though the key still resumes.
    const struct {
        QString text;
        uint32_t delivered;
    } texts[] = {{"A", 'A'}, {QString::fromUtf8("é"), 0xE9}, {QString::fromUtf8("€"), 0}};
    for (const auto& t : texts) {
        setPaused(1);
        machine.RDR = 0;
        QTest::sendKeyEvent(QTest::Click, picture, Qt::Key_unknown, t.text, Qt::NoModifier);
        QCOMPARE(machine.RDR, t.delivered);
        QCOMPARE(machine.paused, 0);
    }

    // A left or right click resumes and delivers nothing; the middle button does nothing.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        setPaused(1);
        machine.RDR = 0;
        QTest::mouseClick(picture, button);
        QCOMPARE(machine.paused, button == Qt::MiddleButton ? 1 : 0);
        QCOMPARE(machine.RDR, 0u);
    }

    // Escape resets the program, then types $1B; it does not resume.
    setPaused(1);
    machine.cpu.PC = 0x1234;
    QTest::keyClick(picture, Qt::Key_Escape);
    QCOMPARE(machine.RDR, 0x1Bu);
    QCOMPARE(machine.cpu.PC, uint16_t(peekByte(0xFFFE) << 8 | peekByte(0xFFFF)));
    QCOMPARE(machine.paused, 1);

    // The pause command toggles.
    mainWindow->commandAction(COMMAND_PAUSE)->trigger();
    QCOMPARE(machine.paused, 0);
    mainWindow->commandAction(COMMAND_PAUSE)->trigger();
    QCOMPARE(machine.paused, 1);
    QVERIFY(pauseItem->isChecked());
}

void WindowTest::powerSwitchKeepsAnOffMachineOff() {
    DisplayWidget* picture = mainWindow->display();
    QTest::keyClick(picture, Qt::Key_ScrollLock);
    QCOMPARE(machine.poweredOn, 0);
    QCOMPARE(machine.paused, 1);
    for (int i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; i += 997)
        QCOMPARE(machine.frameBuffer[i], 0u);
    // Nothing a user does runs a machine that is off, and it takes no characters: they would
    // wait in the keyboard register and turn up after the power-on.
    machine.RDR = 0;
    QTest::keyClick(picture, Qt::Key_A);
    QTest::keyClick(picture, Qt::Key_Escape);
    QTest::mouseClick(picture, Qt::LeftButton);
    mainWindow->commandAction(COMMAND_PAUSE)->trigger();
    QCOMPARE(machine.paused, 1);
    QCOMPARE(machine.RDR, 0u);
    QVERIFY(mainWindow->commandAction(COMMAND_PAUSE)->isChecked());

    const int rowsBefore = machine.currentRow;
    QTest::qWait(50);
    QCOMPARE(machine.currentRow, rowsBefore);

    QTest::keyClick(picture, Qt::Key_ScrollLock);
    QCOMPARE(machine.poweredOn, 1);
    QCOMPARE(machine.paused, 0);
    // The cold start asked nothing: the choosers cancelled at start-up chose the built-in
    // monitor and font.
    QCOMPARE(user->count("file"), 0);
    QVERIFY(machine.builtinRomChosen);
    QVERIFY(machine.builtinFontChosen);
}

void WindowTest::aNoticeWhileOneShowsIsDropped() {
    int boxes = 0;
    user->onBox = [&](QMessageBox*) {
        // A second notice arrives while the first box is on screen.
        if (++boxes == 1) {
            postNotice(125);
            QTest::qWait(30);
        }
    };
    postNotice(120);
    QCOMPARE(user->count("box"), 0); // queued, not shown from inside the caller
    QTRY_COMPARE(user->count("box"), 1);
    QTest::qWait(50);
    QCOMPARE(user->count("box"), 1);
    QCOMPARE(user->seen[0].title, QString(" QORVA - Warning"));
    QCOMPARE(user->seen[0].text, QString("End of tape. Please rewind."));
    QCOMPARE(machine.noticeShowing, 0);
    // With no box showing, the next one is shown.
    postNotice(125);
    QTRY_COMPARE(user->count("box"), 2);
}

void WindowTest::noticeTexts() {
    // An invalid code at $1234: the box shows the code and PC - 1.
    setPaused(1);
    busWrite(0x1234, 0x01);
    machine.cpu.PC = 0x1235;
    QCOMPARE(QString::fromStdString(noticeText(105)),
             QString("Illegal 6809 operation code\nProcessor paused\nCode=01\nPC=1234"));
    // Reading the code does not take a waiting key from the ACIA, move the bank or hit the
    // watched address.
    machine.cpu.PC = 0xF006;
    machine.RDR = 0x41;
    machine.watchAddress = translate(0xF005, false);
    machine.watchHit = 0;
    const int bank = machine.currentBank;
    noticeText(105);
    QCOMPARE(machine.RDR, 0x41u);
    QCOMPARE(machine.currentBank, bank);
    QCOMPARE(machine.watchHit, 0);

    machine.noticeDetail = "/tapes/big.k7";
    QCOMPARE(QString::fromStdString(noticeText(126)),
             QString("Could not save the tape:\n/tapes/big.k7"));
    machine.settings.language = 0;
    QCOMPARE(QString::fromStdString(noticeText(127)),
             QString::fromUtf8("Cassette trop grande pour être chargée :\n/tapes/big.k7"));
}

void WindowTest::statusBarForAMillionByteTape() {
    StatusParts* status = mainWindow->statusParts();
    QCOMPARE(status->part(0)->text(), QString("QORVA"));
    QCOMPARE(status->part(1)->text(), QString());
    QCOMPARE(status->part(2)->text(), QString());

    setPaused(1);
    machine.settings.tapeImageName = "big.k7";
    machine.tapeLength = 1000000;
    machine.tapePosition = 0;
    refreshStatusBar();
    QCOMPARE(status->part(1)->text(), QString("0000/1953"));
    QCOMPARE(status->part(2)->text(), QString("(R) big.k7"));
    machine.settings.tapeImageName.clear();

    // Right edges at 56, 136 and 336 pixels; the last part runs to the window's edge.
    QCOMPARE(status->part(0)->geometry().right() + 1, 56);
    QCOMPARE(status->part(1)->geometry().right() + 1, 136);
    QCOMPARE(status->part(2)->geometry().right() + 1, 336);
    QCOMPARE(status->part(3)->geometry().right() + 1, status->width());
    QCOMPARE(status->width(), mainWindow->width());
}

void WindowTest::statusBarNotesWhileTheMachineWaits() {
    QLabel* note = mainWindow->statusParts()->part(3);
    DisplayWidget* picture = mainWindow->display();
    const QString waiting("Waiting for a tape: the unit is empty (Esc resets)");
    QCOMPARE(note->text(), QString());

    // Paused by the user: by the menu, then by the Pause key; any other key resumes.
    mainWindow->commandAction(COMMAND_PAUSE)->trigger();
    QCOMPARE(note->text(), QString("Pause"));
    mainWindow->commandAction(COMMAND_PAUSE)->trigger();
    QCOMPARE(note->text(), QString());
    QTest::keyClick(picture, Qt::Key_Pause);
    QCOMPARE(note->text(), QString("Pause"));
    QTest::keyClick(picture, Qt::Key_Shift);
    QCOMPARE(machine.paused, 0);
    QCOMPARE(note->text(), QString());

    // A tape routine entered with no tape in the unit: shown while it waits, gone after Esc.
    QCOMPARE(machine.tapeLoaded, 0);
    machine.cpu.PC = 0xFAC9;
    QTRY_COMPARE(note->text(), waiting);
    QTest::keyClick(picture, Qt::Key_Pause);
    QCOMPARE(note->text(), QString("Pause"));
    QTest::keyClick(picture, Qt::Key_A);
    QTRY_COMPARE(note->text(), waiting);
    machine.settings.language = 0;
    QTRY_COMPARE(note->text(),
                 QString::fromUtf8("Attente d'une cassette : unité vide (Echap initialise)"));
    machine.settings.language = 1;
    QTest::keyClick(picture, Qt::Key_Escape);
    QTRY_COMPARE(note->text(), QString());

    // A save refused by a write-protected tape: told once by its box, then shown while the
    // routine waits, gone after Esc.
    machine.tapeLoaded = 1;
    machine.settings.tapeWriteProtect = 1;
    machine.cpu.PC = 0xFAC9;
    QTRY_COMPARE(note->text(), QString("Waiting: the tape is write-protected (Esc resets)"));
    QCOMPARE(user->count("box"), 1);
    QTest::keyClick(picture, Qt::Key_Escape);
    QTRY_COMPARE(note->text(), QString());
    machine.tapeLoaded = 0;
    user->seen.clear();

    // Paused by an invalid operation code, until the user resumes.
    machine.settings.stopOnInvalidOpcode = 1;
    busWrite(0x2000, 0x02);
    machine.cpu.PC = 0x2000;
    QTRY_COMPARE(user->count("box"), 1);
    QCOMPARE(machine.paused, 1);
    QCOMPARE(note->text(), QString("Pause"));
    QTest::mouseClick(picture, Qt::LeftButton);
    QCOMPARE(note->text(), QString());
}

void WindowTest::statusBarMessagesCutTextsAndTips() {
    StatusParts* status = mainWindow->statusParts();
    StatusLabel* note = status->part(3);
    // A passing message: shown, then gone on its own; a note of the waiting machine goes first.
    postStatusMessage("Machine state saved");
    QCOMPARE(note->text(), QString("Machine state saved"));
    setPaused(1);
    QCOMPARE(note->text(), QString("Pause"));
    setPaused(0);
    QCOMPARE(note->text(), QString("Machine state saved"));
    QTRY_COMPARE_WITH_TIMEOUT(note->text(), QString(), StatusParts::MESSAGE_MS + 2000);

    // Keys typed beyond the queue are said, not lost silently.
    machine.cpu.PC = 0x0300;
    machine.bankedRam[0][0x0300] = 0x20; // BRA *: reads nothing
    machine.bankedRam[0][0x0301] = 0xFE;
    machine.RDR = 'a';
    startPaste(std::string(TYPE_AHEAD_LIMIT, 'x'));
    QTest::keyClick(mainWindow->display(), Qt::Key_B);
    QCOMPARE(note->text(), QString("Keyboard queue full: 1 character(s) lost"));
    stopPaste();

    // A note too long for a narrow window is cut, its tooltip holding it whole.
    mainWindow->resize(420, mainWindow->height());
    setPaused(1);
    postStatusMessage("");
    machine.cpu.PC = 0xFAC9;
    machine.tapeLoaded = 1;
    machine.tapeRefusalNoticed = 1;
    setPaused(0);
    const QString waiting("Waiting: the tape is write-protected (Esc resets)");
    QTRY_COMPARE(note->text(), waiting);
    QTRY_VERIFY(note->cut());
    QCOMPARE(note->toolTip(), waiting);
    machine.tapeLoaded = 0;
    machine.tapeRefusalNoticed = 0;
    machine.cpu.PC = 0x0300;

    // The tape's (R) or (W) says what it means, and the name follows whole.
    machine.settings.tapeImageName = "games.k7";
    refreshStatusBar();
    QCOMPARE(status->part(2)->text(), QString("(R) games.k7"));
    QVERIFY(status->part(2)->toolTip().startsWith("(R): read only."));
    QVERIFY(status->part(2)->toolTip().endsWith("\n(R) games.k7"));
    machine.settings.tapeWriteProtect = 0;
    machine.settings.language = 0;
    refreshStatusBar();
    QVERIFY(status->part(2)->toolTip().startsWith(QString::fromUtf8("(W) : écriture permise.")));
    machine.settings.tapeWriteProtect = 1;
    machine.settings.tapeImageName.clear();
    refreshStatusBar();
    QCOMPARE(status->part(2)->toolTip(), QString());
}

void WindowTest::pictureSizes_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<QSize>("picture");
    QTest::newRow("1%") << 1 << QSize(7, 6);
    QTest::newRow("50%") << 50 << QSize(336, 320);
    QTest::newRow("100%") << 100 << QSize(672, 640);
    QTest::newRow("150%") << 150 << QSize(1008, 960);
}

void WindowTest::pictureSizes() {
    QFETCH(int, percent);
    QFETCH(QSize, picture);
    machine.settings.windowWidthPercent = percent;
    machine.settings.windowHeightPercent = percent;
    machine.host.applyZoomToWindow();
    QTRY_COMPARE(mainWindow->display()->size(), picture);
    // Measuring the window gives the percentages back.
    machine.settings.windowWidthPercent = machine.settings.windowHeightPercent = 0;
    measureWindowPercent();
    QCOMPARE(machine.settings.windowWidthPercent, percent);
    QCOMPARE(machine.settings.windowHeightPercent, percent);
}

void WindowTest::screenReadersGetTheScreenAsText() {
    DisplayWidget* picture = mainWindow->display();
    QAccessibleInterface* screen = QAccessible::queryAccessibleInterface(picture);
    QVERIFY(screen);
    QCOMPARE(screen->role(), QAccessible::Terminal);
    QCOMPARE(screen->text(QAccessible::Name), QString("Goupil G3 screen (80 x 25)"));
    QAccessibleTextInterface* text = screen->textInterface();
    QVERIFY(text);
    // 25 rows of 80 characters, each ending with a line feed; the banner on the first.
    QTRY_VERIFY(text->text(0, 17) == "QORVA monitor 1.0");
    QCOMPARE(text->characterCount(), 25 * 81);
    QCOMPARE(text->text(0, text->characterCount()), screen->text(QAccessible::Value));
    QCOMPARE(text->text(80, 81), QString("\n"));
    // The caret is the machine's cursor: after the prompt on the third row.
    QTRY_COMPARE(text->cursorPosition(), 2 * 81 + 2);

    // What is typed and answered is sent to the bridge as it changes, with the caret.
    const ScreenNews before = screenNewsSent();
    QTest::keyClicks(picture, "D 0");
    QTest::keyClick(picture, Qt::Key_Return);
    QTRY_VERIFY(text->text(2 * 81, 3 * 81).startsWith("> D 0"));
    QTRY_VERIFY(text->text(3 * 81, 4 * 81).startsWith("0000  "));
    QTRY_VERIFY(screenNewsSent().textUpdates >= before.textUpdates + 2);
    QTRY_VERIFY(screenNewsSent().caretMoves >= before.caretMoves + 2);
    // A cell is found where it is drawn.
    const QRect cell = text->characterRect(3 * 81);
    QCOMPARE(text->offsetAtPoint(cell.center()), 3 * 81);
}

void WindowTest::zoomPresetsNeverLeaveTheScreen() {
    // 200 % of 640 lines is more than the 1200-line screen holds: the window is brought down
    // to fit, its shape kept, and the status bar says so.
    machine.settings.windowWidthPercent = machine.settings.windowHeightPercent = 200;
    machine.host.applyZoomToWindow();
    const QRect available = mainWindow->screen()->availableGeometry();
    QTRY_VERIFY(mainWindow->display()->width() > 1100);
    QVERIFY(mainWindow->frameGeometry().height() <= available.height());
    QVERIFY(mainWindow->frameGeometry().width() <= available.width());
    const QSize picture = mainWindow->display()->size();
    QVERIFY(qAbs(picture.width() * 640.0 / picture.height() - 672.0) < 4);
    QVERIFY2(mainWindow->statusParts()->message().startsWith("Window reduced to 1"),
             qPrintable(mainWindow->statusParts()->message()));
    QVERIFY(mainWindow->statusParts()->message().endsWith("% to fit the screen"));
}

void WindowTest::pictureKeepsItsShapeAndIsSmoothBelowFullSize() {
    setPaused(1);
    QTest::qWait(20);
    DisplayWidget* picture = mainWindow->display();
    QVERIFY(keepPictureShape());
    QVERIFY(mainWindow->commandAction(COMMAND_KEEP_SHAPE)->isChecked());
    // A wide window: the picture in its own shape, centred, black on both sides.
    mainWindow->resize(1400, 640 + machine.frameInsetTop + machine.frameInsetBottom);
    QTRY_COMPARE(picture->size(), QSize(1400, 640));
    QCOMPARE(picture->pictureArea(), QRectF(364, 0, 672, 640));
    QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.pixel(10, 300) & 0xFFFFFF, 0u);
    QCOMPARE(shown.pixel(364, 0) & 0xFFFFFF, machine.frameBuffer[0]);
    // Off: stretched to the whole area, as before.
    mainWindow->commandAction(COMMAND_KEEP_SHAPE)->trigger();
    QVERIFY(!keepPictureShape());
    QCOMPARE(picture->pictureArea(), QRectF(0, 0, 1400, 640));
    shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.pixel(10, 300) & 0xFFFFFF, machine.frameBuffer[150 * FRAME_WIDTH + 4]);
    const QSettings options(extraOptionsPath(), QSettings::IniFormat);
    QCOMPARE(options.value("display/keepShape").toBool(), false);
    mainWindow->commandAction(COMMAND_KEEP_SHAPE)->trigger();

    // At 50 % the characters are averaged, not cut to dots: colours between the screen's own.
    for (int i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; ++i)
        machine.frameBuffer[i] = (i % FRAME_WIDTH) % 2 ? 0x00FF00 : 0x000000;
    mainWindow->resize(336, 320 + machine.frameInsetTop + machine.frameInsetBottom);
    QTRY_COMPARE(picture->size(), QSize(336, 320));
    shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb middle = shown.pixel(168, 160) & 0xFFFFFF;
    QVERIFY2(qGreen(middle) > 0x40 && qGreen(middle) < 0xC0,
             qPrintable(QString::number(middle, 16)));
    // At full size and above each pixel stays a sharp block.
    mainWindow->resize(1344, 1280 + machine.frameInsetTop + machine.frameInsetBottom);
    QTRY_COMPARE(picture->size().width(), 1344);
    shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = picture->pictureArea().topLeft().toPoint();
    QCOMPARE(shown.pixel(origin + QPoint(2, 10)) & 0xFFFFFF, 0x00FF00u);
    QCOMPARE(shown.pixel(origin + QPoint(3, 10)) & 0xFFFFFF, 0x00FF00u);
    QCOMPARE(shown.pixel(origin + QPoint(4, 10)) & 0xFFFFFF, 0x000000u);
}

void WindowTest::fullScreenAndBack() {
    DisplayWidget* picture = mainWindow->display();
    QTest::keyClick(picture, Qt::Key_PageDown); // already windowed: nothing
    QCOMPARE(machine.fullScreen, 0);
    QTest::keyClick(picture, Qt::Key_PageUp);
    QCOMPARE(machine.fullScreen, 1);
    QVERIFY(mainWindow->menuBar()->isHidden());
    QVERIFY(mainWindow->statusParts()->isHidden());
    QTest::keyClick(picture, Qt::Key_PageUp);
    QCOMPARE(machine.fullScreen, 1);
    // Paused while the bar is hidden: back in the window, the bar says so at once.
    QTest::keyClick(picture, Qt::Key_Pause);
    QTest::keyClick(picture, Qt::Key_PageDown);
    QCOMPARE(machine.fullScreen, 0);
    QVERIFY(!mainWindow->menuBar()->isHidden());
    QVERIFY(!mainWindow->statusParts()->isHidden());
    QCOMPARE(mainWindow->statusParts()->part(3)->text(), QString("Pause"));

    // Alt+Enter both ways, and the menu's item; entering says on the picture how to leave.
    QTest::keyClick(picture, Qt::Key_Return, Qt::AltModifier);
    QCOMPARE(machine.fullScreen, 1);
    QCOMPARE(picture->hint(), QString("Page Down or Alt+Enter: back to the window"));
    QTRY_COMPARE_WITH_TIMEOUT(picture->hint(), QString(), FULL_SCREEN_HINT_MS + 1000);
    QTest::keyClick(picture, Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier);
    QCOMPARE(machine.fullScreen, 0);
    QCOMPARE(machine.RDR, 0u); // Alt+Enter types nothing
    mainWindow->commandAction(COMMAND_FULL_SCREEN)->trigger();
    QCOMPARE(machine.fullScreen, 1);
    machine.settings.language = 0;
    QTest::keyClick(picture, Qt::Key_PageDown);
    QTest::keyClick(picture, Qt::Key_PageUp);
    QCOMPARE(picture->hint(), QString::fromUtf8("Page suiv. ou Alt+Entrée : retour en fenêtre"));
    QTest::keyClick(picture, Qt::Key_PageDown);
    machine.settings.language = 1;
}

void WindowTest::onlyAChangedFrameIsRepainted() {
    // Paused, nothing draws into the FrameBuffer: every present below is the test's.
    setPaused(1);
    QTest::qWait(30);
    PaintCounter counter;
    mainWindow->display()->installEventFilter(&counter);

    presentFrame();
    QTest::qWait(30);
    QCOMPARE(counter.paints, 0);

    machine.frameBuffer[FRAME_WIDTH * FRAME_HEIGHT - 1] ^= 0x00FFFFFF;
    presentFrame();
    QTRY_COMPARE(counter.paints, 1);
    presentFrame();
    QTest::qWait(30);
    QCOMPARE(counter.paints, 1);

    // A new way of drawing the same picture repaints it.
    mainWindow->commandAction(COMMAND_CRISP_PICTURE)->trigger();
    QTRY_COMPARE(counter.paints, 2);
    mainWindow->commandAction(COMMAND_CRISP_PICTURE)->trigger();
    QTRY_COMPARE(counter.paints, 3);
}

void WindowTest::aboutFromTheMenu() {
    // The web page goes to the desktop's handler; here the test is that handler.
    UrlCatcher handler;
    QDesktopServices::setUrlHandler("file", &handler, "open");
    QDesktopServices::setUrlHandler("https", &handler, "open");
    QString versionLine;
    user->onDialog = [&](QDialog* dialog) {
        versionLine = dialog->findChild<QGroupBox*>("versionBox")->title();
        dialog->findChild<QPushButton*>("webPageButton")->click();
        // The dialog stays open after the button.
        QVERIFY(dialog->isVisible());
    };
    mainWindow->commandAction(COMMAND_ABOUT)->trigger();
    QDesktopServices::unsetUrlHandler("file");
    QDesktopServices::unsetUrlHandler("https");
    QCOMPARE(user->count("about"), 1);
    QCOMPARE(user->seen[0].title, QString(" About QORVA"));
    QCOMPARE(versionLine, "QORVA - Version " + QString(machine.versionString));
    QCOMPARE(handler.opened, QUrl(QString::fromUtf8(webPageAddress())));
    QCOMPARE(user->count("box"), 0);

    // With no browser to open it, the README is shown in a window of the program's own, which
    // stays once the about dialog is closed.
    user->onDialog = [&](QDialog* dialog) {
        dialog->findChild<QPushButton*>("webPageButton")->click();
    };
    mainWindow->commandAction(COMMAND_ABOUT)->trigger();
    QDialog* readme = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "readmeWindow") readme = qobject_cast<QDialog*>(widget);
    QVERIFY(readme);
    QTRY_VERIFY(readme->isVisible());
    QVERIFY(readme->findChild<QTextBrowser*>("readmeText")
                ->toPlainText()
                .contains("An emulator of the Goupil G3"));
    readme->close();
}

void WindowTest::fatalAndClipboardBoxes() {
    clipboardErrorBox();
    QCOMPARE(user->seen.back().title, QString(" QORVA - Warning"));
    QCOMPARE(user->seen.back().text, QString("Clipboard access error"));

    errno = 2;
    fatalBox(112);
    QCOMPARE(user->seen.back().title, QString(" QORVA - Fatal error"));
    QCOMPARE(user->seen.back().text, QString("CreateDIBSection failed\nError #2"));
    // Then the program closes through its normal shut-down.
    QTRY_VERIFY(!mainWindow);
    QVERIFY(QFile::exists(QString::fromStdString(run->programDir + "qorva.ini")));
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
