#include "host/window/display_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "frontend/picture_fit.h"
#include "host/commands/extra_options.h"
#include "host/commands/key_routing.h"
#include "machine/machine_state.h"
#include "machine/picture_scale.h"

DisplayWidget::DisplayWidget(QWidget* parent)
    : QWidget(parent), image(reinterpret_cast<const uchar*>(machine.frameBuffer), FRAME_WIDTH,
                             FRAME_HEIGHT, FRAME_WIDTH * 4, QImage::Format_RGB32) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    hintTimer.setSingleShot(true);
    connect(&hintTimer, &QTimer::timeout, this, [this] {
        hintText.clear();
        update();
    });
}

bool DisplayWidget::event(QEvent* event) {
    // Taken here rather than in keyPressEvent so that Tab and Backtab reach the machine
    // instead of moving the focus.
    if (event->type() == QEvent::KeyPress && routeKeyPress(*static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::event(event);
}

QRectF DisplayWidget::pictureArea() const {
    // Measured in device pixels, so on a high-density screen a crisp picture's FrameBuffer
    // pixels each cover a whole number of them and text stays sharp.
    const qreal ratio = devicePixelRatioF();
    const int areaWidth = qRound(width() * ratio), areaHeight = qRound(height() * ratio);
    const PictureRect whole{0, 0, areaWidth, areaHeight};
    PictureRect r = whole;
    if (crispPicture()) r = crispPictureRect(areaWidth, areaHeight);
    // Too small for a whole multiple, a crisp picture is drawn as the other choice says.
    if (r == whole && keepPictureShape()) r = keptShapePictureRect(areaWidth, areaHeight);
    return {r.x / ratio, r.y / ratio, r.width / ratio, r.height / ratio};
}

void DisplayWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF target = pictureArea();
    if (target != QRectF(rect())) painter.fillRect(rect(), Qt::black);
    const qreal ratio = devicePixelRatioF();
    const int width = qRound(target.width() * ratio), height = qRound(target.height() * ratio);
    if (width > 0 && height > 0 && pictureBelowFullSize(width, height)) {
        // Below full size sharp pixels drop whole columns and lines of the characters:
        // averaged instead, the text stays readable.
        QImage smaller =
            image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        smaller.setDevicePixelRatio(ratio);
        painter.drawImage(target.topLeft(), smaller);
    } else {
        // No SmoothPixmapTransform: each FrameBuffer pixel stays a sharp block.
        painter.drawImage(target, image);
    }
    if (!hintText.isEmpty()) paintHint(painter);
}

void DisplayWidget::paintHint(QPainter& painter) {
    QFont font = painter.font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int margin = metrics.height() / 2;
    QRect box = metrics.boundingRect(hintText).adjusted(-margin, -margin / 2, margin, margin / 2);
    box.moveCenter(QPoint(width() / 2, height() / 2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 190));
    painter.drawRoundedRect(box, margin / 2, margin / 2);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, hintText);
}

void DisplayWidget::showHint(const QString& text, int ms) {
    hintText = text;
    hintTimer.start(ms);
    update();
}

void DisplayWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) routeMouseButton();
}
