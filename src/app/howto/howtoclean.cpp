/*
 * Builds the help page for cleaning the carriage shafts before the PG adjustment. It draws a
 * single picture: the platen, the main and sub shafts, a carriage pushed aside, dirt left on the
 * part not yet wiped, and cloths with a two-way arrow. Dirt and Cloth are small local helpers, and
 * each one sets the painter's own pen and brush. HowToCleanContent joins that picture to the
 * steps.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "app/howto/howtocontent.h"
#include "app/howto/sketch.h"

namespace {

using namespace Sketch;

// The dots are spaced 9 units apart from fromX up to toX, which is not included, and are jittered
// by x mod 5 and x mod 3. Because the jitter depends only on x, every repaint gives the same
// pattern. For fromX 150 the dots fall at 150, 163, 171 and 179; every y offset is -1, since 150
// and the step of 9 are both multiples of 3.
void Dirt(QPainter& p, double fromX, double toX, double y)
{
    p.setPen(Qt::NoPen);
    // The alpha of 170 lets the shaft show through the dirt. The NoPen and brush settings stay on
    // the painter after the function returns.
    p.setBrush(QColor(70, 60, 50, 170));
    for (double x = fromX; x < toX; x += 9)
        p.drawEllipse(QPointF(x + (static_cast<int>(x) % 5), y + (static_cast<int>(x) % 3) - 1), 1.3, 1.3);
}

void Cloth(QPainter& p, const QPointF& at)
{
    // Three cubic curves trace a closed blob that ends where it started, (-16,-10) from at. It is
    // about 36 by 34 units.
    QPainterPath cloth;
    cloth.moveTo(at + QPointF(-16, -10));
    cloth.cubicTo(at + QPointF(-4, -18), at + QPointF(10, -16), at + QPointF(16, -8));
    cloth.cubicTo(at + QPointF(20, 2), at + QPointF(14, 14), at + QPointF(2, 12));
    cloth.cubicTo(at + QPointF(-10, 16), at + QPointF(-20, 6), at + QPointF(-16, -10));
    p.setPen(QPen(QColor(70, 110, 160), 1));
    p.setBrush(QColor(150, 190, 235));
    p.drawPath(cloth);
}

void DrawShafts(QPainter& p, const QRectF&)
{
    // Platen at the front, where the gap jig will lie.
    p.fillRect(QRectF(16, 146, 268, 26), QColor(214, 218, 224));
    // The ribs are placed every 16 units from 24 up to 264, which gives 16 ribs inside the
    // 268-wide platen.
    for (double x = 24; x < 280; x += 16)
        p.fillRect(QRectF(x, 148, 4, 22), QColor(190, 195, 203));
    Text(p, QRectF(16, 174, 268, 14), "platen", 11, Qt::AlignCenter, kText, true);

    Shaft(p, 16, 284, 50, 12);
    Shaft(p, 16, 284, 116, 9);
    Text(p, QRectF(16, 12, 140, 14), "main shaft", 11, Qt::AlignLeft | Qt::AlignVCenter, kText, true);
    Text(p, QRectF(16, 90, 140, 14), "sub shaft", 11, Qt::AlignLeft | Qt::AlignVCenter, kText, true);

    // Carriage pushed aside; dirt still on the part not yet wiped.
    p.setPen(QPen(QColor(60, 64, 72), 1));
    // The carriage is semi-transparent, so the shafts stay visible through it.
    p.setBrush(QColor(120, 126, 138, 150));
    p.drawRoundedRect(QRectF(222, 36, 50, 94), 6, 6);
    Text(p, QRectF(214, 132, 66, 14), "carriage", 10, Qt::AlignCenter, kMuted);
    // The dirt stops at x 220, just left of the carriage at 222. Its start points of 150 and 120
    // lie just right of the cloths at 118 and 86.
    Dirt(p, 150, 220, 50);
    Dirt(p, 120, 220, 116);

    Cloth(p, QPointF(118, 50));
    Cloth(p, QPointF(86, 116));
    // These two arrows point in opposite directions over the same span from 40 to 150, which draws
    // one double-headed arrow.
    Arrow(p, QPointF(150, 33), QPointF(40, 33), kPick, 1.8);
    Arrow(p, QPointF(40, 33), QPointF(150, 33), kPick, 1.8);
    Text(p, QRectF(156, 25, 120, 16), "whole length", 11, Qt::AlignLeft | Qt::AlignVCenter, kPick, true);
}

} // namespace

HowToContent HowToCleanContent()
{
    return {
        "FormHowToClean",
        "How to Clean",
        "Before the PG adjustment, clean the carriage shafts, so that the carriage runs smoothly and the gap "
        "is set on clean metal.",
        {
            "Turn the printer off and open the printer cover.",
            "Slide the carriage gently by hand to reach every part of the shafts.",
            "Wipe the main shaft along its whole length with a dry, lint-free cloth, until no ink mist or "
            "paper dust comes off.",
            "Wipe the sub shaft the same way.",
            "Wipe the platen where the gap jig will lie.",
            "Check that no fibres remain and that the carriage slides freely from end to end.",
            "Close the cover, turn the printer on and click [Get Status] in the main window, so that the program "
            "connects again.",
            "Go on with the PG adjustment: click [How to adjust] on the \"PG adjustment\" panel.",
        },
        {
            {"CleanShaftsPicture", "Wipe the main and the sub shaft over their whole length, then the platen.",
             QSize(300, 194), DrawShafts},
        },
    };
}
