/*
 * Builds the content of the head angular adjustment window: its object name, title, summary,
 * ordered steps and two pictures. Each picture pairs a name, a description and a fixed size with a
 * drawing function from this file. Both drawing functions paint with the Sketch helpers at fixed
 * coordinates and ignore the rectangle they are handed. Their layouts therefore fit only the sizes
 * listed with them, 300×204 and 300×158, and changing a size means moving the coordinates too.
 */
#include <QPainter>

#include <algorithm>

#include "howto/howtocontent.h"
#include "howto/sketch.h"

namespace {

using namespace Sketch;

// Gray lines run 72 of every 108 units, light magenta the same half a
// period later, so the two colors overlap in short stretches. The zooms
// show the left ends of gray strokes: straight above each other on a square
// head, leaning on a turned one, light magenta then off the middle.
void DrawPattern(QPainter& p, const QRectF&)
{
    // The sheet leaves 10 px on each side of the 300 px picture; the caption and the strokes start
    // 8 px further in, at x 18.
    const QRectF sheet(10, 8, 280, 108);
    Sheet(p, sheet);
    Text(p, QRectF(18, 11, 264, 14), "Head Angular(Gray-Light Magenta)", 10, Qt::AlignLeft | Qt::AlignVCenter, BLACK);
    const double left = 18;
    // Pixels per pattern unit: 264 px hold three 108-unit periods. So one period is 88 px, a gray
    // stroke (72 units) is about 58.7 px and the half-period offset (54 units) is 44 px.
    const double unit = 264.0 / 324.0;
    for (int line = 0; line < 7; ++line) {
        const double y = 32 + line * 11;
        for (int period = 0; period < 3; ++period) {
            const double start = left + period * 108 * unit;
            p.fillRect(QRectF(start, y, 72 * unit, 2.4), GRAY);
            // Each light magenta stroke ends 126 units after its period's start. In the last
            // period that would be about 296.7 px, so min cuts it at 282 px, the right end of the
            // gray rows, leaving that stroke 44 px long.
            const double magentaEnd = std::min(start + 126 * unit, left + 264);
            // It is drawn 5.5 px below its gray line, half of the 11 px line spacing, so light
            // magenta lies halfway between gray lines as the steps describe.
            p.fillRect(QRectF(start + 54 * unit, y + 5.5, magentaEnd - start - 54 * unit, 2.4), LIGHT_MAGENTA);
        }
    }
    // Circles units 100 to 118 across all seven lines, which takes in the left ends of the second
    // period's gray strokes at unit 108.
    Pick(p, QRectF(left + 100 * unit, 29, 18 * unit, 82));

    const QRectF good(24, 140, 110, 52);
    const QRectF bad(166, 140, 110, 52);
    ZoomBox(p, good, "Ends straight: OK");
    ZoomBox(p, bad, "Ends lean: adjust");
    for (int line = 0; line < 3; ++line) {
        const double y = good.top() + 8 + line * 14;
        const double lean = (1 - line) * 5.0;
        p.fillRect(QRectF(good.left() + 14, y, 64, 3.5), GRAY);
        p.fillRect(QRectF(good.left() + 6, y + 7, 30, 3.5), LIGHT_MAGENTA);
        // The width shrinks by the lean, so the right end stays at left + 78 and only the left end
        // moves.
        p.fillRect(QRectF(bad.left() + 14 + lean, y, 64 - lean, 3.5), GRAY);
        // Here light magenta sits 9 px below gray instead of 7, off the middle of the 14 px
        // spacing, and its length follows the lean.
        p.fillRect(QRectF(bad.left() + 6, y + 9, 30 + lean, 3.5), LIGHT_MAGENTA);
    }
    Tick(p, QPointF(good.right() - 16, good.center().y()), 14);
    Cross(p, QPointF(bad.right() - 16, bad.center().y()), 14);
}

// What [Adjust] does: the carriage parks, a box waits while the head is
// adjusted by hand, and [OK] sends the carriage home.
void DrawAdjustFlow(QPainter& p, const QRectF&)
{
    // Three 88 px boxes with 8 px gaps, spanning x 10 to 290.
    const QRectF steps[] = {QRectF(10, 14, 88, 78), QRectF(106, 14, 88, 78), QRectF(202, 14, 88, 78)};
    const char* titles[] = {"[Adjust]", "box open", "[OK]"};
    const char* texts[] = {"carriage\nmoves to the\nadjustment\nposition",
                           "adjust the\nhead as the\nservice\nmanual says", "carriage\nreturns home"};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(FRAME, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(steps[i], 4, 4);
        // Titles 0 and 2 name buttons and take the pick color; the middle one names a waiting
        // state and keeps the text color.
        Text(p, QRectF(steps[i].left(), steps[i].top() + 4, steps[i].width(), 16), titles[i], 11, Qt::AlignCenter,
             i == 1 ? TEXT : PICK, true);
        Text(p, steps[i].adjusted(2, 20, -2, -4), texts[i], 10, Qt::AlignCenter, TEXT);
        // Arrows join only neighboring boxes, each stopping 1 px short of both boxes.
        if (i < 2)
            Arrow(p, QPointF(steps[i].right() + 1, steps[i].center().y()),
                  QPointF(steps[i + 1].left() - 1, steps[i].center().y()), MUTED, 1.2);
    }
    // The box the program shows meanwhile.
    const QRectF box(10, 104, 280, 46);
    p.setPen(QPen(FRAME, 1));
    p.setBrush(QColor(250, 250, 252));
    p.drawRoundedRect(box, 3, 3);
    p.fillRect(QRectF(box.left(), box.top(), box.width(), 13), QColor(226, 229, 234));
    Text(p, QRectF(box.left() + 6, box.top(), 120, 13), "Information", 9, Qt::AlignLeft | Qt::AlignVCenter, TEXT, true);
    Text(p, QRectF(box.left() + 6, box.top() + 14, box.width() - 12, 14),
         "After you completed adjustment, click the [OK] button.", 9, Qt::AlignLeft | Qt::AlignVCenter, TEXT);
    // The OK button sits 8 px in from the box's right side and 3 px up from its bottom.
    const QRectF ok(box.right() - 44, box.bottom() - 17, 36, 14);
    p.setPen(QPen(QColor(150, 156, 166), 1));
    p.setBrush(QColor(232, 234, 238));
    p.drawRoundedRect(ok, 2, 2);
    Text(p, ok, "OK", 9, Qt::AlignCenter, TEXT);
}

} // namespace

