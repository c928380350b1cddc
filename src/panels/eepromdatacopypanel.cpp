/*
 * Builds a panel with two clickable panels that back up and restore EEPROM data around a main
 * board exchange, above a numbered list of the exchange procedure. Each click first calls
 * RefusedOnUsb, which stops the action with an error status when the port is USB. It then runs one
 * records operation through RunItemOperation with its own busy and done texts, and adds a line
 * naming the next step only on RC_OK. The restore passes the context's current model. Backup and
 * restore share no state in this file.
 */
#include "eepromdatacopypanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/panelparts.h"
#include "procedures/programrecords.h"
#include "widgets/clickpanel.h"

namespace {

// The procedure of a board exchange, step by step.
QGroupBox* HowToUse(QWidget* parent)
{
    // Each step is numbered by its index in this array plus one, so adding a string adds a row, a
    // number and a pair of object names.
    static constexpr const char* STEPS[] = {
        "Click the [EEPROM data backup] button.",
        "Turn off the printer and replace the main board.",
        "Turn on the printer and click the [Get Status] button.",
        "Click the [EEPROM data restore] button.",
        "Perform the A4 normal paper print and the A3+ Photo Quality Inkjet Paper print.",
        "Check the printed patterns and perform the necessary adjustment.",
    };
    auto* group = new QGroupBox("How to use", parent);
    group->setObjectName("EepDataCopyHowToGrp");
    group->setAccessibleName("How to use");
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // Only the text column stretches, so the numbers stay narrow and the step text takes the
    // remaining width.
    grid->setColumnStretch(1, 1);
    int row = 0;
    // For example, the fourth string gets the label "4." and the object names
    // EepDataCopyStep4NoLbl and EepDataCopyStep4Lbl.
    for (const char* step : STEPS) {
        const QString number = QString("%1.").arg(row + 1);
        auto* numberLabel = new QLabel(number, group);
        numberLabel->setObjectName(QString("EepDataCopyStep%1NoLbl").arg(row + 1));
        numberLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
        auto* stepLabel = new QLabel(step, group);
        stepLabel->setObjectName(QString("EepDataCopyStep%1Lbl").arg(row + 1));
        stepLabel->setWordWrap(true);
        // The accessible name joins the number and the text, so the step is read out as one item,
        // for example "1. Click the [EEPROM data backup] button.".
        stepLabel->setAccessibleName(number + " " + step);
        grid->addWidget(numberLabel, row, 0);
        grid->addWidget(stepLabel, row, 1);
        ++row;
    }
    return group;
}

} // namespace

EepromDataCopyPanel::EepromDataCopyPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    auto* purpose = NewText("This function copies the EEPROM data from the old main board to the new main board.", this,
                            "EepDataCopyPurposeLbl");
    auto* usbNote = NewText("This function cannot be used by USB connection.", this, "EepDataCopyUsbLbl");
    QFont bold = usbNote->font();
    bold.setBold(true);
    usbNote->setFont(bold);

    auto* backup = new ClickPanel("EEPROM data backup", "EepDataCopyBackUpStartPnl", this);
    auto* restore = new ClickPanel("EEPROM data restore", "EepDataCopyLoadStartPnl", this);
    auto* panels = new QHBoxLayout;
    panels->setSpacing(12);
    panels->addWidget(backup);
    panels->addWidget(restore);

    Content()->addWidget(purpose);
    Content()->addWidget(usbNote);
    Content()->addSpacing(6);
    Content()->addLayout(panels);
    Content()->addSpacing(6);
    Content()->addWidget(HowToUse(this));

    connect(backup, &ClickPanel::clicked, this, [this] { EepDataCopyBackUpStartPnlClick(); });
    connect(restore, &ClickPanel::clicked, this, [this] { EepDataCopyLoadStartPnlClick(); });
}

// Returns true when the caller must stop. A non-USB port returns false with no message.
bool EepromDataCopyPanel::RefusedOnUsb()
{
    if (!IsUsbPort(context_.Port()))
        return false;
    context_.PutStatusMessage(MSG_ERROR, "This function cannot use by USB cable.");
    return true;
}

void EepromDataCopyPanel::EepDataCopyBackUpStartPnlClick()
{
    if (RefusedOnUsb())
        return;
    // The busy and done fields are left at their defaults; only the texts and the operation are
    // given.
    const ResultCode rc =
        RunItemOperation(context_,
                         {.busyText = "Reading now...",
                          .operation = [this] { return context_.Records().eepromCopy.BackupEeprom(); },
                          .doneText = "The EEPROM data has read properly."});
    // The instruction to replace the board appears only after a successful backup.
    if (rc == RC_OK)
        context_.PutStatusMessage(MSG_LINE, "Replace the main board with new one.");
}

void EepromDataCopyPanel::EepDataCopyLoadStartPnlClick()
{
    if (RefusedOnUsb())
        return;
    const ResultCode rc =
        RunItemOperation(context_,
                         {.busyText = "Writing now...",
                          .operation = [this] { return context_.Records().eepromCopy.RestoreEeprom(context_.Model()); },
                          .doneText = "The EEPROM data copy function has finished properly."});
    // The print instruction follows only a successful restore.
    if (rc == RC_OK)
        context_.PutStatusMessage(MSG_LINE, "Perform the A3+ check pattern print and the A4 check pattern print.");
}
