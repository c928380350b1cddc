#include "a3pcheckprintpanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "items/itemcontext.h"
#include "panels/panelparts.h"
#include "procedures/programrecords.h"

A3PCheckPrintPanel::A3PCheckPrintPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    static const char* const CONTENTS[] = {
        "1. Waste Ink Pad counter value",
        "2. Beta pattern (BK-C-M/G-LC-LM/Y) ",
        "3. Dot check pattern (BK-C-M/G-LC-LM/Y) ",
        "4. Head angular pattern ",
        "5. Bi-d pattern ",
        "6. Inclined carriage pattern ",
        "7. Head ID",
        "8. USB ID",
        "9. IEEE1394 ID",
        "10. PF measurement value ",
        "11. Market destination ",
        "12. Remaining ink amount",
    };
    QList<QWidget*> texts;
    for (const char* text : CONTENTS) {
        auto* label = NewText(text, this);
        label->setWordWrap(false);
        texts << label;
    }
    auto* print = NewButton("A3PCheckPrintBtn", "Print", this);
    auto* group = NewGroup("A3PCheckPrintGrp", "Print", texts, print, this);
    group->layout()->itemAt(0)->layout()->setSpacing(0);
    Content()->addWidget(group);

    connect(print, &QPushButton::clicked, this, [this] { A3PCheckPrintBtnClick(); });
}

void A3PCheckPrintPanel::A3PCheckPrintBtnClick()
{
    ProgramRecords& records = context_.Records();
    ResultCode rc = context_.PutStatusMessage(MSG_BUSY_CHECKED, "Printing now...");
    if (rc == RC_OK)
        rc = records.checkPattern.PrintA3PlusCheckPage(
            [&records](A3PlusPageFields& fields) { return records.a3PlusFields.Read(fields); }, records.status);
    if (rc == RC_OK)
        rc = context_.PutStatusMessage(MSG_DONE_CHECKED, "The A3+ check pattern print has completed.");
    if (rc != RC_OK)
        context_.HandleResultCode(rc);
}
