// The debugger window in the running program: opened once by F9 or its command, pausing
// the machine while open; its texts, a step from the keyboard, and the copy to the clipboard.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include "host/commands/commands.h"
#include "host/dialogs/debugger_window.h"
#include "host/window/display_widget.h"
#include "host/window_fixture.h"
#include "machine/machine_state.h"
#include "frontend/command_table.h"

namespace {

// Presses `button` in the next message box that comes up, after `meanwhile` ran in it.
void answerNextBox(QMessageBox::StandardButton button, std::function<void()> meanwhile = {}) {
    auto* poller = new QTimer;
    poller->setInterval(2);
    QObject::connect(poller, &QTimer::timeout, [poller, button, meanwhile] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        poller->stop();
        poller->deleteLater();
        if (meanwhile) meanwhile();
        box->button(button)->click();
    });
    poller->start();
}

} // namespace

class DebuggerWindowTest : public ProgramTest {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void opensOncePausesAndPutsThePauseBack();
    void textsFollowTheLanguage();
    void enterInTheBreakBoxRunsTheChosenMode();
    void enterPressesTheFocusedButtonOrTheOneOfTheGroup();
    void loadsABinaryFileThroughTheChooser();
    void aRunRefreshesTheViewsAtEachTickUntilStop();
    void copyTakesTheLinesSelectedWhenAsked();

  private:
    void start(int language);
};

void DebuggerWindowTest::init() {}

void DebuggerWindowTest::start(int language) {
    QVERIFY(startProgramRun(language, 50));
    // The boxes of these tests are answered by the tests themselves.
    delete user;
    user = nullptr;
}

void DebuggerWindowTest::cleanup() {
    stopProgramRun();
}

void DebuggerWindowTest::opensOncePausesAndPutsThePauseBack() {
    start(1);
    for (int pausedBefore : {0, 1}) {
        machine.paused = pausedBefore;
        QTest::keyClick(mainWindow->display(), Qt::Key_F9);
        QVERIFY(debuggerWindow);
        DebuggerWindow* first = debuggerWindow;
        QVERIFY(first->isVisible());
        QCOMPARE(machine.paused, 1);
        // Neither the key again, nor the command, nor a click that would resume.
        QTest::keyClick(mainWindow->display(), Qt::Key_F9);
        routeCommand(COMMAND_DEBUGGER);
        QCOMPARE(debuggerWindow, first);
        QCOMPARE(mainWindow->findChildren<DebuggerWindow*>().size(), 1);
        QTest::mouseClick(mainWindow->display(), Qt::LeftButton);
        QCOMPARE(machine.paused, 1);

        QTest::keyClick(first, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!debuggerWindow);
        QCOMPARE(machine.paused, pausedBefore);
        QCOMPARE(machine.debuggerWindowOpen, 0);
    }
}

