// The status bar: four parts whose right edges are at 56, 136 and 336 pixels, the last one
// running to the window's edge. Narrower windows clip the parts instead of growing.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

// A part of the status bar: a text too long for it is cut with "..." and its tooltip then
// holds the whole text (after the part's own explanation, when it has one).
class StatusLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
    // What the part means, shown as its tooltip whether or not the text is cut.
    void setExplanation(const QString& text);
    void setStatusText(const QString& text);
    // Whether the text is wider than the part and shown cut.
    bool cut() const;
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void updateToolTip();
    QString explanation;
};

class StatusParts : public QWidget {
    Q_OBJECT
  public:
    static constexpr int PART_COUNT = 4;
    static constexpr int RIGHT_EDGES[PART_COUNT - 1] = {56, 136, 336};
    // The last part: notes, or the warp speed when there is none.
    static constexpr int NOTE_PART = PART_COUNT - 1;
    // How long a passing message stays.
    static constexpr int MESSAGE_MS = 6000;

    explicit StatusParts(QWidget* parent = nullptr);
    void setPartText(int part, const QString& text);
    StatusLabel* part(int index) const { return parts[index]; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // A passing message in the last part, until MESSAGE_MS have gone by; a note of the
    // machine standing still is shown before it.
    void showMessage(const QString& text);
    QString message() const { return messageShown; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    StatusLabel* parts[PART_COUNT] = {};
    QString messageShown;
    QTimer messageTimer;
};

// Writes parts 0, 1 and 2 from the machine's state, and part 3 with statusNote()
// (frontend/status_note.h) while the machine stands still for a reason the user may not see,
// or else with a passing message.
void writeStatusBar();
// The host's showStatusMessage: a passing message in the status bar.
void showStatusMessage(const char* text);

// Whether part 3 shows a note or a message now (the warp speed then waits for it to clear).
bool statusNoteShown();
