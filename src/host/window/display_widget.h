// The picture area: the FrameBuffer shown in its own proportions centred on black (or
// stretched to the widget, or at a crisp whole multiple), smoothly filtered below full size.
// It is also where the keyboard and the mouse reach the machine, and where a short hint can
// be shown over the picture.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

class DisplayWidget : public QWidget {
    Q_OBJECT
  public:
    explicit DisplayWidget(QWidget* parent = nullptr);
    // The QImage reads the FrameBuffer in place; nothing is copied per frame.
    const QImage& frameImage() const { return image; }
    QSize sizeHint() const override { return {672, 640}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
    // Where the picture is drawn in the widget, in its own pixels.
    QRectF pictureArea() const;
    // A line over the picture for `ms` milliseconds (the keys that leave full screen).
    void showHint(const QString& text, int ms);
    QString hint() const { return hintText; }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; } // Tab is a character here

  private:
    void paintHint(class QPainter& painter);
    QImage image;
    QString hintText;
    QTimer hintTimer;
};
