#include "headangadjustpanel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "items/itemcontext.h"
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
    Content()->addLayout(RightAligned(howTo));

    connect(print, &QPushButton::clicked, this, [this] { HeadAngularPrintBtnClick(); });
    connect(adjust, &QPushButton::clicked, this, [this] { HeadAngularCRMoveBtnClick(); });
    connect(howTo, &QPushButton::clicked, this, [this] { HeadAngularAdjustHowToBtnClick(); });
}

void HeadAngAdjustPanel::HeadAngularPrintBtnClick()
{
    ResultCode rc = context_.PutStatusMessage(MSG_BUSY_CHECKED, "Printing now...");
    if (rc == RC_OK)
        rc = context_.Records().carriage.PrintHeadAngularPage();
    if (rc == RC_OK)
        rc = context_.PutStatusMessage(MSG_DONE_CHECKED, "The head angular pattern print has completed.");
    if (rc != RC_OK)
        context_.HandleResultCode(rc);
}

void HeadAngAdjustPanel::HeadAngularCRMoveBtnClick()
{
    CarriageMoves& carriage = context_.Records().carriage;
    ResultCode rc = context_.PutStatusMessage(MSG_BUSY_CHECKED, "Moving now...");
    if (rc == RC_OK)
        rc = carriage.MoveToHeadAngularPosition();
    if (rc == RC_OK)
        rc = context_.PutStatusMessage(MSG_DONE_CHECKED, "The carriage has moved to adjustment position.");
    if (rc != RC_OK) {
        context_.HandleResultCode(rc);
        return;
    }
    // The technician adjusts the head while this box is open.
    DialogRequest box;
    box.text = "After you completed adjustment, click the [OK] button.";
    box.caption = "Information";
    box.icon = DialogIcon::Information;
    context_.Dialogs().Show(box);

    rc = context_.PutStatusMessage(MSG_BUSY_CHECKED, "Moving now...");
    if (rc == RC_OK)
        rc = carriage.MoveHome();
    if (rc == RC_OK)
        rc = context_.PutStatusMessage(MSG_DONE_CHECKED, "The carriage has moved to home position.");
    if (rc != RC_OK)
        context_.HandleResultCode(rc);
}

void HeadAngAdjustPanel::HeadAngularAdjustHowToBtnClick()
{
    context_.ShowHowTo("HowToHdAngAdjustForm");
}
