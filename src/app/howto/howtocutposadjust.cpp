/*
 * Builds the help page for the cut position adjustment. A single drawing shows the roll, the
 * pattern with 17 numbered marks, a dashed cut through the chosen mark, and the panel's list and
 * Input button, with an arrow from the cut mark to the list. HowToCutPosAdjustContent adds the
 * title, the intro and the steps. The drawing uses fixed coordinates and ignores its rectangle
 * argument.
 */
#include <QPainter>
#include <QPolygonF>

#include "app/howto/howtocontent.h"
#include "app/howto/sketch.h"

namespace {

using namespace Sketch;

void DrawPattern(QPainter& p, const QRectF&)
{
    // Roll at the top, the paper coming out below it.
    QLinearGradient roll(0, 8, 0, 30);
    roll.setColorAt(0, QColor(236, 236, 236));
    roll.setColorAt(0.5, Qt::white);
    roll.setColorAt(1, QColor(200, 200, 200));
    p.setPen(QPen(kPaperEdge, 1));
    p.setBrush(roll);
    p.drawRoundedRect(QRectF(24, 8, 152, 22), 10, 10);
    // The sheet starts at y 26, inside the roll's lower edge at 30. Because it is painted after
    // the roll, it covers the roll's bottom.
    Sheet(p, QRectF(30, 26, 140, 186));
    Text(p, QRectF(30, 30, 140, 14), "Cut position pattern", 10, Qt::AlignCenter, kBlack, true);

    // cutLine controls the dashed cut, the flagged label, the pick frame and the list value. The
    // caption's "mark 6" is separate text.
    const int cutLine = 6;
    for (int line = 1; line <= 17; ++line) {
        // The marks are 9.4 units apart from y 52, so mark 17 lands at 202.4, inside the sheet's
        // bottom at 212.
        const double y = 52 + (line - 1) * 9.4;
        p.fillRect(QRectF(64, y, 96, 1.4), kBlack);
        Text(p, QRectF(34, y - 6, 24, 13), QString::number(line), 9, Qt::AlignRight | Qt::AlignVCenter, kBlack,
             line == cutLine);
    }
    // The extra 0.7 is half the 1.4 bar height, so the dashed line runs through the middle of mark
    // 6 at y 99.7.
    const double cutY = 52 + (cutLine - 1) * 9.4 + 0.7;
    p.setPen(QPen(kBad, 1.6, Qt::DashLine));
    // The cut extends from 24 to 176, past the sheet (30 to 170), and matches the roll's width.
    p.drawLine(QPointF(24, cutY), QPointF(176, cutY));
    Text(p, QRectF(174, cutY - 9, 50, 18), "cut", 11, Qt::AlignLeft | Qt::AlignVCenter, kBad, true);
    Pick(p, QRectF(36, cutY - 7, 22, 14));

    // The list and button of the panel.
    Text(p, QRectF(200, 96, 96, 14), "Input group", 11, Qt::AlignLeft | Qt::AlignVCenter, kMuted);
    const QRectF combo(200, 114, 58, 22);
    p.setPen(QPen(kFrame, 1));
    p.setBrush(Qt::white);
    p.drawRect(combo);
    // The text area stops 16 units short of the right edge, which leaves room for the drop-down
    // triangle.
    Text(p, combo.adjusted(6, 0, -16, 0), QString::number(cutLine), 12, Qt::AlignLeft | Qt::AlignVCenter, kText, true);
    p.setPen(Qt::NoPen);
    p.setBrush(kText);
    // The triangle is 8 units wide and 5 units tall. It points down and sits 5 to 13 units in from
    // the combo's right edge.
    p.drawPolygon(QPolygonF({QPointF(combo.right() - 13, combo.top() + 9), QPointF(combo.right() - 5, combo.top() + 9),
                             QPointF(combo.right() - 9, combo.top() + 14)}));
    Pick(p, combo);
    const QRectF button(200, 146, 58, 22);
    p.setPen(QPen(QColor(150, 156, 166), 1));
    p.setBrush(QColor(232, 234, 238));
    p.drawRoundedRect(button, 3, 3);
    Text(p, button, "Input", 11, Qt::AlignCenter, kText);
    // The arrow ends at (194,122), just left of the combo at x 200 and near its middle at y 125.
    // This links the cut mark to the list entry.
    Arrow(p, QPointF(62, cutY), QPointF(194, 122), kPick, 1.4);
}

} // namespace

HowToContent HowToCutPosAdjustContent()
{
    return {
        "HowToCutPosAdjustForm",
        "How to the cut position adjustment",
        "Moves the place where the cutter cuts the roll paper, in 17 steps; 9 is the middle.",
        {
            "Load Roll Paper.",
            "In the \"Cut position adjustment\" panel, click [Print] in the \"Print\" group. The printer prints "
            "the cut position pattern and cuts the paper.",
            "The pattern has 17 numbered marks, one for each entry of the list. Find the mark the cutter cut "
            "through, or the mark nearest to the cut.",
            "Select that number in the list of the \"Input\" group (it starts at 9, the middle) and click "
            "[Input]. Wait for \"The cut position adjustment value has written properly.\"",
            "Every value needs a new pattern: to try another one, click [Print] first. Otherwise [Input] "
            "answers \"Please try this function after perform the pattern print.\"",
            "The program cannot read the cut position back, so note the number you wrote. To check, print "
            "the pattern again and look at the cut.",
        },
        {
            {"CutPatternPicture",
             "Cut position pattern: here the cut runs through mark 6, so select 6 and click [Input].", QSize(300, 222),
             DrawPattern},
        },
    };
}
