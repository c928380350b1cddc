/*
 * Builds the "Adjusted items" column: a three-column grid of captions and value displays. Each
 * display is a QLabel found later by its object name. The constructor fills rows top to bottom
 * with a running row counter, using lambdas that add a bold heading, a full-width display or a
 * caption beside its display. Callers write through SetDisplay by name, and ClearOnClose empties a
 * fixed subset of the displays.
 */
#include "adjusteditemspanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A value display: a white box with a thin grey line all round.
const char* const DISPLAY_STYLE = "border: 1px solid #a0a0a0; background: white; padding: 0 2px;";

// The bold case copies the label's own font, so only the weight changes.
QLabel* Caption(const QString& text, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

AdjustedItemsPanel::AdjustedItemsPanel(QWidget* parent)
    : QFrame(parent)
{
    setObjectName("AdjustedItemsPnl");
    setAccessibleName("Adjusted items");
    setFrameShape(QFrame::StyledPanel);
    QFont small = font();
    // Child widgets inherit this font, so the whole panel uses 90% of the normal size.
    small.setPointSizeF(small.pointSizeF() * 0.9);
    setFont(small);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    int row = 0;
    // Each lambda captures row by reference. section and wide advance it; labelled leaves it, so a
    // second pair could share the line at another column.
    auto section = [&](const QString& caption) { grid->addWidget(Caption(caption, this, true), row++, 0, 1, 3); };
    auto wide = [&](const QString& name, const QString& caption) {
        grid->addWidget(AddDisplay(name, caption), row++, 0, 1, 3);
    };
    auto labelled = [&](const QString& caption, const QString& name, int column = 0) {
        grid->addWidget(Caption(caption, this), row, column);
        grid->addWidget(AddDisplay(name, caption), row, column + 1);
    };

    auto* title = Caption("Adjusted items", this, true);
    title->setAlignment(Qt::AlignCenter);
    grid->addWidget(title, row++, 0, 1, 3);

    section("Head ID");
    auto* headIdPnl = new QFrame(this);
    headIdPnl->setObjectName("ShowHeadIDPnl");
    // The id selector limits the box style to this frame, so the label inside does not draw a
    // second border.
    headIdPnl->setStyleSheet(QString("#ShowHeadIDPnl { %1 }").arg(DISPLAY_STYLE));
    auto* headIdLayout = new QVBoxLayout(headIdPnl);
    headIdLayout->setContentsMargins(2, 1, 2, 1);
    auto* headIdLbl = new QLabel(headIdPnl);
    headIdLbl->setObjectName("ShowHeadIDLbl");
    headIdLbl->setAccessibleName("Head ID");
    headIdLbl->setWordWrap(true);
    headIdLbl->setMinimumHeight(26);
    headIdLayout->addWidget(headIdLbl);
    grid->addWidget(headIdPnl, row++, 0, 1, 3);

    section("PF adjustment");
    wide("ShowPFAdjustValuePnl", "PF adjustment");

    section("PW sensor adjustment");
    // Each sensor pair stands on its own line, hence the row++ after every labelled call.
    labelled("Top", "ShowPWHMYUPnl");
    row++;
    labelled("Bottom", "ShowPWHMYDPnl");
    row++;
    labelled("Left", "ShowPWHMXDPnl");
    row++;
    labelled("Right", "ShowPWHMXUPnl");
    row++;

    section("Bi-D");
    grid->addWidget(Caption("Black", this), row, 1, Qt::AlignCenter);
    grid->addWidget(Caption("Color", this), row, 2, Qt::AlignCenter);
    row++;
    // Each pair is a caption and the key used in the display names; "VSD2'" uses key "2d", giving
    // ShowBid2dBkPnl and ShowBid2dClPnl.
    const std::pair<const char*, const char*> bid[] = {{"VSD1", "1"}, {"VSD2", "2"}, {"VSD2'", "2d"}, {"VSD4", "4"}};
    for (const auto& [caption, key] : bid) {
        grid->addWidget(Caption(caption, this), row, 0);
        grid->addWidget(AddDisplay(QString("ShowBid%1BkPnl").arg(key), QString("%1 Black").arg(caption)), row, 1);
        grid->addWidget(AddDisplay(QString("ShowBid%1ClPnl").arg(key), QString("%1 Color").arg(caption)), row, 2);
        row++;
    }

    section("Pixel shift adjustment");
    const char* letters[] = {"A", "B", "C", "D", "E", "F"};
    // Steps two letters at a time: i = 0, 2, 4 give A/B, C/D and E/F. Each pair goes in a nested
    // grid that spans all three columns, with displays such as ShowColorShiftAPnl.
    for (int i = 0; i < 6; i += 2) {
        auto* pair = new QGridLayout;
        pair->setHorizontalSpacing(4);
        for (int j = 0; j < 2; ++j) {
            pair->addWidget(Caption(letters[i + j], this), 0, 2 * j);
            pair->addWidget(AddDisplay(QString("ShowColorShift%1Pnl").arg(letters[i + j]),
                                       QString("Pixel shift %1").arg(letters[i + j])),
                            0, 2 * j + 1);
        }
        grid->addLayout(pair, row++, 0, 1, 3);
    }

    section("USB ID");
    wide("ShowUSBIDPnl", "USB ID");
    section("IEEE1394 ID");
    wide("ShowIEEE1394IDPnl", "IEEE1394 ID");
    section("Waste Ink Pad Counter");
    wide("ShowProCounterPnl", "Waste Ink Pad Counter");
    // The empty row after the last display takes the spare height, keeping the items packed at the
    // top. Columns 1 and 2 share the spare width equally.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
}

// Every display is a direct child of the panel, so Display can find it by name. The caption
// becomes its accessible name.
QLabel* AdjustedItemsPanel::AddDisplay(const QString& name, const QString& caption)
{
    auto* display = new QLabel(this);
    display->setObjectName(name);
    display->setAccessibleName(caption);
    display->setAlignment(Qt::AlignCenter);
    display->setMinimumHeight(15);
    display->setStyleSheet(DISPLAY_STYLE);
    return display;
}

QLabel* AdjustedItemsPanel::Display(const QString& name) const
{
    // findChild searches all descendants by object name and returns null when no label has that
    // name.
    return findChild<QLabel*>(name);
}

void AdjustedItemsPanel::SetDisplay(const QString& name, const QString& text) const
{
    // An unknown name is ignored, with nothing written.
    if (QLabel* display = Display(name))
        display->setText(text);
}

void AdjustedItemsPanel::ClearOnClose() const
{
    // Only these ten displays are emptied; all others keep their last values.
    for (const char* name : {"ShowBid1BkPnl", "ShowBid1ClPnl", "ShowBid2BkPnl", "ShowBid2ClPnl", "ShowBid2dBkPnl",
                             "ShowBid2dClPnl", "ShowBid4BkPnl", "ShowBid4ClPnl", "ShowUSBIDPnl", "ShowProCounterPnl"})
        SetDisplay(name, QString());
    // ShowHeadIDPnl is emptied, its label (the head ID) keeps its text.
}
