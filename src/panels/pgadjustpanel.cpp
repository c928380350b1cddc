/*
 * Drives the PG adjustment. Five click panels move the carriage to fixed places on the main and
 * sub shafts, "Finish" brings it home, and a print button prints the PG pattern beside a
 * paper-feed button. Before each move, MoveTo asks the technician to set the PG lever and stops if
 * the answer is not OK. The carriage-home flag in the shared context links these steps. The move
 * takes the flag, while Finish, Print and the shared paper feed set it to true.
 */
#include "pgadjustpanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/panelparts.h"
#include "panels/paperfeed.h"
#include "platform/dialogservice.h"
#include "procedures/programrecords.h"
#include "widgets/clickpanel.h"

PgAdjustPanel::PgAdjustPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    auto* adjustment = new QGroupBox("Adjustment", this);
    adjustment->setObjectName("PGAdjustGrp");
    auto* grid = new QGridLayout(adjustment);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // The "Note:" label sits alone in column 0, aligned right and top so that it lines up with the
    // first line of the wrapped text beside it.
    auto* note = NewText("Note:", adjustment, "PGAdjustNoteLbl");
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    note->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(note, 0, 0);
    // The cleaning text spans columns 1 and 2, the full width right of the note.
    grid->addWidget(
        NewText("Before performing this adjustment, follow the instructions in the \"How to Clean\" button.",
                adjustment, "PGAdjustCleanLbl"),
        0, 1, 1, 2);
    // The numbers in the captions count the order the positions are listed in, not their order in
    // the grid.
    auto* mainRight = new ClickPanel("Right Main Position (1)", "PGAdjustMoveMainRightPosPnl", adjustment);
    auto* mainLeft = new ClickPanel("Left Main Position (2)", "PGAdjustMoveMainLeftPosPnl", adjustment);
    auto* subRight = new ClickPanel("Right Sub Position (3)", "PGAdjustMoveSubRightPosPnl", adjustment);
    auto* subLeft = new ClickPanel("Left Sub Position (4)", "PGAdjustMoveSubLeftPosPnl", adjustment);
    auto* center = new ClickPanel("Center Position", "PGAdjustMoveCenterPnl", adjustment);
    auto* finish = new ClickPanel("Finish", "PGAdjustEndPnl", adjustment);
    // Left and right as the technician faces the printer: left of the
    // column stands the left end of each shaft.
    auto* mainShaft = NewText("<- main shaft ->", adjustment, "PGMainShaftLbl");
    auto* subShaft = NewText("<- sub shaft ->", adjustment, "PGSubShaftLbl");
    for (QLabel* shaft : {mainShaft, subShaft}) {
        shaft->setWordWrap(false);
        shaft->setAlignment(Qt::AlignCenter);
    }
    // Rows 2 and 3 mirror the shafts: the left-position panel is in column 0, the shaft label in
    // column 1 and the right-position panel in column 2.
    grid->addWidget(mainLeft, 2, 0);
    grid->addWidget(mainShaft, 2, 1);
    grid->addWidget(mainRight, 2, 2);
    grid->addWidget(subLeft, 3, 0);
    grid->addWidget(subShaft, 3, 1);
    grid->addWidget(subRight, 3, 2);
    // Center goes under the shaft labels and Finish under the right-position panels.
    grid->addWidget(center, 4, 1);
    grid->addWidget(finish, 4, 2);
    // A common minimum height keeps all six click targets the same size.
    for (ClickPanel* panel : {mainRight, mainLeft, subRight, subLeft, center, finish})
        panel->setMinimumHeight(38);

    auto* print = NewButton("PGAdjustPrintBtn", "Print", this);
    auto* feed = NewPaperFeedButton("PGAdjustPaperFeedBtn", context_, this);
    // The group is built without a button because two buttons, print and feed, must stack on its
    // right.
    auto* printGroup = NewGroup("PGAdjustPrintGrp", "Print",
                                {NewText("Click the [Print] button. The printer prints check pattern.", this),
                                 NewText("Use Photo Quality Inkjet Paper(A3+ Size)", this)},
                                nullptr, this);
    auto* printButtons = new QVBoxLayout;
    // The print and feed buttons are reparented to the group before they go into its layout, so
    // the group owns them.
    print->setParent(printGroup);
    feed->setParent(printGroup);
    printButtons->addWidget(print);
    printButtons->addWidget(feed);
    // The cast relies on NewGroup having given the group a QHBoxLayout; the stacked buttons join
    // the right of that row after the text column.
    static_cast<QHBoxLayout*>(printGroup->layout())->addLayout(printButtons);

    auto* howTo = NewButton("PGHowToAdjustBtn", "How to adjust", this);
    auto* howToClean = NewButton("PGAdjustHowToCleanBtn", "How to Clean", this);
    // "How to Clean" comes before "How to adjust", and the stretch pushes both to the right edge.
    auto* helpRow = new QHBoxLayout;
    helpRow->addStretch(1);
    helpRow->addWidget(howToClean);
    helpRow->addWidget(howTo);

    Content()->addWidget(adjustment);
    Content()->addWidget(printGroup);
    Content()->addLayout(helpRow);

    connect(mainRight, &ClickPanel::clicked, this, [this] { PGAdjustMoveMainRightPosPnlClick(); });
    connect(mainLeft, &ClickPanel::clicked, this, [this] { PGAdjustMoveMainLeftPosPnlClick(); });
    connect(subRight, &ClickPanel::clicked, this, [this] { PGAdjustMoveSubRightPosPnlClick(); });
    connect(subLeft, &ClickPanel::clicked, this, [this] { PGAdjustMoveSubLeftPosPnlClick(); });
    connect(center, &ClickPanel::clicked, this, [this] { PGAdjustMoveCenterPosPnlClick(); });
    connect(finish, &ClickPanel::clicked, this, [this] { PGAdjustEndPnlClick(); });
    connect(print, &QPushButton::clicked, this, [this] { PGAdjustPrintBtnClick(); });
    connect(howTo, &QPushButton::clicked, this, [this] { PGHowToAdjustBtnClick(); });
    connect(howToClean, &QPushButton::clicked, this, [this] { PGAdjustHowToCleanBtnClick(); });
}

