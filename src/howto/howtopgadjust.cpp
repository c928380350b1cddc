/*
 * Builds the PG adjustment window content with two pictures: a top view of the carriage positions
 * and the PG lever, and the printed block-group pattern. X turns a position count from home into
 * an x coordinate, and Position draws a labeled disc there, which is how DrawPositions places its
 * five markers. Group draws one block group as two passes; DrawPattern shows three such groups
 * with the right one shifted. All drawing uses fixed coordinates sized for 300×198 and 300×150.
 */
#include <QLinearGradient>
#include <QPainter>

#include "howto/howtocontent.h"
#include "howto/sketch.h"

namespace {

using namespace Sketch;

// A pick-colored disc of radius 9 with a white ring, and its label centered in bold white.
void Position(QPainter& p, const QPointF& at, const QString& label)
{
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(PICK);
    p.drawEllipse(at, 9, 9);
    Text(p, QRectF(at.x() - 9, at.y() - 9, 18, 18), label, 11, Qt::AlignCenter, Qt::white, true);
}

// Carriage positions from home, which is on the right.
double X(int position)
{
    // Home is at x 262, and each unit is 0.078 px to the left. For example, 630 gives about 212.9
    // and 2580 about 60.8, so marker 2 stands farthest left and marker 1 nearest home.
    return 262 - position * 0.078;
}

void DrawPositions(QPainter& p, const QRectF&)
{
    Text(p, QRectF(20, 6, 260, 14), "printer from above, front at the bottom", 11, Qt::AlignCenter, MUTED);
    Shaft(p, 20, 280, 44, 9);
    Shaft(p, 20, 280, 104, 7);
    Text(p, QRectF(20, 52, 100, 14), "main shaft", 11, Qt::AlignLeft | Qt::AlignVCenter, TEXT, true);
    Text(p, QRectF(20, 112, 100, 14), "sub shaft", 11, Qt::AlignLeft | Qt::AlignVCenter, TEXT, true);
    p.setPen(QPen(QColor(90, 96, 106), 1, Qt::DashLine));
    p.setBrush(QColor(120, 126, 138, 60));
    // A dashed, translucent box for the carriage at home, x 254 to 280, around X(0) = 262.
    p.drawRoundedRect(QRectF(254, 34, 26, 80), 4, 4);
    Text(p, QRectF(238, 118, 56, 14), "home", 10, Qt::AlignCenter, MUTED);
    // The markers use y 44 and 104, the values passed to the two Shaft calls; C sits midway, at
    // 74.
    Position(p, QPointF(X(630), 44), "1");
    Position(p, QPointF(X(2580), 44), "2");
    Position(p, QPointF(X(1020), 104), "3");
    Position(p, QPointF(X(2180), 104), "4");
    Position(p, QPointF(X(1580), 74), "C");
    Text(p, QRectF(X(1580) + 12, 66, 80, 16), "jig setting", 10, Qt::AlignLeft | Qt::AlignVCenter, MUTED);

    // PG lever: "+" for the adjustment.
    p.setPen(QPen(FRAME, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(14, 140, 272, 52), 4, 4);
    Text(p, QRectF(22, 146, 70, 40), "PG lever", 11, Qt::AlignLeft | Qt::AlignVCenter, TEXT, true);
    const QPointF pivot(114, 184);
    // U+2212 is the Unicode minus sign, not a hyphen.
    Text(p, QRectF(80, 144, 18, 18), QString(QChar(0x2212)), 16, Qt::AlignCenter, MUTED, true);
    Text(p, QRectF(130, 144, 18, 18), "+", 16, Qt::AlignCenter, PICK, true);
    // The gray arm toward minus and the pick-colored arm toward plus both leave the pivot 18 px
    // out at 45°, showing the lever set to plus.
    p.setPen(QPen(QColor(196, 200, 208), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(pivot, pivot + QPointF(-18, -18));
    p.setPen(QPen(PICK, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(pivot, pivot + QPointF(18, -18));
    p.setPen(Qt::NoPen);
    // The hub is drawn after both arms, so it covers their ends.
    p.setBrush(QColor(70, 74, 84));
    p.drawEllipse(pivot, 4.5, 4.5);
    Text(p, QRectF(160, 146, 122, 40), "\"+\" while adjusting;\nback to normal\nafter [Finish].", 10,
         Qt::AlignLeft | Qt::AlignVCenter, TEXT);
}

// A group as it prints: its top and bottom quarters have cells 1, 3, 4
// and 6 filled, its middle half all six. The first pass prints cells 1 to
// 3, the next pass cells 4 to 6; secondPassShift moves the second pass's
// half, opening a white gap (> 0) or a dark overlap (< 0) down the middle.
void Group(QPainter& p, double x, double y, double secondPassShift)
{
    const QColor ink(60, 60, 64);
    // A group is six 10 px cells (60 px wide) by four 11 px quarters (44 px high).
    const double cell = 10;
    const double quarter = 11;
    const bool edgeCells[6] = {true, false, true, true, false, true};
    for (int half = 0; half < 2; ++half) {
        const double dx = half == 0 ? 0 : secondPassShift;
        for (int c = half * 3; c < half * 3 + 3; ++c) {
            const double cx = x + c * cell + dx;
            // The middle half of every cell is filled; only the edge cells also get the top and
            // bottom quarters.
            p.fillRect(QRectF(cx, y + quarter, cell, 2 * quarter), ink);
            if (edgeCells[c]) {
                p.fillRect(QRectF(cx, y, cell, quarter), ink);
                p.fillRect(QRectF(cx, y + 3 * quarter, cell, quarter), ink);
            }
        }
    }
    // A positive shift needs nothing more, since the gap from x + 30 stays unpainted. A negative
    // shift overlaps the passes by -shift px, painted darker: shift -3 darkens x + 27 to x + 30
    // over the full height.
    if (secondPassShift < 0)
        p.fillRect(QRectF(x + 3 * cell + secondPassShift, y, -secondPassShift, 4 * quarter), QColor(20, 20, 22));
}

void DrawPattern(QPainter& p, const QRectF&)
{
    Sheet(p, QRectF(10, 8, 280, 104));
    Text(p, QRectF(18, 11, 200, 14), "Inclined Carridge", 11, Qt::AlignLeft | Qt::AlignVCenter, BLACK);
    const double xs[] = {26, 122, 216};
    // Only the right group is shifted, by 4 px, so it alone shows a white gap and gets a cross.
    const double shifts[] = {0, 0, 4};
    const char* names[] = {"left", "center", "right"};
    for (int g = 0; g < 3; ++g) {
        Group(p, xs[g], 30, shifts[g]);
        Text(p, QRectF(xs[g] - 10, 76, 80, 14), names[g], 11, Qt::AlignCenter, MUTED);
        if (shifts[g] == 0)
            Tick(p, QPointF(xs[g] + 30, 98), 14);
        else
            Cross(p, QPointF(xs[g] + 32, 98), 14);
    }
    p.setPen(QPen(BAD, 1.6));
    p.setBrush(Qt::NoBrush);
    // Centered on the right group's gap (x + 30 to x + 34, middle at x + 32); the vertical radius
    // of 26 encloses the group's 44 px height.
    p.drawEllipse(QPointF(xs[2] + 32, 52), 9, 26);
    Text(p, QRectF(14, 118, 272, 28),
         "The passes meet cleanly in the middle of each group.\nRight group: gap, so redo "
         "the right positions.",
         10, Qt::AlignCenter, TEXT);
}

} // namespace

HowToContent HowToPGAdjustContent()
{
    // Step 9 refers to steps 4, 6 and 7 by number, so reordering steps means updating those
    // references.
    return {
        "FormHowToPGAdjust",
        "How to PG adjustment",
        "Sets the gap between head and paper (PG) so that it is the same along the main and the sub shaft. The "
        "program only moves the carriage; the printer's service manual holds the mechanical steps.",
        {
            "Clean the carriage shafts first: click [How to Clean] and follow it.",
            "Each click on a position or on [Finish] moves the carriage at once, and the head must never move "
            "over the gap jig: before each such click, take the jig out of the head's path.",
            "Click [Center Position]. In the box \"Set the PG lever to \"+\" position.\" set the lever to \"+\" "
            "and click [OK]. The carriage moves to the jig setting position (\"The carriage has moved to jig "
            "setting position.\"): set up the jig there as the service manual describes.",
            "Take the jig out of the head's path, click [Right Main Position (1)] and confirm the box with [OK]. "
            "With the carriage standing still, lay the jig and set the right end of the main shaft as the service "
            "manual describes; then take the jig away again.",
            "Do the same at [Left Main Position (2)], [Right Sub Position (3)] and [Left Sub Position (4)], in this "
            "order.",
            "With the jig away, click [Finish]. The carriage returns home (\"The carriage has moved to home "
            "position.\"). Set the PG lever back to its normal position.",
            "Load the paper the panel asks for, \"Use Photo Quality Inkjet Paper(A3+ Size)\", and click [Print] in "
            "the \"Print\" group. The printer prints \"Inclined Carridge\": three block groups, at the left, the "
            "center and the right.",
            "In each group the first pass prints the left half and the next pass the right half: down the middle "
            "there must be no white gap or dark overlap, and all three groups must look alike.",
            "If the left or the right group differs, redo only the two positions on that side of the printer as "
            "in step 4 (right: 1 and 3; left: 2 and 4), then steps 6 and 7.",
        },
        {
            {"PgPositionsPicture",
             "The five carriage positions on the main and sub shaft, and the PG lever set to \"+\".", QSize(300, 198),
             DrawPositions},
            {"InclinedCarriagePatternPicture",
             "PG pattern: in each group the two passes meet down the middle; the three groups must look alike.",
             QSize(300, 150), DrawPattern},
        },
    };
}
