#include <QPainter>

#include "howto/howtocontent.h"
#include "howto/sketch.h"

namespace {

using namespace Sketch;

// The corner of the sheet through a loupe: what lies left of the paper's
// edge is the printer, where nothing prints; a line at gap pixels right of
// the edge, none when gap is negative (it went beyond the edge).
void Corner(QPainter& p, const QRectF& box, double gap)
{
    const QRectF inside = box.adjusted(6, 6, -34, -6);
    const double edge = inside.left() + 30;
    p.fillRect(QRectF(inside.left(), inside.top(), edge - inside.left(), inside.height()), METAL);
    p.fillRect(QRectF(edge, inside.top(), inside.right() - edge, inside.height()), Qt::white);
    p.fillRect(QRectF(edge - 0.6, inside.top(), 1.2, inside.height()), PAPER_EDGE);
    if (gap >= 0) {
        p.fillRect(QRectF(edge + gap, inside.top() + 6, 6, inside.height() - 6), BLACK);
        return;
    }
    // Printed beyond the edge: nothing on the paper.
    p.setPen(QPen(MUTED, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(edge + gap, inside.top() + 6, 6, inside.height() - 7));
}

// The sheet's top left corner with the line, then three views of it: a
// gap to take off the value, no line (the value too small), and the line on
// the edge. Here the value read was 2 and the gap 11 steps.
void DrawCorner(QPainter& p, const QRectF&)
{
    const QRectF sheet(10, 22, 74, 104);
    Sheet(p, sheet);
    p.fillRect(QRectF(sheet.left() + 3, sheet.top(), 1.6, 12), BLACK);
    Pick(p, QRectF(sheet.left() + 1, sheet.top() + 1, 6, 11));
    Text(p, QRectF(4, 130, 88, 28), "top left corner\nof the sheet", 10, Qt::AlignCenter, MUTED);

    const QRectF boxes[] = {QRectF(112, 22, 180, 52), QRectF(112, 96, 180, 52), QRectF(112, 170, 180, 52)};
    ZoomBox(p, boxes[0], "Gap: take it off the value");
    ZoomBox(p, boxes[1], "No line: the value 8 larger");
    ZoomBox(p, boxes[2], "On the edge: done");
    const double gaps[] = {44, -22, 0};
    for (int i = 0; i < 3; ++i)
        Corner(p, boxes[i], gaps[i]);
    Cross(p, QPointF(boxes[1].right() - 16, boxes[1].center().y()), 14);
    Tick(p, QPointF(boxes[2].right() - 16, boxes[2].center().y()), 14);

    // The gap, measured from the paper's edge to the line's left side.
    const double edge = boxes[0].left() + 36;
    const double y = boxes[0].bottom() - 14;
    Arrow(p, QPointF(edge + 22, y), QPointF(edge + 1, y), PICK, 1.4);
    Arrow(p, QPointF(edge + 22, y), QPointF(edge + 43, y), PICK, 1.4);
    Text(p, QRectF(edge + 4, boxes[0].top() + 6, 38, 14), "11", 11, Qt::AlignCenter, PICK, true);
    Text(p, QRectF(boxes[0].right() - 32, boxes[0].top() + 6, 28, 40), "gap", 10, Qt::AlignCenter, PICK, true);

    // Which way the value moves the print.
    Arrow(p, QPointF(14, 194), QPointF(88, 194), TEXT, 1.4);
    Text(p, QRectF(4, 172, 90, 18), "larger value", 10, Qt::AlignCenter, TEXT);
    Tag(p, QPointF(112, 232), "2 - 11 = -9");
}

} // namespace

HowToContent HowToLandMarginAdjustContent()
{
    return {
        "HowToLandMarginAdjustForm",
        "How to the first dot position adjustment",
        "Sets where the printer puts the first dot of every line, and with it the left side of all it prints. "
        "The target is the first dot on the paper's left edge.",
        {
            "Load a cut sheet of paper.",
            "Click [Read] and wait for \"The first dot position adjustment value has read properly.\" The box "
            "shows the stored value; \"Remainder of left margin\", \"Remainder of right margin\" and the "
            "millimeters beside the box follow the value in the box (the value times 1/2880 inch), not the sheet.",
            "Click [Print] in the \"Print\" group and wait for \"The first dot position pattern print has "
            "completed.\" The pattern has no caption: it is one short black line, 96 dots (0.53 inch, 13.5 mm) "
            "long and one dot (1/360 inch, 0.07 mm) wide, at the top of the sheet by its left edge. Its left side "
            "is where the first dot of every line lands.",
            "Through a measuring loupe, measure the gap between the paper's left edge and the left side of the "
            "line. One step of the value is 1/2880 inch, 0.0088 mm: the gap in steps is the gap in inches times "
            "2880, or the gap in millimeters divided by 0.0088. A gap of 0.10 mm is 11 steps.",
            "If there is no line on the sheet, or the line touches the edge, it may stand partly or wholly beyond "
            "the edge, where nothing is printed. Make the value 8 larger (click the button \"To the right four "
            "points at a time\" twice), click [Input] and print again, until a gap shows between the edge and "
            "the line.",
            "A larger value moves the line, and everything the printer prints, to the right, 1/2880 inch a step; "
            "a smaller one to the left. Take the gap in steps off the value in the box: the arrows beside it step "
            "by 1, the button \"To the left four points at a time\" by 4. Value 2 and a gap of 11: click that "
            "button twice and the down arrow three times, to -9. The millimeters fall by the gap, from 0.0176 mm "
            "to -0.0794 mm.",
            "Click [Input] and wait for \"The first dot position adjustment value has written properly.\"",
            "Click [Print] again: the line's left side must now stand on the paper's left edge, the line as wide "
            "as before. If a gap shows, go on from step 6 with that gap; if the line is gone or thinner, from "
            "step 5.",
            "The value reaches from -72 to 72, 0.635 mm either way. If the value to set lies beyond that, the "
            "printer's service manual holds the mechanical steps.",
        },
        {
            {"FirstDotCornerPicture",
             "First dot position pattern: one short line at the sheet's top left corner. Here it stands 11 steps "
             "right of the edge with 2 stored, so set 2 - 11 = -9; with no line, first make the value 8 larger.",
             QSize(300, 256), DrawCorner},
        },
    };
}
