/*
 * Builds the PW adjustment window content with two pictures: the whole sheet with marks along all
 * four edges, and magnified top and left edges showing how a value is read. Mark draws a mark
 * filled when it lands on paper; otherwise Missing draws it as a dotted outline. DrawSheet uses
 * fixed coordinates for 300×180. DrawReading uses its area's width only for the top-edge strip and
 * otherwise fixed coordinates for 300×236.
 */
#include <QPainter>

#include "howto/howtocontent.h"
#include "howto/sketch.h"

namespace {

using namespace Sketch;

// A mark that would land beyond the paper edge: not printed, shown as an
// outline.
void Missing(QPainter& p, const QRectF& r)
{
    // Saving and restoring keeps the dotted pen and empty brush out of the caller's later drawing.
    p.save();
    p.setPen(QPen(MUTED, 0.9, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.restore();
}

void Mark(QPainter& p, const QRectF& r, bool onPaper)
{
    if (onPaper)
        p.fillRect(r, BLACK);
    else
        Missing(p, r);
}

void DrawSheet(QPainter& p, const QRectF&)
{
    // The sheet spans x 100 to 200, centered in the 300 px width, and y 22 to 156.
    const QRectF sheet(100, 22, 100, 134);
    Sheet(p, sheet);
    const QColor ghost(196, 200, 208);
    // Staircases across the top and bottom edges, with their scales.
    for (int k = 0; k < 17; ++k) {
        const double x = sheet.left() + 8 + k * 5.1;
        const QRectF top(x, sheet.top() - 6 + k * 0.9, 4, 1.6);
        // The top row starts 6 px above the edge, with each dash 0.9 px lower and 5.1 px right of
        // the last. Dashes 0 to 6 still lie above the edge and stay light; dashes 7 to 16 are
        // black.
        p.fillRect(top, top.top() >= sheet.top() ? BLACK : ghost);
        const QRectF bottom(x, sheet.bottom() - 10 + k * 0.9, 4, 1.6);
        // The bottom row starts 10 px above the edge, and a dash counts as printed while its lower
        // side stays on the sheet. So dashes 0 to 9 are black and 10 to 16 are light.
        p.fillRect(bottom, bottom.bottom() <= sheet.bottom() ? BLACK : ghost);
    }
    for (int k = 0; k < 9; ++k) {
        // Nine scale ticks 10.2 px apart, one under every other dash.
        p.fillRect(QRectF(sheet.left() + 8 + k * 10.2, sheet.top() + 14, 4, 1.4), MUTED);
        p.fillRect(QRectF(sheet.left() + 8 + k * 10.2, sheet.bottom() - 18, 4, 1.4), MUTED);
    }
    // Marks down both side edges, moving right row by row.
    for (int row = 0; row < 17; ++row) {
        const double y = sheet.top() + 26 + row * 4.8;
        const QRectF left(sheet.left() - 6 + row * 0.8, y, 1.4, 3.6);
        // Left marks start 6 px outside the edge and step 0.8 px right per row, so rows 0 to 7
        // stay light and rows 8 to 16 print.
        p.fillRect(left, left.left() >= sheet.left() ? BLACK : ghost);
        const QRectF right(sheet.right() - 8 + row * 0.8, y, 1.4, 3.6);
        // Right marks start 8 px inside the edge and move outward. With their 1.4 px width, rows 0
        // to 8 stay on the sheet and rows 9 to 16 fall off.
        p.fillRect(right, right.right() <= sheet.right() ? BLACK : ghost);
        // Scale ticks go on even rows only, matching the labels on every other row.
        if (row % 2 == 0) {
            p.fillRect(QRectF(sheet.left() + 7, y + 1, 5, 1.4), MUTED);
            p.fillRect(QRectF(sheet.right() - 20, y + 1, 5, 1.4), MUTED);
        }
    }
    Text(p, QRectF(sheet.left(), 2, sheet.width(), 16), "Top", 12, Qt::AlignCenter, TEXT, true);
    Text(p, QRectF(sheet.left(), sheet.bottom() + 4, sheet.width(), 16), "Bottom", 12, Qt::AlignCenter, TEXT, true);
    Text(p, QRectF(14, sheet.center().y() - 8, 70, 16), "Left", 12, Qt::AlignRight | Qt::AlignVCenter, TEXT, true);
    Text(p, QRectF(sheet.right() + 14, sheet.center().y() - 8, 70, 16), "Right", 12, Qt::AlignLeft | Qt::AlignVCenter,
         TEXT, true);
    Arrow(p, QPointF(86, sheet.center().y()), QPointF(sheet.left() - 8, sheet.center().y()));
    Arrow(p, QPointF(sheet.right() + 12, sheet.center().y()), QPointF(sheet.right() + 4, sheet.center().y()));
}

void DrawReading(QPainter& p, const QRectF& area)
{
    // Top edge: dashes step down; the first one on the paper is read.
    Text(p, QRectF(10, 2, 200, 14), "Top edge, magnified", 11, Qt::AlignLeft | Qt::AlignVCenter, MUTED);
    PwTopEdge(p, QRectF(10, 16, area.width() - 20, 68), 6, 2);
    Text(p, QRectF(150, 17, 136, 12), "beyond the edge: no paper", 10, Qt::AlignRight | Qt::AlignVCenter, MUTED);
    Tag(p, QPointF(212, 88), "Top: add -4");

    // Left edge: marks move right row by row; the first one on the paper is read.
    const double top = 124;
    const double edgeX = 70;
    // The gray strip left of x 70 stands for where there is no paper.
    p.fillRect(QRectF(10, top, edgeX - 10, 104), QColor(226, 229, 234));
    p.fillRect(QRectF(edgeX, top, 110, 104), Qt::white);
    p.setPen(QPen(PAPER_EDGE, 1));
    p.drawLine(QPointF(edgeX, top), QPointF(edgeX, top + 104));
    Text(p, QRectF(10, top - 16, 200, 14), "Left edge, magnified", 11, Qt::AlignLeft | Qt::AlignVCenter, MUTED);
    Text(p, QRectF(12, top + 66, 46, 36), "no\npaper", 10, Qt::AlignLeft | Qt::AlignVCenter, MUTED);
    // Row 7 is the first mark right of the edge: 70 - 15 + 7 × 2.2 = 70.4, while row 6 starts at
    // 68.2. Mark is chosen by row rather than by position, so changing the spacing means changing
    // this too.
    const int firstRow = 7;
    for (int row = 0; row < 17; ++row) {
        const double y = top + 2 + row * 6;
        const QRectF mark(edgeX - 15 + row * 2.2, y, 1.6, 4.4);
        Mark(p, mark, row >= firstRow);
        // Even rows carry labels -8 + 2 × row, from -8 to 24. Rows 6 and 8 read 4 and 8, so the
        // unlabeled row 7 reads 6, the value the tag shows.
        if (row % 2 == 0)
            Text(p, QRectF(edgeX + 22, y - 4, 36, 12), QString::number(-8 + 2 * row), 10,
                 Qt::AlignRight | Qt::AlignVCenter, BLACK);
    }
    const double pickY = top + 2 + firstRow * 6;
    // The pick box uses the first printed row's y, and it is 2 px wider than the mark, starting 1
    // px left of it.
    Pick(p, QRectF(edgeX - 15 + firstRow * 2.2 - 1, pickY, 3.6, 4.4));
    Text(p, QRectF(edgeX + 62, pickY - 4, 120, 12), "row between 4 and 8", 10, Qt::AlignLeft | Qt::AlignVCenter, MUTED);
    Tag(p, QPointF(212, top + 58), "Left: add 6");
}

} // namespace

HowToContent HowToPWAdjustContent()
{
    return {
        "HowToPWAdjustForm",
        "How to the PW adjustment",
        "Corrects where the PW sensor finds the four paper edges: Top, Bottom, Left and Right.",
        {
            "Load the paper the panel asks for: \"Use Normal Paper (A4 Size or Letter Size)\".",
            "In the \"PW sensor adjustment\" panel, click [Print] in the \"Print\" group.",
            "The pattern prints small marks across all four paper edges; marks beyond an edge miss the paper. "
            "At each edge, find the outermost mark that is still printed.",
            "Top: short dashes step down across the top edge, with the scale -16 to 16 under them. Bottom: "
            "the same, with the scale 16 to -16 above. Read the value of the outermost printed dash.",
            "Left and Right: 17 rows of short marks run down both side edges, labeled -8 to 24 on every "
            "other row. The outermost printed mark gives Left and Right.",
            "Marks go in steps of 2: an unlabeled one lies between its neighbors (between 4 and 8 it is 6). The "
            "mark of the value touches the edge. When the outermost printed mark stands in from the edge by a "
            "gap as wide as the mark's step (1/180 inch: four dots in the loupe at 720 dots to the inch), the "
            "value lies between it and the next one, which fell off: Left, Top and Bottom one less than its "
            "label, Right one more.",
            "The pattern is printed with the values now stored, so each value read is what is still off: at an "
            "edge whose outermost printed mark is labeled 0, the stored value is right. When no mark of an edge "
            "is on the paper, its value is beyond the far end of the scale: take that end (Left 24, Right -8, "
            "Top 16, Bottom 16) as the value read and print again after [Input].",
            "Click [Read]: the boxes show the stored values. Type into each box the stored value plus the value "
            "read at its edge (stored 2, Top read -4: type -2); \"Top\" and \"Bottom\" take -16 to 16, \"Left\" and "
            "\"Right\" -8 to 24; typing ticks the row. Click [Input] and wait for \"The PW adjustment value has "
            "written properly.\" Print again: at every edge the mark labeled 0 is now the outermost printed.",
            "The A4 normal paper check pattern (Check pattern tab) prints this pattern inside the margins, where every "
            "mark prints: it is not read against "
            "the edges and shows no value.",
        },
        {
            {"PwSheetPicture",
             "PW pattern: marks across the four edges. Light marks lie beyond the edge and are "
             "not printed.",
             QSize(300, 180), DrawSheet},
            {"PwReadingPicture",
             "Reading two edges: the first mark on the paper gives what to add to the stored value "
             "(here Top -4, Left 6).",
             QSize(300, 236), DrawReading},
        },
    };
}
