/*
 * Builds the help content for the paper feed adjustment. It holds the caption, the numbered steps
 * and one picture whose drawing function paints a sample PF Adjust sheet. The sheet shows nine
 * trial blocks with the joint-free one framed. Beside it, three enlarged joints show a gap, an
 * overlap and no line, each marked with a cross or a tick.
 */
#include <QPainter>

#include "app/howto/howtocontent.h"
#include "app/howto/sketch.h"

namespace {

using namespace Sketch;

void DrawPattern(QPainter& p, const QRectF&)
{
    Sheet(p, QRectF(10, 8, 146, 218));
    Text(p, QRectF(10, 11, 146, 14), "PF Adjust", 11, Qt::AlignCenter, kBlack, true);
    // In this example the feed is right at +1: lower values overlap (dark),
    // higher ones leave a gap (white).
    const int best = 1;
    for (int value = -4; value <= 4; ++value) {
        // Rows are 21.5 units apart from y = 32: value -4 lands at 32, 0 at 118 and +4 at 204. The
        // last block then ends at 219, inside the sheet, which ends at 226.
        const double y = 32 + (value + 4) * 21.5;
        // The joint offset grows with the distance from best. Value -4 gives (-4 - 1) * 1.1 =
        // -5.5, value 1 gives 0 and value 4 gives 3.3. Blocks below best get negative offsets,
        // blocks above get positive ones, and only the best block joins cleanly.
        PfBlock(p, QRectF(24, y, 84, 15), (value - best) * 1.1);
        Text(p, QRectF(112, y - 0.5, 30, 16), QString::number(value), 11, Qt::AlignRight | Qt::AlignVCenter, kBlack);
        if (value == best)
            Pick(p, QRectF(22, y - 1.5, 122, 18));
    }

    const QRectF boxes[] = {QRectF(172, 26, 116, 40), QRectF(172, 90, 116, 40), QRectF(172, 154, 116, 40)};
    ZoomBox(p, boxes[0], "White line: gap");
    ZoomBox(p, boxes[1], "Dark line: overlap");
    ZoomBox(p, boxes[2], "No line: pick this");
    // One offset per zoom box, in the boxes' order: positive for the gap, negative for the
    // overlap, zero for the joint to pick.
    const double joints[] = {3, -3, 0};
    for (int i = 0; i < 3; ++i) {
        PfBlock(p, boxes[i].adjusted(10, 8, -36, -8), joints[i]);
        // An exact comparison with 0 works here because the offsets are literal constants; only
        // the zero joint gets the tick.
        if (joints[i] == 0)
            Tick(p, QPointF(boxes[i].right() - 16, boxes[i].center().y()), 14);
        else
            Cross(p, QPointF(boxes[i].right() - 16, boxes[i].center().y()), 14);
    }
    Tag(p, QPointF(186, 204), "PF value = 1");
}

} // namespace

HowToContent HowToPFAdjustContent()
{
    return {
        "HowToPFAdjustForm",
        "How to PF adjustment",
        "Corrects the paper feed (PF) amount, so that two print passes join without a white or dark band.",
        {
            "Load Normal Paper (A4 Size or Letter Size).",
            "In the \"PF adjustment\" panel, click [Print] in the \"Print\" group. The printer prints \"PF "
            "Adjust\": nine cyan blocks labelled -4 to 4.",
            "Each block is printed in two passes with its own trial feed in between. Look at the joint across "
            "the middle of each block.",
            "A white line at the joint means the paper was fed too far; a dark line means too little.",
            "Pick the block whose joint you cannot see (least banding). Its label is the PF value.",
            "Type the value into the box of the \"Input\" group (range -4 to 4) and click [Input]. Wait for "
            "\"The PF adjustment value has written properly.\"",
            "To check, click [Read]: the box shows the stored value. Then print the A4 normal paper check "
            "pattern (Check pattern tab): its \"PF Adjust\" block must show no line at the joint.",
        },
        {
            {"PfPatternPicture", "PF pattern: here block 1 joins without a line, so the value to enter is 1.",
             QSize(300, 234), DrawPattern},
        },
    };
}
