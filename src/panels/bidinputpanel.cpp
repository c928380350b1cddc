/*
 * Builds the Bi-D input page: eight checkable value rows, two per dot type (black, then color),
 * laid out in a grid, plus Input, Read, print-page and how-to buttons. Input writes only the
 * ticked rows through RunRowWrite, which names each row by DisplayName. Read empties the rows,
 * reads the values and fills them in order, unticking each one. The row index links everything:
 * row i belongs to TYPES[i / 2], even rows are black and odd rows are color.
 */
#include "bidinputpanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/checkedvalues.h"
#include "panels/panelparts.h"
#include "panels/rowwrite.h"
#include "procedures/programrecords.h"
#include "widgets/checkedvaluerow.h"
#include "widgets/updown.h"

namespace {

// Control names and summary display of each value, in the write order.
struct RowNames {
    const char* key; // VSD1, VSD2, VSD2D, VSD4 in the control names
    const char* caption; // VSD1, VSD2, VSD2', VSD4 as the technician reads it
    const char* display; // 1, 2, 2d, 4 in the summary's names
};
// Four dot types with two rows each. This order fixes the order of the rows and of the values that
// are written and read.
constexpr RowNames TYPES[] = {
    {"VSD1", "VSD1", "1"}, {"VSD2", "VSD2", "2"}, {"VSD2D", "VSD2'", "2d"}, {"VSD4", "VSD4", "4"}};

// Row index to summary panel name. For example, index 5 takes TYPES[2].display "2d", and because 5
// is odd it takes "Cl", giving "ShowBid2dClPnl".
QString DisplayName(std::size_t index)
{
    return QString("ShowBid%1%2Pnl").arg(TYPES[index / 2].display, index % 2 == 0 ? "Bk" : "Cl");
}

} // namespace

BidInputPanel::BidInputPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    Content()->addWidget(NewText("Click the [Input] button to write the value of checked items.", this));
    Content()->addWidget(NewText("The range of adjustment value is -72 to 72.", this));

    auto* grid = new QGridLayout;
    grid->setContentsMargins(24, 6, 24, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const RowNames& type = TYPES[i / 2];
        const bool black = i % 2 == 0;
        // Row 3 gets the stem "BidVSD2CLInput", and its checkbox, edit and up-down names are built
        // from it. The control names use "CL", while DisplayName uses "Cl".
        const QString stem = QString("Bid%1%2Input").arg(type.key, black ? "Bk" : "CL");
        const CheckedValueRow::Names names{stem + "CheckBox",
                                           QString("%1 %2").arg(type.caption, black ? "Black" : "Color"), stem + "Edit",
                                           stem + "UpDown"};
        // Each row is bounded by TPBid's MIN_VALUE and MAX_VALUE and starts at "0", unticked.
        rows_[i] = new CheckedValueRow(names, TPBid::MIN_VALUE, TPBid::MAX_VALUE, "0", this);
        const int row = static_cast<int>(i);
        grid->addWidget(rows_[i]->CheckBox(), row, 0);
        grid->addWidget(rows_[i]->Edit(), row, 1);
        grid->addWidget(rows_[i]->UpDownButtons(), row, 2);
    }
    grid->setColumnStretch(3, 1);
    Content()->addLayout(grid);

    auto* input = NewButton("BidInputOKBtn", "Input", this);
    // Enter in a value's edit writes the ticked values.
    input->setDefault(true);
    auto* read = NewButton("BidInputCheckBtn", "Read", this);
    auto* showPrint = NewButton("BidInputShowPrintBtn", "Go to print page", this);
    auto* howTo = NewButton("BidInputHowToAdjustBtn", "How to adjust", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(input);
    buttons->addWidget(read);
    buttons->addStretch(1);
    buttons->addWidget(showPrint);
    Content()->addLayout(buttons);
    Content()->addLayout(RightAligned(howTo));

    connect(input, &QPushButton::clicked, this, [this] { BidInputOKBtnClick(); });
    connect(read, &QPushButton::clicked, this, [this] { BidInputCheckBtnClick(); });
    connect(showPrint, &QPushButton::clicked, this, [this] { BidInputShowPrintBtnClick(); });
    connect(howTo, &QPushButton::clicked, this, [this] { BidInputHowToAdjustBtnClick(); });
}

void BidInputPanel::BidInputOKBtnClick()
{
    // With no row ticked, nothing is sent and only the status message appears.
    if (!CheckedValueRow::AnyChecked(rows_)) {
        context_.PutStatusMessage(MSG_ERROR, "Please select item.");
        return;
    }
    // The procedure gets every row's tick and text through CheckedValues, along with a progress
    // object. The last lambda maps a row index to its summary name for RunRowWrite.
    RunRowWrite(
        context_, rows_,
        [this](RowWriteProgress& progress) {
            return context_.Records().bid.WriteBidValues(CheckedValues(rows_), &progress);
        },
        [](std::size_t row) { return DisplayName(row); }, "The Bi-D adjustment value has written properly.");
}

void BidInputPanel::BidInputCheckBtnClick()
{
    // The rows are emptied and repainted before the read, so a failed read leaves them blank
    // instead of showing earlier values.
    for (CheckedValueRow* row : rows_)
        row->SetText(QString());
    context_.Repaint();
    // One text per row, in row order. The texts are copied into the rows only when the read
    // returns RC_OK.
    std::array<std::string, 8> texts;
    const ResultCode rc = RunItemOperation(context_,
                                           {.busyText = "Reading now...",
                                            .operation = [&] { return context_.Records().bid.ReadBidValues(texts); },
                                            .done = ItemOperation::Done::Plain,
                                            .doneText = "The Bi-D adjustment value has read properly."});
    if (rc != RC_OK)
        return;
    // After a read nothing is selected for writing.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->SetText(QString::fromStdString(texts[i]));
        rows_[i]->SetChecked(false);
    }
}

void BidInputPanel::BidInputShowPrintBtnClick()
{
    // Switches pages: the item panels are hidden first, then the Bi-D print page is shown.
    context_.HideAllItemPanels(false);
    context_.ShowPanel("BidPrintPnl");
}

void BidInputPanel::BidInputHowToAdjustBtnClick()
{
    context_.ShowHowTo("HowToBidAdjustForm");
}