void DebuggerWindowTest::textsFollowTheLanguage() {
    for (int language : {0, 1}) {
        start(language);
        showDebuggerWindow(mainWindow);
        QVERIFY(debuggerWindow);
        const DebuggerWindow::Widgets& w = debuggerWindow->widgets();
        // Every text of the window, French then English, as the user reads it.
        const struct {
            QString shown;
            const char* french;
            const char* english;
        } texts[] = {
            {debuggerWindow->windowTitle(), " QORVA mise au point", " QORVA debugger"},
            {w.registerGroup->title(), "Registres du 6809 (modifiables)",
             "6809 registers (boxes are editable)"},
            {w.modifyRegisters->text(), "Modifier", "Modify"},
            {w.restore->text(), "Restaurer", "Restore"},
            {w.crtcGroup->title(), "Registres du 6845", "6845 registers"},
            {w.hardwareGroup->title(), "Registres des périphériques", "Hardware registers"},
            {w.aciaGroup->title(), "ACIA Clavier", "ACIA Keyboard"},
            {w.codeGroup->title(), "Désassemblage à l'adresse de PC", "Disassembly at PC address"},
            {w.executionGroup->title(), "Exécution", "Execution"},
            {w.breakType->text(), "Type d'arrêt :", "Break type :"},
            {w.breakExec->text(), "Exec", "Exec"},
            {w.breakRead->text(), "Read", "Read"},
            {w.breakWrite->text(), "Write", "Write"},
            {w.at->text(), "A :", "At"},
            {w.modes[0]->text(), "Normal", "Go"},
            {w.modes[1]->text(), "Pas à pas", "Next step"},
            {w.modes[2]->text(), "Saut s/pr.", "Step over"},
            {w.exec->text(), "Exécuter", "Exec"},
            {w.stop->text(), "Arrêter", "Stop"},
            {w.memoryGroup->title(), "Désassemblage - Dump hexadécimal - Modification de la ram",
             "Disassembly - Hexadecimal dump - Ram modification"},
            {w.addressLabel->text(), "Adresse", "Address"},
            {w.valueLabel->text(), "Valeur", "Value"},
            {w.refresh->text(), "Rafraîchir", "Refresh"},
            {w.modifyMemory->text(), "Modifier", "Modify"},
            {w.pageSwitchesHeading->text(), "Commutation pages mémoire", "Memory page switches"},
            {w.bankLabel->text(), "Ram paginée", "Ram bank"},
            {w.loadBinary->text(), "Charger un fichier binaire", "Load binary file"},
            {w.loadAddressLabel->text(), "Adresse de chargement", "Load address"},
            {w.copyHint->text(),
             "Dans les listes déroulantes : double-clic pour copier la sélection dans le "
             "presse-papier",
             "In every listboxes : double-clic to copy selected data to clipboard"},
        };
        for (const auto& t : texts)
            QCOMPARE(t.shown, QString::fromUtf8(language ? t.english : t.french));
        QStringList labels;
        for (const QLabel* label : debuggerWindow->findChildren<QLabel*>())
            labels << label->text();
        for (const char* fixed : {"PC", "A", "B", "DP", "CC", "X", "Y", "S", "U", "0-7", "8-15",
                                  "Translateur d'adresse $FFF0-$FFFF", "RAM VIDEO 4Ko  => MC6845"})
            QVERIFY2(labels.contains(QString::fromLatin1(fixed)), fixed);

        QVERIFY(w.modes[1]->isChecked());
        // As in a dialog, the first box has the focus: PC, ready to be edited.
        debuggerWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(debuggerWindow));
        QCOMPARE(QApplication::focusWidget(), w.registers[BOX_PC]);
        for (const QCheckBox* check : {w.breakExec, w.breakRead, w.breakWrite})
            QVERIFY(!check->isChecked());
        QCOMPARE(w.code->count(), 20);
        // All of it on the screen (the test platform's is small), beside the main window
        // as far as the room allows.
        const QRect screen = mainWindow->screen()->availableGeometry();
        QVERIFY2(screen.contains(debuggerWindow->frameGeometry()),
                 qPrintable(
                     QString("%1x%2").arg(debuggerWindow->width()).arg(debuggerWindow->height())));
        // The four lists of code and dumps in a fixed-pitch font, with the selections asked.
        for (const QListWidget* list : {w.devicePage, w.code, w.memoryCode, w.memoryDump}) {
            // Measured, as the font found may not call itself fixed-pitch.
            const QFontMetrics metrics(list->font());
            QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')),
                     metrics.horizontalAdvance(QLatin1Char('M')));
        }
        QCOMPARE(w.devicePage->selectionMode(), QAbstractItemView::NoSelection);
        for (const QListWidget* list : {w.code, w.memoryCode, w.memoryDump})
            QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        cleanup();
    }
}

void DebuggerWindowTest::enterInTheBreakBoxRunsTheChosenMode() {
    start(1);
    showDebuggerWindow(mainWindow);
    const DebuggerWindow::Widgets& w = debuggerWindow->widgets();
    machine.bankedRam[15][0x1000] = 0x12; // NOP
    machine.bankedRam[15][0x1001] = 0x12;
    for (int page = 0; page < 15; ++page)
        machine.bankedRam[15][0xFFF0 + page] = uint8_t(0xF0 | page);
    w.registers[BOX_PC]->setText("1000");
    QTest::mouseClick(w.modifyRegisters, Qt::LeftButton);
    QCOMPARE(w.code->item(0)->text().left(4), QString("1000"));

    debuggerWindow->activateWindow();
    w.breakAddress->setFocus();
    QTest::keyClick(w.breakAddress, Qt::Key_Return);
    QCOMPARE(machine.cpu.PC, uint16_t(0x1001));
    QCOMPARE(w.code->item(0)->text().left(4), QString("1001"));
    QCOMPARE(w.registers[BOX_PC]->text(), QString("1001"));
}

