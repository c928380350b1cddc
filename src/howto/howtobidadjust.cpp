/*
 * Builds the Bi-D adjustment instructions. HowToBidAdjustContent returns the caption, summary,
 * numbered steps and two pictures, and each picture carries a pointer to a draw function here that
 * paints it with QPainter at run time. DrawPattern shows three trials of one dot type, and
 * DrawJoin sets a joined bar beside a broken one. Both ignore the area argument and draw in fixed
 * coordinates matched to the picture sizes given with them.
 */
#include <QPainter>

#include "howto/howtocontent.h"
#include "howto/sketch.h"

namespace {

using namespace Sketch;

// Vertical bars whose upper halves come from the left-to-right pass and
// lower halves from the right-to-left pass, the lower ones shifted by dx.
void Bars(QPainter& p, double x, double y, double dx, const QColor& upper, const QColor& lower)
{
    // Six bars 17 units apart, each 3 wide. The upper half runs from y to y+16 and the lower from
    // y+16 to y+32, moved by dx, so a negative dx moves it left. With i = 2 and dx = 5, the upper
    // half is at x+34 and the lower at x+39.
    for (int i = 0; i < 6; ++i) {
        p.fillRect(QRectF(x + i * 17, y, 3, 16), upper);
        p.fillRect(QRectF(x + i * 17 + dx, y + 16, 3, 16), lower);
    }
}

// Fills the 300 by 238 picture; the area is not read.
void DrawPattern(QPainter& p, const QRectF&)
{
    Sheet(p, QRectF(10, 8, 280, 196));
    Text(p, QRectF(18, 12, 200, 14), "Variable1 DOT", 11, Qt::AlignLeft | Qt::AlignVCenter, BLACK, true);
    // Stored values Black 10 and Color -3: trials at -2, 0 and +2 around them.
    const int black[] = {8, 10, 12};
    // Color trials sit two apart, the same as Black's.
    const int color[] = {-5, -3, -1};
    // Lower-half shifts per trial. A zero shift draws straight bars, so Black's middle trial (data
    // 10) and Color's first (data -5) are the joined ones, matching the tags below.
    const double blackShift[] = {-5, 0, 5};
    const double colorShift[] = {0, 4, 8};
    // Trial rows are 57 apart: y = 32, 89 and 146. The bars start 15 below each label and run 32
    // high.
    for (int trial = 0; trial < 3; ++trial) {
        const double y = 32 + trial * 57;
        Text(p, QRectF(20, y, 110, 13), QString("data = %1").arg(black[trial]), 10, Qt::AlignLeft | Qt::AlignVCenter,
             BLACK);
        Text(p, QRectF(160, y, 110, 13), QString("data = %1").arg(color[trial]), 10, Qt::AlignLeft | Qt::AlignVCenter,
             BLACK);
        Bars(p, 24, y + 15, blackShift[trial], BLACK, BLACK);
        // Magenta upper and cyan lower halves, as the step text describes the Color block.
        Bars(p, 164, y + 15, colorShift[trial], MAGENTA, CYAN);
    }
    // Frames the straight trials: Black's second row (32 + 57 - 1 = 88) and Color's first (31).
    // Each frame is 49 high, covering the label and the bars.
    Pick(p, QRectF(18, 32 + 57 - 1, 112, 49));
    Pick(p, QRectF(158, 32 - 1, 112, 49));
    Tag(p, QPointF(36, 214), "VSD1 Black = 10");
    Tag(p, QPointF(170, 214), "VSD1 Color = -5");
}

// One magnified bar, 8 wide. The upper half is centred in the box, 30 high, and the lower half
// below it is moved by dx. One arrow comes from the left to the upper half's mid-height (top+25)
// and one from the right to 6 past the lower half (top+55).
void Join(QPainter& p, const QRectF& box, double dx)
{
    const double x = box.center().x() - 4;
    p.fillRect(QRectF(x, box.top() + 10, 8, 30), BLACK);
    p.fillRect(QRectF(x + dx, box.top() + 40, 8, 30), BLACK);
    Arrow(p, QPointF(box.left() + 8, box.top() + 25), QPointF(x - 6, box.top() + 25), MUTED, 1.2);
    Arrow(p, QPointF(box.right() - 8, box.top() + 55), QPointF(x + dx + 14, box.top() + 55), MUTED, 1.2);
}

// Two 126-wide boxes with 20 between them. Shift 0 gives the straight line, and 9 moves the lower
// half more than its own 8-unit width.
void DrawJoin(QPainter& p, const QRectF&)
{
    const QRectF good(14, 24, 126, 80);
    const QRectF bad(160, 24, 126, 80);
    ZoomBox(p, good, "Straight line: pick");
    ZoomBox(p, bad, "Broken: not this one");
    Join(p, good, 0);
    Join(p, bad, 9);
    Tick(p, QPointF(good.right() - 16, good.top() + 14), 14);
    Cross(p, QPointF(bad.right() - 16, bad.top() + 14), 14);
}

} // namespace

// A fresh value is built on each call. Step 9 refers back to "step 5", the picking step, by its
// place in the list, so inserting a step before it needs that text changed.
HowToContent HowToBidAdjustContent()
{
    // The picture heights must hold the fixed coordinates: DrawPattern's tags sit at y 214 inside
    // 238, and DrawJoin's boxes end at y 104 inside 112.
    return {
        "HowToBidAdjustForm",
        "How to Bi-D adjustment",
        "Aligns the dots printed left to right with those printed right to left, for Black and Color of "
        "each dot type.",
        {
            "Load the paper the page asks for: \"Use Photo Quality Inkjet paper (A4 size or Letter size)\".",
            "On the page \"Print the Bi-D pattern\", the dot types \"VSD1\", \"VSD2\", \"VSD2'\" and \"VSD4\" "
            "are all ticked when the program starts: untick those you do not want to adjust, then click [Print] "
            "and wait for \"The Bi-D pattern print has completed.\"",
            "Each dot type prints three trials under its name, e.g. \"Variable1 DOT\". A trial has a Black "
            "block on the left and a Color block on the right, each under its \"data =\" number.",
            "In a block, the upper half of each bar is printed left to right and the lower half right to "
            "left (Color: magenta above, cyan below).",
            "For Black, pick the trial whose upper and lower halves join into the straightest vertical "
            "lines: its \"data =\" number is the Black value. Pick the Color value the same way.",
            "If no trial joins straight, the value lies beyond the trials: read it from any one trial "
            "through a loupe at 1440 dpi, the printer's own dot pitch. Count the dots by which the lower halves "
            "stand beside the upper halves; one dot is one unit. Lower halves to the right: add the dots to "
            "the trial's \"data =\" number; to the left: take them off. One more print then checks it.",
            "Click [Go to input page]. The boxes show the stored values; type the picked ones, e.g. into "
            "\"VSD1 Black\" and \"VSD1 Color\" (range -72 to 72). Typing ticks the row.",
            "Click [Input] and wait for \"The Bi-D adjustment value has written properly.\" The values "
            "appear under \"Bi-D\" in \"Adjusted items\".",
            "To check, click [Go to print page] and print again: the middle trial now carries your value "
            "and must be the straightest. If an outer trial is still better, repeat from step 5.",
        },
        {
            {"BidPatternPicture",
             "Bi-D pattern of one dot type: three trials. Here Black is straight at data = 10 and Color at "
             "data = -5.",
             QSize(300, 238), DrawPattern},
            {"BidJoinPicture", "Magnified bar: the two halves must form one straight line.", QSize(300, 112), DrawJoin},
        },
    };
}
