#include "host/window/display_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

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
}

bool DisplayWidget::event(QEvent* event) {
    // Taken here rather than in keyPressEvent so that Tab and Backtab reach the machine
    // instead of moving the focus.
    if (event->type() == QEvent::KeyPress && routeKeyPress(*static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::event(event);
}

void DisplayWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // No SmoothPixmapTransform: each FrameBuffer pixel stays a sharp block.
    if (!crispPicture()) {
        painter.drawImage(rect(), image);
        return;
    }
    // Measured in device pixels, so on a high-density screen each FrameBuffer pixel covers a
    // whole number of them and text stays sharp.
    const qreal ratio = devicePixelRatioF();
    const PictureRect r = crispPictureRect(qRound(width() * ratio), qRound(height() * ratio));
    const QRectF target(r.x / ratio, r.y / ratio, r.width / ratio, r.height / ratio);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(target, image);
}

void DisplayWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) routeMouseButton();
}
