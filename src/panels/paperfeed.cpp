#include "paperfeed.h"

#include <QPushButton>

#include "items/itemcontext.h"
#include "procedures/programrecords.h"

void HeadAngularPaperFeedBtnClick(ItemContext& context)
{
    const ResultCode rc = context.Records().carriage.PaperFeed();
    if (rc != RC_OK) {
        context.HandleResultCode(rc);
        return;
    }
    context.Flags().CarriageHomeFlag = true;
}

QPushButton* NewPaperFeedButton(const QString& name, ItemContext& context, QWidget* parent)
{
    auto* button = new QPushButton("Paper feed", parent);
    button->setObjectName(name);
    button->setAccessibleName("Paper feed");
    QObject::connect(button, &QPushButton::clicked, button, [&context] { HeadAngularPaperFeedBtnClick(context); });
    return button;
}
