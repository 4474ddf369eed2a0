#include "host/dialogs/debugger_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

#include "host/base/qt_text.h"
#include "host/dialogs/debugger_tools_window.h"
#include "host/window/notices.h"
#include "machine/machine_state.h"
#include "texts/text_ids.h"

DebuggerWindow* debuggerWindow = nullptr;

namespace {

QString fromLatin1(const std::string& text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

std::string boxText(const QLineEdit* box) {
    return box->text().toLatin1().toStdString();
}

// Dump lines keep their tabs in the snapshot (a copy turns them into spaces); on screen a
// tab is one blank, which lines the columns up in a fixed-pitch font.
void fill(QListWidget* list, const std::vector<std::string>& lines, bool selectFirst) {
    QStringList items;
    items.reserve(qsizetype(lines.size()));
    for (const std::string& line : lines)
        items.append(fromLatin1(line).replace(QLatin1Char('\t'), QLatin1Char(' ')));
    list->setUpdatesEnabled(false);
    list->clear();
    list->addItems(items);
    if (selectFirst && list->count() > 0) list->setCurrentRow(0);
    list->setUpdatesEnabled(true);
}

bool inside(const QWidget* widget, const QWidget* group) {
    return widget && group && (widget == group || group->isAncestorOf(widget));
}

} // namespace

DebuggerWindow::DebuggerWindow(QWidget* owner) : QDialog(owner) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    buildWidgets();
    setDebuggerTexts();
    connectCommands();
    runTimer.setInterval(RUN_TIMER_MS);
    connect(&runTimer, &QTimer::timeout, this, &DebuggerWindow::runTick);
    model.open();
    showChanges();
    w.modifyRegisters->setDefault(true);
}

DebuggerWindow::~DebuggerWindow() {
    // QDialog's destructor hides the window, which moves the focus: by then this is no
    // DebuggerWindow any more, so its focus handler must be gone first.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // Also when the main window takes it down with itself.
    if (!closed) {
        closed = true;
        runTimer.stop();
        model.close();
    }
    if (debuggerWindow == this) debuggerWindow = nullptr;
}

void DebuggerWindow::closeEvent(QCloseEvent* event) {
    if (!closed) {
        closed = true;
        runTimer.stop();
        if (debuggerWindow == this) debuggerWindow = nullptr;
        model.close();
    }
    event->accept();
}

void DebuggerWindow::reject() {
    close();
}

void DebuggerWindow::connectCommands() {
    connect(w.modifyRegisters, &QPushButton::clicked, this, [this] {
        RegisterTexts boxes;
        for (int r = 0; r < REGISTER_BOX_COUNT; ++r)
            boxes[size_t(r)] = boxText(w.registers[size_t(r)]);
        model.applyRegisterEdits(boxes);
        showChanges();
    });
    connect(w.restore, &QPushButton::clicked, this, [this] {
        model.restoreRegisters();
        showChanges();
    });
    connect(w.refresh, &QPushButton::clicked, this, [this] {
        model.refreshMemoryPanel(boxText(w.address));
        showChanges();
    });
    connect(w.modifyMemory, &QPushButton::clicked, this, [this] {
        model.pokeMemory(boxText(w.address), boxText(w.value));
        showChanges();
    });
    connect(w.loadBinary, &QPushButton::clicked, this, [this] {
        model.loadBinaryFile(boxText(w.loadAddress));
        showChanges();
    });
    connect(w.exec, &QPushButton::clicked, this, &DebuggerWindow::startRun);
    connect(w.resetStopwatch, &QPushButton::clicked, this, [this] {
        model.resetStopwatch();
        showChanges();
    });
    connect(w.traceToFile, &QPushButton::clicked, this, [this] {
        if (model.texts().tools.tracePath.empty())
            model.startChosenTrace();
        else
            model.stopTrace();
        if (!model.lastError().empty())
            QMessageBox::warning(this, qtText(TEXT_TOOLS_TRACE_ERROR),
                                 fromLatin1(model.lastError()));
        showChanges();
    });
    connect(w.openTools, &QPushButton::clicked, this, &DebuggerWindow::openToolsWindow);
    connect(w.stop, &QPushButton::clicked, this, [this] {
        runTimer.stop();
        model.stopRun();
        showChanges();
    });
    // The break kinds are read afresh at every instruction of a run.
    connect(w.breakExec, &QCheckBox::toggled, this, [this](bool on) { model.breakExec = on; });
    connect(w.breakRead, &QCheckBox::toggled, this, [this](bool on) { model.breakRead = on; });
    connect(w.breakWrite, &QCheckBox::toggled, this, [this](bool on) { model.breakWrite = on; });

    for (QListWidget* list : {w.code, w.memoryCode, w.memoryDump})
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list] { copyListToClipboard(list); });

    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { chooseDefaultButtonFor(now); });
}

// Enter presses the button of the group being typed in: Modify for the registers, Exec
// for the break address, Refresh for the memory panel's address and Modify for its value,
// Load for the load address; elsewhere the default button.
QPushButton* DebuggerWindow::enterButtonFor(const QWidget* focused) const {
    if (inside(focused, w.registerGroup)) return w.modifyRegisters;
    if (inside(focused, w.executionGroup)) return w.exec;
    // A value typed in is written, so bytes can be typed one after the other with Enter.
    if (focused == w.value) return w.modifyMemory;
    if (inside(focused, w.memoryGroup)) return w.refresh;
    if (focused == w.loadAddress) return w.loadBinary;
    return nullptr;
}

