#include "printerinfopanels.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include <array>
#include <cmath>
#include <optional>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/panelparts.h"
#include "panels/panelwidgets.h"
#include "procedures/programrecords.h"

namespace {

// The read-out's labels as the system writes them: "Exchange CL count" and
// "Initial ink charge count" have one tab before "= ", the others two.
constexpr std::array<const char*, 10> READ_OUT_LABELS = {
    "    Total print page\t\t= ", "    Total print pass\t\t= ", "    CL1 count\t\t= ",
    "    CL2 count\t\t= ",        "    CL3/CL4 count\t\t= ",    "    Timer CL count\t\t= ",
    "    Exchange CL count\t= ",  "    Replace CL count\t\t= ", "    Initial ink charge count\t= ",
    "    Cut count\t\t= ",
};

// The least tab stop distance at which every label's tabs end at one stop,
// so that every "=" and value starts at the same x, with at least a space
// between each label's text and the stop its first tab goes to. A tab goes
// to the next stop right of where the text ends. None in a font where no
// distance lines them up.
std::optional<qreal> ReadOutTabStop(const QFontMetricsF& metrics)
{
    struct Row {
        qreal text;
        int tabs;
    };
    std::array<Row, READ_OUT_LABELS.size()> rows{};
    qreal widest = 0;
    for (std::size_t i = 0; i < READ_OUT_LABELS.size(); ++i) {
        const QString label = READ_OUT_LABELS[i];
        const qsizetype tab = label.indexOf('\t');
        rows[i] = {metrics.horizontalAdvance(label.left(tab)), static_cast<int>(label.count('\t'))};
        widest = std::max(widest, rows[i].text);
    }
    const qreal room = metrics.horizontalAdvance(' ');
    // In quarters of a pixel, from a space to a space past the longest label.
    for (int quarters = static_cast<int>(std::ceil(room * 4)); quarters <= (widest + room) * 4; ++quarters) {
        const qreal distance = quarters / 4.0;
        std::optional<int> stop;
        bool aligned = true;
        for (const Row& row : rows) {
            const qreal passed = std::floor(row.text / distance);
            const int last = static_cast<int>(passed) + row.tabs;
            if ((passed + 1) * distance - row.text < room || (stop && *stop != last)) {
                aligned = false;
                break;
            }
            stop = last;
        }
        if (aligned)
            return distance;
    }
    return std::nullopt;
}

} // namespace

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
                                  AlignReadOut();
                              },
                          .done = ItemOperation::Done::Plain,
                          .doneText = " "});
    if (rc != RC_OK)
        return;

    const std::array<unsigned long, READ_OUT_LABELS.size()> values = {
        info.totalPrintPage, info.totalPrintPass,   info.cl1,      info.cl2, info.cl3cl4, info.timerCl, info.exchangeCl,
        info.replaceCl,      info.initialInkCharge, info.cutCount,
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        context_.PutStatusMessage(MSG_LINE, READ_OUT_LABELS[i]);
        context_.PutStatusMessage(MSG_APPEND, QString::number(values[i]));
    }
}

void PrinterInfoPanel::AlignReadOut()
{
    // The list is shown in the main window's message area, which only this
    // read-out fills with tabs.
    auto* list = window()->findChild<QPlainTextEdit*>("StatusMemo");
    if (list == nullptr)
        return;
    if (const std::optional<qreal> distance = ReadOutTabStop(QFontMetricsF(list->font())))
        list->setTabStopDistance(*distance);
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
