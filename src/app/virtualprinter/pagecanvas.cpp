/*
 * Draws one QImage scaled by a zoom factor. The widget is sized to the scaled image, so the scroll
 * area around it scrolls the sheet. Ctrl-wheel turns into zoom steps for the owner to apply.
 */
#include "pagecanvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

TPageCanvas::TPageCanvas(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("PageCanvas");
    setAccessibleName("Printed sheet");
    // Each paint fills its own rect first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPageCanvas::SetImage(QImage image)
{
    image_ = std::move(image);
    // Resizing to the hint makes the surrounding scroll area's range follow the image.
    resize(sizeHint());
    update();
}

void TPageCanvas::SetZoom(double zoom)
{
    zoom_ = zoom;
    resize(sizeHint());
    update();
}

QSize TPageCanvas::sizeHint() const
{
    // An empty canvas is 1 by 1 pixel, and max(1, ...) keeps a tiny zoom from rounding a side to
    // 0.
    if (image_.isNull())
        return {1, 1};
    return {std::max(1, static_cast<int>(std::lround(image_.width() * zoom_))),
            std::max(1, static_cast<int>(std::lround(image_.height() * zoom_)))};
}

void TPageCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    if (image_.isNull())
        return;
    // Below true size pixels are averaged; above it dots stay sharp squares.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1.0);
    // Only the exposed part inside the scaled image is drawn; dividing by zoom_ maps it back to
    // the picture's pixels.
    const QRectF target = QRectF(event->rect()).intersected(QRectF(QPointF(0, 0), QSizeF(sizeHint())));
    const QRectF source(target.x() / zoom_, target.y() / zoom_, target.width() / zoom_, target.height() / zoom_);
    painter.drawImage(target, image_, source);
}

void TPageCanvas::wheelEvent(QWheelEvent* event)
{
    // Ignored events go to the parent, so a plain wheel still scrolls the scroll area.
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    emit ZoomStep(event->angleDelta().y() > 0 ? 1 : -1);
    event->accept();
}
