/*
 * Builds the help page for the pixel shift adjustment. DrawPattern sketches lines A to C of the
 * printed pattern and circles the best mark of each line. DrawJoin magnifies one aligned mark and
 * one shifted mark. HowToCLShiftAdjustContent pairs these with steps that explain how to read the
 * six values. The drawing functions paint at fixed coordinates and ignore their rectangle
 * argument.
 */
#include <QPainter>

#include "app/howto/howtocontent.h"
#include "app/howto/sketch.h"

namespace {

using namespace Sketch;

// Lines A to F pair Black with Cyan, Magenta, Yellow, Gray, Light Cyan
// and Light Magenta; the first three are drawn.
void DrawPattern(QPainter& p, const QRectF&)
{
    Sheet(p, QRectF(10, 8, 280, 200));
    Text(p, QRectF(18, 11, 200, 14), "Pixel shift pattern", 11, Qt::AlignLeft | Qt::AlignVCenter, kBlack, true);
    // The third colour is a custom yellow. It is indexed by line, like best[].
    const QColor colours[] = {kCyan, kMagenta, QColor(236, 200, 0)};
    const int best[] = {0, 2, -1}; // where each line lines up best here
    const double firstCell = 66;
    const double pitch = 20.5;
    // The lines are 54 units apart, at y 34, 88 and 142, so the note at y 188 falls below the last
    // one.
    for (int line = 0; line < 3; ++line) {
        const double y = 34 + line * 54;
        Text(p, QRectF(14, y + 4, 46, 16), QString("%1 line").arg(QChar('A' + line)), 10,
             Qt::AlignLeft | Qt::AlignVCenter, kBlack);
        for (int value = -5; value <= 5; ++value) {
            // The marks from -5 to 5 are placed 20.5 apart from x 66. Mark 5 starts at 271, and
            // its second bar ends at 280.5, inside the sheet's right edge at 290.
            const double x = firstCell + (value + 5) * pitch;
            // The colour bars move 1.5 units for each step away from the best value, and the shift
            // is zero at the best mark. For line B (best 2), mark -5 is shifted by (-5-2)*1.5 =
            // -10.5.
            const double shift = (value - best[line]) * 1.5;
            // Each mark has two bar pairs 7 units apart, with black on top and colour 11 units
            // lower.
            for (int bar = 0; bar < 2; ++bar) {
                p.fillRect(QRectF(x + bar * 7, y, 2.5, 11), kBlack);
                p.fillRect(QRectF(x + bar * 7 + shift, y + 11, 2.5, 11), colours[line]);
            }
            Text(p, QRectF(x - 6, y + 24, 22, 12), QString::number(value), 9, Qt::AlignCenter, kMuted);
            // The pick frame (16 by 38) encloses both bar pairs and the number under the best
            // mark.
            if (value == best[line])
                Pick(p, QRectF(x - 3, y - 1, 16, 38));
        }
    }
    Text(p, QRectF(14, 188, 270, 14), "D line to F line follow the same way.", 10, Qt::AlignLeft | Qt::AlignVCenter,
         kMuted);
    // The tags below the sheet repeat the values in best[] as fixed text, so they must be edited
    // along with it.
    Tag(p, QPointF(24, 216), "A = 0");
    Tag(p, QPointF(90, 216), "B = 2");
    Tag(p, QPointF(156, 216), "C = -1");
}

void DrawJoin(QPainter& p, const QRectF&)
{
    const QRectF good(14, 24, 126, 70);
    const QRectF bad(160, 24, 126, 70);
    ZoomBox(p, good, "In line: pick");
    ZoomBox(p, bad, "Shifted: not this one");
    // The bad box moves its cyan bar 8 units right. The good box leaves it under the black bar.
    const double shifts[] = {0, 8};
    const QRectF boxes[] = {good, bad};
    for (int i = 0; i < 2; ++i) {
        const double x = boxes[i].center().x() - 12;
        // The black and cyan bars are 27 units tall each and together fill y top+8 to top+62 of
        // the 70-high box.
        p.fillRect(QRectF(x, boxes[i].top() + 8, 8, 27), kBlack);
        p.fillRect(QRectF(x + shifts[i], boxes[i].top() + 35, 8, 27), kCyan);
    }
    Tick(p, QPointF(good.right() - 18, good.center().y()), 14);
    Cross(p, QPointF(bad.right() - 18, bad.center().y()), 14);
}

} // namespace

HowToContent HowToCLShiftAdjustContent()
{
    return {
        "HowToCLShiftAdjustForm",
        "How to pixel shift adjustment",
        "Sets six correction values, one for each of the lines A to F of the pixel shift pattern.",
        {
            "Load Photo Quality Inkjet paper (A4 size or Letter size).",
            "In the \"Pixel shift adjustment\" panel, click [Print] in the \"Print\" group. The printer prints "
            "the pixel shift pattern with the lines A to F.",
            "Each line has eleven trial marks numbered -5 to 5 underneath. In a mark, black bars above meet "
            "colour bars below (A cyan, B magenta, C yellow, D gray, E light cyan, F light magenta).",
            "For each line A to F, find the mark whose black and colour bars line up best. Its number is the "
            "value for that line.",
            "Type the values of the lines that need one into \"A line\" to \"F line\" (range -5 to 5). Typing "
            "ticks the line; only ticked lines are written.",
            "Click [Input] and wait for \"The pixel shift adjustment value has written properly.\" The values "
            "appear under \"Pixel shift adjustment\" in \"Adjusted items\".",
            "To check, click [Read]: the six boxes show the stored values.",
        },
        {
            {"PixelShiftPatternPicture",
             "Pixel shift pattern: the circled mark of each line lines up best; its number is the value.",
             QSize(300, 240), DrawPattern},
            {"PixelShiftJoinPicture", "Magnified mark: upper and lower bar must stand in one line.", QSize(300, 102),
             DrawJoin},
        },
    };
}
