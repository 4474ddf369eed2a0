/*
 * Lays out the tools window and wires its menus and buttons to the debugger model. A command calls
 * the model and then done(), which shows a refusal, saves the options and calls `changed`; the
 * owner's callback brings the new texts back through showTools(). The lists hold only text, so a
 * chosen breakpoint row is turned into an id through the model's parallel id list. Choosing a row
 * copies that entry into the editor boxes, and Add and Change read the boxes back into a
 * BreakpointSettings.
 */
#include "host/dialogs/debugger_tools_window.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <climits>

#include "debugger/breakpoints.h"
#include "debugger/debugger_model.h"
#include "debugger/execution_state.h"
#include "host/base/qt_text.h"
#include "host/commands/debugger_options.h"
#include "texts/text_ids.h"

namespace {

// The size is passed along, so a zero byte inside the text does not cut it short.
QString fromLatin1(const std::string& text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Latin-1 matches fromLatin1() above; characters outside it do not survive the conversion.
std::string boxText(const QLineEdit* box) {
    return box->text().toLatin1().toStdString();
}

// Refills a list, keeping the chosen row where it still exists.
void fill(QListWidget* list, const std::vector<std::string>& lines, bool toEnd) {
    // Read before clear(), which drops the current row. The row is kept by number, not by content:
    // with row 2 chosen and only two lines coming back, 2 < 2 fails and nothing is chosen.
    const int chosen = list->currentRow();
    list->setUpdatesEnabled(false);
    list->clear();
    for (const std::string& line : lines)
        list->addItem(fromLatin1(line));
    // On the breakpoint list this fires currentRowChanged, so showChosenBreakpoint() loads the
    // editor again from the entry now at that row.
    if (chosen >= 0 && chosen < list->count()) list->setCurrentRow(chosen);
    list->setUpdatesEnabled(true);
    if (toEnd) list->scrollToBottom();
}

QListWidget* fixedList(QWidget* parent, const QFont& font) {
    auto* list = new QListWidget(parent);
    list->setFont(font);
    // Rows are single lines in one font, so the view need not measure each of them.
    list->setUniformItemSizes(true);
    return list;
}

} // namespace

DebuggerToolsWindow::DebuggerToolsWindow(QWidget* owner, DebuggerModel& model,
                                         std::function<void()> changed)
    : QDialog(owner), model(model), changed(std::move(changed)) {
    setModal(false);
    // build() must come first: the other three calls use the widget pointers it stores in `w`.
    build();
    setTexts();
    connectCommands();
    showTools();
}

// Menus, buttons and tabs kept in `w` are made without text and named by setTexts(). The editor's
// labels are not kept, so they get their text here.
void DebuggerToolsWindow::build() {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setStyleHint(QFont::Monospace);
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    outer->setMenuBar(bar);
    w.symbolsMenu = bar->addMenu(QString());
    w.loadSymbols = w.symbolsMenu->addAction(QString());
    w.unloadSymbols = w.symbolsMenu->addAction(QString());
    w.unloadAll = w.symbolsMenu->addAction(QString());
    w.symbolsMenu->addSeparator();
    w.builtInSymbols = w.symbolsMenu->addAction(QString());
    w.builtInSymbols->setCheckable(true);
    w.traceMenu = bar->addMenu(QString());
    w.traceToFile = w.traceMenu->addAction(QString());
    w.stopTrace = w.traceMenu->addAction(QString());
    w.traceMenu->addSeparator();
    w.startProfile = w.traceMenu->addAction(QString());
    w.stopProfile = w.traceMenu->addAction(QString());

    w.tabs = new QTabWidget(this);
    outer->addWidget(w.tabs);

    // The breakpoint list and, under it, the editor of one entry.
    auto* page = new QWidget(w.tabs);
    auto* column = new QVBoxLayout(page);
    w.breakpoints = fixedList(page, fixed);
    w.breakpoints->setMinimumSize(560, 160);
    column->addWidget(w.breakpoints, 1);
    auto* editor = new QGridLayout;
    // The position in `kinds` carries the meaning: setTexts(), showChosenBreakpoint() and
    // editedBreakpoint() all take 0 as execute, 1 as read and 2 as write.
    for (auto& kind : w.kinds)
        kind = new QCheckBox(page);
    w.kinds[0]->setChecked(true);
    auto* kinds = new QHBoxLayout;
    for (QCheckBox* kind : w.kinds)
        kinds->addWidget(kind);
    kinds->addStretch(1);
    editor->addLayout(kinds, 0, 0, 1, 4);
    w.from = new QLineEdit(page);
    w.to = new QLineEdit(page);
    w.condition = new QLineEdit(page);
    w.ignore = new QSpinBox(page);
    // The upper end is the same INT_MAX that showChosenBreakpoint() limits a stored count to.
    w.ignore->setRange(0, INT_MAX);
    // Both radio buttons have `page` as parent, which makes them exclusive: checking one unchecks
    // the other.
    w.stop = new QRadioButton(page);
    w.log = new QRadioButton(page);
    w.stop->setChecked(true);
    w.logText = new QLineEdit(page);
    const auto label = [page](int text) { return new QLabel(qtText(text), page); };
    editor->addWidget(label(TEXT_TOOLS_ADDRESS), 1, 0);
    editor->addWidget(w.from, 1, 1);
    editor->addWidget(label(TEXT_TOOLS_TO), 1, 2);
    editor->addWidget(w.to, 1, 3);
    editor->addWidget(label(TEXT_TOOLS_CONDITION), 2, 0);
    editor->addWidget(w.condition, 2, 1, 1, 3);
    editor->addWidget(label(TEXT_TOOLS_IGNORE), 3, 0);
    editor->addWidget(w.ignore, 3, 1);
    auto* actions = new QHBoxLayout;
    actions->addWidget(w.stop);
    actions->addWidget(w.log);
    actions->addStretch(1);
    editor->addLayout(actions, 3, 2, 1, 2);
    editor->addWidget(label(TEXT_TOOLS_LOG_TEXT), 4, 0);
    editor->addWidget(w.logText, 4, 1, 1, 3);
    column->addLayout(editor);
    auto* buttons = new QHBoxLayout;
    // Looping over the addresses of the members lets each new button be stored in `w`.
    // Auto-default is turned off because a dialog would otherwise let Enter in a text box press
    // one of them.
    for (QPushButton** button : {&w.add, &w.change, &w.remove, &w.enable, &w.resetHits}) {
        *button = new QPushButton(page);
        (*button)->setAutoDefault(false);
        buttons->addWidget(*button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    w.tabs->addTab(page, QString());

    // The order of the addTab() calls fixes the tab numbers 0 to 4 that setTexts() names, so a tab
    // inserted here shifts the numbers there.
    w.history = fixedList(w.tabs, fixed);
    w.tabs->addTab(w.history, QString());
    w.log_ = fixedList(w.tabs, fixed);
    w.tabs->addTab(w.log_, QString());
    w.profile = fixedList(w.tabs, fixed);
    w.tabs->addTab(w.profile, QString());
    w.symbolFiles = new QListWidget(w.tabs);
    w.tabs->addTab(w.symbolFiles, QString());
    resize(760, 520);
}

void DebuggerToolsWindow::setTexts() {
    setWindowTitle(qtText(TEXT_TOOLS_CAPTION));
    w.symbolsMenu->setTitle(qtText(TEXT_TOOLS_SYMBOLS_MENU));
    w.loadSymbols->setText(qtText(TEXT_TOOLS_LOAD_SYMBOLS));
    w.unloadSymbols->setText(qtText(TEXT_TOOLS_UNLOAD_SYMBOLS));
    w.unloadAll->setText(qtText(TEXT_TOOLS_UNLOAD_ALL));
    w.builtInSymbols->setText(qtText(TEXT_TOOLS_BUILT_IN_SYMBOLS));
    w.traceMenu->setTitle(qtText(TEXT_TOOLS_TRACE_MENU));
    w.traceToFile->setText(qtText(TEXT_TOOLS_TRACE_TO_FILE));
    w.stopTrace->setText(qtText(TEXT_TOOLS_STOP_TRACE));
    w.startProfile->setText(qtText(TEXT_TOOLS_START_PROFILE));
    w.stopProfile->setText(qtText(TEXT_TOOLS_STOP_PROFILE));
    w.kinds[0]->setText(qtText(TEXT_TOOLS_ON_EXECUTE));
    w.kinds[1]->setText(qtText(TEXT_TOOLS_ON_READ));
    w.kinds[2]->setText(qtText(TEXT_TOOLS_ON_WRITE));
    w.stop->setText(qtText(TEXT_TOOLS_ACTION_STOP));
    w.log->setText(qtText(TEXT_TOOLS_ACTION_LOG));
    w.add->setText(qtText(TEXT_TOOLS_ADD));
    w.change->setText(qtText(TEXT_TOOLS_CHANGE));
    w.remove->setText(qtText(TEXT_TOOLS_REMOVE));
    w.enable->setText(qtText(TEXT_TOOLS_ENABLE));
    w.resetHits->setText(qtText(TEXT_TOOLS_RESET_HITS));
    w.tabs->setTabText(0, qtText(TEXT_TOOLS_BREAKPOINTS));
    w.tabs->setTabText(1, qtText(TEXT_TOOLS_HISTORY));
    w.tabs->setTabText(2, qtText(TEXT_TOOLS_LOG));
    w.tabs->setTabText(3, qtText(TEXT_TOOLS_PROFILE));
    w.tabs->setTabText(4, qtText(TEXT_TOOLS_SYMBOLS));
}

// Each handler calls the model before done(), since done() reads the error the model left. The
// argument is the caption for a refusal; 0 means no error box for that command.
void DebuggerToolsWindow::connectCommands() {
    connect(w.loadSymbols, &QAction::triggered, this, [this] {
        model.loadChosenSymbolFile();
        done(TEXT_TOOLS_SYMBOLS_ERROR);
    });
    connect(w.unloadSymbols, &QAction::triggered, this, [this] {
        const int row = w.symbolFiles->currentRow();
        // The row is -1 when nothing is chosen, which the cast to size_t would turn into a huge
        // index.
        if (row >= 0) model.unloadSymbolFile(size_t(row));
        done(TEXT_TOOLS_SYMBOLS_ERROR);
    });
    connect(w.unloadAll, &QAction::triggered, this, [this] {
        model.unloadAllSymbols();
        done(TEXT_TOOLS_SYMBOLS_ERROR);
    });
    // triggered comes from the user's click and not from setChecked(), so showTools() can set the
    // mark without sending the command again.
    connect(w.builtInSymbols, &QAction::triggered, this, [this](bool on) {
        model.setBuiltInSymbols(on);
        done(TEXT_TOOLS_SYMBOLS_ERROR);
    });
    connect(w.traceToFile, &QAction::triggered, this, [this] {
        model.startChosenTrace();
        done(TEXT_TOOLS_TRACE_ERROR);
    });
    connect(w.stopTrace, &QAction::triggered, this, [this] {
        model.stopTrace();
        done(TEXT_TOOLS_TRACE_ERROR);
    });
    connect(w.startProfile, &QAction::triggered, this, [this] {
        model.startProfile();
        done(0);
    });
    connect(w.stopProfile, &QAction::triggered, this, [this] {
        model.stopProfile();
        done(0);
    });
    connect(w.add, &QPushButton::clicked, this, [this] {
        model.addBreakpoint(editedBreakpoint());
        done(TEXT_TOOLS_BREAKPOINT_ERROR);
    });
    connect(w.change, &QPushButton::clicked, this, [this] {
        // An id of 0 means no row is chosen, and the model is then not asked to replace anything.
        if (const int id = chosenBreakpoint()) model.replaceBreakpoint(id, editedBreakpoint());
        done(TEXT_TOOLS_BREAKPOINT_ERROR);
    });
    connect(w.remove, &QPushButton::clicked, this, [this] {
        if (const int id = chosenBreakpoint()) model.removeBreakpoint(id);
        done(TEXT_TOOLS_BREAKPOINT_ERROR);
    });
    connect(w.enable, &QPushButton::clicked, this, [this] {
        // One button serves both ways: it sends the opposite of the entry's present state, or
        // nothing when the id is not found.
        const int id = chosenBreakpoint();
        if (const Breakpoint* b = model.execution().breakpoints().find(id))
            model.setBreakpointEnabled(id, !b->settings.enabled);
        done(TEXT_TOOLS_BREAKPOINT_ERROR);
    });
    connect(w.resetHits, &QPushButton::clicked, this, [this] {
        model.resetBreakpointHits();
        done(0);
    });
    connect(w.breakpoints, &QListWidget::currentRowChanged, this,
            [this] { showChosenBreakpoint(); });
}

// Rows and ids run in parallel. With ids {4, 7}, row 1 gives 7, while row -1 or row 2 gives 0.
int DebuggerToolsWindow::chosenBreakpoint() const {
    const int row = w.breakpoints->currentRow();
    const std::vector<int>& ids = model.texts().tools.breakpointIds;
    return row >= 0 && size_t(row) < ids.size() ? ids[size_t(row)] : 0;
}

void DebuggerToolsWindow::showChosenBreakpoint() {
    const Breakpoint* b = model.execution().breakpoints().find(chosenBreakpoint());
    // Without an entry the boxes keep what they hold, so text being typed is not wiped when the
    // choice goes away.
    if (!b) return;
    const BreakpointSettings& s = b->settings;
    w.kinds[0]->setChecked(s.kinds & BREAK_EXECUTE);
    w.kinds[1]->setChecked(s.kinds & BREAK_READ);
    w.kinds[2]->setChecked(s.kinds & BREAK_WRITE);
    w.from->setText(fromLatin1(s.from));
    w.to->setText(fromLatin1(s.to));
    w.condition->setText(fromLatin1(s.condition));
    // The count is compared as long long before it is narrowed: 3,000,000,000 shows as
    // 2,147,483,647 instead of overflowing the int.
    w.ignore->setValue(int(std::min<long long>(s.ignoreCount, INT_MAX)));
    (s.action == ACTION_LOG ? w.log : w.stop)->setChecked(true);
    w.logText->setText(fromLatin1(s.logText));
}

// Gathers the boxes as typed, without checking them; what the model refuses is reported by done().
// Execute and write ticked give BREAK_EXECUTE | BREAK_WRITE, and no tick gives 0.
BreakpointSettings DebuggerToolsWindow::editedBreakpoint() const {
    BreakpointSettings settings;
    settings.kinds = (w.kinds[0]->isChecked() ? BREAK_EXECUTE : 0u) |
                     (w.kinds[1]->isChecked() ? BREAK_READ : 0u) |
                     (w.kinds[2]->isChecked() ? BREAK_WRITE : 0u);
    settings.from = boxText(w.from);
    settings.to = boxText(w.to);
    settings.condition = boxText(w.condition);
    settings.ignoreCount = w.ignore->value();
    settings.action = w.log->isChecked() ? ACTION_LOG : ACTION_STOP;
    settings.logText = boxText(w.logText);
    return settings;
}

// The warning is modal, so saving and refreshing wait until it is closed. Both happen after a
// refusal too.
void DebuggerToolsWindow::done(int refusalCaption) {
    if (refusalCaption && !model.lastError().empty())
        QMessageBox::warning(this, qtText(refusalCaption), fromLatin1(model.lastError()));
    saveDebuggerOptions();
    // Calling an empty std::function would throw, hence the test.
    if (changed) changed();
}

// Reads the model's texts and changes nothing in the model, so it can be called at any time after
// build(). History and log are scrolled to their last line after each refill.
void DebuggerToolsWindow::showTools() {
    const ToolTexts& t = model.texts().tools;
    fill(w.breakpoints, t.breakpoints, false);
    fill(w.history, t.history, true);
    fill(w.log_, t.log, true);
    fill(w.profile, t.profile, false);
    fill(w.symbolFiles, t.symbolFiles, false);
    w.builtInSymbols->setChecked(t.builtInSymbols);
    // An empty trace path stands for no trace running, so exactly one of the two trace items is
    // enabled; the profile pair follows `profiling` in the same way.
    w.traceToFile->setEnabled(t.tracePath.empty());
    w.stopTrace->setEnabled(!t.tracePath.empty());
    w.startProfile->setEnabled(!t.profiling);
    w.stopProfile->setEnabled(t.profiling);
}
