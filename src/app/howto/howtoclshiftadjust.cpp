#include <QPainter>

#include "app/howto/howtocontent.h"
#include "app/howto/sketch.h"

namespace {

using namespace Sketch;

void DrawPattern(QPainter& p, const QRectF&)
{
    Sheet(p, QRectF(10, 8, 280, 190));
    const double firstMark = 46;
    const double pitch = 22;
    for (int value = -5; value <= 5; ++value)
        Text(p, QRectF(firstMark + (value + 5) * pitch - 9, 12, 20, 14), QString::number(value), 10,
             Qt::AlignCenter, kMuted);
    // Where each line lines up best in this example.
    const int best[] = {0, 2, -1, 0, -3, 1};
    for (int line = 0; line < 6; ++line) {
        const double y = 32 + line * 27.5;
        Text(p, QRectF(16, y, 22, 20), QString(QChar('A' + line)), 12, Qt::AlignCenter, kBlack, true);
        for (int value = -5; value <= 5; ++value) {
            const double x = firstMark + (value + 5) * pitch;
            p.fillRect(QRectF(x - 1.5, y, 3, 10), kBlack);
            p.fillRect(QRectF(x - 1.5 + (value - best[line]) * 1.6, y + 10, 3, 10), kCyan);
            if (value == best[line])
                Pick(p, QRectF(x - 6, y - 1, 12, 22));
        }
    }
    double x = 24;
    const char* tags[] = {"B = 2", "C = -1", "E = -3", "F = 1"};
    for (const char* tag : tags) {
        Tag(p, QPointF(x, 208), tag);
        x += 66;
    }
}

void DrawJoin(QPainter& p, const QRectF&)
{
    const QRectF good(14, 24, 126, 70);
    const QRectF bad(160, 24, 126, 70);
    ZoomBox(p, good, "Bars in line: pick");
    ZoomBox(p, bad, "Shifted: not this one");
    const double shifts[] = {0, 8};
    const QRectF boxes[] = {good, bad};
    for (int i = 0; i < 2; ++i) {
        const double x = boxes[i].center().x() - 12;
        p.fillRect(QRectF(x, boxes[i].top() + 8, 8, 27), kBlack);
        p.fillRect(QRectF(x + shifts[i], boxes[i].top() + 35, 8, 27), kCyan);
    }
    Tick(p, QPointF(good.right() - 18, good.center().y()), 14);
    Cross(p, QPointF(bad.right() - 18, bad.center().y()), 14);
}

} // namespace

HowToContent HowToCLShiftAdjustContent()
{
    return {
        "HowToCLShiftAdjustForm",
        "How to pixel shift adjustment",
        "Sets six correction values, one for each of the lines A to F of the pixel shift pattern.",
        {
            "Load Photo Quality Inkjet paper (A4 size or Letter size).",
            "In the \"Pixel shift adjustment\" panel, click [Print] in the \"Print\" group. The printer prints "
            "the pixel shift pattern with the lines A to F.",
            "Each line has trial marks numbered -5 to 5. A mark is an upper and a lower bar; the shift is "
            "right where the two bars stand in one line.",
            "For each line A to F, find the mark whose bars line up best. Its number is the value for that "
            "line.",
            "Type the values of the lines that need one into \"A line\" to \"F line\" (range -5 to 5). Typing "
            "ticks the line; only ticked lines are written.",
            "Click [Input] and wait for \"The pixel shift adjustment value has written properly.\" The values "
            "appear under \"Pixel shift adjustment\" in \"Adjusted items\".",
            "To check, click [Read]: the six boxes show the stored values.",
        },
        {
            {"PixelShiftPatternPicture",
             "Pixel shift pattern: the circled mark of each line lines up best; here B, C, E and F need a "
             "value.",
             QSize(300, 232), DrawPattern},
            {"PixelShiftJoinPicture", "Magnified mark: upper and lower bar must stand in one line.",
             QSize(300, 102), DrawJoin},
        },
    };
}
