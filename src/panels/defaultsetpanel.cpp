/*
 * Builds a panel with two buttons: one writes the market destination into the printer's EEPROM,
 * the other reads it back. The OK path runs the write through RunItemOperation, shows an
 * information box, and then restarts the printer as a second operation that has no busy or done
 * text of its own. The Check path reads the stored setting and the model name into locals that the
 * operation fills by reference, then reports them as status lines. Both paths stop at the first
 * result other than RC_OK, and both reach the printer records through the shared ItemContext.
 */
#include "defaultsetpanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <string>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "procedures/programrecords.h"

namespace {

// Wraps long instruction text inside the parent's width; the caller sets the object name.
QLabel* Text(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

DefaultSetPanel::DefaultSetPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    auto* write = Text("Click the [OK] button. The market destination setting is written in EEPROM.", this);
    write->setObjectName("DefaultSetWriteLbl");
    auto* check = Text("Click the [Check] button. You can see the market destination and the model name of the "
                       "printer.",
                       this);
    check->setObjectName("DefaultSetCheckLbl");
    auto* note = Text("Make sure to perform this function when you replaced the main board.", this);
    note->setObjectName("DefaultSetNoteLbl");
    // Copies the note's own font, so only the weight changes and the family and size stay.
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("DefaultSetOKBtn");
    ok->setAccessibleName("OK");
    ok->setDefault(true);
    auto* checkBtn = new QPushButton("Check", this);
    checkBtn->setObjectName("DestCheckBtn");
    checkBtn->setAccessibleName("Check");

    // The stretches on both sides keep the two buttons centred together.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(checkBtn);
    buttons->addStretch(1);

    Content()->addSpacing(8);
    Content()->addWidget(write);
    Content()->addWidget(check);
    Content()->addSpacing(8);
    Content()->addWidget(note);
    Content()->addSpacing(16);
    Content()->addLayout(buttons);

    // Passing this as the context object drops the connection when the panel is destroyed.
    connect(ok, &QPushButton::clicked, this, [this] { DefaultSetOKBtnClick(); });
    connect(checkBtn, &QPushButton::clicked, this, [this] { DestCheckBtnClick(); });
}

void DefaultSetPanel::DefaultSetOKBtnClick()
{
    // The reference points into the context's records and is captured by reference by the write
    // and restart lambdas, so that record must outlive both operations.
    MarketSetting& market = context_.Records().marketSetting;
    ResultCode rc =
        RunItemOperation(context_,
                         {.busy = ItemOperation::Busy::Tolerant,
                          .busyText = "Writing now...",
                          .operation = [this, &market] { return market.WriteMarketSetting(context_.Model()); },
                          .done = ItemOperation::Done::Plain,
                          .doneText = "The market destination setting value has written properly."});
    // A failed write ends here, so the printer is neither asked to restart nor is the restart box
    // shown.
    if (rc != RC_OK)
        return;
    DialogRequest box;
    box.owner = DialogOwner::MainWindow;
    box.text = "Click the [OK] button to restart the printer.";
    box.caption = "Information";
    box.icon = DialogIcon::Information;
    // The restart operation is only started after Show returns.
    context_.Dialogs().Show(box);
    // The restart goes on under the written text.
    rc = RunItemOperation(context_,
                          {.busy = ItemOperation::Busy::None,
                           .operation = [&market] { return market.RestartPrinter(); },
                           .done = ItemOperation::Done::None});
    // The user is pointed to Check only when the restart itself reported RC_OK.
    if (rc == RC_OK)
        context_.PutStatusMessage(
            MSG_LINE, "After a printer finished the initialize operation of printer, click the [Check] button.");
}

void DefaultSetPanel::DestCheckBtnClick()
{
    // The model is read once, so the check and the choice of wording below use the same value.
    const ModelCode model = context_.Model();
    std::string name;
    bool correct = false;
    const ResultCode rc = RunItemOperation(
        context_,
        {.busy = ItemOperation::Busy::Tolerant,
         .busyText = "Reading now...",
         .operation = [&] { return context_.Records().marketSetting.CheckMarketSetting(model, name, correct); },
         .done = ItemOperation::Done::None});
    // On failure, name and correct are left unreported.
    if (rc != RC_OK)
        return;
    if (correct) {
        context_.PutStatusMessage(MSG_DONE, "The market destination is ");
        // MSG_APPEND continues the line started just above. For example, MODEL_LINE_4100 gives
        // "The market destination is world standard.", and any other model gives "...is ZAM/ZKR.".
        context_.PutStatusMessage(MSG_APPEND, model == MODEL_LINE_4100 ? "world standard." : "ZAM/ZKR.");
    } else {
        context_.PutStatusMessage(MSG_ERROR, "The present market destination setting value is wrong.");
        context_.PutStatusMessage(MSG_LINE,
                                  "Click the [OK] button to write the market destination setting value in EEPROM.");
    }
    // The model name is reported whether or not the setting was correct.
    context_.PutStatusMessage(MSG_LINE, "The present model name is ");
    // fromLatin1 maps each byte of the name to one character; an empty name leaves the line ending
    // at "is ".
    context_.PutStatusMessage(MSG_APPEND, QString::fromLatin1(name.c_str()));
}
