#include <QPainter>

#include "app/howto/howtocontent.h"
#include "app/howto/sketch.h"

namespace {

using namespace Sketch;

void Frame(QPainter& p, const QRectF& sheet, double left, double top, double right, double bottom)
{
    p.setPen(QPen(kBlack, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(sheet.adjusted(left, top, -right, -bottom));
}

void DrawPage(QPainter& p, const QRectF&)
{
    const QRectF sheet(24, 10, 132, 186);
    Sheet(p, sheet);
    Frame(p, sheet, 5, 5, 5, 5);
    Text(p, QRectF(sheet.left(), sheet.top() + 104, sheet.width(), 14), "PF Adjust", 10, Qt::AlignCenter, kBlack);
    PfBlock(p, QRectF(sheet.left() + 30, sheet.top() + 122, 72, 22), 0);

    Text(p, QRectF(176, 24, 118, 40), "1  PW sensor check:\nsame distance to\nall four edges", 11,
         Qt::AlignLeft | Qt::AlignVCenter, kText);
    Arrow(p, QPointF(172, 44), QPointF(sheet.right() - 4, sheet.top() + 30), kPick);
    Text(p, QRectF(176, 122, 118, 40), "2  PF check:\nno white or dark\nline at the joint", 11,
         Qt::AlignLeft | Qt::AlignVCenter, kText);
    Arrow(p, QPointF(172, 142), QPointF(sheet.left() + 104, sheet.top() + 133), kPick);
}

void DrawGoodBad(QPainter& p, const QRectF&)
{
    const QRectF boxes[] = {QRectF(14, 22, 126, 56), QRectF(160, 22, 126, 56), QRectF(14, 102, 126, 44),
                            QRectF(160, 102, 126, 44)};
    ZoomBox(p, boxes[0], "Even: OK");
    ZoomBox(p, boxes[1], "Uneven: redo PW");
    ZoomBox(p, boxes[2], "No line: OK");
    ZoomBox(p, boxes[3], "Line: redo PF");
    // A paper corner with the frame inside it.
    for (int i = 0; i < 2; ++i) {
        const QRectF corner(boxes[i].left() + 10, boxes[i].top() + 8, 70, 40);
        p.fillRect(corner, QColor(226, 229, 234));
        const QRectF paper = corner.adjusted(8, 8, 0, 0);
        p.fillRect(paper, Qt::white);
        p.setPen(QPen(kBlack, 1.4));
        const double inset = 7;
        const double insetLeft = i == 0 ? inset : 2;
        p.drawLine(QPointF(paper.left() + insetLeft, paper.top() + inset), QPointF(paper.right(), paper.top() + inset));
        p.drawLine(QPointF(paper.left() + insetLeft, paper.top() + inset),
                   QPointF(paper.left() + insetLeft, paper.bottom()));
    }
    PfBlock(p, QRectF(boxes[2].left() + 12, boxes[2].top() + 8, 70, 28), 0);
    PfBlock(p, QRectF(boxes[3].left() + 12, boxes[3].top() + 8, 70, 28), 3);
    for (int i = 0; i < 4; ++i) {
        const QPointF mark(boxes[i].right() - 18, boxes[i].center().y());
        if (i % 2 == 0)
            Tick(p, mark, 14);
        else
            Cross(p, mark, 14);
    }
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
            "The PW sensor adjustment check pattern is a frame printed close to the four paper edges.",
            "The frame must lie at the same small distance from every edge. If one side is off, redo the "
            "\"PW sensor adjustment\" (Adjustment tab) for that side.",
            "Inside the frame, \"PF Adjust\" is one cyan block printed with the stored PF value.",
            "Its joint across the middle must not show a white or dark line. If it does, redo the \"PF "
            "adjustment\".",
        },
        {
            {"A4PagePicture", "A4 check page: the PW sensor check frame along the edges, the PF block inside it.",
             QSize(300, 206), DrawPage},
            {"A4GoodBadPicture", "Paper corner and PF joint: what is right and what needs a new adjustment.", QSize(300, 156), DrawGoodBad},
        },
    };
}
