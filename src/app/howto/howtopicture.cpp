/*
 * A fixed-size widget that paints one help picture. It draws the background and a one-pixel frame,
 * then runs the picture's drawing function over the whole rectangle.
 */
#include "howtopicture.h"

#include <QPainter>

#include "app/howto/sketch.h"

THowToPicture::THowToPicture(const HowToPicture& picture, QWidget* parent)
    : QWidget(parent)
    , draw_(picture.draw)
{
    setObjectName(picture.objectName);
    setAccessibleName(picture.objectName);
    setAccessibleDescription(picture.description);
    setFixedSize(picture.size);
}

void THowToPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area(rect());
    painter.fillRect(area, Sketch::kBackground);
    painter.setPen(QPen(Sketch::kFrame, 1));
    // The half-pixel inset puts the 1-pixel pen on whole pixels inside the widget, so no edge is
    // half clipped.
    painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    if (draw_ != nullptr) {
        // save/restore keeps any pen, brush or transform the drawing function sets from outliving
        // it.
        painter.save();
        draw_(painter, area);
        painter.restore();
    }
}
