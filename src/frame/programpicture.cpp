/*
 * Draws the program's printer picture on a transparent square pixmap of any size.
 */
#include "programpicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QPixmap ProgramPicture::Printer(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything is drawn on a 64 by 64 grid and scaled; with size 96 the scale is 1.5, so the
    // sheet's left edge at 18 lands at 27 pixels.
    p.scale(size / 64.0, size / 64.0);

    // Sheet coming out of the top, with colour bands.
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(18, 4, 28, 24));
    const QColor inks[] = {QColor(0, 0, 0), QColor(0, 170, 230), QColor(220, 0, 130), QColor(245, 215, 0)};
    // Four bands 4.5 units apart starting at 8, each 3 high: tops at 8, 12.5, 17 and 21.5.
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(21, 8 + 4.5 * i, 22, 3), inks[i]);

    // Body.
    QLinearGradient body(0, 24, 0, 54);
    body.setColorAt(0, QColor(96, 104, 120));
    body.setColorAt(1, QColor(52, 58, 70));
    p.setBrush(body);
    p.setPen(QPen(QColor(30, 34, 40), 1.2));
    QPainterPath path;
    path.addRoundedRect(QRectF(6, 24, 52, 26), 5, 5);
    p.drawPath(path);
    // Output slot and tray.
    p.fillRect(QRectF(14, 40, 36, 3), QColor(20, 22, 26));
    p.setBrush(QColor(180, 184, 192));
    p.drawRoundedRect(QRectF(12, 50, 40, 6), 2, 2);
    // Power lamp.
    p.setBrush(QColor(80, 220, 90));
    // The pen is cleared only now, so the lamp, the last shape drawn, has no outline.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(49, 31), 2, 2);
    return pixmap;
}
