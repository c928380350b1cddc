/*
 * Builds the instructions for the A4 normal check pattern. HowToCheckA4PatContent returns the text
 * and two pictures painted by DrawPage and DrawMagnified. DrawPage shrinks the whole page into a
 * 132 by 186 sheet: two 17-dash staircases, two scale rows, two columns of 17 side marks and a PF
 * block, with arrows from two callouts to the parts to check. DrawMagnified enlarges the top dash
 * row with its scale and sets an OK and a bad PF joint side by side. Both ignore the area and use
 * fixed coordinates.
 */
#include <QPainter>

#include "howto/howtocontent.h"
#include "howto/sketch.h"

namespace {

using namespace Sketch;

// A row of 17 dashes, each a step lower than the one before, as the PW
// pattern's band prints them.
void Staircase(QPainter& p, double left, double width, double top, double drop)
{
    // Seventeen equal cells across the width. Each dash is 92% of a cell wide and 1.1 high, and
    // drops by drop per dash. With drop 0.14 the last dash sits 16 × 0.14 = 2.24 below the first.
    const double pitch = width / 17;
    for (int k = 0; k < 17; ++k)
        p.fillRect(QRectF(left + k * pitch, top + k * drop, pitch * 0.92, 1.1), BLACK);
}

// The page as the printer lays it out, in proportion: the PW part inside
// the margins (every mark prints), then "PF Adjust" and one PF block.
void DrawPage(QPainter& p, const QRectF&)
{
    const QRectF sheet(24, 10, 132, 186);
    Sheet(p, sheet);
    const double l = sheet.left();
    const double t = sheet.top();
    // Starts 1 in and runs 126 wide, so the row ends at l + 127, inside the 132-wide sheet.
    Staircase(p, l + 1, 126, t + 6, 0.14);
    // Nine ticks, one per 4 units of the scale. They are 14.8 apart, so the last sits at l +
    // 120.4.
    for (int k = 0; k < 9; ++k)
        p.fillRect(QRectF(l + 2 + k * 14.8, t + 11, 3, 1.2), MUTED); // scale -16 to 16
    // 17 rows down each side, a step further right each row; labels on
    // every other row, outside the marks.
    for (int row = 0; row < 17; ++row) {
        // Rows are 7.2 apart from t + 15. Row 16 spans t + 130.2 to t + 136.6, well above the
        // lower scale at t + 161.
        const double y = t + 15 + row * 7.2;
        // Each row moves 0.25 right, 4 units in all by row 16. The columns start at l + 9 and l +
        // 116.
        p.fillRect(QRectF(l + 9 + row * 0.25, y, 0.9, 6.4), BLACK);
        p.fillRect(QRectF(l + 116 + row * 0.25, y, 0.9, 6.4), BLACK);
        // Even rows get a grey label bar on the outer side of each mark column: 9 of the 17 rows.
        if (row % 2 == 0) {
            p.fillRect(QRectF(l + 3, y + 2.6, 4, 1.2), MUTED);
            p.fillRect(QRectF(l + 121, y + 2.6, 4, 1.2), MUTED);
        }
    }
    // The lower scale mirrors the upper one, with the same nine tick positions.
    for (int k = 0; k < 9; ++k)
        p.fillRect(QRectF(l + 2 + k * 14.8, t + 161, 3, 1.2), MUTED); // scale 16 to -16
    // The second staircase ends about t + 167.3, just above the "PF Adjust" text at t + 168.
    Staircase(p, l + 1, 126, t + 164, 0.14);
    Text(p, QRectF(l + 1, t + 168, 60, 9), "PF Adjust", 7, Qt::AlignLeft | Qt::AlignVCenter, BLACK);
    // The same last argument 0 as the OK block in DrawMagnified. The block ends at t + 183, inside
    // the 186-high sheet.
    PfBlock(p, QRectF(l + 32, t + 175, 28, 8), 0);

    Text(p, QRectF(176, 30, 118, 54), "1  PW check pattern:\nprinted whole,\n17 marks each side", 11,
         Qt::AlignLeft | Qt::AlignVCenter, TEXT);
    // Points just right of the right mark column, level with row 6 (t + 15 + 6 × 7.2 = t + 58.2).
    Arrow(p, QPointF(172, 57), QPointF(l + 120, t + 60), PICK);
    Text(p, QRectF(176, 150, 118, 40), "2  PF block:\nno white or dark\nline at the joint", 11,
         Qt::AlignLeft | Qt::AlignVCenter, TEXT);
    // Ends 2 past the block's right edge (l + 60), at its mid-height t + 179.
    Arrow(p, QPointF(172, 170), QPointF(l + 62, t + 179), PICK);
}

// Fills the 300 by 176 picture; the area is not read.
void DrawMagnified(QPainter& p, const QRectF&)
{
    // The top of the sheet: a margin, then the dashes, all on the paper,
    // and the scale under them, labeled every 4 units.
    const QRectF top(14, 22, 272, 72);
    ZoomBox(p, top, "Top of the sheet: every dash prints");
    // The paper is inset 6 on each side of the zoom box, 260 wide. Its top 8 units are shaded and
    // labelled as no paper, with an edge line under them.
    const QRectF paper = top.adjusted(6, 6, -6, -6);
    p.fillRect(QRectF(paper.left(), paper.top(), paper.width(), 8), QColor(226, 229, 234));
    p.setPen(QPen(PAPER_EDGE, 1));
    p.drawLine(QPointF(paper.left(), paper.top() + 8), QPointF(paper.right(), paper.top() + 8));
    Text(p, QRectF(paper.left() + 2, paper.top() - 1, 120, 9), "no paper", 8, Qt::AlignLeft | Qt::AlignVCenter, MUTED);
    // (260 - 8) / 17 ≈ 14.8 per dash. Each dash drops 1.0 more than the one before, 16 units
    // across the row.
    const double pitch = (paper.width() - 8) / 17;
    for (int k = 0; k < 17; ++k) {
        const QRectF dash(paper.left() + 4 + k * pitch, paper.top() + 18 + k * 1.0, pitch * 0.86, 1.8);
        p.fillRect(dash, BLACK);
        // Each dash is 2 scale units, so labelling even k gives every 4 units: k = 0 is -16, k = 4
        // is -8 and k = 16 is 16, nine labels in all.
        if (k % 2 == 0)
            Text(p, QRectF(dash.center().x() - 14, paper.top() + 40, 28, 14), QString::number(-16 + 2 * k), 10,
                 Qt::AlignCenter, BLACK);
    }

    // Same-size boxes. Only PfBlock's last argument differs, 0 for the OK joint and 3 for the bad
    // one, and the tick and cross sit 18 in from the right at mid-height.
    const QRectF boxes[] = {QRectF(14, 122, 126, 44), QRectF(160, 122, 126, 44)};
    ZoomBox(p, boxes[0], "No line: OK");
    ZoomBox(p, boxes[1], "Line: redo PF");
    PfBlock(p, QRectF(boxes[0].left() + 12, boxes[0].top() + 8, 70, 28), 0);
    PfBlock(p, QRectF(boxes[1].left() + 12, boxes[1].top() + 8, 70, 28), 3);
    Tick(p, QPointF(boxes[0].right() - 18, boxes[0].center().y()), 14);
    Cross(p, QPointF(boxes[1].right() - 18, boxes[1].center().y()), 14);
}

} // namespace

