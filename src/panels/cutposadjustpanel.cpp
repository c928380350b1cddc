/*
 * Builds the cut position page: an Input group with a list of CUT_ENTRIES numbered entries and an
 * Input button, a Print group, and a how-to button. A successful print sets the window's
 * CutPatternPrintedFlag. Input refuses to write until that flag is set and clears it after a
 * successful write, so each value written needs a new print. The list goes back to the middle
 * entry whenever the window is shown.
 */
#include "cutposadjustpanel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/panelparts.h"
#include "printing/printfilebuilder.h"
#include "procedures/programrecords.h"

CutPosAdjustPanel::CutPosAdjustPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    Content()->addWidget(NewText("Load Roll Paper to adjust the cut position.", this));

    auto* input = new QGroupBox("Input", this);
    input->setObjectName("CutPosAdjustInputGrp");
    auto* inputLayout = new QVBoxLayout(input);
    inputLayout->setContentsMargins(8, 4, 8, 6);
    inputLayout->addWidget(NewText("Select an adjustment value from list-box and click the [Input] button. Then the "
                                   "value is written in EEPROM.",
                                   input));
    list_ = new QComboBox(input);
    list_->setObjectName("CutPosAdjustInputComboBox");
    list_->setAccessibleName("Cut position");
    // The entries are shown from 1 while the list index starts at 0, so index MIDDLE_ENTRY 8 shows
    // "9".
    for (int entryNumber = 1; entryNumber <= FeedAdjustments::CUT_ENTRIES; ++entryNumber)
        list_->addItem(QString::number(entryNumber));
    // Shows every entry at once, so the list does not scroll.
    list_->setMaxVisibleItems(FeedAdjustments::CUT_ENTRIES);
    list_->setMinimumWidth(70);
    // The window has opened before the panel is first built.
    list_->setCurrentIndex(MIDDLE_ENTRY);
    auto* write = NewButton("CutPosAdjustInputBtn", "Input", input);
    auto* row = new QHBoxLayout;
    row->addSpacing(24);
    row->addWidget(list_);
    row->addStretch(1);
    row->addWidget(write);
    inputLayout->addLayout(row);
    Content()->addWidget(input);

    auto* print = NewButton("CutPosAdjustPrintBtn", "Print", this);
    Content()->addWidget(NewGroup(
        "CutPosAdjustPrintGrp", "Print",
        {NewText("Click the [Print] button. The printer prints the cut position pattern.", this)}, print, this));
    auto* howTo = NewButton("CutPosHowToAdjustBtn", "How to adjust", this);
    Content()->addLayout(RightAligned(howTo));

    connect(print, &QPushButton::clicked, this, [this] { CutPosAdjustPrintBtnClick(); });
    connect(write, &QPushButton::clicked, this, [this] { CutPosAdjustInputBtnClick(); });
    connect(howTo, &QPushButton::clicked, this, [this] { CutPosHowToAdjustBtnClick(); });
}

void CutPosAdjustPanel::WindowShown()
{
    // Each time the window is shown, the list goes back to the middle entry, whatever was chosen
    // before.
    list_->setCurrentIndex(MIDDLE_ENTRY);
}

void CutPosAdjustPanel::CutPosAdjustPrintBtnClick()
{
    const ResultCode rc =
        RunItemOperation(context_,
                         {.busyText = "Printing now...",
                          .operation =
                              [this] {
                                  // Prints the stored cut-position file, repainting the window
                                  // between the procedure's tries.
                                  return context_.Records().checkPattern.PrintFile(
                                      PrintFileBuilder::CUT_POSITION_FILE, [this] { context_.RepaintBetweenTries(); });
                              },
                          .doneText = "The cut position adjustment pattern print has completed."});
    // Only a completed print allows a write. After a failed print the flag keeps its earlier
    // value.
    if (rc == RC_OK)
        context_.Flags().CutPatternPrintedFlag = true;
}

void CutPosAdjustPanel::CutPosAdjustInputBtnClick()
{
    WindowFlags& flags = context_.Flags();
    // The flag is held in the context's WindowFlags, not in this panel, and only this panel's
    // Input clears it.
    if (!flags.CutPatternPrintedFlag) {
        context_.PutStatusMessage(MSG_ERROR, "Please try this function after perform the pattern print.");
        return;
    }
    // Without an entry the value would be 72, beyond every position the list offers.
    const int index = list_->currentIndex();
    // currentIndex is -1 when the list has no current item. The upper bound keeps the index within
    // the entries the list was filled with.
    if (index < 0 || index >= FeedAdjustments::CUT_ENTRIES) {
        context_.PutStatusMessage(MSG_ERROR, "Please select item.");
        return;
    }
    const ResultCode rc = RunItemOperation(context_,
                                           {.busyText = "Writing now...",
                                            .operation =
                                                [this, index] {
                                                    // CutPositionValue turns the zero-based list index
                                                    // into the value written by WriteCutPosition.
                                                    return context_.Records().feedAdjustments.WriteCutPosition(
                                                        FeedAdjustments::CutPositionValue(index));
                                                },
                                            .doneText = "The cut position adjustment value has written properly."});
    // After a failure the pattern stays printed: the write may be tried again.
    if (rc == RC_OK)
        flags.CutPatternPrintedFlag = false;
}

void CutPosAdjustPanel::CutPosHowToAdjustBtnClick()
{
    context_.ShowHowTo("HowToCutPosAdjustForm");
}
