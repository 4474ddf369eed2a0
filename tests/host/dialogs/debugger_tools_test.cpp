// The debugging tools in the running program: a breakpoint that stops the machine as it runs
// opens the debugger on it; the tools window edits the list and loads symbols, which the
// options file remembers for the next start; the trace button writes a trace.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <fstream>

#include "debugger/execution_state.h"
#include "host/commands/extra_options.h"
#include "host/dialogs/debugger_tools_window.h"
#include "host/dialogs/debugger_window.h"
#include "host/window_fixture.h"
#include "machine/machine_state.h"

namespace {

// NOPs from $1000 to $100F and BRA $1000, in bank 15 as every page switch shows it.
void placeLoop() {
    // Entry n at $FFF0+n gets $F0|n, so $FFF3 holds $F3. The loop ends at $FFFE and leaves $FFFF
    // as it was.
    for (int page = 0; page < 15; ++page)
        machine.bankedRam[15][0xFFF0 + page] = uint8_t(0xF0 | page);
    for (int a = 0x1000; a < 0x1010; ++a)
        machine.bankedRam[15][a] = 0x12;
    machine.bankedRam[15][0x1010] = 0x20;
    // The offset $EE is -18, counted from $1012, the address after the branch, which gives $1000.
    // Lengthening the loop means changing this byte too.
    machine.bankedRam[15][0x1011] = 0xEE;
}

} // namespace

// Each test starts the whole program, puts the small loop in RAM and works the debugger through
// its widgets, as a user would. Breakpoints and symbols live in the shared executionState(), which
// outlasts a program run, so it is emptied around each test and also between the two starts of the
// restart test.
class DebuggerToolsTest : public ProgramTest {
    Q_OBJECT
  private slots:
    void init() { executionState().reset(); }
    // Qt Test calls this even when a check has made the test return early, so a failed test leaves
    // neither a running program nor breakpoints to the next one.
    void cleanup() {
        stopProgramRun();
        executionState().reset();
    }
    void aBreakpointOpensTheDebuggerOnTheRunningMachine();
    void theToolsWindowEditsWhatTheOptionsFileRemembers();
    void theTraceButtonWritesATrace();
};

void DebuggerToolsTest::aBreakpointOpensTheDebuggerOnTheRunningMachine() {
    // The first argument is the language; the texts compared below are the English ones that 1
    // selects.
    QVERIFY(startProgramRun(1, 50));
    placeLoop();
    machine.cpu.PC = 0x1000;
    BreakpointSettings settings;
    settings.from = "1008";
    std::string error;
    QVERIFY(executionState().addBreakpoint(settings, error));
    // The machine needs time to reach the address, so this keeps handling events until the window
    // appears or the wait times out.
    QTRY_VERIFY(debuggerWindow != nullptr);
    QCOMPARE(machine.paused, 1);
    // The stop comes before the instruction at the breakpoint: PC still points at the NOP of
    // $1008.
    QCOMPARE(machine.cpu.PC, uint16_t(0x1008));
    const DebuggerWindow::Widgets& w = debuggerWindow->widgets();
    QCOMPARE(w.code->item(0)->text().left(4), QString("1008"));
    QCOMPARE(w.stopReason->text(), QString("Breakpoint 1: execution at $1008"));
    // The debugger closed, the machine runs on as before the stop.
    debuggerWindow->close();
    // Delivers the deferred deletion of the closed window now, so the pause is checked once the
    // window is gone. `w` must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(machine.paused, 0);
}

