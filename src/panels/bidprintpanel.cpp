/*
 * Builds the Bi-D print page: four dot-type checkboxes, all ticked at first, in a two-column grid,
 * plus Print, paper-feed, go-to-input and how-to buttons. Print passes the four ticks to the Bi-D
 * print procedure through RunItemOperation. Going to the input page also starts a read there, so
 * its rows are filled from the printer as the page opens.
 */
#include "bidprintpanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/bidinputpanel.h"
#include "panels/panelparts.h"
#include "panels/paperfeed.h"
#include "procedures/programrecords.h"

BidPrintPanel::BidPrintPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    Content()->addWidget(
        NewText("Click the [Print] button to print the Bi-D adjustment pattern of checked items.", this));
    Content()->addWidget(NewText("Use Photo Quality Inkjet paper (A4 size or Letter size)", this));

    // Object name and caption for each box, in the order of requests_ and of
    // PrintBidCheckPattern's four arguments.
    const std::pair<const char*, const char*> boxes[] = {
        {"BidVSD1PrnRequestCheckBox", "VSD1"},
        {"BidVSD2PrnRequestCheckBox", "VSD2"},
        {"BidVSD2DPrnRequestCheckBox", "VSD2'"},
        {"BidVSD4PrnRequestCheckBox", "VSD4"},
    };
    auto* grid = new QGridLayout;
    grid->setContentsMargins(24, 8, 24, 8);
    for (std::size_t i = 0; i < requests_.size(); ++i) {
        auto* box = new QCheckBox(boxes[i].second, this);
        box->setObjectName(boxes[i].first);
        box->setAccessibleName(boxes[i].second);
        box->setChecked(true);
        requests_[i] = box;
        // Two boxes per grid row. For example, index 2 (VSD2') goes to row 1, column 0.
        grid->addWidget(box, static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    Content()->addLayout(grid);

    auto* print = NewButton("BidPrintOKBtn", "Print", this);
    print->setDefault(true);
    auto* showInput = NewButton("BidPrintShowInputBtn", "Go to input page", this);
    auto* howTo = NewButton("BidPrintHowToAdjustBtn", "How to adjust", this);
    auto* feed = NewPaperFeedButton("BidPrintPaperFeedBtn", context_, this);
    auto* row = new QHBoxLayout;
    row->addWidget(print);
    row->addWidget(feed);
    row->addStretch(1);
    row->addWidget(showInput);
    Content()->addSpacing(8);
    Content()->addLayout(row);
    Content()->addLayout(RightAligned(howTo));

    connect(print, &QPushButton::clicked, this, [this] { BidPrintOKBtnClick(); });
    connect(showInput, &QPushButton::clicked, this, [this] { BidPrintShowInputBtnClick(); });
    connect(howTo, &QPushButton::clicked, this, [this] { BidPrintHowToAdjustBtnClick(); });
}

void BidPrintPanel::BidPrintOKBtnClick()
{
    const bool vsd1 = requests_[0]->isChecked();
    const bool vsd2 = requests_[1]->isChecked();
    const bool vsd2d = requests_[2]->isChecked();
    const bool vsd4 = requests_[3]->isChecked();
    // With no dot type ticked there is nothing to print, so only the status message appears.
    if (!vsd1 && !vsd2 && !vsd2d && !vsd4) {
        context_.PutStatusMessage(MSG_ERROR, "Please select item.");
        return;
    }
    const ResultCode rc = RunItemOperation(
        context_,
        {.busyText = "Printing now...",
         .operation = [&] { return context_.Records().bid.PrintBidCheckPattern(vsd1, vsd2, vsd2d, vsd4); },
         .doneText = "The Bi-D pattern print has completed."});
    // Only after a failed print, and only while a trial is still outstanding, the status line also
    // gets TRIAL_OUTSTANDING_TEXT.
    if (rc != RC_OK && context_.Records().trials.Outstanding())
        context_.PutStatusMessage(MSG_LINE, TRIAL_OUTSTANDING_TEXT);
}

void BidPrintPanel::BidPrintShowInputBtnClick()
{
    context_.HideAllItemPanels(false);
    // The cast is null if the shown panel is not a BidInputPanel, and then no read is started.
    if (auto* input = qobject_cast<BidInputPanel*>(context_.ShowPanel("BidInputPnl")))
        input->BidInputCheckBtnClick();
}

void BidPrintPanel::BidPrintHowToAdjustBtnClick()
{
    context_.ShowHowTo("HowToBidAdjustForm");
}