void DebuggerWindowTest::enterPressesTheFocusedButtonOrTheOneOfTheGroup() {
    start(1);
    showDebuggerWindow(mainWindow);
    const DebuggerWindow::Widgets& w = debuggerWindow->widgets();
    for (int page = 0; page < 15; ++page)
        machine.bankedRam[15][0xFFF0 + page] = uint8_t(0xF0 | page);
    debuggerWindow->activateWindow();
    machine.cpu.PC = 0x2000;
    w.restore->click(); // shows PC as it is now

    // Typed into a register box, Enter applies the edit (Modify)...
    w.registers[BOX_PC]->setFocus();
    w.registers[BOX_PC]->setText("3000");
    QTest::keyClick(w.registers[BOX_PC], Qt::Key_Return);
    QCOMPARE(machine.cpu.PC, uint16_t(0x3000));
    // ...but on the focused Restore button it restores and applies nothing.
    w.registers[BOX_PC]->setText("4000");
    w.restore->setFocus();
    QTest::keyClick(w.restore, Qt::Key_Return);
    QCOMPARE(machine.cpu.PC, uint16_t(0x3000));
    QCOMPARE(w.registers[BOX_PC]->text(), QString("3000"));

    // In the memory panel Enter refreshes it from the typed address.
    w.address->setFocus();
    w.address->setText("1234");
    QTest::keyClick(w.address, Qt::Key_Return);
    QCOMPARE(machine.settings.memoryViewAddress, 0x1234);
    QCOMPARE(w.memoryDump->item(0)->text().left(4), QString("1234"));
    QCOMPARE(machine.cpu.PC, uint16_t(0x3000));
    // In its value box Enter writes the byte and moves on, so bytes are typed one by one.
    for (const char* value : {"5a", "a5"}) {
        w.value->setFocus();
        w.value->setText(value);
        QTest::keyClick(w.value, Qt::Key_Return);
    }
    QCOMPARE(machine.bankedRam[15][0x1234], uint8_t(0x5A));
    QCOMPARE(machine.bankedRam[15][0x1235], uint8_t(0xA5));
    QCOMPARE(w.address->text(), QString("1236"));
    QCOMPARE(machine.cpu.PC, uint16_t(0x3000));
}

void DebuggerWindowTest::loadsABinaryFileThroughTheChooser() {
    start(1);
    user = new DialogUser;
    const std::string file = run->temp.write("program.bin", std::vector<uint8_t>{0x86, 0x2A, 0x39});
    user->choose = [&file](QFileDialog*) { return QString::fromStdString(file); };
    showDebuggerWindow(mainWindow);
    const DebuggerWindow::Widgets& w = debuggerWindow->widgets();
    for (int page = 0; page < 15; ++page)
        machine.bankedRam[15][0xFFF0 + page] = uint8_t(0xF0 | page);
    // Enter in the load address box loads, as its button does.
    debuggerWindow->activateWindow();
    w.loadAddress->setFocus();
    w.loadAddress->setText("2000");
    QTest::keyClick(w.loadAddress, Qt::Key_Return);
    QCOMPARE(user->count("file"), 1);
    // The chooser is titled for what it does, not as the monitor's.
    QCOMPARE(user->seen.back().title, QString("Load binary file"));
    QCOMPARE(machine.bankedRam[15][0x2000], uint8_t(0x86));
    QCOMPARE(machine.bankedRam[15][0x2002], uint8_t(0x39));
    QCOMPARE(w.loadAddress->text(), QString("2000"));
}