void DebuggerToolsTest::theToolsWindowEditsWhatTheOptionsFileRemembers() {
    QVERIFY(startProgramRun(1, 50));
    // The symbols match placeLoop(): LOOP is its first NOP and END the branch at $1010.
    const std::string symbols = run->temp.write("prog.sym", std::string("LOOP $1000\nEND $1010\n"));
    user->choose = [&symbols](QFileDialog*) { return QString::fromStdString(symbols); };
    placeLoop();
    showDebuggerWindow(mainWindow);
    QTest::mouseClick(debuggerWindow->widgets().openTools, Qt::LeftButton);
    DebuggerToolsWindow* tools = debuggerWindow->toolsWindow();
    QVERIFY(tools && tools->isVisible());
    const DebuggerToolsWindow::Widgets& t = tools->widgets();

    t.loadSymbols->trigger();
    QCOMPARE(t.symbolFiles->count(), 2); // the built-in monitor's, and the file
    QVERIFY(t.symbolFiles->item(0)->text().startsWith(QString::fromStdString(symbols)));
    // The debugger's lists follow at once.
    debuggerWindow->widgets().registers[BOX_PC]->setText("LOOP");
    // The register box accepts a symbol in place of a number: LOOP becomes $1000, and the listing
    // then shows the name as a label.
    QTest::mouseClick(debuggerWindow->widgets().modifyRegisters, Qt::LeftButton);
    QCOMPARE(debuggerWindow->widgets().code->item(0)->text(), QString("1000 LOOP:"));

    t.kinds[0]->setChecked(false);
    t.kinds[2]->setChecked(true);
    t.from->setText("END+2");
    t.condition->setText("A=$0D && X>=$2000");
    t.ignore->setValue(2);
    t.log->setChecked(true);
    t.logText->setText("x={X}");
    QTest::mouseClick(t.add, Qt::LeftButton);
    QCOMPARE(t.breakpoints->count(), 1);
    // The entry keeps the expression as typed beside its value: END is $1010, so END+2 is $1012.
    QCOMPARE(t.breakpoints->item(0)->text(),
             QString("1  write END+2 ($1012) if A=$0D && X>=$2000 ignore 2 log \"x={X}\" hits 0"));
    // A refusal says why and adds nothing.
    t.from->setText("NOWHERE");
    bool refused = false;
    user->onBox = [&refused](QMessageBox* box) { refused = box->text().contains("NOWHERE"); };
    QTest::mouseClick(t.add, Qt::LeftButton);
    QVERIFY(refused);
    QCOMPARE(t.breakpoints->count(), 1);

    // Read while the program still runs, so the lists must have been stored when edited, not at
    // exit. Only the chosen symbol file is expected, though the window lists two.
    const QSettings saved(extraOptionsPath(), QSettings::IniFormat);
    QCOMPARE(saved.value("debugger/symbolFiles").toStringList(),
             QStringList{QString::fromStdString(symbols)});
    QCOMPARE(saved.value("debugger/breakpoints").toStringList(),
             QStringList{"w\tEND+2\t\ton\t2\tlog\tA=$0D && X>=$2000\tx={X}"});

    // The next start finds both again.
    debuggerWindow->close();
    run->close();
    // Empties the lists kept in memory, so that whatever the second start shows can only come from
    // the options file.
    executionState().reset();
    QVERIFY(run->start());
    QCOMPARE(executionState().breakpoints().entries().size(), size_t(1));
    // The file holds the text END+2, not its address, so $1012 comes out only if the symbol file
    // was loaded again as well.
    QCOMPARE(executionState().breakpoints().entries()[0].first, uint16_t(0x1012));
    uint16_t loop = 0;
    QVERIFY(executionState().symbols().valueOf("LOOP", loop));
}

void DebuggerToolsTest::theTraceButtonWritesATrace() {
    QVERIFY(startProgramRun(1, 50));
    const std::string trace = run->temp.file("run.trace");
    user->choose = [&trace](QFileDialog*) { return QString::fromStdString(trace); };
    placeLoop();
    machine.cpu.PC = 0x1000;
    showDebuggerWindow(mainWindow);
    const DebuggerWindow::Widgets& w = debuggerWindow->widgets();
    QTest::mouseClick(w.traceToFile, Qt::LeftButton);
    QCOMPARE(w.traceToFile->text(), QString("Stop the trace"));
    w.modes[1]->setChecked(true);
    for (int n = 0; n < 3; ++n)
        QTest::mouseClick(w.exec, Qt::LeftButton);
    // Three NOPs have run, yet the count is 2, the cycles of one NOP on the 6809: it starts again
    // at each stop instead of adding up to 6.
    QCOMPARE(w.sinceStop->text(), QString("2"));
    // The same button ends the trace, and this must come before the file is read, as lines may
    // still be waiting to be written.
    QTest::mouseClick(w.traceToFile, Qt::LeftButton);
    QCOMPARE(w.traceToFile->text(), QString("Trace to file..."));
    std::ifstream file(trace);
    int lines = 0;
    for (std::string line; std::getline(file, line);) {
        if (line[0] == '#') continue;
        ++lines;
        QVERIFY(line.find("NOP") != std::string::npos);
    }
    // One line for each step. A trace file that could not be opened gives 0 and fails here.
    QCOMPARE(lines, 3);
}

QTEST_MAIN(DebuggerToolsTest)
#include "debugger_tools_test.moc"