// The default button follows the focus, so the one Enter presses is the one drawn so.
void DebuggerWindow::chooseDefaultButtonFor(QWidget* focused) {
    // A button with the focus is the one Enter presses, as in any dialog.
    if (qobject_cast<QPushButton*>(focused)) return;
    QPushButton* chosen = enterButtonFor(focused);
    if (!chosen) return;
    for (QPushButton* button : {w.modifyRegisters, w.exec, w.refresh, w.modifyMemory, w.loadBinary})
        button->setDefault(button == chosen);
}

void DebuggerWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == 0) {
        if (QPushButton* button = enterButtonFor(focusWidget())) {
            button->click();
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void DebuggerWindow::startRun() {
    int mode = 0;
    for (size_t m = 0; m < w.modes.size(); ++m)
        if (w.modes[m]->isChecked()) mode = RUN_GO + int(m);
    model.startRun(mode, boxText(w.breakAddress));
    // A run already going is restarted with the new mode and address.
    if (model.isRunning())
        runTimer.start();
    else
        runTimer.stop();
    showChanges();
}

void DebuggerWindow::runTick() {
    model.runBatch();
    if (!model.isRunning()) runTimer.stop();
    showChanges();
}

void DebuggerWindow::copyListToClipboard(QListWidget* list) {
    const DebuggerTexts& t = model.texts();
    const std::vector<std::string>* source = list == w.code         ? &t.code
                                             : list == w.memoryCode ? &t.memory.code
                                             : list == w.memoryDump ? &t.memory.dump
                                                                    : nullptr;
    if (!source) return;
    // Taken before the question: a run goes on while it is open and may refill the list.
    std::vector<int> rows;
    for (const QModelIndex& index : list->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> lines;
    for (int row : rows)
        if (row >= 0 && size_t(row) < source->size()) lines.push_back((*source)[size_t(row)]);

    QMessageBox question(QMessageBox::Warning, qtText(TEXT_CLIPBOARD_COPY_CAPTION),
                         qtText(TEXT_CLIPBOARD_RIGHT_COLUMN),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    question.setWindowFlag(Qt::WindowStaysOnTopHint);
    const int answer = question.exec();
    if (answer != QMessageBox::Yes && answer != QMessageBox::No) return; // Cancel, Escape

    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        clipboardErrorBox();
        return;
    }
    clipboard->setText(fromLatin1(clipboardText(lines, answer == QMessageBox::Yes)));
}

void DebuggerWindow::showChanges() {
    const unsigned changed = model.takeChanges();
    const DebuggerTexts& t = model.texts();
    if (changed & CHANGED_PROCESSOR) {
        const ProcessorViews& p = t.processor;
        w.pageLine->setText(fromLatin1(p.pageLine));
        for (size_t r = 0; r < p.registers.size(); ++r)
            w.registers[r]->setText(fromLatin1(p.registers[r]));
        fill(w.flags, {p.flags}, true);
        fill(w.acia, p.acia, true);
        fill(w.devicePage, p.devicePage, false);
        for (size_t r = 0; r < p.crtc.size(); ++r)
            w.crtc[r]->setText(fromLatin1(p.crtc[r]));
    }
    if (changed & CHANGED_BANK) w.bank->setText(fromLatin1(t.bank));
    if (changed & CHANGED_CODE) fill(w.code, t.code, true);
    if (changed & CHANGED_BREAK) {
        w.breakAddress->setText(fromLatin1(t.breakAddress));
        const int mode = model.runMode();
        if (mode >= RUN_GO && mode <= RUN_STEP_OVER)
            w.modes[size_t(mode - RUN_GO)]->setChecked(true);
    }
    if (changed & CHANGED_TOOLS) {
        const ToolTexts& toolTexts = t.tools;
        w.sinceStop->setText(fromLatin1(toolTexts.sinceStop));
        w.totalCycles->setText(fromLatin1(toolTexts.totalCycles));
        w.stopReason->setText(fromLatin1(toolTexts.stopReason));
        w.traceToFile->setText(
            qtText(toolTexts.tracePath.empty() ? TEXT_TOOLS_TRACE_TO_FILE : TEXT_TOOLS_STOP_TRACE));
        if (tools) tools->showTools();
    }
    if (changed & CHANGED_MEMORY) {
        const MemoryViews& m = t.memory;
        w.value->setText(fromLatin1(m.value));
        w.address->setText(fromLatin1(m.address));
        w.loadAddress->setText(fromLatin1(m.loadAddress));
        fill(w.memoryCode, m.code, true);
        fill(w.memoryDump, m.dump, true);
        fill(w.videoRam, m.videoRam, true);
        fill(w.pageSwitches, m.pageSwitches, true);
    }
}

void DebuggerWindow::openToolsWindow() {
    if (!tools) tools = new DebuggerToolsWindow(this, model, [this] { showChanges(); });
    tools->show();
    tools->raise();
}

void showDebuggerWindow(QWidget* owner) {
    if (debuggerWindow || machine.debuggerWindowOpen) return;
    auto* window = new DebuggerWindow(owner);
    if (owner) {
        // Beside the main window, not over its screen, as far as the screen allows; on a
        // small screen the lists give up lines so that the whole window stays on it.
        const QRect frame = owner->frameGeometry();
        const QRect screen = owner->screen()->availableGeometry();
        const QSize decoration = frame.size() - owner->size();
        window->resize(window->sizeHint().boundedTo(screen.size() - decoration));
        const QSize size = window->size() + decoration;
        const int x =
            std::max(screen.left(), std::min(frame.right() + 8, screen.right() - size.width()));
        const int y =
            std::max(screen.top(), std::min(frame.top(), screen.bottom() - size.height()));
        window->move(x, y);
    }
    window->show();
    debuggerWindow = window;
}
