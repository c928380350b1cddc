/*
 * Builds the PW sensor adjustment page: one ticked value row per sheet side in a grid with Input
 * and Read buttons, a Print group, and a How to adjust button. rows_ is indexed by PwItem, so the
 * same index picks the row, the item's limits in TPPWAdjust::Items(), the read text, and, through
 * DisplayName, the adjusted-items display. Input writes only the ticked rows through RunRowWrite.
 * Read fills every row from the printer and unticks them all. Print and How to adjust each make a
 * single call.
 */
#include "pwsensoradjustpanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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

// Ties a PwItem to the key used in its control and display names, and to the side label shown on
// its check box.
struct RowNames {
    TPPWAdjust::PwItem item;
    const char* key; // HMXU ... in the control names
    const char* side;
};
// As the page lists them: Top, Bottom, Left, Right.
constexpr RowNames ROWS[] = {{TPPWAdjust::HMYU, "HMYU", "Top"},
                             {TPPWAdjust::HMYD, "HMYD", "Bottom"},
                             {TPPWAdjust::HMXD, "HMXD", "Left"},
                             {TPPWAdjust::HMXU, "HMXU", "Right"}};

// Maps a PwItem to its adjusted-items display name by searching ROWS. For example, HMXD gives
// "ShowPWHMXDPnl". An item that is not in ROWS yields an empty string.
QString DisplayName(int item)
{
    for (const RowNames& row : ROWS) {
        if (row.item == item)
            return QString("ShowPW%1Pnl").arg(row.key);
    }
    return {};
}

} // namespace

PwSensorAdjustPanel::PwSensorAdjustPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    auto* input = new QGroupBox("Input", this);
    input->setObjectName("PWSensorInputGrp");
    auto* inputLayout = new QVBoxLayout(input);
    inputLayout->setContentsMargins(8, 4, 8, 6);
    inputLayout->addWidget(
        NewText("Click the [Input] button to write the value of the selected lines to the EEPROM.", input));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(24, 2, 8, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    int line = 0;
    // Rows are created in ROWS order, so the grid shows Top, Bottom, Left, Right. Each row is
    // still stored at its own PwItem index in rows_, so grid line and array index differ.
    for (const RowNames& names : ROWS) {
        const TPPWAdjust::Item& item = TPPWAdjust::Items()[names.item];
        const QString stem = QString("PWSensor%1").arg(names.key);
        // Each row takes its range from the item's minimum and maximum and starts with the text
        // "0".
        auto* row = new CheckedValueRow({stem + "CheckBox", names.side, stem + "Edit", stem + "UpDown"}, item.minimum,
                                        item.maximum, "0", input);
        rows_[names.item] = row;
        grid->addWidget(row->CheckBox(), line, 0);
        grid->addWidget(row->Edit(), line, 1);
        grid->addWidget(row->UpDownButtons(), line, 2);
        ++line;
    }
    auto* write = NewButton("PWSensorInputBtn", "Input", input);
    // Enter in a side's edit writes the ticked sides.
    write->setDefault(true);
    auto* read = NewButton("PWSensorCheckBtn", "Read", input);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(write);
    buttons->addWidget(read);
    grid->setColumnStretch(3, 1);
    // The button column spans every grid line, and the stretch above the buttons pushes them to
    // the bottom. Column 3 takes the spare width, so the value columns keep their size.
    grid->addLayout(buttons, 0, 4, line, 1);
    inputLayout->addLayout(grid);
    Content()->addWidget(input);

    auto* print = NewButton("PWSensorPrintBtn", "Print", this);
    Content()->addWidget(NewGroup("PWSensorPrintGrp", "Print",
                                  {NewText("Click the [Print] button to print the check pattern.", this),
                                   NewText("Use Normal Paper (A4 Size or Letter Size)", this)},
                                  print, this));
    auto* howTo = NewButton("PWSensorHowToAdjustBtn", "How to adjust", this);
    Content()->addLayout(RightAligned(howTo));

    connect(write, &QPushButton::clicked, this, [this] { PWSensorInputBtnClick(); });
    connect(read, &QPushButton::clicked, this, [this] { PWSensorCheckBtnClick(); });
    connect(print, &QPushButton::clicked, this, [this] { PWSensorPrintBtnClick(); });
    connect(howTo, &QPushButton::clicked, this, [this] { PWSensorHowToAdjustBtnClick(); });
}

// Empties and unticks every row, so Input has nothing selected until the technician ticks a side
// again.
void PwSensorAdjustPanel::Reset()
{
    for (CheckedValueRow* row : rows_) {
        row->SetText(QString());
        row->SetChecked(false);
    }
}

void PwSensorAdjustPanel::PWSensorInputBtnClick()
{
    // With nothing ticked there is nothing to write, so an error is shown and the printer is not
    // called.
    if (!CheckedValueRow::AnyChecked(rows_)) {
        context_.PutStatusMessage(MSG_ERROR, "Please select item.");
        return;
    }
    // RunRowWrite receives the write and a mapping from a row index to its display name. The index
    // is a PwItem, so DisplayName can resolve it after a cast to int.
    RunRowWrite(
        context_, rows_,
        [this](RowWriteProgress& progress) {
            // CheckedValues(rows_) collects the values of the ticked rows. The write records in
            // progress which rows the printer stored, which lets RunRowWrite show those values and
            // report a partial failure.
            return context_.Records().pwAdjust.WritePwValues(CheckedValues(rows_), &progress);
        },
        [](std::size_t item) { return DisplayName(static_cast<int>(item)); },
        "The PW adjustment value has written properly.");
}

void PwSensorAdjustPanel::PWSensorCheckBtnClick()
{
    // The rows are emptied before the read, so a failed read cannot leave earlier values that look
    // as if they were read.
    for (CheckedValueRow* row : rows_)
        row->SetText(QString());
    // One text per item, filled by ReadPwValues and indexed like rows_. The texts reach the rows
    // only in the shown callback below.
    std::array<std::string, TPPWAdjust::ITEMS> texts;
    RunItemOperation(context_,
                     {.busyText = "Reading now...",
                      .operation = [&] { return context_.Records().pwAdjust.ReadPwValues(texts); },
                      .shown =
                          [&] {
                              // After a read nothing is selected for writing.
                              for (int item = 0; item < TPPWAdjust::ITEMS; ++item) {
                                  // texts and rows_ share the PwItem index, so each value lands on
                                  // its own side's row whatever the display order.
                                  Row(item).SetText(QString::fromStdString(texts[static_cast<std::size_t>(item)]));
                                  Row(item).SetChecked(false);
                              }
                          },
                      .doneText = "The PW adjustment value has read properly."});
}

void PwSensorAdjustPanel::PWSensorPrintBtnClick()
{
    // Prints the check pattern as a single operation and leaves the row values untouched.
    RunItemOperation(context_,
                     {.busyText = "Printing now...",
                      .operation = [this] { return context_.Records().pwAdjust.PrintPwPattern(); },
                      .doneText = "The PW adjustment pattern print has completed."});
}

void PwSensorAdjustPanel::PWSensorHowToAdjustBtnClick()
{
    // Opens the how-to form by its name and makes no printer call.
    context_.ShowHowTo("HowToPWAdjustForm");
}
