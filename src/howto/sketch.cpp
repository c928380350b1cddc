/*
 * Paints the pieces of the instruction pictures onto a caller's QPainter, with the colour
 * constants from the header. Most helpers wrap their drawing in save/restore, so the caller's pen,
 * brush and font come back as they were. PfBlock and the body of PwTopEdge set painter state
 * without a save of their own. Larger pieces reuse smaller ones: ZoomBox titles itself with Text,
 * and PwTopEdge labels its scale with Text and rings the first printed dash with Pick.
 */
#include "sketch.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace Sketch {

void Sheet(QPainter& p, const QRectF& r)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 34));
    // The shadow is the same rectangle moved 2 px right and down, drawn first so the sheet covers
    // all of it but a strip on the lower and right sides.
    p.drawRect(r.translated(2, 2));
    p.setBrush(Qt::white);
    p.setPen(QPen(PAPER_EDGE, 1));
    p.drawRect(r);
    p.restore();
}

void Pick(QPainter& p, const QRectF& r)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(PICK, 2.2));
    // The ring grows 3 px on each side so the 2.2 px pen stays clear of the mark it surrounds.
    p.drawRoundedRect(r.adjusted(-3, -3, 3, 3), 4, 4);
    p.restore();
}

void Text(QPainter& p, const QRectF& r, const QString& text, double pixelSize, int flags, const QColor& color,
          bool bold)
{
    p.save();
    QFont font = p.font();
    // Font pixel sizes are integers, so a fractional size is rounded: 10.6 becomes 11.
    font.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    font.setBold(bold);
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, flags, text);
    p.restore();
}

void Arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& color, double width)
{
    p.save();
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // The line runs from the tip back toward the tail, so turning it 28 degrees either way gives
    // the two back corners of the head.
    const QLineF line(to, from);
    // The head grows with the stroke: the default width 1.6 gives 4 + 3.2 = 7.2 px.
    const double head = 4 + 2 * width;
    QLineF left = line;
    left.setLength(head);
    left.setAngle(line.angle() + 28);
    QLineF right = line;
    right.setLength(head);
    right.setAngle(line.angle() - 28);
    p.setBrush(color);
    p.drawPolygon(QPolygonF({to, left.p2(), right.p2()}));
    p.restore();
}

