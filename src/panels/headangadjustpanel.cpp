/*
 * Builds three titled groups, each with a button (print the pattern, move the carriage, paper
 * feed), plus a How to adjust button. The adjust path moves the carriage to the head angular
 * position, keeps an information box open while the head is set, then moves the carriage home. A
 * failed first move skips both the box and the return home. Print and how-to are single calls. The
 * paper feed button is built with the context by NewPaperFeedButton and is not connected in this
 * file.
 */
#include "headangadjustpanel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/panelparts.h"
#include "panels/paperfeed.h"
#include "platform/dialogservice.h"
#include "procedures/programrecords.h"

HeadAngAdjustPanel::HeadAngAdjustPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    auto* print = NewButton("HeadAngularPrintBtn", "Print", this);
    auto* adjust = NewButton("HeadAngularCRMoveBtn", "Adjust", this);
    // The feed button gets the context here, and its click is not connected below.
    auto* feed = NewPaperFeedButton("HeadAngularPaperFeedBtn", context_, this);
    auto* howTo = NewButton("HeadAngularAdjustHowToBtn", "How to adjust", this);

    Content()->addWidget(NewGroup("HeadAngularPrintGrp", "Print",
                                  {NewText("Click the [Print] button. The printer prints check pattern.", this),
                                   NewText("Use Photo Quality Inkjet Paper (A4 Size or Letter Size)", this)},
                                  print, this));
    Content()->addWidget(NewGroup(
        "HeadAngularAdjustGrp", "Adjust",
        {NewText("Click the [Adjust] button. The carriage moves to adjustment position.", this)}, adjust, this));
    Content()->addWidget(NewGroup("HeadAngularPaperFeedGrp", "Paper feed",
                                  {NewText("Click the [Paper feed] button. The printer performs paper feed.", this)},
                                  feed, this));
    // The how-to button sits at the right, under the three groups.
    Content()->addLayout(RightAligned(howTo));

    connect(print, &QPushButton::clicked, this, [this] { HeadAngularPrintBtnClick(); });
    connect(adjust, &QPushButton::clicked, this, [this] { HeadAngularCRMoveBtnClick(); });
    connect(howTo, &QPushButton::clicked, this, [this] { HeadAngularAdjustHowToBtnClick(); });
}

void HeadAngAdjustPanel::HeadAngularPrintBtnClick()
{
    // The result is not used; the busy and done texts are the only feedback.
    RunItemOperation(context_,
                     {.busyText = "Printing now...",
                      .operation = [this] { return context_.Records().carriage.PrintHeadAngularPage(); },
                      .doneText = "The head angular pattern print has completed."});
}

void HeadAngAdjustPanel::HeadAngularCRMoveBtnClick()
{
    // The reference points into the context's records and is shared by both move lambdas.
    CarriageMoves& carriage = context_.Records().carriage;
    const ResultCode rc = RunItemOperation(context_,
                                           {.busyText = "Moving now...",
                                            .operation = [&carriage] { return carriage.MoveToHeadAngularPosition(); },
                                            .doneText = "The carriage has moved to adjustment position."});
    if (rc != RC_OK)
        return;
    // The technician adjusts the head while this box is open.
    DialogRequest box;
    box.text = "After you completed adjustment, click the [OK] button.";
    box.caption = "Information";
    box.icon = DialogIcon::Information;
    context_.Dialogs().Show(box);

    // The result of the move home is not checked, since nothing follows it.
    RunItemOperation(context_,
                     {.busyText = "Moving now...",
                      .operation = [&carriage] { return carriage.MoveHome(); },
                      .doneText = "The carriage has moved to home position."});
}

void HeadAngAdjustPanel::HeadAngularAdjustHowToBtnClick()
{
    // The how-to page is chosen by the form name passed here.
    context_.ShowHowTo("HowToHdAngAdjustForm");
}
