#include "host/window/status_parts.h"

#include <QLabel>

#include "host/base/qt_text.h"
#include "host/window/main_window.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/tape.h"
#include "texts/text_ids.h"

namespace {
bool noteShown = false;
} // namespace

StatusParts::StatusParts(QWidget* parent) : QWidget(parent) {
    for (auto& label : parts) {
        label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(3);
    }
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
        const int right = i < PART_COUNT - 1 ? RIGHT_EDGES[i] : std::max(width(), RIGHT_EDGES[2]);
        parts[i]->setGeometry(left, 0, right - left, height());
        left = right;
    }
}

void StatusParts::setPartText(int index, const QString& text) {
    if (index >= 0 && index < PART_COUNT) parts[index]->setText(text);
}

void writeStatusBar() {
    if (!mainWindow) return;
    for (int part = 0; part < StatusParts::NOTE_PART; ++part)
        mainWindow->statusParts()->setPartText(part, qtText(statusBarText(part).c_str()));
    const int note = statusNote();
    // Part 3 is cleared only when a note goes away, so the warp speed it may show stays.
    if (note < 0 && !noteShown) return;
    QLabel* label = mainWindow->statusParts()->part(StatusParts::NOTE_PART);
    const QString text = note < 0 ? QString() : qtText(note);
    label->setText(text);
    label->setToolTip(text); // the text may be cut in a narrow window
    noteShown = note >= 0;
}

int statusNote() {
    if (machine.paused) return TEXT_STATUS_PAUSED;
    if (tapeWaitsForATape()) return TEXT_STATUS_NO_TAPE;
    if (tapeWriteWaitsOnARefusal())
        return tapeRefusesWrites() ? TEXT_STATUS_TAPE_PROTECTED
                                                 : TEXT_STATUS_TAPE_FULL;
    return -1;
}

bool statusNoteShown() {
    return noteShown;
}