// The picture heights must hold the fixed coordinates: DrawPage's sheet ends at y 196 inside 206,
// and DrawMagnified's lower boxes end at 166 inside 176.
HowToContent HowToCheckA4PatContent()
{
    return {
        "HowToCheckA4PatForm",
        "How to check the A4 normal check pattern",
        "One A4 sheet of normal paper: the PW sensor adjustment check pattern, and a PF block printed with the "
        "stored PF value.",
        {
            "Load normal paper of A4 size.",
            "On the \"Check pattern\" tab, choose \"A4 normal paper print\" and click [Print]. Wait for \"The A4 "
            "check pattern print has completed.\"",
            "The upper part is the PW sensor adjustment check pattern: a row of 17 dashes, each a step lower, "
            "with the scale -16 to 16 under it; 17 rows of marks down each side of the sheet, each row a step "
            "further right, labeled -8 to 24 on every other row; then the scale 16 to -16 and a second row of "
            "dashes.",
            "It is printed inside the printer's margins: nothing in it takes the marks out to the paper edges, so "
            "every dash and mark prints. It is not read against the edges like the PW "
            "adjustment pattern, and shows no PW value. Check that it printed whole: 17 dashes in each row and 17 "
            "marks on each side.",
            "If dashes or marks are missing or broken, print the nozzle check (\"Nozzle check pattern print\"). To "
            "see the stored PW values, click [Read] on the \"PW sensor adjustment\" panel.",
            "Below it, \"PF Adjust\" is one PF block: an upper cyan patch and a lower one set a little to the "
            "right, with a paper feed between them. Before the block the program sends the stored PF value, so "
            "the block is fed with that value even right after a PF adjustment pattern, which leaves its last "
            "trial value in force.",
            "The joint where the two patches meet must show no white or dark line. A white line means the paper "
            "is fed too far, a dark one too little: redo the \"PF adjustment\" (Adjustment tab).",
        },
        {
            {"A4PagePicture",
             "A4 check page: the PW sensor check pattern inside the margins, every mark printed; the PF block "
             "below.",
             QSize(300, 206), DrawPage},
            {"A4GoodBadPicture",
             "Magnified: the top row of dashes with its scale, labeled every 4 units; the PF joint, right and "
             "in need of a new adjustment.",
             QSize(300, 176), DrawMagnified},
        },
    };
}
