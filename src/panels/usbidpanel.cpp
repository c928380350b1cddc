/*
 * Builds the USB ID page: an upper-case serial edit with an Input button as the default, and a
 * Read button. Each button runs one printer call through RunItemOperation. A successful write sets
 * the item's adjusted value to the serial followed by the stamp the write returns. A successful
 * read appends the ID to the status message after "USB ID = ".
 */
#include "usbidpanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/panelwidgets.h"
#include "procedures/programrecords.h"
#include "widgets/uppercaseedit.h"

UsbIdPanel::UsbIdPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    auto* writeText = NewPanelText("Enter the Serial No. and click the [Input] button to write USB-ID in EEPROM.",
                                   "USBIDWriteLbl", this);
    edit_ = new UpperCaseEdit("USBIDInputEdit", "Serial No.", this);
    edit_->setFixedWidth(140);
    writeText->setBuddy(edit_);
    auto* input = NewPanelButton("Input", "USBIDInputOKBtn", this);
    // Enter in the edit writes the ID.
    input->setDefault(true);
    auto* writeRow = new QHBoxLayout;
    writeRow->addStretch(1);
    writeRow->addWidget(edit_);
    writeRow->addWidget(input);
    writeRow->addStretch(1);

    auto* readText = NewPanelText("Click the [Read] button. The present USB ID is read.", "USBIDReadLbl", this);
    auto* read = NewPanelButton("Read", "USBIDReadOutBtn", this);
    auto* readRow = new QHBoxLayout;
    readRow->addStretch(1);
    readRow->addWidget(read);
    readRow->addStretch(1);

    Content()->addSpacing(8);
    Content()->addWidget(writeText);
    Content()->addLayout(writeRow);
    Content()->addSpacing(24);
    Content()->addWidget(readText);
    Content()->addLayout(readRow);

    connect(input, &QPushButton::clicked, this, [this] { USBIDInputOKBtnClick(); });
    connect(read, &QPushButton::clicked, this, [this] { USBIDReadOutBtnClick(); });
}

void UsbIdPanel::USBIDInputOKBtnClick()
{
    // The serial is read before the operation runs and is passed to the printer as Latin-1 bytes.
    const QString serial = edit_->text();
    std::string stamp;
    const ResultCode rc = RunItemOperation(
        context_,
        {.busyText = "Writing now...",
         .operation = [&] { return context_.Records().usbId.WriteUsbId(serial.toLatin1().toStdString(), stamp); },
         .doneText = "The USB ID has been written in EEPROM properly."});
    // The adjusted value is the entered serial with the stamp the write filled in appended. A
    // failed write leaves the value unchanged.
    if (rc == RC_OK)
        context_.SetAdjustedItem("ShowUSBIDPnl", serial + QString::fromLatin1(stamp.c_str()));
}

void UsbIdPanel::USBIDReadOutBtnClick()
{
    // The read fills id. It is appended only on RC_OK, and c_str ends the shown text at the first
    // zero byte, if there is one.
    std::string id;
    const ResultCode rc = RunItemOperation(context_,
                                           {.busyText = "Reading now...",
                                            .operation = [&] { return context_.Records().usbId.ReadUsbId(id); },
                                            .doneText = "USB ID = "});
    if (rc == RC_OK)
        context_.PutStatusMessage(MSG_APPEND, QString::fromLatin1(id.c_str()));
}
