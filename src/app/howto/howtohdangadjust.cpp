/*
 * Builds the help page for the head angular adjustment. DrawPattern sketches the gray and light
 * magenta test lines, circles where they overlap, and adds zoom boxes for even and paired spacing.
 * DrawLever shows the carriage from above, with the two nozzle rows and the notched lever.
 * HowToHdAngAdjustContent joins both pictures to the steps, which loop through printing and moving
 * the lever. Each drawing uses fixed coordinates and ignores its rectangle argument.
 */
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "app/howto/howtocontent.h"
#include "app/howto/sketch.h"

namespace {

using namespace Sketch;

// Gray lines run 72 of every 108 units, light magenta the same half a
// period later, so the two colours overlap in short stretches.
void DrawPattern(QPainter& p, const QRectF&)
{
    const QRectF sheet(10, 8, 280, 108);
    Sheet(p, sheet);
    Text(p, QRectF(18, 11, 264, 14), "Head Angular(Gray-Light Magenta)", 10, Qt::AlignLeft | Qt::AlignVCenter, kBlack);
    const double left = 18;
    // Three 108-unit periods, 324 units in all, are scaled to the 264-unit width inside the sheet,
    // so one unit is about 0.815.
    const double unit = 264.0 / 324.0;
    for (int line = 0; line < 7; ++line) {
        // Seven line pairs 11 units apart. Each magenta line sits 5.5 below its gray line, exactly
        // halfway to the next gray line, which is the state the steps ask for.
        const double y = 32 + line * 11;
        for (int period = 0; period < 3; ++period) {
            const double start = left + period * 108 * unit;
            p.fillRect(QRectF(start, y, 72 * unit, 2.4), kGray);
            // Magenta covers units 54 to 126 of each period and is clamped to the right margin. In
            // period 2 it would end at unit 342, so it stops at 324 and is 54 units long instead
            // of 72.
            const double magentaEnd = std::min(start + 126 * unit, left + 264);
            // With gray on 0 to 72 and magenta on 54 to 126, the two overlap on 54 to 72 and again
            // on 108 to 126, against the next period's gray.
            p.fillRect(QRectF(start + 54 * unit, y + 5.5, magentaEnd - start - 54 * unit, 2.4), kLightMagenta);
        }
    }
    // The pick frame covers the first overlap, units 54 to 72, through all seven lines.
    Pick(p, QRectF(left + 54 * unit, 31, 18 * unit, 80));

    const QRectF good(24, 140, 110, 52);
    const QRectF bad(166, 140, 110, 52);
    ZoomBox(p, good, "Evenly spaced: OK");
    ZoomBox(p, bad, "In pairs: adjust");
    for (int line = 0; line < 3; ++line) {
        const double y = good.top() + 8 + line * 14;
        p.fillRect(QRectF(good.left() + 12, y, 66, 3.5), kGray);
        // The gray lines repeat every 14 units, so magenta at +7 is halfway between them.
        p.fillRect(QRectF(good.left() + 12, y + 7, 66, 3.5), kLightMagenta);
        p.fillRect(QRectF(bad.left() + 12, y, 66, 3.5), kGray);
        // Magenta at +3.5 touches the bottom of its 3.5-high gray line, so the lines read as
        // pairs.
        p.fillRect(QRectF(bad.left() + 12, y + 3.5, 66, 3.5), kLightMagenta);
    }
    Tick(p, QPointF(good.right() - 16, good.center().y()), 14);
    Cross(p, QPointF(bad.right() - 16, bad.center().y()), 14);
}

void DrawLever(QPainter& p, const QRectF&)
{
    // Carriage seen from above with the two nozzle rows that the pattern uses.
    const QRectF carriage(24, 26, 150, 96);
    p.setPen(QPen(QColor(60, 64, 72), 1.2));
    p.setBrush(QColor(120, 126, 138));
    p.drawRoundedRect(carriage, 8, 8);
    p.setBrush(QColor(84, 88, 98));
    p.drawRoundedRect(QRectF(44, 40, 86, 68), 4, 4);
    // Two rows of nine nozzles 6.5 apart, gray at x 70 and light magenta at x 104, match the two
    // colours the pattern prints.
    for (int n = 0; n < 9; ++n) {
        p.setPen(Qt::NoPen);
        p.setBrush(kGray.lighter(130));
        p.drawEllipse(QPointF(70, 48 + n * 6.5), 1.8, 1.8);
        p.setBrush(kLightMagenta);
        p.drawEllipse(QPointF(104, 48 + n * 6.5), 1.8, 1.8);
    }
    Text(p, QRectF(24, 6, 150, 16), "carriage (top view)", 11, Qt::AlignCenter, kMuted);

    // Lever with its notches.
    const QPointF pivot(160, 74);
    p.setPen(QPen(QColor(60, 64, 72), 1));
    p.setBrush(QColor(200, 204, 212));
    p.drawEllipse(pivot, 6, 6);
    // There are five notches, 12 units apart and centred on the pivot's height. The middle notch,
    // notch 0, is drawn with a thicker pen.
    for (int notch = -2; notch <= 2; ++notch) {
        const double y = 74 + notch * 12;
        p.setPen(QPen(kText, notch == 0 ? 2 : 1.2));
        p.drawLine(QPointF(246, y), QPointF(254, y));
    }
    p.setPen(QPen(kPick, 7, Qt::SolidLine, Qt::RoundCap));
    // The lever lies level, from the pivot to x 240, with its knob facing the middle notch. The
    // arrows at x 270 show that it moves both up and down.
    p.drawLine(pivot, QPointF(240, 74));
    p.setPen(Qt::NoPen);
    p.setBrush(kPick);
    p.drawEllipse(QPointF(240, 74), 7, 7);
    Arrow(p, QPointF(270, 68), QPointF(270, 46), kPick);
    Arrow(p, QPointF(270, 80), QPointF(270, 102), kPick);
    Text(p, QRectF(176, 112, 118, 32), "head angular\nadjustment lever", 11, Qt::AlignCenter, kText, true);
    Text(p, QRectF(20, 128, 160, 16), "one notch at a time", 11, Qt::AlignCenter, kMuted);
}

} // namespace

