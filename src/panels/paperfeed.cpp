/*
 * Sends a paper feed through the shared item-operation runner and, on success, marks the carriage
 * as home. The builder wires each "Paper feed" button to that one handler.
 */
#include "paperfeed.h"

#include <QPushButton>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "procedures/programrecords.h"

void HeadAngularPaperFeedBtnClick(ItemContext& context)
{
    // No messages: the feed goes out at once, from any page.
    const ResultCode rc = RunItemOperation(context,
                                           {.busy = ItemOperation::Busy::None,
                                            .operation = [&context] { return context.Records().carriage.PaperFeed(); },
                                            .done = ItemOperation::Done::None});
    // Only RC_OK sets the flag; a failed feed leaves CarriageHomeFlag as it was, and the PG moves
    // later read that flag.
    if (rc == RC_OK)
        context.Flags().CarriageHomeFlag = true;
}

QPushButton* NewPaperFeedButton(const QString& name, ItemContext& context, QWidget* parent)
{
    auto* button = new QPushButton("Paper feed", parent);
    button->setObjectName(name);
    button->setAccessibleName("Paper feed");
    // The lambda holds the context by reference, so the ItemContext must outlive every button
    // built here.
    QObject::connect(button, &QPushButton::clicked, button, [&context] { HeadAngularPaperFeedBtnClick(context); });
    return button;
}
