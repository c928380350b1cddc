/*
 * Builds the two panels of the DOA refurbishment: the first drives the whole sequence from one
 * button, and the second only lists what the technician does at the printer. The click runs
 * StartExchange, hides the item panels and shows ExchangePnl2. It then waits through an operation
 * with no work of its own until its done text, resets the EEPROM to the delivery setting, waits
 * for the printer to be switched off, counts down, and closes the main window. Any result other
 * than RC_OK stops the sequence where it is.
 */
#include "exchangepanels.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/panelwidgets.h"
#include "procedures/programrecords.h"

namespace {

// This text is shared: it is the first operation's busy text and is restated as the status once
// the second panel is shown.
const char* const EXCHANGE_BUSY = "Performing the transportion liquid exchange function now.";

} // namespace

ExchangePanel1::ExchangePanel1(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    Content()->addSpacing(8);
    Content()->addWidget(NewPanelText("Click the [Transportation liquid exchange sequence] button to start the "
                                      "Refurbishment for DOA function.",
                                      "ExchangeStartLbl", this));
    Content()->addSpacing(16);
    // A large clickable panel, as the sequence's one way in.
    auto* start = new QPushButton("Transportation liquid exchange sequence", this);
    start->setObjectName("ExchangeSequence1Pnl");
    start->setAccessibleName("Transportation liquid exchange sequence");
    start->setToolTip("To discharge Ink with Transportation Liquid.");
    start->setMinimumHeight(48);
    QFont bold = start->font();
    bold.setBold(true);
    start->setFont(bold);
    Content()->addWidget(start);
    connect(start, &QPushButton::clicked, this, [this] { ExchangeSequence1PnlClick(); });
}

void ExchangePanel1::ExchangeSequence1PnlClick()
{
    // The reference points into the context's records and is captured by reference by the later
    // lambdas and calls.
    DoaRefurbishment& doa = context_.Records().doa;
    ResultCode rc = RunItemOperation(context_,
                                     {.busyText = EXCHANGE_BUSY,
                                      .operation =
                                          [this, &doa] {
                                              // The printer will be switched off: whatever happens
                                              // now, the window's close must not try to end the link.
                                              context_.Flags().SkipLinkCloseFlag = true;
                                              return doa.StartExchange();
                                          },
                                      .done = ItemOperation::Done::None});
    // A failed start returns before any panel is hidden or shown.
    if (rc != RC_OK)
        return;

    context_.HideAllItemPanels(true);
    // The kept busy text turns blue again while the technician works at
    // the printer.
    context_.PutStatusMessage(MSG_BUSY, EXCHANGE_BUSY);
    // The step panel is shown by name, and the repaint makes it visible before the long wait
    // starts.
    context_.ShowPanel("ExchangePnl2");
    context_.Repaint();

    // The ready wait lasts until the technician has done the three steps.
    rc = RunItemOperation(
        context_,
        {.busy = ItemOperation::Busy::None, .doneText = "The transportion liquid exchange function has completed."});
    // The reset runs only after the wait succeeded; rc then carries the reset's own result.
    if (rc == RC_OK)
        rc = RunItemOperation(context_,
                              {.busyText = "Resetting EEPROM data to delivery setting now.",
                               .operation = [this, &doa] { return doa.ResetToDeliverySetting(context_.Model()); },
                               .doneText = "The EEPROM data has been reset properly."});
    if (rc != RC_OK)
        return;

    // WaitForPowerOff gets two callbacks: one shows the box asking for power off, the other writes
    // the please-wait status.
    doa.WaitForPowerOff([this] { ShowBox("Trun off the printer. Don't disconnect AC cable."); },
                        [this] { ShowPleaseWait(); });
    // Each digit reported by CountDown becomes a third status line, for example "3".
    doa.CountDown([this](int digit) { ShowPleaseWait(QString::number(digit)); });
    // An empty info message clears the please-wait lines before the final box.
    context_.PutStatusMessage(MSG_INFO, QString());
    context_.Repaint();
    ShowBox("Disconnect AC cable.");
    // The window closes only after the box asking to disconnect AC is shown.
    context_.CloseMainWindow();
}

// With an empty extraLine, two lines are written; otherwise the extra line is added as a third.
void ExchangePanel1::ShowPleaseWait(const QString& extraLine)
{
    context_.PutStatusMessage(MSG_INFO, "Please wait...");
    context_.PutStatusMessage(MSG_LINE, "Don't disconnect AC cable.");
    if (!extraLine.isEmpty())
        context_.PutStatusMessage(MSG_LINE, extraLine);
    context_.Repaint();
}

// Each box is owned by the main window, has the caption "Information" and carries the information
// icon.
void ExchangePanel1::ShowBox(const char* text)
{
    DialogRequest box;
    box.owner = DialogOwner::MainWindow;
    box.text = text;
    box.caption = "Information";
    box.icon = DialogIcon::Information;
    context_.Dialogs().Show(box);
}

// The context parameter is unnamed because this panel performs no operations.
ExchangePanel2::ExchangePanel2(const ItemEntry& entry, ItemContext&)
    : ItemPanel(entry)
{
    auto* group = new QGroupBox("When the carriage stops at I/C exchange position,", this);
    group->setObjectName("ExchangeStepsGrp");
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(10);
    // Each row holds a heading, the technician's action and the printer's response.
    const char* const steps[][3] = {
        {"1st step: ", "Press the roll-paper SW after removing the ink cartridge.",
         "The printer starts the ink discharge."},
        {"2nd step: ", "Press the roll-paper SW after installing the jig.",
         "The printer starts the transportation liquid charge."},
        {"3rd step: ", "Press the roll-paper SW after removing the jig.",
         "The printer starts the transportation liquid discharge."},
    };
    // The bound 3 matches the three rows of steps.
    for (int i = 0; i < 3; ++i) {
        const QString step = QString("ExchangeStep%1").arg(i + 1);
        auto* label = NewPanelText(steps[i][0], step + "Lbl", group, true);
        // The heading stays on one line, top-aligned beside its two wrapped lines.
        label->setWordWrap(false);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(0);
        lines->addWidget(NewPanelText(steps[i][1], step + "ActionLbl", group));
        lines->addWidget(NewPanelText(steps[i][2], step + "ResultLbl", group));
        grid->addWidget(label, i, 0);
        grid->addLayout(lines, i, 1);
    }
    // Only the text column stretches, so the headings keep their natural width.
    grid->setColumnStretch(1, 1);
    Content()->addSpacing(8);
    Content()->addWidget(group);
}
