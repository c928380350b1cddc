/*
 * Edits the pixel shift corrections for lines A to F. Each line is a CheckedValueRow made of a
 * tick box, an edit and up-down buttons. Input writes only the ticked rows through RunRowWrite.
 * Read empties every row, reads all six texts and, on success, fills them and unticks every row.
 * Print passes a repaint callback so the window stays drawn between print attempts.
 */
#include "pixelshiftadjustpanel.h"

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

QChar Letter(int line)
{
    // Maps a line index to its letter: 0 gives 'A' and 5 gives 'F'.
    return QChar('A' + line);
}

} // namespace

PixelShiftAdjustPanel::PixelShiftAdjustPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    auto* input = new QGroupBox("Input", this);
    input->setObjectName("ColorShiftInputGrp");
    auto* inputLayout = new QVBoxLayout(input);
    inputLayout->setContentsMargins(8, 4, 8, 6);
    inputLayout->addWidget(NewText("Click the [Input] button to write the value of checked items.", input));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(24, 2, 8, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    // Two columns of three lines: A to C, then D to F.
    for (int line = 0; line < TPColorShiftAdjust::ITEMS; ++line) {
        const QString stem = QString("ColorShift%1Input").arg(Letter(line));
        auto* row = new CheckedValueRow(
            {stem + "CheckBox", QString("%1 line").arg(Letter(line)), stem + "Edit", stem + "UpDown"},
            -TPColorShiftAdjust::LIMIT, TPColorShiftAdjust::LIMIT, "0", input);
        // Every slot of rows_ is filled here; Row, Reset and the read loop dereference each slot
        // without a null check.
        rows_[static_cast<std::size_t>(line)] = row;
        const int gridRow = line % 3;
        const int column = (line / 3) * 4;
        grid->addWidget(row->CheckBox(), gridRow, column);
        grid->addWidget(row->Edit(), gridRow, column + 1);
        grid->addWidget(row->UpDownButtons(), gridRow, column + 2);
    }
    // Column 3 stays empty between the A–C and D–F blocks and keeps at least 16 pixels apart.
    grid->setColumnMinimumWidth(3, 16);
    // Only column 7 stretches, so extra width collects to the right of the second block.
    grid->setColumnStretch(7, 1);
    inputLayout->addLayout(grid);
    auto* write = NewButton("ColorShiftInputOKBtn", "Input", input);
    // Enter in a line's edit writes the ticked lines.
    write->setDefault(true);
    auto* read = NewButton("ColorShiftReadBtn", "Read", input);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(write);
    buttons->addWidget(read);
    inputLayout->addLayout(buttons);
    Content()->addWidget(input);

    auto* print = NewButton("ColorShiftPrintBtn", "Print", this);
    Content()->addWidget(NewGroup("ColorShiftPrintGrp", "Print",
                                  {NewText("Click the [Print] button to print the check pattern.", this),
                                   NewText("Use Photo Quality Inkjet paper (A4 size or Letter size)", this)},
                                  print, this));
    auto* howTo = NewButton("HowToCLShiftAdjustBtn", "How to adjust", this);
    Content()->addLayout(RightAligned(howTo));

    connect(write, &QPushButton::clicked, this, [this] { ColorShiftInputOKBtnClick(); });
    connect(read, &QPushButton::clicked, this, [this] { ColorShiftReadBtnClick(); });
    connect(print, &QPushButton::clicked, this, [this] { ColorShiftPrintBtnClick(); });
    connect(howTo, &QPushButton::clicked, this, [this] { HowToCLShiftAdjustBtnClick(); });
}

void PixelShiftAdjustPanel::Reset()
{
    for (CheckedValueRow* row : rows_)
        row->SetText(QString());
}

void PixelShiftAdjustPanel::ColorShiftInputOKBtnClick()
{
    // With no row ticked, an error is shown and nothing is written.
    if (!CheckedValueRow::AnyChecked(rows_)) {
        context_.PutStatusMessage(MSG_ERROR, "Please select item.");
        return;
    }
    RunRowWrite(
        context_, rows_,
        [this](RowWriteProgress& progress) {
            // The write receives the values CheckedValues builds from the rows, plus the progress
            // object RunRowWrite supplies.
            return context_.Records().colorShiftAdjust.WritePixelShiftValues(CheckedValues(rows_), &progress);
        },
        [](std::size_t line) { return QString("ShowColorShift%1Pnl").arg(Letter(static_cast<int>(line))); },
        "The pixel shift adjustment value has written properly.");
}

void PixelShiftAdjustPanel::ColorShiftReadBtnClick()
{
    // The rows are emptied and repainted before the read, so a failed read leaves every edit
    // blank.
    for (CheckedValueRow* row : rows_)
        row->SetText(QString());
    context_.Repaint();
    // There is one text for each line, filled by reference in the same order as rows_.
    std::array<std::string, TPColorShiftAdjust::ITEMS> texts;
    const ResultCode rc =
        RunItemOperation(context_,
                         {.busyText = "Reading now...",
                          .operation = [&] { return context_.Records().colorShiftAdjust.ReadPixelShiftValues(texts); },
                          .done = ItemOperation::Done::Plain,
                          .doneText = "The pixel shift adjustment value has read properly."});
    if (rc != RC_OK)
        return;
    // After a read nothing is selected for writing.
    for (int line = 0; line < TPColorShiftAdjust::ITEMS; ++line) {
        Row(line).SetText(QString::fromStdString(texts[static_cast<std::size_t>(line)]));
        // Every row is unticked, so a later Input writes only rows the technician ticks again.
        Row(line).SetChecked(false);
    }
}

void PixelShiftAdjustPanel::ColorShiftPrintBtnClick()
{
    RunItemOperation(context_,
                     {.busyText = "Printing now...",
                      .operation =
                          [this] {
                              // The callback repaints the window through the context between tries
                              // while printing.
                              return context_.Records().colorShiftAdjust.PrintPixelShiftPattern(
                                  [this] { context_.RepaintBetweenTries(); });
                          },
                      .doneText = "The pixel shift pattern print has completed."});
}

void PixelShiftAdjustPanel::HowToCLShiftAdjustBtnClick()
{
    context_.ShowHowTo("HowToCLShiftAdjustForm");
}
