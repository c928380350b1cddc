#include "printerinfopanels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/panelparts.h"
#include "panels/panelwidgets.h"
#include "procedures/programrecords.h"

PrinterInfoPanel::PrinterInfoPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    Content()->addWidget(
        NewPanelText("Click the [OK] button. You can see the printer information.", "PrinterInfoReadOutLbl", this));
    Content()->addSpacing(4);
    Content()->addWidget(
        NewPanelText("The following items are printer information.", "PrinterInfoItemsLbl", this, true));
    const char* const items[] = {"- Total print page count",
                                 "- Total print pass count",
                                 "- CL1 count",
                                 "- CL2 count",
                                 "- CL3/CL4 count",
                                 "- Timer CL count",
                                 "- Exchange CL count",
                                 "- Replace CL count",
                                 "- Initial ink charge count",
                                 "- Cut count"};
    auto* list = new QVBoxLayout;
    list->setContentsMargins(24, 0, 0, 0);
    list->setSpacing(0);
    int number = 1;
    for (const char* item : items)
        list->addWidget(NewPanelText(item, QString("PrinterInfoItem%1Lbl").arg(number++), this));
    Content()->addLayout(list);

    auto* ok = NewPanelButton("OK", "PrinterInfoReadOutOKBtn", this);
    ok->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addStretch(1);
    Content()->addSpacing(6);
    Content()->addLayout(row);
    connect(ok, &QPushButton::clicked, this, [this] { PrinterInfoReadOutOKBtnClick(); });
}

void PrinterInfoPanel::PrinterInfoReadOutOKBtnClick()
{
    TPMaintenance::PrinterInformation info;
    const ResultCode rc =
        RunItemOperation(context_,
                         {.busy = ItemOperation::Busy::Tolerant,
                          .busyText = "Reading now...",
                          .operation = [&] { return context_.Records().maintenance.ReadPrinterInformation(info); },
                          .shown =
                              [this] {
                                  // The list goes on the second page, over the message area.
                                  context_.HideAllItemPanels(false);
                                  context_.ShowPanel("PrinterInfoReadOut2Pnl");
                                  context_.ExtendMessageArea(LIST_TOP, LIST_HEIGHT);
                              },
                          .done = ItemOperation::Done::Plain,
                          .doneText = " "});
    if (rc != RC_OK)
        return;

    const std::pair<const char*, unsigned long> lines[] = {
        {"    Total print page\t\t= ", info.totalPrintPage},
        {"    Total print pass\t\t= ", info.totalPrintPass},
        {"    CL1 count\t\t= ", info.cl1},
        {"    CL2 count\t\t= ", info.cl2},
        {"    CL3/CL4 count\t\t= ", info.cl3cl4},
        {"    Timer CL count\t\t= ", info.timerCl},
        {"    Exchange CL count\t= ", info.exchangeCl},
        {"    Replace CL count\t\t= ", info.replaceCl},
        {"    Initial ink charge count\t= ", info.initialInkCharge},
        {"    Cut count\t\t= ", info.cutCount},
    };
    for (const auto& [label, value] : lines) {
        context_.PutStatusMessage(MSG_LINE, label);
        context_.PutStatusMessage(MSG_APPEND, QString::number(value));
    }
}

PrinterInfo2Panel::PrinterInfo2Panel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    auto* previous = NewPanelButton("Previous", "PrinterInfoReadOut2PreviousBtn", this);
    previous->setDefault(true);
    Content()->addLayout(RightAligned(previous));
    // Escape presses "Previous" while this page shows, before the window's "Quit".
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancel->setObjectName("PrinterInfoReadOut2CancelKey");
    connect(previous, &QPushButton::clicked, this, [this] { PrinterInfoReadOut2PreviousBtnClick(); });
    connect(cancel, &QShortcut::activated, previous, &QPushButton::click);
}

void PrinterInfo2Panel::PrinterInfoReadOut2PreviousBtnClick()
{
    context_.HideAllItemPanels(false);
    context_.ShowPanel("PrinterInfoReadOutPnl");
}
