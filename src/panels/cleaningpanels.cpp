/*
 * Builds panels that each run one factory cleaning command, showing a column of explanatory lines
 * and a centred OK button. FactoryCleaningPanel keeps the texts and the command kind and does the
 * layout and the run. CleaningPanel and InkChargePanel only pass their own Texts, so both run the
 * same RunItemOperation call with a different kind.
 */
#include "cleaningpanels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "link/protocol.h"
#include "panels/panelwidgets.h"
#include "procedures/programrecords.h"

FactoryCleaningPanel::FactoryCleaningPanel(const ItemEntry& entry, ItemContext& context, const Texts& texts)
    : ItemPanel(entry)
    , context_(context)
    , texts_(texts)
{
    // Label names come from the button name. For example, "CleaningOKBtn" becomes "Cleaning", so
    // the lines are named "CleaningText1Lbl", "CleaningText2Lbl" and so on.
    const QString name = QString(texts.button).remove("OKBtn");
    Content()->addSpacing(8);
    for (int i = 0; i < texts.lines.size(); ++i)
        Content()->addWidget(NewPanelText(texts.lines[i], QString("%1Text%2Lbl").arg(name).arg(i + 1), this, i > 0));
    auto* ok = NewPanelButton("OK", texts.button, this);
    ok->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addStretch(1);
    Content()->addSpacing(16);
    Content()->addLayout(row);
    connect(ok, &QPushButton::clicked, this, [this] { Run(); });
}

// Run uses the busy text, the done text and the command kind stored in texts_ when the panel was
// built.
void FactoryCleaningPanel::Run()
{
    // The done message waits until the printer has finished.
    RunItemOperation(context_,
                     {.busyText = texts_.busy,
                      .operation = [this] { return context_.Records().factory.FactoryCleaning(texts_.kind); },
                      .doneText = texts_.done});
}

// Head cleaning sends Protocol::CLEANING_HEAD as the command kind.
CleaningPanel::CleaningPanel(const ItemEntry& entry, ItemContext& context)
    : FactoryCleaningPanel(
        entry, context,
        {"CleaningOKBtn",
         {"Click the [OK] button. The printer performs the head cleaning.", "This function takes about 60 seconds.",
          "About 4% of bland-new I/C is consumed in this function.(each color)"},
         "Cleaning now...",
         "The head cleaning has completed.",
         Protocol::CLEANING_HEAD})
{
}

// Ink charge sends Protocol::CLEANING_INK_CHARGE as the command kind.
InkChargePanel::InkChargePanel(const ItemEntry& entry, ItemContext& context)
    : FactoryCleaningPanel(
        entry, context,
        {"InkChargeOKBtn",
         {"Click the [OK] button. The printer performs ink charge.",
          "About 14% of bland-new I/C is consumed in this function.", "The function takes about 90 seconds."},
         "Charging now...",
         "The ink charge has completed.",
         Protocol::CLEANING_INK_CHARGE})
{
}