void DebuggerWindowTest::aRunRefreshesTheViewsAtEachTickUntilStop() {
    start(1);
    showDebuggerWindow(mainWindow);
    DebuggerWindow* window = debuggerWindow;
    const DebuggerWindow::Widgets& w = window->widgets();
    for (int page = 0; page < 15; ++page)
        machine.bankedRam[15][0xFFF0 + page] = uint8_t(0xF0 | page);
    // INC $F0F0; BRA back: the last line of the device page changes at every instruction.
    const uint8_t loop[] = {0x7C, 0xF0, 0xF0, 0x20, 0xFB};
    for (size_t i = 0; i < sizeof loop; ++i)
        machine.bankedRam[15][0x1000 + i] = loop[i];
    w.registers[BOX_PC]->setText("1000");
    w.modifyRegisters->click();
    QScrollBar* scroll = w.devicePage->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    scroll->setValue(scroll->maximum());
    const QString before = w.devicePage->item(15)->text();

    w.modes[0]->setChecked(true);
    w.exec->click();
    QVERIFY(window->runTimerActive());
    QTest::qWait(250);
    QVERIFY(window->runTimerActive());
    QVERIFY(w.devicePage->item(15)->text() != before);
    QCOMPARE(scroll->value(), scroll->maximum()); // the list stays where the user scrolled it
    w.stop->click();
    QVERIFY(!window->runTimerActive());
}

void DebuggerWindowTest::copyTakesTheLinesSelectedWhenAsked() {
    start(1);
    showDebuggerWindow(mainWindow);
    DebuggerWindow* window = debuggerWindow;
    const DebuggerWindow::Widgets& w = window->widgets();
    // A double click on a code or dump list asks the question (Cancel copies nothing); on the
    // video RAM and page switch dumps it asks nothing.
    QGuiApplication::clipboard()->setText("from another program");
    {
        int asked = 0;
        QTimer watcher; // answers the questions, so the test cannot hang on one
        watcher.setInterval(2);
        QObject::connect(&watcher, &QTimer::timeout, [&asked] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++asked;
                box->button(QMessageBox::Cancel)->click();
            }
        });
        watcher.start();
        const struct {
            QListWidget* list;
            int questions;
        } clicks[] = {{w.code, 1},
                      {w.memoryCode, 1},
                      {w.memoryDump, 1},
                      {w.videoRam, 0},
                      {w.pageSwitches, 0}};
        for (const auto& c : clicks) {
            asked = 0;
            // A click first: the list takes a double click only on the line pressed.
            const QPoint line = c.list->visualItemRect(c.list->item(0)).center();
            QTest::mouseClick(c.list->viewport(), Qt::LeftButton, {}, line);
            QTest::mouseDClick(c.list->viewport(), Qt::LeftButton, {}, line);
            QTest::qWait(20);
            QCOMPARE(asked, c.questions);
        }
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("from another program"));
    // A loop of NOPs at $1000 and a run with an Exec break that its first batch reaches.
    for (int page = 0; page < 15; ++page)
        machine.bankedRam[15][0xFFF0 + page] = uint8_t(0xF0 | page);
    for (int a = 0x1000; a < 0x1010; ++a)
        machine.bankedRam[15][a] = 0x12;
    machine.bankedRam[15][0x1010] = 0x20; // BRA $1000
    machine.bankedRam[15][0x1011] = 0xEE;
    w.registers[BOX_PC]->setText("1000");
    QTest::mouseClick(w.modifyRegisters, Qt::LeftButton);
    w.modes[0]->setChecked(true);
    w.breakExec->setChecked(true);
    w.breakAddress->setText("1008");
    QTest::mouseClick(w.exec, Qt::LeftButton);
    QVERIFY(window->runTimerActive());

    w.code->clearSelection();
    for (int row : {4, 5, 6})
        w.code->item(row)->setSelected(true);
    const QStringList chosen = {w.code->item(4)->text(), w.code->item(5)->text(),
                                w.code->item(6)->text()};
    // The run stops while the question is open, which refills the list from $1008.
    answerNextBox(QMessageBox::No, [] { QTest::qWait(250); });
    window->copyListToClipboard(w.code);
    QVERIFY(!window->runTimerActive());
    QCOMPARE(w.code->item(0)->text().left(4), QString("1008"));

    const QString copied = QGuiApplication::clipboard()->text();
    QString expected;
    for (const QString& line : chosen)
        expected += line.left(42) + "\r\n";
    QCOMPARE(copied, expected);

    // Closing leaves the clipboard alone.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

QTEST_MAIN(DebuggerWindowTest)
#include "debugger_window_test.moc"
