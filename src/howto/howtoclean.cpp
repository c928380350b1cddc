/*
 * Builds the cleaning instructions. HowToCleanContent returns text that sends the technician to
 * the service manual for the cleaning and back to the PG adjustment afterwards. Its one picture is
 * painted by DrawShafts, which ignores the area and draws a top view in fixed coordinates within
 * 300 by 194: the platen as a ribbed grey band, the two shafts, and a see-through carriage over
 * them.
 */
#include <QPainter>

#include "howto/howtocontent.h"
#include "howto/sketch.h"

namespace {

using namespace Sketch;

// The parts to clean, seen from above: the main and the sub shaft the
// carriage runs on, and the platen under the head.
void DrawShafts(QPainter& p, const QRectF&)
{
    p.fillRect(QRectF(16, 146, 268, 26), QColor(214, 218, 224));
    // Ribs every 16 units from x 24 while x < 280: 16 ribs, the last at 264.
    for (double x = 24; x < 280; x += 16)
        p.fillRect(QRectF(x, 148, 4, 22), QColor(190, 195, 203));
    Text(p, QRectF(16, 174, 268, 14), "platen", 11, Qt::AlignCenter, TEXT, true);

    Shaft(p, 16, 284, 50, 12);
    Shaft(p, 16, 284, 116, 9);
    Text(p, QRectF(16, 26, 140, 14), "main shaft", 11, Qt::AlignLeft | Qt::AlignVCenter, TEXT, true);
    Text(p, QRectF(16, 92, 140, 14), "sub shaft", 11, Qt::AlignLeft | Qt::AlignVCenter, TEXT, true);

    p.setPen(QPen(QColor(60, 64, 72), 1));
    // Alpha 150 lets both shafts show through the carriage, which spans y 36 to 130 across the
    // main shaft (50) and the sub shaft (116).
    p.setBrush(QColor(120, 126, 138, 150));
    p.drawRoundedRect(QRectF(222, 36, 50, 94), 6, 6);
    Text(p, QRectF(214, 132, 66, 14), "carriage", 10, Qt::AlignCenter, MUTED);
    Text(p, QRectF(16, 4, 268, 16), "printer from above, front at the bottom", 11, Qt::AlignCenter, MUTED);
}

} // namespace

HowToContent HowToCleanContent()
{
    return {
        "FormHowToClean",
        "How to Clean",
        "Before the PG adjustment, the carriage shafts are cleaned, so that the carriage runs smoothly and the "
        "gap is set on clean parts. The program takes no part in it: the printer's service manual holds the "
        "cleaning steps.",
        {
            "Clean the carriage shafts (the main shaft and the sub shaft) and whatever else the printer's service "
            "manual "
            "names, with the material and in the way it describes.",
            "If the printer was turned off for it, turn it on again and click [Get Status] in the main window, so "
            "that the program connects again.",
            "Go on with the PG adjustment: click [How to adjust] on the \"PG adjustment\" panel.",
        },
        {
            {"CleanShaftsPicture",
             "The main and the sub shaft the carriage runs on, and the platen: clean them as the service manual "
             "describes.",
             QSize(300, 194), DrawShafts},
        },
    };
}
