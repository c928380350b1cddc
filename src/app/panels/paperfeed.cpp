/*
 * Builds the shared "Paper feed" button and its handler, which asks the carriage record to feed
 * paper and marks the carriage home only when the call returns RC_OK.
 */
#include "paperfeed.h"

#include <QPushButton>

#include "app/itemcontext.h"
#include "app/programrecords.h"

void HeadAngularPaperFeedBtnClick(TItemContext& context)
{
    const ResultCode rc = context.Records().carriage.PaperFeed();
    if (rc != RC_OK) {
        // A failed feed leaves CarriageHomeFlag as it was.
        context.HandleResultCode(rc);
        return;
    }
    context.Flags().CarriageHomeFlag = true;
}

QPushButton* NewPaperFeedButton(const QString& name, TItemContext& context, QWidget* parent)
{
    auto* button = new QPushButton("Paper feed", parent);
    button->setObjectName(name);
    button->setAccessibleName("Paper feed");
    // The lambda holds context by reference, so the context must outlive every button made here.
    QObject::connect(button, &QPushButton::clicked, button, [&context] { HeadAngularPaperFeedBtnClick(context); });
    return button;
}
