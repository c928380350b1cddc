/*
 * Builds the nozzle check page with a Print group and a Paper feed group. Print runs the
 * checkPages record's nozzle check print through RunItemOperation with the shared ItemContext,
 * which shows the busy and done texts. The feed button comes from NewPaperFeedButton with the same
 * context, and only the print button is connected in this constructor.
 */
#include "nozzlecheckprintpanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/panelparts.h"
#include "panels/paperfeed.h"
#include "procedures/programrecords.h"

NozzleCheckPrintPanel::NozzleCheckPrintPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    auto* print = NewButton("NozzleCheckPatternPrintBtn", "Print", this);
    auto* feed = NewPaperFeedButton("NozzleCheckPaperFeedBtn", context_, this);
    Content()->addWidget(NewGroup("NozzleCheckPrintGrp", "Print",
                                  {NewText("Click the [Print] button. The printer prints nozzle check pattern.", this)},
                                  print, this));
    Content()->addWidget(NewGroup("NozzleCheckPaperFeedGrp", "Paper feed",
                                  {NewText("Click the [Paper feed] button. The printer performs paper feed.", this)},
                                  feed, this));

    connect(print, &QPushButton::clicked, this, [this] { NozzleCheckPatternPrintBtnClick(); });
}

void NozzleCheckPrintPanel::NozzleCheckPatternPrintBtnClick()
{
    RunItemOperation(context_,
                     {.busyText = "Printing now...",
                      .operation = [this] { return context_.Records().checkPages.PrintNozzleCheck(); },
                      .doneText = "The nozzle check pattern print has completed."});
}
