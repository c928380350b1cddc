/*
 * Builds the A3+ check print panel: twelve single-line labels listing what the sheet contains,
 * grouped with a Print button that starts disabled.
 */
#include "a3pcheckprintpanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/itemcontext.h"
#include "app/panels/panelparts.h"

TA3PCheckPrintPanel::TA3PCheckPrintPanel(const TItemEntry& entry, TItemContext& context)
    : TItemPanel(entry)
    , context_(context)
{
    static const char* const kContents[] = {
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
    for (const char* text : kContents) {
        auto* label = NewText(text, this);
        // Unwrapped so each numbered entry stays on one line.
        label->setWordWrap(false);
        texts << label;
    }
    print_ = NewButton("A3PCheckPrintBtn", "Print", this);
    print_->setEnabled(false);
    auto* group = NewGroup("A3PCheckPrintGrp", "Print", texts, print_, this);
    // Sets spacing 0 on the layout found in the group's first layout item, packing the twelve
    // lines together. This relies on how NewGroup arranges its children.
    group->layout()->itemAt(0)->layout()->setSpacing(0);
    Content()->addWidget(group);
}
