/*
 * Builds the pixel shift instructions. HowToCLShiftAdjustContent returns the steps and two
 * pictures painted by DrawPattern and DrawJoin. DrawPattern draws lines A to C with eleven marks
 * each. It moves every mark's color bars by that mark's distance from the line's best mark, so
 * only that mark lines up, and that mark is framed. DrawJoin magnifies one aligned and one shifted
 * mark. Both ignore the area and use fixed coordinates.
 */
#include <QPainter>

#include "howto/howtocontent.h"
#include "howto/sketch.h"

namespace {

using namespace Sketch;

// Lines A to F pair Black with Cyan, Magenta, Yellow, Gray, Light Cyan
// and Light Magenta; the first three are drawn. Each mark has three black
// bars over three color bars, the color moved by the mark's number.
void DrawPattern(QPainter& p, const QRectF&)
{
    Sheet(p, QRectF(10, 8, 280, 200));
    Text(p, QRectF(18, 11, 200, 14), "Pixel shift pattern", 11, Qt::AlignLeft | Qt::AlignVCenter, BLACK, true);
    const QColor colors[] = {CYAN, MAGENTA, QColor(236, 200, 0)};
    const int best[] = {0, 2, -1}; // where each line lines up best here
    const double firstCell = 62;
    const double pitch = 20.5;
    // Lines are 54 apart (y 34, 88, 142). Each takes 22 units of bars, with its numbers at y + 24.
    for (int line = 0; line < 3; ++line) {
        const double y = 34 + line * 54;
        Text(p, QRectF(14, y + 4, 46, 16), QString("%1 line").arg(QChar('A' + line)), 10,
             Qt::AlignLeft | Qt::AlignVCenter, BLACK);
        for (int value = -5; value <= 5; ++value) {
            // Mark -5 starts at 62 and mark 5 at 62 + 10 × 20.5 = 267. Three bars 5 apart span
            // 11.8, so the last mark ends near 279, inside the sheet edge at 290.
            const double x = firstCell + (value + 5) * pitch;
            // 1.2 units per step away from the best mark. On line B (best 2), mark -5 moves its
            // color bars (-5 - 2) × 1.2 = -8.4, and mark 2 moves them 0.
            const double shift = (value - best[line]) * 1.2;
            for (int bar = 0; bar < 3; ++bar) {
                p.fillRect(QRectF(x + bar * 5, y, 1.8, 11), BLACK);
                p.fillRect(QRectF(x + bar * 5 + shift, y + 11, 1.8, 11), colors[line]);
            }
            Text(p, QRectF(x - 5, y + 24, 22, 12), QString::number(value), 9, Qt::AlignCenter, MUTED);
            // Only the best mark is framed. The frame is 20 wide from x - 4 and 38 high, covering
            // the bars and the number.
            if (value == best[line])
                Pick(p, QRectF(x - 4, y - 1, 20, 38));
        }
    }
    Text(p, QRectF(14, 188, 270, 14), "D line to F line follow the same way.", 10, Qt::AlignLeft | Qt::AlignVCenter,
         MUTED);
    // Stored A 0, B 1, C -1: the new value adds the circled number.
    Tag(p, QPointF(14, 216), "A: 0 + 0 = 0");
    // Each tag adds the line's best entry to its stored value, the rule of step 6.
    Tag(p, QPointF(104, 216), "B: 1 + 2 = 3");
    Tag(p, QPointF(194, 216), "C: -1 - 1 = -2");
}

void DrawJoin(QPainter& p, const QRectF&)
{
    const QRectF good(14, 24, 126, 70);
    const QRectF bad(160, 24, 126, 70);
    ZoomBox(p, good, "In line: pick");
    ZoomBox(p, bad, "Shifted: not this one");
    // The bad box moves its cyan bar 8, a full bar width, so the two halves no longer overlap at
    // all.
    const double shifts[] = {0, 8};
    const QRectF boxes[] = {good, bad};
    for (int i = 0; i < 2; ++i) {
        const double x = boxes[i].center().x() - 12;
        p.fillRect(QRectF(x, boxes[i].top() + 8, 8, 27), BLACK);
        p.fillRect(QRectF(x + shifts[i], boxes[i].top() + 35, 8, 27), CYAN);
    }
    Tick(p, QPointF(good.right() - 18, good.center().y()), 14);
    Cross(p, QPointF(bad.right() - 18, bad.center().y()), 14);
}

} // namespace

// The picture heights hold the fixed coordinates: DrawPattern's tags sit at y 216 inside 240, and
// DrawJoin's boxes end at 94 inside 102.
HowToContent HowToCLShiftAdjustContent()
{
    return {
        "HowToCLShiftAdjustForm",
        "How to pixel shift adjustment",
        "Sets six correction values, one for each of the lines A to F of the pixel shift pattern.",
        {
            "Load the paper the panel asks for: \"Use Photo Quality Inkjet paper (A4 size or Letter size)\".",
            "The panel opens with empty boxes. Click [Read] first: the six boxes show the stored values, from which "
            "the new ones are counted. Note them.",
            "Click [Print] in the \"Print\" group and wait for \"The pixel shift pattern print has completed.\" "
            "The sheet shows lines A to F, each with eleven marks numbered -5 to 5 underneath.",
            "In a mark, three black bars above meet three color bars below (A cyan, B magenta, C yellow, D gray, "
            "E light cyan, F light magenta); the mark's number tells how far its color bars are moved.",
            "The pattern is the same every time and prints with the stored values in force: mark 0 shows the "
            "printer as it is, every other mark a move on top of the stored value. For each line find the mark "
            "whose black and color bars line up best.",
            "The new value is the stored value plus the number of that mark: stored 1, best mark 2, new value 3. "
            "Where mark 0 lines up best, the line keeps its value. The new value must lie within -5 to 5.",
            "Type the new values into \"A line\" to \"F line\" (range -5 to 5). Typing ticks the line; only "
            "ticked lines are written. Click [Input] and wait for \"The pixel shift adjustment value has written "
            "properly.\" The values appear under \"Pixel shift adjustment\" in \"Adjusted items\".",
            "To check, click [Print] again: in every line, mark 0 must now line up best. [Read] shows the stored "
            "values.",
        },
        {
            {"PixelShiftPatternPicture",
             "Pixel shift pattern: the circled mark of each line lines up best. Its number is added to the stored "
             "value (here stored A 0, B 1, C -1).",
             QSize(300, 240), DrawPattern},
            {"PixelShiftJoinPicture", "Magnified mark: upper and lower bar must stand in one line.", QSize(300, 102),
             DrawJoin},
        },
    };
}