HowToContent HowToHdAngAdjustContent()
{
    return {
        "HowToHdAngAdjustForm",
        "How to the head angular adjustment",
        "Turns the print head square to the paper path, so that the nozzle rows of all colours print "
        "evenly interleaved lines.",
        {
            "Load Photo Quality Inkjet Paper (A4 Size or Letter Size).",
            "In the \"Head angular adjustment\" panel, click [Print] in the \"Print\" group. The printer prints "
            "\"Head Angular(Gray-Light Magenta)\".",
            "Look with a loupe where gray and light magenta lines overlap. Each light magenta line must lie "
            "exactly halfway between two gray lines.",
            "If the spacing is even everywhere, the head is square and you are done.",
            "Otherwise click [Adjust]. The carriage moves to the adjustment position and the box \"After you "
            "completed adjustment, click the [OK] button.\" appears.",
            "Open the printer cover and move the head angular adjustment lever by one notch.",
            "Close the cover and click [OK] in the box. The carriage returns home (\"The carriage has moved "
            "to home position.\").",
            "Click [Print] again and compare. If the spacing got worse, move the lever the other way. Repeat "
            "steps 5 to 8 until the lines are evenly spaced.",
        },
        {
            {"HeadAngularPatternPicture",
             "Head angular pattern: check the places where both colours overlap (circled).", QSize(300, 204),
             DrawPattern},
            {"HeadAngularLeverPicture",
             "The head angular adjustment lever turns the head; move it one notch, then print again.", QSize(300, 150),
             DrawLever},
        },
    };
}
