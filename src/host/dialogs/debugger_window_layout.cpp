// The debugger window's widgets, their groups and order, and their texts.
#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

#include "host/base/qt_text.h"
#include "host/dialogs/debugger_window.h"
#include "texts/text_ids.h"

namespace {

// Letters typed into a hexadecimal box become capitals; what the window writes stays as is.
class UpperCase : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

QLineEdit* hexBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setValidator(new UpperCase(box));
    box->setMaxLength(8); // longer text is read by its first characters anyway
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    return box;
}

// A list sized in lines and characters: it asks for `lines` lines and makes do with a few on
// a screen too small for the whole window.
class LineList : public QListWidget {
  public:
    LineList(QWidget* parent, int lines, int columns, const QFont* fixed)
        : QListWidget(parent), lines(lines) {
        if (fixed) setFont(*fixed);
        const QFontMetrics metrics(font());
        // Room for the frame, the item margins and a vertical scroll bar.
        width = metrics.horizontalAdvance(QLatin1Char('0')) * columns + 40;
        lineHeight = metrics.lineSpacing();
    }
    QSize sizeHint() const override { return {width, heightOf(lines)}; }
    QSize minimumSizeHint() const override { return {width, heightOf(std::min(lines, 3))}; }

  private:
    int heightOf(int count) const { return lineHeight * count + 8; }
    int lines, width = 0, lineHeight = 0;
};

QListWidget* listBox(QWidget* parent, QAbstractItemView::SelectionMode selection, int lines,
                     int columns, const QFont* fixed) {
    auto* list = new LineList(parent, lines, columns, fixed);
    list->setSelectionMode(selection);
    list->setUniformItemSizes(true);
    return list;
}

// A list of a fixed number of lines.
QListWidget* shortList(QWidget* parent, int lines, int columns) {
    QListWidget* list =
        listBox(parent, QAbstractItemView::SingleSelection, lines, columns, nullptr);
    list->setFixedHeight(list->sizeHint().height());
    return list;
}

// Characters in a dump line: address, sixteen bytes and their sixteen characters.
constexpr int DUMP_COLUMNS = 71;
// Characters in a disassembly line, with its cycle column.
constexpr int CODE_COLUMNS = 46;

QLabel* fixedLabel(const char* text, QWidget* parent) {
    return new QLabel(QString::fromLatin1(text), parent);
}

} // namespace

