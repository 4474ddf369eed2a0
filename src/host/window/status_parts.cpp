/*
 * Lays out the four parts of the status bar and fills them from the machine's state. The last part
 * is shared: a GDB client's status comes first, then the machine's note, then a passing message,
 * and with none of these its text is left to others. Two flags remember whether a note or message
 * was written there, so it is cleared once when that ends.
 */
#include "host/window/status_parts.h"

#include <QPainter>
#include <QStyle>

#include "frontend/status_note.h"
#include "host/base/qt_text.h"
#include "host/commands/gdb_command.h"
#include "host/window/main_window.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "texts/text_ids.h"

namespace {
bool noteShown = false;
bool messageWritten = false;

// The room for text inside the frame, less the indent on both sides: 80 pixels with an indent of 3
// leave 74. A negative indent, Qt's automatic one, counts as 0.
QRect textArea(const QLabel& label) {
    QRect area = label.contentsRect();
    const int indent = label.indent() < 0 ? 0 : label.indent();
    area.adjust(indent, 0, -indent, 0);
    return area;
}
} // namespace

void StatusLabel::setExplanation(const QString& text) {
    explanation = text;
    updateToolTip();
}

void StatusLabel::setStatusText(const QString& text) {
    // The bar is rewritten often with the same texts; an unchanged one costs no repaint or tooltip
    // update.
    if (text == QLabel::text()) return;
    setText(text);
    updateToolTip();
}

bool StatusLabel::cut() const {
    return fontMetrics().horizontalAdvance(text()) > textArea(*this).width();
}

// Draws the frame and text itself, since QLabel would clip a long text without the dots. text()
// keeps the full string for cut() and the tooltip.
void StatusLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = textArea(*this);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, int(Qt::AlignLeft | Qt::AlignVCenter), palette(),
                          isEnabled(), shown, foregroundRole());
}

void StatusLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // A new width can change whether the text is cut.
    updateToolTip();
}

// With an explanation, the text follows it on a second line, cut or not; without one, a tooltip
// appears only for a cut text.
void StatusLabel::updateToolTip() {
    if (!explanation.isEmpty())
        setToolTip(text().isEmpty() ? explanation : explanation + '\n' + text());
    else
        setToolTip(cut() ? text() : QString());
}

StatusParts::StatusParts(QWidget* parent) : QWidget(parent) {
    for (auto& label : parts) {
        label = new StatusLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(3);
    }
    messageTimer.setSingleShot(true);
    connect(&messageTimer, &QTimer::timeout, this, [this] {
        // Cleared before the rewrite, which reads the message again and then empties the part.
        messageShown.clear();
        writeStatusBar();
    });
}

QSize StatusParts::sizeHint() const {
    return {RIGHT_EDGES[2] + 100, parts[0]->sizeHint().height()};
}

QSize StatusParts::minimumSizeHint() const {
    return {0, parts[0]->sizeHint().height()};
}

void StatusParts::resizeEvent(QResizeEvent*) {
    int left = 0;
    for (int i = 0; i < PART_COUNT; ++i) {
        // In a bar 500 wide the last part gets 336 to 500. In one 200 wide its width is 0 rather
        // than negative, and the third part runs on past the edge.
        const int right = i < PART_COUNT - 1 ? RIGHT_EDGES[i] : std::max(width(), RIGHT_EDGES[2]);
        parts[i]->setGeometry(left, 0, right - left, height());
        left = right;
    }
}

void StatusParts::setPartText(int index, const QString& text) {
    if (index >= 0 && index < PART_COUNT) parts[index]->setStatusText(text);
}

void StatusParts::showMessage(const QString& text) {
    messageShown = text;
    // Starting a running timer restarts it, so a newer message gets its full time.
    messageTimer.start(MESSAGE_MS);
    writeStatusBar();
}

void writeStatusBar() {
    // Nothing to write to before the window is made or after it is gone.
    if (!mainWindow) return;
    StatusParts* status = mainWindow->statusParts();
    for (int part = 0; part < StatusParts::NOTE_PART; ++part)
        status->setPartText(part, qtText(statusBarText(part).c_str()));
    // The tape's part says what its (R) or (W) means.
    const bool tapeShown = !status->part(2)->text().isEmpty();
    status->part(2)->setExplanation(!tapeShown ? QString()
                                               : qtText(machine.settings.tapeWriteProtect
                                                            ? TEXT_STATUS_TAPE_READ_ONLY_TIP
                                                            : TEXT_STATUS_TAPE_WRITABLE_TIP));
    // A GDB client's machine stands still at its orders: that is said rather than "Pause".
    const QString gdb = gdbStatusText();
    // -1 stands for no note. A GDB text also hides a passing message, which returns afterwards if
    // its time is not up.
    const int note = gdb.isEmpty() ? statusNote() : -1;
    const QString message = gdb.isEmpty() ? status->message() : gdb;
    // Part 3 is cleared only when a note or message goes away, so the warp speed it may show
    // stays.
    if (note < 0 && message.isEmpty() && !noteShown && !messageWritten) return;
    StatusLabel* label = status->part(StatusParts::NOTE_PART);
    // With neither note nor message left, this writes the empty string that clears the old one.
    label->setStatusText(note >= 0 ? qtText(note) : message);
    noteShown = note >= 0;
    messageWritten = note < 0 && !message.isEmpty();
}

void showStatusMessage(const char* text) {
    if (mainWindow) mainWindow->statusParts()->showMessage(QString::fromUtf8(text));
}

bool statusNoteShown() {
    return noteShown || messageWritten;
}
