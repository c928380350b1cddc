/*
 * Builds the help page for the A4 normal check pattern. DrawPage sketches the printed sheet with
 * two numbered callouts, DrawGoodBad sets an OK example beside a redo example for each of the two
 * checks, and HowToCheckA4PatContent bundles both with the title, intro and steps. Each drawing
 * function ignores its rectangle argument and paints at fixed coordinates that fit inside the
 * QSize given for its picture.
 */
#include <QPainter>

#include "app/howto/howtocontent.h"
#include "app/howto/sketch.h"

namespace {

using namespace Sketch;

void DrawPage(QPainter& p, const QRectF&)
{
    // The sheet spans x 24 to 156 and y 10 to 196, which leaves the area right of x 172 free for
    // the callouts.
    const QRectF sheet(24, 10, 132, 186);
    Sheet(p, sheet);
    // PW sensor check pattern: staircase across the top edge, scales and rows
    // of marks, as in the PW adjustment pattern.
    for (int k = 0; k < 17; ++k) {
        const double x = sheet.left() + 10 + k * 6.6;
        // Each dash starts 8 units above the sheet and steps down 1 unit, so dash k=0 sits at y 2
        // and dash k=8 sits exactly on the top edge at y 10.
        const QRectF top(x, sheet.top() - 8 + k * 1.0, 4.6, 1.6);
        // Only dashes 8 to 16 are drawn, so the staircase appears to begin at the top edge; dashes
        // 0 to 7 would sit above the paper.
        if (top.top() >= sheet.top())
            p.fillRect(top, kBlack);
        // The lower staircase is drawn whole, running from y 88 to y 104.
        p.fillRect(QRectF(x, sheet.top() + 78 + k * 1.0, 4.6, 1.6), kBlack);
    }
    // The scale marks use twice the dash pitch (13.2 against 6.6), so every second dash has a mark
    // above and below it.
    for (int k = 0; k < 9; ++k) {
        p.fillRect(QRectF(sheet.left() + 10 + k * 13.2, sheet.top() + 16, 4.6, 1.4), kMuted);
        p.fillRect(QRectF(sheet.left() + 10 + k * 13.2, sheet.top() + 72, 4.6, 1.4), kMuted);
    }
    // Each row moves 5 down and 0.8 right, so the nine marks lean slightly.
    for (int row = 0; row < 9; ++row)
        p.fillRect(QRectF(sheet.left() + 8 + row * 0.8, sheet.top() + 24 + row * 5, 1.3, 3.6), kBlack);
    Text(p, QRectF(sheet.left(), sheet.top() + 106, sheet.width(), 14), "PF Adjust", 10, Qt::AlignCenter, kBlack);
    // The last argument, 0, matches the "No line: OK" block in DrawGoodBad, so the sample page
    // shows a good joint.
    PfBlock(p, QRectF(sheet.left() + 30, sheet.top() + 124, 72, 22), 0);

    Text(p, QRectF(176, 8, 118, 54), "1  PW sensor check:\nthe outermost dash\nat the top edge\nsits at 0", 11,
         Qt::AlignLeft | Qt::AlignVCenter, kText);
    // The arrow runs from the first callout to a point 3 units below the sheet's top edge, near
    // the middle of the drawn dashes.
    Arrow(p, QPointF(172, 30), QPointF(sheet.left() + 72, sheet.top() + 3), kPick);
    Text(p, QRectF(176, 122, 118, 40), "2  PF check:\nno white or dark\nline at the joint", 11,
         Qt::AlignLeft | Qt::AlignVCenter, kText);
    Arrow(p, QPointF(172, 142), QPointF(sheet.left() + 104, sheet.top() + 135), kPick);
}

void DrawGoodBad(QPainter& p, const QRectF&)
{
    // The four zoom boxes form a 2 by 2 grid: OK on the left, redo on the right, the PW check in
    // the top row and the PF check in the bottom row.
    const QRectF boxes[] = {QRectF(14, 22, 126, 66), QRectF(160, 22, 126, 66), QRectF(14, 112, 126, 44),
                            QRectF(160, 112, 126, 44)};
    ZoomBox(p, boxes[0], "Top edge at 0: OK");
    ZoomBox(p, boxes[1], "At -8: redo PW");
    ZoomBox(p, boxes[2], "No line: OK");
    ZoomBox(p, boxes[3], "Line: redo PF");
    // Both top-edge samples are inset 4 units inside their boxes, and the two calls differ only in
    // their first number.
    PwTopEdge(p, boxes[0].adjusted(4, 4, -4, -4), 8, 4);
    PwTopEdge(p, boxes[1].adjusted(4, 4, -4, -4), 4, 4);
    PfBlock(p, QRectF(boxes[2].left() + 12, boxes[2].top() + 8, 70, 28), 0);
    // This block uses 3 where the OK block uses 0, and it is marked with the cross.
    PfBlock(p, QRectF(boxes[3].left() + 12, boxes[3].top() + 8, 70, 28), 3);
    Tick(p, QPointF(boxes[2].right() - 18, boxes[2].center().y()), 14);
    Cross(p, QPointF(boxes[3].right() - 18, boxes[3].center().y()), 14);
}

} // namespace

HowToContent HowToCheckA4PatContent()
{
    return {
        "HowToCheckA4PatForm",
        "How to check the A4 normal check pattern",
        "One A4 sheet of normal paper shows whether the PW sensor and PF adjustments are right.",
        {
            "Load normal paper of A4 size.",
            "On the \"Check pattern\" tab, choose \"A4 normal paper print\" and click [Print]. Wait for \"The A4 "
            "check pattern print has completed.\"",
            "The upper part is the PW sensor adjustment check pattern: dashes stepping down across the top "
            "edge with the scale -16 to 16, then rows of marks, as in the PW adjustment pattern.",
            "Read it as in the PW adjustment: with correct values the outermost printed dash sits at 0. If it "
            "sits elsewhere, redo the \"PW sensor adjustment\" (Adjustment tab).",
            "Below it, \"PF Adjust\" is one cyan block printed with the stored PF value.",
            "Its joint across the middle must not show a white or dark line. If it does, redo the \"PF "
            "adjustment\".",
        },
        {
            {"A4PagePicture", "A4 check page: the PW sensor check pattern at the top, the PF block below.",
             QSize(300, 206), DrawPage},
            {"A4GoodBadPicture", "Top edge and PF joint, magnified: what is right and what needs a new adjustment.",
             QSize(300, 166), DrawGoodBad},
        },
    };
}
