/*
 * Builds a panel that prints the head check pattern, with a paper feed button made by the shared
 * helper and a link to the head ID input page. The print click runs one records operation with its
 * busy and done texts. The link hides the item panels and then shows HeadIDInputPnl.
 */
#include "headcheckprintpanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/panelwidgets.h"
#include "panels/paperfeed.h"
#include "procedures/programrecords.h"

HeadCheckPrintPanel::HeadCheckPrintPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    auto* printText = NewPanelText("Click the [Print] button. The printer prints the head check pattern .",
                                   "HeadCheckPrintLbl", this);
    auto* paperText =
        NewPanelText("Use Photo Quality Inkjet Paper(A4 Size or Letter Size)", "HeadCheckPaperLbl", this, true);

    auto* print = NewPanelButton("Print", "HeadCheckPrintBtn", this);
    // Marks Print as the panel's default button.
    print->setDefault(true);
    auto* feed = NewPaperFeedButton("HeadCheckPaperFeedBtn", context_, this);
    // Gives the feed button a minimum width of 96 pixels.
    feed->setMinimumWidth(96);
    // The stretches on both sides keep the print and feed buttons centred together.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(feed);
    buttons->addStretch(1);

    auto* inputShow = NewPanelButton("Go to input page", "HeadIDInputShowBtn", this);
    auto* back = new QHBoxLayout;
    // A single leading stretch pushes the link button to the right edge.
    back->addStretch(1);
    back->addWidget(inputShow);

    Content()->addSpacing(8);
    Content()->addWidget(printText);
    Content()->addSpacing(4);
    Content()->addWidget(paperText);
    Content()->addSpacing(16);
    Content()->addLayout(buttons);
    Content()->addSpacing(24);
    Content()->addLayout(back);

    connect(print, &QPushButton::clicked, this, [this] { HeadCheckPrintBtnClick(); });
    connect(inputShow, &QPushButton::clicked, this, [this] { HeadIDInputShowBtnClick(); });
}

void HeadCheckPrintPanel::HeadCheckPrintBtnClick()
{
    // The result is not used; the busy and done texts are the only feedback.
    RunItemOperation(context_,
                     {.busyText = "Printing now...",
                      .operation = [this] { return context_.Records().checkPattern.PrintHeadCheck(); },
                      .doneText = "The head check pattern print has completed."});
}

void HeadCheckPrintPanel::HeadIDInputShowBtnClick()
{
    // The item panels are hidden first, so the input panel shown next takes their place.
    context_.HideAllItemPanels(false);
    context_.ShowPanel("HeadIDInputPnl");
}