void PgAdjustPanel::MoveTo(std::int16_t position, const QString& done)
{
    DialogRequest box;
    box.text = "Set the PG lever to \"+\" position.";
    box.caption = "Information";
    box.icon = DialogIcon::Information;
    box.buttons = DialogButtons::OkCancel;
    // Cancel, or any answer other than Ok, returns before the carriage moves.
    if (context_.Dialogs().Show(box) != DialogAnswer::Ok)
        return;

    RunItemOperation(context_,
                     {.busyText = "Moving now...",
                      .operation =
                          [this, position] {
                              // The move receives the current home flag, which the paper feed,
                              // Finish and Print set to true.
                              return context_.Records().carriage.MoveToPGPosition(position,
                                                                                  context_.Flags().CarriageHomeFlag);
                          },
                      .doneText = done});
}

void PgAdjustPanel::PGAdjustMoveMainRightPosPnlClick()
{
    // Each click handler passes only its position constant and the text shown once the move is
    // done.
    MoveTo(CarriageMoves::PG_MAIN_RIGHT, "The carriage has moved to adjustment position of the main shaft right.");
}

void PgAdjustPanel::PGAdjustMoveMainLeftPosPnlClick()
{
    MoveTo(CarriageMoves::PG_MAIN_LEFT, "The carriage has moved to adjustment position of the main shaft left.");
}

void PgAdjustPanel::PGAdjustMoveSubRightPosPnlClick()
{
    MoveTo(CarriageMoves::PG_SUB_RIGHT, "The carriage has moved to adjustment position of the sub shaft right.");
}

void PgAdjustPanel::PGAdjustMoveSubLeftPosPnlClick()
{
    MoveTo(CarriageMoves::PG_SUB_LEFT, "The carriage has moved to adjustment position of the sub shaft left.");
}

void PgAdjustPanel::PGAdjustMoveCenterPosPnlClick()
{
    MoveTo(CarriageMoves::PG_CENTER, "The carriage has moved to jig setting position.");
}

void PgAdjustPanel::PGAdjustEndPnlClick()
{
    // Finish skips the lever dialog and goes straight to the home move.
    RunItemOperation(context_,
                     {.busyText = "Moving now...",
                      .operation = [this] { return context_.Records().carriage.MoveHome(); },
                      .shown = [this] { context_.Flags().CarriageHomeFlag = true; },
                      .doneText = "The carriage has moved to home position."});
}

void PgAdjustPanel::PGAdjustPrintBtnClick()
{
    RunItemOperation(context_,
                     {.busyText = "Printing now...",
                      .operation = [this] { return context_.Records().carriage.PrintPGPage(); },
                      .shown = [this] { context_.Flags().CarriageHomeFlag = true; },
                      .doneText = "The PG adjustment pattern print has completed."});
}

void PgAdjustPanel::PGHowToAdjustBtnClick()
{
    context_.ShowHowTo("FormHowToPGAdjust");
}

void PgAdjustPanel::PGAdjustHowToCleanBtnClick()
{
    context_.ShowHowTo("FormHowToClean");
}
