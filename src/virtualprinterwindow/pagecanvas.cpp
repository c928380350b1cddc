/*
 * Draws one picture scaled by a zoom factor, painting only the exposed part. SetImage and SetZoom
 * both resize the widget to picture size times zoom before repainting, so a scroll area around it
 * sees the new extent. While picking, left-button presses and drags become Picked points in
 * picture pixels. Ctrl with the wheel becomes ZoomStep. The mark is scaled with the picture and
 * outlined over it.
 */
#include "pagecanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

PageCanvas::PageCanvas(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("PageCanvas");
    setAccessibleName("Printed sheet");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageCanvas::SetImage(QImage image)
{
    image_ = std::move(image);
    resize(sizeHint());
    update();
}

void PageCanvas::SetZoom(double zoom)
{
    zoom_ = zoom;
    resize(sizeHint());
    update();
}

QSize PageCanvas::sizeHint() const
{
    if (image_.isNull())
        return {1, 1};
    // Rounded and never below 1 pixel: an 850 by 1100 picture at zoom 0.5 gives 425 by 550.
    return {std::max(1, static_cast<int>(std::lround(image_.width() * zoom_))),
            std::max(1, static_cast<int>(std::lround(image_.height() * zoom_)))};
}

void PageCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The whole exposed area is filled first, because the opaque-paint attribute means Qt does not
    // clear the background.
    painter.fillRect(event->rect(), palette().window());
    if (image_.isNull())
        return;
    // Below true size pixels are averaged; above it dots stay sharp squares.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1.0);
    // The target is clipped to the picture's area, as the widget may be laid out larger. The
    // source maps it back to picture pixels: at zoom 2, target x 100 is source x 50.
    const QRectF target = QRectF(event->rect()).intersected(QRectF(QPointF(0, 0), QSizeF(sizeHint())));
    const QRectF source(target.x() / zoom_, target.y() / zoom_, target.width() / zoom_, target.height() / zoom_);
    painter.drawImage(target, image_, source);
    if (!mark_.isEmpty()) {
        // Two colours, so the outline shows on paper and on ink alike.
        const QRectF mark(mark_.x() * zoom_, mark_.y() * zoom_, mark_.width() * zoom_, mark_.height() * zoom_);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 3));
        painter.drawRect(mark);
        painter.setPen(QPen(QColor(220, 0, 0), 1));
        painter.drawRect(mark);
    }
}

void PageCanvas::SetPicking(bool picking)
{
    picking_ = picking;
    setCursor(picking ? Qt::CrossCursor : Qt::ArrowCursor);
}

void PageCanvas::SetMark(const QRectF& mark)
{
    // Unchanged marks cost no repaint, since a drag can set the same mark again and again.
    if (mark == mark_)
        return;
    mark_ = mark;
    update();
}

void PageCanvas::mousePressEvent(QMouseEvent* event)
{
    Pick(event);
}

void PageCanvas::mouseMoveEvent(QMouseEvent* event)
{
    Pick(event);
}

void PageCanvas::Pick(QMouseEvent* event)
{
    // Ignored events go on to the parent widget, so clicks do nothing here when not picking.
    if (!picking_ || image_.isNull() || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    // Dividing by zoom gives picture pixels: a click at (300, 200) at zoom 2 picks (150, 100).
    emit Picked(event->position() / zoom_);
    event->accept();
}

void PageCanvas::wheelEvent(QWheelEvent* event)
{
    // Without Ctrl the wheel is ignored, so a surrounding scroll area still scrolls.
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    emit ZoomStep(event->angleDelta().y() > 0 ? 1 : -1);
    event->accept();
}
