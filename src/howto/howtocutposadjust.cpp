/*
 * Builds the cut position instructions. HowToCutPosAdjustContent returns the steps and one picture
 * painted by DrawPattern. CUT_MARK and TARGET_MARK drive the picture: MarkY places the 17 marks,
 * those two marks are bold, the dashed cut line runs at the cut mark, and the panel's list shows
 * the number to select. DrawPattern ignores the area and uses fixed coordinates within 300 by 256.
 */
#include <QPainter>
#include <QPolygonF>

#include "howto/howtocontent.h"
#include "howto/sketch.h"

namespace {

using namespace Sketch;

// With 9 written last, the number to select is 9 + CUT_MARK - TARGET_MARK, which equals CUT_MARK,
// so the list shows CUT_MARK. The tag and the picture description spell 6 out as text, so they
// must change with it.
constexpr int CUT_MARK = 6;
// The middle of marks 1 to 17.
constexpr int TARGET_MARK = 9;

double MarkY(int mark)
{
    // Mark 1 sits at y 34, and the marks are 9.2 apart. Mark 17 lands at 34 + 16 × 9.2 = 181.2,
    // inside the sheet, which ends at 200.
    return 34 + (mark - 1) * 9.2;
}

// One numbered mark: its line, and its number at both ends.
void Mark(QPainter& p, const QRectF& paper, int mark, bool bold)
{
    const double y = MarkY(mark);
    // The line leaves 22 at each side for the numbers. The line is 1.4 thick and centred on y, and
    // each number sits right-aligned in a 16-wide cell.
    p.fillRect(QRectF(paper.left() + 22, y - 0.7, paper.width() - 44, 1.4), BLACK);
    const QString number = QString::number(mark);
    Text(p, QRectF(paper.left() + 2, y - 6, 16, 12), number, 9, Qt::AlignRight | Qt::AlignVCenter, BLACK, bold);
    Text(p, QRectF(paper.right() - 18, y - 6, 16, 12), number, 9, Qt::AlignRight | Qt::AlignVCenter, BLACK, bold);
}

// The paper comes out of the printer at the bottom; mark 1 printed first and
// left first, so it lies at the far end. Here the cut ran through mark 6.
void DrawPattern(QPainter& p, const QRectF&)
{
    const QRectF sheet(26, 8, 146, 192);
    Sheet(p, sheet);
    Text(p, QRectF(sheet.left(), 11, sheet.width(), 14), "Cut position pattern", 10, Qt::AlignCenter, BLACK, true);
    // Only the cut and target marks are bold.
    for (int mark = 1; mark <= 17; ++mark)
        Mark(p, sheet, mark, mark == CUT_MARK || mark == TARGET_MARK);
    const double cutY = MarkY(CUT_MARK);
    // The dashed line overruns the sheet by 6 on each side.
    p.setPen(QPen(BAD, 1.6, Qt::DashLine));
    p.drawLine(QPointF(sheet.left() - 6, cutY), QPointF(sheet.right() + 6, cutY));
    Pick(p, QRectF(sheet.left() + 5, cutY - 5, 14, 10));
    Text(p, QRectF(sheet.right() + 8, cutY - 9, 40, 18), "cut", 11, Qt::AlignLeft | Qt::AlignVCenter, BAD, true);
    Text(p, QRectF(sheet.right() + 8, MarkY(TARGET_MARK) - 6, 44, 12), "target", 10, Qt::AlignLeft | Qt::AlignVCenter,
         MUTED);
    // The printer the paper comes out of.
    p.setPen(QPen(QColor(60, 64, 72), 1));
    p.setBrush(QColor(120, 126, 138));
    // The printer body starts at y 198, overlapping the sheet's bottom edge at 200, so the sheet
    // reads as coming out of it.
    p.drawRoundedRect(QRectF(14, 198, 170, 30), 5, 5);
    Text(p, QRectF(14, 198, 170, 30), "printer", 11, Qt::AlignCenter, Qt::white, true);
    // Points upward beside the sheet to show the direction of exit.
    Arrow(p, QPointF(194, 214), QPointF(194, 150), MUTED, 1.2);
    Text(p, QRectF(186, 214, 60, 14), "out", 10, Qt::AlignLeft | Qt::AlignVCenter, MUTED);

    // The list and button of the panel.
    Text(p, QRectF(214, 30, 84, 14), "Input group", 11, Qt::AlignLeft | Qt::AlignVCenter, MUTED);
    const QRectF combo(214, 48, 58, 22);
    p.setPen(QPen(FRAME, 1));
    p.setBrush(Qt::white);
    p.drawRect(combo);
    // Shows CUT_MARK, the number selected in this case.
    Text(p, combo.adjusted(6, 0, -16, 0), QString::number(CUT_MARK), 12, Qt::AlignLeft | Qt::AlignVCenter, TEXT, true);
    p.setPen(Qt::NoPen);
    p.setBrush(TEXT);
    // A downward triangle 8 wide and 5 high near the right end, drawn as the list's drop-down
    // arrow.
    p.drawPolygon(QPolygonF({QPointF(combo.right() - 13, combo.top() + 9), QPointF(combo.right() - 5, combo.top() + 9),
                             QPointF(combo.right() - 9, combo.top() + 14)}));
    Pick(p, combo);
    const QRectF button(214, 80, 58, 22);
    p.setPen(QPen(QColor(150, 156, 166), 1));
    p.setBrush(QColor(232, 234, 238));
    p.drawRoundedRect(button, 3, 3);
    Text(p, button, "Input", 11, Qt::AlignCenter, TEXT);
    // Written last 9, plus cut mark 6, minus target 9.
    Tag(p, QPointF(206, 236), "9 + 6 - 9 = 6");
}

} // namespace