// Steps refer to each other by number (step 2, step 4), so inserting or removing a step means
// renumbering those references.
HowToContent HowToHdAngAdjustContent()
{
    return {
        "HowToHdAngAdjustForm",
        "How to the head angular adjustment",
        "Turns the print head square to the paper path. A head turned on the paper slants every nozzle row "
        "and lifts one row against another; the pattern shows both with two rows, Gray and Light Magenta.",
        {
            "Load the paper the panel asks for: \"Use Photo Quality Inkjet Paper (A4 Size or Letter Size)\".",
            "In the \"Head angular adjustment\" panel, click [Print] in the \"Print\" group and wait for \"The head "
            "angular pattern print has completed.\" The printer prints \"Head Angular(Gray-Light Magenta)\".",
            "Each gray line is printed by one nozzle of the gray row, the lines one below the other by the row's "
            "nozzles in turn, and so are the light magenta lines between them. Look through a loupe at 1440 dpi "
            "at the left ends of the gray strokes: on a square head they stand straight above each other; on a "
            "turned head they lean, as the nozzle row does.",
            "Count the lean: compare the end of one gray stroke with the end of the eighth gray stroke below "
            "it. Every 4 dots between them is one notch of the head angular lever. Note which way the lower end "
            "stands: left or right.",
            "Check it where both colors' strokes overlap: each light magenta line lies exactly halfway between "
            "two gray lines on a square head. A turned head moves it 2 dots a notch toward the gray line below "
            "(lower ends leaning left) or above (leaning right).",
            "Click [Adjust]. The carriage moves to the adjustment position (\"The carriage has moved to adjustment "
            "position.\") and the box \"After you completed adjustment, click the [OK] button.\" appears. The "
            "program waits in this box; it only parks the carriage.",
            "Move the head angular lever by the notches you counted, the way that brings the lower ends back "
            "under the upper ones. The lever's scale and arrows show its notch and which way it turns the head; "
            "the printer's service manual shows where it is and the mechanical steps.",
            "Click [OK] in the box. The carriage returns home (\"The carriage has moved to home position.\").",
            "Print again (step 2) and compare: the strokes' ends stand straight and the lines are evenly spaced. "
            "If not, repeat from step 4.",
        },
        {
            {"HeadAngularPatternPicture",
             "Head angular pattern: the left ends of the gray strokes (circled) must stand straight; where both "
             "colors overlap, light magenta lies halfway between the gray lines.",
             QSize(300, 204), DrawPattern},
            {"HeadAngularAdjustPicture",
             "[Adjust] parks the carriage and waits in a box; adjust the head as the service manual says, then "
             "click [OK].",
             QSize(300, 158), DrawAdjustFlow},
        },
    };
}
