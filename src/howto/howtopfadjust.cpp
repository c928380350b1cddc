/*
 * Builds the PF adjustment window content, with one 300×234 picture drawn by DrawPattern at fixed
 * coordinates. The picture shows nine trial blocks labeled -4 to 4, each drawn by PfBlock with a
 * joint derived from its distance to the chosen value. Three zooms beside them show a gap, an
 * overlap and a clean joint.
 */
#include <QPainter>

#include "howto/howtocontent.h"
#include "howto/sketch.h"

namespace {

using namespace Sketch;

// The sheet as printed: the caption at the top left, each block's label on
// its left, level with the lower patch.
void DrawPattern(QPainter& p, const QRectF&)
{
    Sheet(p, QRectF(10, 8, 146, 218));
    Text(p, QRectF(18, 11, 100, 14), "PF Adjust", 11, Qt::AlignLeft | Qt::AlignVCenter, BLACK, true);
    // In this example the feed is right at +1: a lower trial feeds too far
    // and leaves a gap (white), a higher one too little and overlaps (dark).
    const int best = 1;
    for (int value = -4; value <= 4; ++value) {
        // Blocks are 21.5 px apart: label -4 at y 32 and label 4 at y 204, ending at 220, inside
        // the sheet's bottom at 226.
        const double y = 32 + (value + 4) * 21.5;
        Text(p, QRectF(18, y + 7, 28, 10), QString::number(value), 11, Qt::AlignRight | Qt::AlignVCenter, BLACK);
        // Joint = (best - value) × 1.1. Block -4 gets 5.5 (gap), block 1 gets 0 and block 4 gets
        // -3.3 (overlap), widening block by block away from best.
        PfBlock(p, QRectF(56, y, 88, 16), (best - value) * 1.1);
        // The pick box spans both the label and the block of the clean one.
        if (value == best)
            Pick(p, QRectF(20, y - 1, 126, 18));
    }

    const QRectF boxes[] = {QRectF(172, 26, 116, 40), QRectF(172, 90, 116, 40), QRectF(172, 154, 116, 40)};
    ZoomBox(p, boxes[0], "White line: gap");
    ZoomBox(p, boxes[1], "Dark line: overlap");
    ZoomBox(p, boxes[2], "No line: pick this");
    // Joint values follow the zoom captions: positive for the gap, negative for the overlap, zero
    // for clean. Only zero earns a tick.
    const double joints[] = {3, -3, 0};
    for (int i = 0; i < 3; ++i) {
        PfBlock(p, boxes[i].adjusted(10, 8, -36, -8), joints[i]);
        if (joints[i] == 0)
            Tick(p, QPointF(boxes[i].right() - 16, boxes[i].center().y()), 14);
        else
            Cross(p, QPointF(boxes[i].right() - 16, boxes[i].center().y()), 14);
    }
    // The tag repeats best, as does the picture's description; changing best means changing both
    // texts.
    Tag(p, QPointF(186, 204), "PF value = 1");
}

} // namespace

HowToContent HowToPFAdjustContent()
{
    // The block labels drawn above run -4 to 4, the same range step 7 gives for the Input box.
    // Step 8 reads only the stored value, because the printer keeps the pattern's last trial
    // value.
    return {
        "HowToPFAdjustForm",
        "How to PF adjustment",
        "Corrects the paper feed (PF) amount, so that what is printed before and after a feed joins without a "
        "white or dark line.",
        {
            "Load the paper the \"PF adjustment\" panel asks for: \"Use Normal Paper(A4 Size or Letter Size)\".",
            "Click [Print] in the \"Print\" group and wait for \"The PF adjustment pattern print has completed.\" "
            "The sheet shows \"PF Adjust\" and nine cyan blocks, each labeled on its left, -4 to 4.",
            "Each block is an upper patch and a lower patch set a little to the right. Before each block the "
            "program sends its label as a trial PF value, and the paper is fed with that value between the two "
            "patches. Look at the joint where the patches meet.",
            "A white line at the joint means the paper was fed too far; a dark line means too little. Blocks "
            "labeled below the right value show white lines, blocks above it dark ones, wider block by block.",
            "Pick the block between them, whose joint you cannot see. Its label is the PF value: the trial values "
            "are whole values, not steps from the stored one, so it replaces the stored value.",
            "If no joint looks clean, count in a loupe at 1440 dpi: each unit of PF moves a joint by about 8 "
            "dots (1 % of the feed between the patches). A white line 8 dots wide means the value is one above "
            "that block's label, 16 dots two above; a dark overlap of 8 dots one below. The last block with a "
            "white line and the first with a dark one agree; one more sheet checks the value.",
            "Type it into the box of the \"Input\" group (range -4 to 4) and click [Input]. Wait for \"The PF "
            "adjustment value has written properly.\" The value appears under \"PF adjustment\" in \"Adjusted "
            "items\".",
            "To check, click [Read]: the box shows the stored value. The printer still feeds with the pattern's "
            "last trial value, 4, so check on paper with the A4 normal paper check pattern (\"A4 normal paper "
            "print\" on the \"Check pattern\" tab): the program sends the stored value before its \"PF Adjust\" "
            "block, whose joint must show no line.",
        },
        {
            {"PfPatternPicture",
             "PF pattern: each block's label on its left. Here block 1 joins without a line, so the value to "
             "enter is 1.",
             QSize(300, 234), DrawPattern},
        },
    };
}
