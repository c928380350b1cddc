#include "a4checkprintpanel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "items/itemcontext.h"
#include "panels/panelparts.h"
#include "procedures/programrecords.h"

A4CheckPrintPanel::A4CheckPrintPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    auto* print = NewButton("A4PrintBtn", "Print", this);
    auto* howTo = NewButton("HowToCheckA4Pat", "How to check", this);
    Content()->addWidget(NewGroup(
        "A4CheckPrintGrp", "Print",
        {NewText("Click the [Print] button to print the A4 normal paper check pattern.", this),
         NewText("- PF adjustment check pattern", this), NewText("- PW sensor adjustment check pattern", this)},
        print, this));
    Content()->addLayout(RightAligned(howTo));

    connect(print, &QPushButton::clicked, this, [this] { A4PrintBtnClick(); });
    connect(howTo, &QPushButton::clicked, this, [this] { HowToCheckA4PatClick(); });
}

void A4CheckPrintPanel::A4PrintBtnClick()
{
    ProgramRecords& records = context_.Records();
    ResultCode rc = context_.PutStatusMessage(MSG_BUSY_CHECKED, "Printing now...");
    // The PF block checks the stored value: after a PF pattern the printer
    // still feeds with the pattern's last trial value.
    if (rc == RC_OK)
        rc = records.checkPattern.PrintA4CheckPage(
            records.random, [this] { context_.RepaintBetweenTries(); },
            [&records] { return records.feedAdjustments.PutStoredPFInForce(); });
    if (rc == RC_OK)
        rc = context_.PutStatusMessage(MSG_DONE_CHECKED, "The A4 check pattern print has completed.");
    if (rc != RC_OK)
        context_.HandleResultCode(rc);
}

void A4CheckPrintPanel::HowToCheckA4PatClick()
{
    context_.ShowHowTo("HowToCheckA4PatForm");
}
