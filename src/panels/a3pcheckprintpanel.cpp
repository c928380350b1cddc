/*
 * Builds the panel for the A3+ check print: a group listing the twelve things the page prints, as
 * labels that do not wrap, and one Print button. A click runs the check-pages A3+ print through
 * RunItemOperation, with a busy text while it prints and a completion text afterwards.
 */
#include "a3pcheckprintpanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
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
    // Word wrap is turned off so each item stays on one line; the texts keep their trailing spaces
    // as given.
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
    RunItemOperation(context_,
                     {.busyText = "Printing now...",
                      .operation = [this] { return context_.Records().checkPages.PrintA3PlusPage(); },
                      .doneText = "The A3+ check pattern print has completed."});
}