void DebuggerWindow::buildWidgets() {
    // The four lists of code and dumps read best in a fixed-pitch font; the small ones keep
    // the dialog's font.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setStyleHint(QFont::Monospace);
    fixed.setFixedPitch(true);
    const auto none = QAbstractItemView::NoSelection;
    const auto single = QAbstractItemView::SingleSelection;
    const auto extended = QAbstractItemView::ExtendedSelection;

    // The page line; the processor (left) beside the MC6845 and the code from PC (right); the
    // memory panel; the page switches, the load and the video RAM.
    // Everything scrolls inside the window on a screen too small even for the shortest lists.
    scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus); // the first box of the window keeps the focus
    auto* content = new QWidget(scroll);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto* top = new QVBoxLayout(content);
    w.pageLine = new QLabel(content);
    top->addWidget(w.pageLine);
    auto* upper = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    upper->addLayout(left, 1);
    upper->addLayout(right);
    top->addLayout(upper);

    // 6809 registers, editable.
    w.registerGroup = new QGroupBox(content);
    {
        auto* grid = new QGridLayout(w.registerGroup);
        const char* firstRow[] = {"PC", "A", "B", "DP", "CC"};
        const RegisterBox firstBoxes[] = {BOX_PC, BOX_A, BOX_B, BOX_DP, BOX_CC};
        const char* secondRow[] = {"X", "Y", "S", "U"};
        const RegisterBox secondBoxes[] = {BOX_X, BOX_Y, BOX_S, BOX_U};
        for (int i = 0; i < 5; ++i) {
            w.registers[firstBoxes[i]] = hexBox(w.registerGroup);
            grid->addWidget(fixedLabel(firstRow[i], w.registerGroup), 0, 2 * i, Qt::AlignRight);
            grid->addWidget(w.registers[firstBoxes[i]], 0, 2 * i + 1);
        }
        for (int i = 0; i < 4; ++i) {
            w.registers[secondBoxes[i]] = hexBox(w.registerGroup);
            grid->addWidget(fixedLabel(secondRow[i], w.registerGroup), 1, 2 * i, Qt::AlignRight);
            grid->addWidget(w.registers[secondBoxes[i]], 1, 2 * i + 1);
        }
        w.flags = shortList(w.registerGroup, 1, 24);
        w.modifyRegisters = new QPushButton(w.registerGroup);
        w.restore = new QPushButton(w.registerGroup);
        grid->addWidget(w.flags, 2, 0, 1, 6);
        grid->addWidget(w.modifyRegisters, 2, 6, 1, 2);
        grid->addWidget(w.restore, 2, 8, 1, 2);
    }
    left->addWidget(w.registerGroup);
    buildToolsGroup(content);
    left->addWidget(w.toolsGroup);

    // MC6845 registers, shown only.
    w.crtcGroup = new QGroupBox(content);
    {
        auto* grid = new QGridLayout(w.crtcGroup);
        grid->addWidget(fixedLabel("0-7", w.crtcGroup), 0, 0);
        grid->addWidget(fixedLabel("8-15", w.crtcGroup), 1, 0);
        for (int r = 0; r < 16; ++r) {
            auto* box = new QLineEdit(w.crtcGroup);
            box->setReadOnly(true);
            box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 10);
            w.crtc[size_t(r)] = box;
            grid->addWidget(box, r / 8, 1 + r % 8);
        }
    }
    right->addWidget(w.crtcGroup);

    // Device page dump (fixed-pitch list 1 of 4) and the keyboard ACIA.
    w.hardwareGroup = new QGroupBox(content);
    {
        auto* box = new QVBoxLayout(w.hardwareGroup);
        w.devicePage = listBox(w.hardwareGroup, none, 12, DUMP_COLUMNS, &fixed);
        box->addWidget(w.devicePage);
    }
    left->addWidget(w.hardwareGroup, 1);

    // Code from PC (fixed-pitch list 2 of 4).
    w.codeGroup = new QGroupBox(content);
    {
        auto* box = new QVBoxLayout(w.codeGroup);
        // All 20 lines at once, without scrolling.
        w.code = listBox(w.codeGroup, extended, CODE_LIST_LINES, CODE_COLUMNS, &fixed);
        box->addWidget(w.code);
    }
    right->addWidget(w.codeGroup, 1);

    w.aciaGroup = new QGroupBox(content);
    {
        auto* box = new QVBoxLayout(w.aciaGroup);
        w.acia = shortList(w.aciaGroup, 4, 10);
        box->addWidget(w.acia);
    }

    // Execution: break kinds, break address, run modes, Exec and Stop.
    w.executionGroup = new QGroupBox(content);
    {
        auto* grid = new QGridLayout(w.executionGroup);
        w.breakType = new QLabel(w.executionGroup);
        w.breakExec = new QCheckBox(QStringLiteral("Exec"), w.executionGroup);
        w.breakRead = new QCheckBox(QStringLiteral("Read"), w.executionGroup);
        w.breakWrite = new QCheckBox(QStringLiteral("Write"), w.executionGroup);
        w.at = new QLabel(w.executionGroup);
        w.breakAddress = hexBox(w.executionGroup);
        grid->addWidget(w.breakType, 0, 0, 1, 3);
        grid->addWidget(w.breakExec, 1, 0);
        grid->addWidget(w.breakRead, 1, 1);
        grid->addWidget(w.breakWrite, 1, 2);
        auto* atRow = new QHBoxLayout;
        atRow->addWidget(w.at);
        atRow->addWidget(w.breakAddress);
        atRow->addStretch(1);
        grid->addLayout(atRow, 0, 3);
        for (size_t m = 0; m < 3; ++m) {
            w.modes[m] = new QRadioButton(w.executionGroup);
            grid->addWidget(w.modes[m], 2, int(m));
        }
        w.exec = new QPushButton(w.executionGroup);
        w.stop = new QPushButton(w.executionGroup);
        grid->addWidget(w.exec, 1, 3);
        grid->addWidget(w.stop, 2, 3);
    }
    auto* aciaAndRun = new QHBoxLayout;
    aciaAndRun->addWidget(w.aciaGroup);
    aciaAndRun->addWidget(w.executionGroup, 1);
    left->addLayout(aciaAndRun);

    // The memory panel: disassembly and dump (fixed-pitch lists 3 and 4), address, value.
    w.memoryGroup = new QGroupBox(content);
    {
        auto* grid = new QGridLayout(w.memoryGroup);
        w.memoryCode = listBox(w.memoryGroup, extended, 10, CODE_COLUMNS, &fixed);
        w.memoryDump = listBox(w.memoryGroup, extended, 10, DUMP_COLUMNS, &fixed);
        grid->addWidget(w.memoryCode, 0, 0, 1, 4);
        grid->addWidget(w.memoryDump, 0, 4, 1, 4);
        // Extra width goes to the dump, whose lines are the longer.
        for (int column = 4; column < 8; ++column)
            grid->setColumnStretch(column, 1);
        grid->setRowStretch(0, 1);
        w.addressLabel = new QLabel(w.memoryGroup);
        w.address = hexBox(w.memoryGroup);
        w.valueLabel = new QLabel(w.memoryGroup);
        w.value = hexBox(w.memoryGroup);
        w.refresh = new QPushButton(w.memoryGroup);
        w.modifyMemory = new QPushButton(w.memoryGroup);
        auto* row = new QHBoxLayout;
        row->addWidget(w.addressLabel);
        row->addWidget(w.address);
        row->addSpacing(12);
        row->addWidget(w.valueLabel);
        row->addWidget(w.value);
        row->addSpacing(12);
        row->addWidget(w.refresh);
        row->addWidget(w.modifyMemory);
        row->addStretch(1);
        grid->addLayout(row, 1, 0, 1, 8);
    }
    top->addWidget(w.memoryGroup);

    // Page switches, bank, binary load, the copy hint and the two dumps of the views.
    auto* bottom = new QGridLayout;
    w.pageSwitchesHeading = new QLabel(content);
    w.bankLabel = new QLabel(content);
    w.bank = new QLineEdit(content);
    w.bank->setAlignment(Qt::AlignRight);
    w.bank->setFixedWidth(w.bank->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")));
    w.loadBinary = new QPushButton(content);
    w.loadAddressLabel = new QLabel(content);
    w.loadAddress = hexBox(content);
    auto* bankRow = new QHBoxLayout;
    bankRow->addWidget(w.pageSwitchesHeading);
    bankRow->addSpacing(12);
    bankRow->addWidget(w.bankLabel);
    bankRow->addWidget(w.bank);
    bankRow->addStretch(1);
    auto* loadRow = new QHBoxLayout;
    loadRow->addWidget(w.loadBinary);
    loadRow->addSpacing(12);
    loadRow->addWidget(w.loadAddressLabel);
    loadRow->addWidget(w.loadAddress);
    loadRow->addStretch(1);
    w.copyHint = new QLabel(content);
    bottom->addLayout(bankRow, 0, 0);
    bottom->addLayout(loadRow, 1, 0);

    bottom->addWidget(fixedLabel("Translateur d'adresse $FFF0-$FFFF", content), 0, 1);
    w.pageSwitches = shortList(content, 1, 40);
    bottom->addWidget(w.pageSwitches, 1, 1);
    bottom->addWidget(fixedLabel("RAM VIDEO 4Ko  => MC6845", content), 2, 0, 1, 2);
    w.videoRam = listBox(content, single, 6, 54, nullptr);
    bottom->addWidget(w.videoRam, 3, 0, 1, 2);
    // Under every list, across the window: the French text is long.
    bottom->addWidget(w.copyHint, 4, 0, 1, 2);
    top->addLayout(bottom);
    scroll->setWidget(content);
}