void Tick(QPainter& p, const QPointF& c, double s)
{
    p.save();
    // The stroke is a quarter of the size. For s = 16 the path runs from (-8, 0) down to (-2,
    // 6.15) and up to (8, -6.67) around the centre.
    p.setPen(QPen(GOOD, s / 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(c + QPointF(-s / 2, 0));
    path.lineTo(c + QPointF(-s / 8, s / 2.6));
    path.lineTo(c + QPointF(s / 2, -s / 2.4));
    p.drawPath(path);
    p.restore();
}

void Cross(QPainter& p, const QPointF& c, double s)
{
    p.save();
    p.setPen(QPen(BAD, s / 4, Qt::SolidLine, Qt::RoundCap));
    // Both diagonals span a square of half-side s/2.4, so the cross is a little narrower than the
    // tick.
    p.drawLine(c + QPointF(-s / 2.4, -s / 2.4), c + QPointF(s / 2.4, s / 2.4));
    p.drawLine(c + QPointF(-s / 2.4, s / 2.4), c + QPointF(s / 2.4, -s / 2.4));
    p.restore();
}

void Tag(QPainter& p, const QPointF& topLeft, const QString& text)
{
    p.save();
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    const QFontMetricsF metrics(font);
    // The box is the text width plus 10 px (5 px each side) and the line height plus 4 px.
    const QRectF box(topLeft, QSizeF(metrics.horizontalAdvance(text) + 10, metrics.height() + 4));
    p.setPen(Qt::NoPen);
    p.setBrush(PICK);
    p.drawRoundedRect(box, 3, 3);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

void ZoomBox(QPainter& p, const QRectF& r, const QString& title)
{
    p.save();
    p.setPen(QPen(FRAME, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 4, 4);
    p.restore();
    // The title sits in a 14 px strip that ends 1 px above the box.
    Text(p, QRectF(r.left(), r.top() - 15, r.width(), 14), title, 11, Qt::AlignCenter, MUTED);
}

void PfBlock(QPainter& p, const QRectF& r, double joint)
{
    // The upper patch, then after the feed the lower patch, set to the
    // right by about a quarter of the block, as printed.
    const double half = r.height() / 2;
    // For a 100 x 40 block the upper patch is (0, 0, 77, 20) and the lower one is (23, 20, 77,
    // 20), so they overlap from x = 23 to 77.
    const double shift = r.width() * 0.23;
    const QRectF upper(r.left(), r.top(), r.width() - shift, half);
    const QRectF lower(r.left() + shift, r.top() + half, r.width() - shift, half);
    p.fillRect(upper, CYAN);
    p.fillRect(lower, CYAN);
    // The seam covers only that overlap and is centred on the border between the patches, |joint|
    // px high.
    const QRectF seam(lower.left(), r.top() + half - std::abs(joint) / 2, upper.right() - lower.left(),
                      std::abs(joint));
    // A positive joint paints white over the cyan, which reads as a gap. Zero draws nothing.
    if (joint < 0)
        p.fillRect(seam, DARK_CYAN);
    else if (joint > 0)
        p.fillRect(seam, Qt::white);
}

void PwTopEdge(QPainter& p, const QRectF& r, int firstOnPaper, int labelEvery)
{
    // The paper edge lies 22 px below the top: gray above it (off the paper), white below.
    const double edge = r.top() + 22;
    p.fillRect(QRectF(r.left(), r.top(), r.width(), edge - r.top()), QColor(226, 229, 234));
    p.fillRect(QRectF(r.left(), edge, r.width(), r.bottom() - edge), Qt::white);
    p.setPen(QPen(PAPER_EDGE, 1));
    p.drawLine(QPointF(r.left(), edge), QPointF(r.right(), edge));
    // Seventeen dashes share the width less an 8 px margin on each side, and each is 68% of one
    // pitch wide.
    const double pitch = (r.width() - 16) / 17;
    for (int k = 0; k < 17; ++k) {
        // Each dash sits 2 px lower than the one before, shifted so dash firstOnPaper lies just
        // under the edge. With firstOnPaper = 5, dash 3 lies 4 px above it in the gray.
        const QRectF dash(r.left() + 8 + k * pitch, edge + (k - firstOnPaper) * 2 + 0.2, pitch * 0.68, 1.8);
        // Dashes at or after firstOnPaper are filled as printed. Earlier ones get only a dotted
        // outline because they missed the paper.
        if (k >= firstOnPaper) {
            p.fillRect(dash, BLACK);
        } else {
            p.save();
            p.setPen(QPen(MUTED, 0.9, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(dash);
            p.restore();
        }
        // Dash k stands for -16 + 2k: k = 0 is -16, k = 8 is 0, k = 16 is 16.
        const QRectF label(dash.center().x() - 14, edge + 22, 28, 14);
        // With labelEvery = 4 the labels read -16, -8, 0, 8 and 16.
        const bool labeled = k % labelEvery == 0;
        if (labeled)
            Text(p, label, QString::number(-16 + 2 * k), 10, Qt::AlignCenter, BLACK);
        if (k == firstOnPaper) {
            // The label ring is narrowed 7 px on each side, so it hugs the 14 px middle of the 28
            // px label box.
            Pick(p, dash.adjusted(0, -1, 0, 1));
            if (labeled)
                Pick(p, label.adjusted(7, 0, -7, 0));
        }
    }
}

} // namespace Sketch

void Sketch::Shaft(QPainter& p, double left, double right, double y, double thickness)
{
    // The vertical gradient is dark at both edges with a bright band at 40%, so the rod looks
    // round.
    QLinearGradient metal(0, y - thickness / 2, 0, y + thickness / 2);
    metal.setColorAt(0, QColor(120, 126, 136));
    metal.setColorAt(0.4, QColor(228, 232, 238));
    metal.setColorAt(1, QColor(110, 116, 126));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    // A corner radius of half the thickness gives the rod fully rounded ends.
    p.drawRoundedRect(QRectF(left, y - thickness / 2, right - left, thickness), thickness / 2, thickness / 2);
    p.restore();
}