HowToContent HowToCutPosAdjustContent()
{
    // Step 7 refers back to "step 6" by its place in the list. Step 6's second example works out
    // as 11 + 12 - 9 = 14.
    return {
        "HowToCutPosAdjustForm",
        "How to the cut position adjustment",
        "Moves the place where the cutter cuts the roll paper, in the 17 steps of the list. The target is a cut "
        "through mark 9, the middle mark of the cut position pattern.",
        {
            "Load roll paper, as the panel says: \"Load Roll Paper to adjust the cut position.\"",
            "The program cannot read the cut position back, and the list shows 9 whenever the main window opens, "
            "not the stored value. If you do not know the number written last, make it known: click [Print], "
            "select 9 and click [Input].",
            "Click [Print] in the \"Print\" group and wait for \"The cut position adjustment pattern print has "
            "completed.\" The pattern ends with a form feed and sends no cut command of its own: the printer feeds "
            "the page out and its cutter cuts the roll paper.",
            "The pattern has 17 marks, each numbered at both ends. Mark 1 prints first and leaves the printer "
            "first, so it lies at the far end of the sheet. Find the mark the cut runs through, or the mark "
            "nearest to the cut.",
            "If the cut runs through mark 9, the cut position is right: you are done.",
            "Otherwise select the number written last, plus the number of the cut mark, minus 9. Written last 9, "
            "cut through mark 6: select 6. Written last 11, cut through mark 12: select 14. Click [Input] and "
            "wait for \"The cut position adjustment value has written properly.\" Note the number.",
            "Click [Print] again: the cut must now run through mark 9. If it does not, go on from step 6 with the "
            "number you wrote as the number written last. Each [Input] needs a print before it; otherwise it "
            "answers \"Please try this function after perform the pattern print.\"",
            "If the number to select would be below 1 or above 17, or the cut misses the marks, the cutter is off "
            "by more than this adjustment reaches: the printer's service manual holds the mechanical steps.",
        },
        {
            {"CutPatternPicture",
             "Cut position pattern, coming out of the printer: mark 1 at the far end. Here the cut runs through "
             "mark 6 with 9 written last, so select 9 + 6 - 9 = 6 and click [Input].",
             QSize(300, 256), DrawPattern},
        },
    };
}