void DebuggerWindow::buildToolsGroup(QWidget* content) {
    w.toolsGroup = new QGroupBox(content);
    auto* grid = new QGridLayout(w.toolsGroup);
    w.sinceStopLabel = new QLabel(w.toolsGroup);
    w.sinceStop = new QLabel(w.toolsGroup);
    w.totalLabel = new QLabel(w.toolsGroup);
    w.totalCycles = new QLabel(w.toolsGroup);
    for (QLabel* count : {w.sinceStop, w.totalCycles}) {
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    w.resetStopwatch = new QPushButton(w.toolsGroup);
    w.traceToFile = new QPushButton(w.toolsGroup);
    w.openTools = new QPushButton(w.toolsGroup);
    for (QPushButton* button : {w.resetStopwatch, w.traceToFile, w.openTools})
        button->setAutoDefault(false);
    w.stopReason = new QLabel(w.toolsGroup);
    grid->addWidget(w.sinceStopLabel, 0, 0);
    grid->addWidget(w.sinceStop, 0, 1);
    grid->addWidget(w.totalLabel, 0, 2);
    grid->addWidget(w.totalCycles, 0, 3);
    grid->addWidget(w.resetStopwatch, 0, 4);
    grid->addWidget(w.stopReason, 1, 0, 1, 3);
    grid->addWidget(w.traceToFile, 1, 3);
    grid->addWidget(w.openTools, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

QSize DebuggerWindow::sizeHint() const {
    // The whole content: the scroll area alone would ask for a small part of it.
    return scroll->widget()->sizeHint() + QSize(scroll->frameWidth() * 2, scroll->frameWidth() * 2);
}

void DebuggerWindow::setDebuggerTexts() {
    setWindowTitle(qtText(TEXT_DEBUGGER_CAPTION));
    w.registerGroup->setTitle(qtText(TEXT_DEBUGGER_REGISTERS));
    w.modifyRegisters->setText(qtText(TEXT_DEBUGGER_MODIFY_REGISTERS));
    w.restore->setText(qtText(TEXT_DEBUGGER_RESTORE));
    w.crtcGroup->setTitle(qtText(TEXT_DEBUGGER_CRTC));
    w.hardwareGroup->setTitle(qtText(TEXT_DEBUGGER_HARDWARE));
    w.aciaGroup->setTitle(qtText(TEXT_DEBUGGER_ACIA));
    w.codeGroup->setTitle(qtText(TEXT_DEBUGGER_DISASSEMBLY));
    w.executionGroup->setTitle(qtText(TEXT_DEBUGGER_EXECUTION));
    w.breakType->setText(qtText(TEXT_DEBUGGER_BREAK_TYPE));
    w.at->setText(qtText(TEXT_DEBUGGER_AT));
    w.modes[0]->setText(qtText(TEXT_DEBUGGER_GO));
    w.modes[1]->setText(qtText(TEXT_DEBUGGER_STEP));
    w.modes[2]->setText(qtText(TEXT_DEBUGGER_STEP_OVER));
    w.exec->setText(qtText(TEXT_DEBUGGER_EXEC));
    w.stop->setText(qtText(TEXT_DEBUGGER_STOP));
    w.memoryGroup->setTitle(qtText(TEXT_DEBUGGER_MEMORY));
    w.addressLabel->setText(qtText(TEXT_DEBUGGER_ADDRESS));
    w.valueLabel->setText(qtText(TEXT_DEBUGGER_VALUE));
    w.refresh->setText(qtText(TEXT_DEBUGGER_REFRESH));
    w.modifyMemory->setText(qtText(TEXT_DEBUGGER_MODIFY_MEMORY));
    w.pageSwitchesHeading->setText(qtText(TEXT_DEBUGGER_PAGE_SWITCHES));
    w.bankLabel->setText(qtText(TEXT_DEBUGGER_RAM_BANK));
    w.loadBinary->setText(qtText(TEXT_DEBUGGER_LOAD_BINARY));
    w.loadAddressLabel->setText(qtText(TEXT_DEBUGGER_LOAD_ADDRESS));
    w.copyHint->setText(qtText(TEXT_DEBUGGER_COPY_HINT));
    w.toolsGroup->setTitle(qtText(TEXT_TOOLS_STOPWATCH));
    w.sinceStopLabel->setText(qtText(TEXT_TOOLS_SINCE_STOP));
    w.totalLabel->setText(qtText(TEXT_TOOLS_TOTAL));
    w.resetStopwatch->setText(qtText(TEXT_TOOLS_RESET));
    w.traceToFile->setText(qtText(TEXT_TOOLS_TRACE_TO_FILE));
    w.openTools->setText(qtText(TEXT_TOOLS_OPEN));
}
