/*
 * Holds one paper-feed correction: the technician prints the PF pattern, types or steps a value,
 * and writes it to the printer or reads it back. Writing first checks the edit's text through
 * FeedAdjustments::PFByte and PFByteValid. Only after a successful write is the text passed on
 * through SetAdjustedItem. Reading clears the edit and repaints before the device call, so an old
 * value never stands beside a new read. The paper-feed group reuses the shared feed button, which
 * keeps the carriage-home flag in step with the PG panel.
 */
#include "pfadjustpanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/panelparts.h"
#include "panels/paperfeed.h"
#include "procedures/programrecords.h"
#include "widgets/updown.h"

PfAdjustPanel::PfAdjustPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    auto* print = NewButton("PFAdjustPrintBtn", "Print", this);
    // The print button goes to the right of its two instruction lines, and its click is connected
    // at the end of the constructor.
    Content()->addWidget(NewGroup("PFAdjustPrintGrp", "Print",
                                  {NewText("Click the [Print] button. The printer prints check pattern .", this),
                                   NewText("Use Normal Paper(A4 Size or Letter Size)", this)},
                                  print, this));

    auto* input = new QGroupBox("Input", this);
    input->setObjectName("PFAdjustInputGrp");
    auto* inputLayout = new QVBoxLayout(input);
    inputLayout->setContentsMargins(8, 4, 8, 6);
    inputLayout->setSpacing(2);
    inputLayout->addWidget(NewText("Click the [Input] button. The input value is written in EEPROM.", input));
    inputLayout->addWidget(NewText("The input range is -4 to 4.", input));
    // The edit starts at "0" when built, but Reset empties it each time the item is chosen.
    edit_ = new QLineEdit("0", input);
    edit_->setObjectName("PFAdjustDataEdit");
    edit_->setAccessibleName("PF adjustment value");
    edit_->setFixedWidth(44);
    edit_->setAlignment(Qt::AlignRight);
    // The up-down steps the value between -PF_LIMIT and +PF_LIMIT.
    auto* upDown =
        new UpDown("PFAdjustDataUpDown", edit_, -FeedAdjustments::PF_LIMIT, FeedAdjustments::PF_LIMIT, input);
    auto* write = NewButton("PFAdjustInputBtn", "Input", input);
    // Enter in the value's edit writes it.
    write->setDefault(true);
    auto* read = NewButton("PFAdjustCheckBtn", "Read", input);
    auto* valueRow = new QHBoxLayout;
    valueRow->setSpacing(4);
    valueRow->addSpacing(24);
    valueRow->addWidget(edit_);
    valueRow->addWidget(upDown);
    valueRow->addStretch(1);
    valueRow->addWidget(write);
    valueRow->addWidget(read);
    inputLayout->addLayout(valueRow);
    Content()->addWidget(input);

    // The same handler serves this button as every other "Paper feed" button, so a feed here also
    // marks the carriage home.
    auto* feed = NewPaperFeedButton("PFAdjustPaperFeedBtn", context_, this);
    Content()->addWidget(NewGroup("PFAdjustPaperFeedGrp", "Paper feed",
                                  {NewText("Click the [Paper feed] button. The printer performs paper feed.", this)},
                                  feed, this));
    auto* howTo = NewButton("PFAdjustHowToBtn", "How to adjust", this);
    Content()->addLayout(RightAligned(howTo));

    connect(print, &QPushButton::clicked, this, [this] { PFAdjustPrintBtnClick(); });
    connect(write, &QPushButton::clicked, this, [this] { PFAdjustInputBtnClick(); });
    connect(read, &QPushButton::clicked, this, [this] { PFAdjustCheckBtnClick(); });
    connect(howTo, &QPushButton::clicked, this, [this] { PFAdjustHowToBtnClick(); });
}

void PfAdjustPanel::Reset()
{
    // An empty edit shows that nothing has been read or typed since the item was chosen.
    edit_->clear();
}

void PfAdjustPanel::PFAdjustInputBtnClick()
{
    // The edit's text becomes a byte, and PFByteValid decides whether that byte may be written.
    const std::uint8_t byte = FeedAdjustments::PFByte(edit_->text().toStdString());
    if (!FeedAdjustments::PFByteValid(byte)) {
        // On bad input, focus returns to the edit so the technician can correct it at once;
        // nothing reaches the printer.
        edit_->setFocus();
        context_.PutStatusMessage(MSG_ERROR, "The input value is wrong.");
        return;
    }
    // Only the converted byte is written; the edit's text is not read again for the write.
    const ResultCode rc =
        RunItemOperation(context_,
                         {.busyText = "Writing now...",
                          .operation = [&] { return context_.Records().feedAdjustments.WritePF(byte); },
                          .doneText = "The PF adjustment value has written properly."});
    if (rc == RC_OK)
        context_.SetAdjustedItem("ShowPFAdjustValuePnl", edit_->text());
}

void PfAdjustPanel::PFAdjustCheckBtnClick()
{
    edit_->clear();
    // The repaint makes the cleared edit visible before the read blocks.
    context_.Repaint();
    int value = 0;
    // The value starts at 0; the read fills it by reference, and the shown callback puts it into
    // the edit.
    RunItemOperation(context_,
                     {.busyText = "Reading now...",
                      .operation = [&] { return context_.Records().feedAdjustments.ReadPF(value); },
                      .shown = [&] { edit_->setText(QString::number(value)); },
                      .doneText = "The PF adjustment value has read properly."});
}

void PfAdjustPanel::PFAdjustPrintBtnClick()
{
    const ResultCode rc =
        RunItemOperation(context_,
                         {.busyText = "Printing now...",
                          .operation = [this] { return context_.Records().feedAdjustments.PrintPFPage(); },
                          .doneText = "The PF adjustment pattern print has completed."});
    // A failed print adds one more line when trials are still outstanding; a successful print adds
    // nothing here.
    if (rc != RC_OK && context_.Records().trials.Outstanding())
        context_.PutStatusMessage(MSG_LINE, TRIAL_OUTSTANDING_TEXT);
}

void PfAdjustPanel::PFAdjustHowToBtnClick()
{
    context_.ShowHowTo("HowToPFAdjustForm");
}
