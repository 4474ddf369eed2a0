// The status bar: four parts whose right edges are at 56, 136 and 336 pixels, the last one
// running to the window's edge. Narrower windows clip the parts instead of growing.
#pragma once

#include <QWidget>

class QLabel;

class StatusParts : public QWidget {
    Q_OBJECT
  public:
    static constexpr int PART_COUNT = 4;
    static constexpr int RIGHT_EDGES[PART_COUNT - 1] = {56, 136, 336};
    // The last part: notes, or the warp speed when there is none.
    static constexpr int NOTE_PART = PART_COUNT - 1;

    explicit StatusParts(QWidget* parent = nullptr);
    void setPartText(int part, const QString& text);
    QLabel* part(int index) const { return parts[index]; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QLabel* parts[PART_COUNT] = {};
};

// Writes parts 0, 1 and 2 from the machine's state, and part 3 with statusNote()
// (frontend/status_note.h) while the machine stands still for a reason the user may not see.
void writeStatusBar();
// Whether part 3 shows a note now (the warp speed then waits for it to clear).
bool statusNoteShown();
