/*
 * Builds the A4 plain-paper check page, with a Print group that names the PF and PW sensor
 * patterns and a How-to button below it. Print hands one operation to RunItemOperation, which
 * shows the busy text, runs the check-page procedure and then reports the done text. How-to only
 * opens the help form, and nothing is sent to the printer.
 */
#include "a4checkprintpanel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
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
    // The callback given to PrintA4Page repaints the window between the procedure's tries, so the
    // panel keeps drawing while the print is retried.
    RunItemOperation(
        context_,
        {.busyText = "Printing now...",
         .operation =
             [this] { return context_.Records().checkPages.PrintA4Page([this] { context_.RepaintBetweenTries(); }); },
         .doneText = "The A4 check pattern print has completed."});
}

void A4CheckPrintPanel::HowToCheckA4PatClick()
{
    context_.ShowHowTo("HowToCheckA4PatForm");
}
