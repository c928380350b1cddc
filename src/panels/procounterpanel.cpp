/*
 * Builds the waste ink pad counter page: two titled groups, each with its instruction lines and
 * one centred button, and the two click handlers behind them. Both handlers pass their printer
 * call to RunItemOperation with Busy::Tolerant and Done::Plain, which lets the shared operation
 * code show the busy and done texts. Only on RC_OK does the read append the counter digits to the
 * status message, and only on RC_OK does the reset set the item's adjusted value to "0".
 */
#include "procounterpanel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/panelwidgets.h"
#include "procedures/programrecords.h"

namespace {

// Each text line becomes a label named after the group and its 1-based position. For example, name
// "ProCounterCheckGrp" with i = 0 gives "ProCounterCheckGrpText1Lbl". The button, created
// elsewhere, is moved into the group and centred between two equal stretches.
QGroupBox* Group(const QString& title, const QString& name, const QStringList& lines, QPushButton* button,
                 QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    auto* layout = new QVBoxLayout(group);
    for (int i = 0; i < lines.size(); ++i)
        layout->addWidget(NewPanelText(lines[i], QString("%1Text%2Lbl").arg(name).arg(i + 1), group));
    button->setParent(group);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(button);
    row->addStretch(1);
    layout->addLayout(row);
    return group;
}

} // namespace

ProCounterPanel::ProCounterPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    // The buttons exist before the groups so that Group can place them, and so that the connects
    // below can use the same pointers.
    auto* read = NewPanelButton("Read", "ProCounterCheckBtn", this);
    auto* reset = NewPanelButton("Reset", "ProCounterClearBtn", this);
    Content()->addWidget(
        Group("Read", "ProCounterCheckGrp",
              {"Click the [Read] button. The present value is read from EEPROM.", "The maximum value is 60,352 points.",
               "If it is over 42,200 points, please replace the waste ink pad."},
              read, this));
    Content()->addWidget(Group("Reset", "ProCounterClearGrp",
                               {"Click the [Reset] button. The Waste Ink Pad counter value is initialized.",
                                "Replace the Waste Ink Pad after performing this function."},
                               reset, this));
    connect(read, &QPushButton::clicked, this, [this] { ProCounterCheckBtnClick(); });
    connect(reset, &QPushButton::clicked, this, [this] { ProCounterClearBtnClick(); });
}

void ProCounterPanel::ProCounterCheckBtnClick()
{
    // The read fills digits inside the operation. The digits are appended after the done text
    // "Waste Ink Pad counter value = " only when the result is RC_OK, so a failed read adds
    // nothing after it.
    std::string digits;
    const ResultCode rc =
        RunItemOperation(context_,
                         {.busy = ItemOperation::Busy::Tolerant,
                          .busyText = "Reading now...",
                          .operation = [&] { return context_.Records().maintenance.ReadWasteInkCounter(digits); },
                          .done = ItemOperation::Done::Plain,
                          .doneText = "Waste Ink Pad counter value = "});
    if (rc == RC_OK)
        context_.PutStatusMessage(MSG_APPEND, QString::fromStdString(digits));
}

void ProCounterPanel::ProCounterClearBtnClick()
{
    const ResultCode rc =
        RunItemOperation(context_,
                         {.busy = ItemOperation::Busy::Tolerant,
                          .busyText = "Initializing now...",
                          .operation = [this] { return context_.Records().maintenance.ResetWasteInkCounter(); },
                          .done = ItemOperation::Done::Plain,
                          .doneText = "The Waste Ink Pad counter has initialized properly."});
    // On success the adjusted-items display for this page shows 0, which is the counter's value
    // after the reset. A failed reset leaves the display as it was.
    if (rc == RC_OK)
        context_.SetAdjustedItem("ShowProCounterPnl", "0");
}
