// The picture area: the FrameBuffer shown stretched to the widget without smoothing. It is
// also where the keyboard and the mouse reach the machine.
#pragma once

#include <QImage>
#include <QWidget>

class DisplayWidget : public QWidget {
    Q_OBJECT
  public:
    explicit DisplayWidget(QWidget* parent = nullptr);
    // The QImage reads the FrameBuffer in place; nothing is copied per frame.
    const QImage& frameImage() const { return image; }
    QSize sizeHint() const override { return {672, 640}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; } // Tab is a character here

  private:
    QImage image;
};
