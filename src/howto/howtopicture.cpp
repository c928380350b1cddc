/*
 * Shows one HowToPicture at its fixed size, naming itself from it; each paint fills the
 * background, frames it, then runs the drawing function over the whole widget.
 */
#include "howtopicture.h"

#include <QPainter>

#include "howto/sketch.h"

HowToPictureView::HowToPictureView(const HowToPicture& picture, QWidget* parent)
    : QWidget(parent)
    , draw_(picture.draw)
{
    setObjectName(picture.objectName);
    setAccessibleName(picture.objectName);
    setAccessibleDescription(picture.description);
    setFixedSize(picture.size);
}

void HowToPictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area(rect());
    painter.fillRect(area, Sketch::BACKGROUND);
    painter.setPen(QPen(Sketch::FRAME, 1));
    // The half-pixel inset puts the 1 px frame on whole pixels inside the widget.
    painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    if (draw_ != nullptr) {
        painter.save();
        draw_(painter, area);
        painter.restore();
    }
}
