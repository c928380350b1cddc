#include "operatormessages.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <iterator>

#include "frame/appcursor.h"
#include "frame/formadjust.h"
#include "frame/messagearea.h"
#include "items/messagekinds.h"
#include "link/resultcode.h"
#include "panels/itemregistry.h"
#include "procedures/programrecords.h"
#include "widgets/radiogroup.h"

namespace {

const char* const COMMUNICATION_ERROR = COMMUNICATION_ERROR_TEXT;
const char* const CLEAR_AND_GET_STATUS = "Clear the error and click the [Get Status] button.";

} // namespace

OperatorMessages::OperatorMessages(TFormAdjust& form)
    : form_(form)
{
}

ResultCode OperatorMessages::PutStatusMessage(MessageKind kind, const QString& text)
{
    MessageArea& area = *form_.StatusMemo();
    switch (kind) {
    case MSG_DONE_CHECKED:
    case MSG_DONE:
        if (kind == MSG_DONE_CHECKED) {
            const ResultCode rc = WaitPrinterReady(false);
            if (rc != RC_OK) {
                HandleResultCode(rc);
                return rc;
            }
        }
        area.SetTextColor(Qt::black);
        AppCursor::SetNormal();
        form_.DisableTimer()->start();
        area.Replace(text);
        break;
    case MSG_BUSY_CHECKED:
    case MSG_BUSY:
        if (kind == MSG_BUSY_CHECKED) {
            const ResultCode rc = WaitPrinterReady(true);
            if (rc != RC_OK)
                return rc;
        }
        area.SetTextColor(Qt::blue);
        AppCursor::SetHourglass();
        form_.setEnabled(false);
        area.Replace(text);
        break;
    case MSG_ERROR:
        area.SetTextColor(Qt::red);
        AppCursor::SetNormal();
        area.Replace(text);
        form_.setEnabled(true);
        break;
    case MSG_INFO:
        area.SetTextColor(Qt::black);
        area.Replace(text);
        break;
    case MSG_APPEND:
        area.Append(text);
        break;
    case MSG_LINE:
        area.AddLine(text);
        break;
    default:
        break;
    }
    form_.repaint();
    return RC_OK;
}

ResultCode OperatorMessages::WaitPrinterReady(bool showBusy)
{
    showBusy_ = showBusy;
    return form_.Records().readyWait.WaitPrinterReady(*this);
}

void OperatorMessages::Waiting(std::uint8_t printerState)
{
    if (!showBusy_)
        return;
    const char* text = printerState == PRINTER_STATE_BUSY ? "Printer is busy."
        : printerState == PRINTER_STATE_PRINTING          ? "Printer is printing."
                                                          : "Printer is cleaning.";
    PutStatusMessage(MSG_BUSY, text);
    PutStatusMessage(MSG_LINE, "Please wait..");
}

void OperatorMessages::Repaint()
{
    form_.repaint();
}

void OperatorMessages::Error(const QString& text)
{
    PutStatusMessage(MSG_ERROR, text);
}

void OperatorMessages::Line(const QString& text)
{
    PutStatusMessage(MSG_LINE, text);
}

void OperatorMessages::FocusEdit(const char* name)
{
    if (auto* edit = form_.findChild<QWidget*>(name))
        edit->setFocus();
}

void OperatorMessages::HandleResultCode(ResultCode code)
{
    form_.setEnabled(true);
    form_.AdjustmentTab()->setEnabled(true);
    form_.ItemList(ItemGroup::Maintenance)->setEnabled(true);
    form_.QuitButton()->setEnabled(true);
    form_.GetStatusButton()->setEnabled(true);
    AppCursor::SetNormal();

    ProgramRecords& records = form_.Records();
    switch (code) {
    case RC_PORT_IO_ERROR: {
        const std::int16_t detail = records.connection.IoErrorDetail();
        const bool known = detail == -105 || detail == -104 || detail == -103 || detail == -82 || detail == -81;
        Error(known ? "Communication error." : COMMUNICATION_ERROR);
        SetItemAvailability(AVAIL_LINK_LOST);
        break;
    }
    case RC_LINK_ERROR:
    case RC_COMM_TIMEOUT:
        Error(COMMUNICATION_ERROR);
        SetItemAvailability(AVAIL_LINK_LOST);
        break;
    case RC_NO_RESPONSE:
        Error(COMMUNICATION_ERROR);
        Line("Check the I/F cable connection and power of printer.");
        SetItemAvailability(AVAIL_LINK_LOST);
        break;
    case RC_D4_ERROR:
        records.connection.FetchD4ErrorDetail();
        Error(COMMUNICATION_ERROR);
        SetItemAvailability(AVAIL_LINK_LOST);
        break;
    case RC_FILE_OPEN_ERROR:
        Error("Cannot file open.");
        break;
    case RC_PRINTER_ERROR:
        ShowPrinterError(records.status.Record().PrinterErrorCode());
        SetItemAvailability(AVAIL_PRINTER_ERROR);
        break;
    case RC_HEAD_ID_ERROR:
        HeadIdError(records.headId.HeadIdDetail);
        break;
    case RC_BID_VALUE_ERROR:
        BidValueError(records.bid.BidValueDetail);
        break;
    case RC_PW_RANGE_ERROR:
        PwSensorError(records.pwAdjust.PwSensorDetail);
        break;
    case RC_PIXEL_SHIFT_RANGE_ERROR:
        PixelShiftError(records.colorShiftAdjust.PixelShiftDetail);
        break;
    case RC_IEEE1394_ID_ERROR:
        Ieee1394IdError(records.ieee1394.Ieee1394IdDetail);
        break;
    case RC_USB_ID_ERROR:
        UsbIdError(records.usbId.UsbIdDetail);
        break;
    case RC_EEPROM_COPY_ERROR:
        EepromCopyError(records.eepromCopy.EepromCopyDetail);
        break;
    case RC_DLL_MISSING:
        Error("Cannot found the DLL files.");
        break;
    case RC_OUT_OF_MEMORY:
        Error("There is not enough free memory to run this program.");
        Line("Quit one or more programs, and then try again.");
        break;
    default:
        break;
    }
}

void OperatorMessages::ShowPrinterError(int errorCode)
{
    struct Row {
        int code;
        const char* text;
        bool clear;
    };
    static constexpr Row rows[] = {
        {0, "Fatal error.", false},
        {1, "Communication error.", false},
        {3, "Release lever position error.", true},
        {4, "Paper jam error.", true},
        {5, "Ink out error.", true},
        {6, "Paper out error.", true},
        {7, "Paper gap error.", true},
        {16, "Maintenance error.", false},
        {17, "Tear off mode selected.", true},
        {18, "Double feed error.", true},
        {28, "Cutter position error.", true},
        {29, "Cutter jam error.", true},
        {30, "Incompatible combination of ink cartridges installed.", true},
    };
    for (const Row& row : rows) {
        if (row.code == errorCode) {
            Error(row.text);
            if (row.clear)
                Line(CLEAR_AND_GET_STATUS);
            return;
        }
    }
}

void OperatorMessages::HeadIdError(int detail)
{
    switch (detail) {
    case 16:
        Error("The number of digit is wrong.");
        return;
    case 17:
        Error("First digit is wrong.");
        return;
    case 18:
        Error("Second and third digit are wrong.");
        return;
    case 20:
        Error("Fourth and fifth digit are wrong.");
        return;
    case 22:
        Error("Sixth and seventh digit are wrong.");
        return;
    case 24:
        Error("Eighth and ninth digit are wrong.");
        return;
    case 26:
        Error("Tenth digit is wrong.");
        return;
    default:
        break;
    }
    // Always "th", also for 21, 22 and 23.
    if (detail >= 27 && detail <= 41)
        Error(QString("%1th digit is wrong.").arg(detail - 16));
}

void OperatorMessages::BidValueError(int detail)
{
    struct Row {
        const char* edit;
        const char* name;
    };
    static constexpr Row rows[] = {
        {"BidVSD1BkInputEdit", "VSD1 Black"}, {"BidVSD2BkInputEdit", "VSD2 Black"},
        {"BidVSD4BkInputEdit", "VSD4 Black"}, {"BidVSD2DBkInputEdit", "VSD2' Black"},
        {"BidVSD1CLInputEdit", "VSD1 Color"}, {"BidVSD2CLInputEdit", "VSD2 Color"},
        {"BidVSD4CLInputEdit", "VSD4 Color"}, {"BidVSD2DCLInputEdit", "VSD2' Color"},
    };
    constexpr int rowCount = static_cast<int>(std::size(rows));
    const bool notStored = detail > TPBid::NOT_STORED_DETAIL && detail <= TPBid::NOT_STORED_DETAIL + rowCount;
    if (notStored)
        detail -= TPBid::NOT_STORED_DETAIL;
    if (detail < 1 || detail > rowCount)
        return;
    const Row& row = rows[detail - 1];
    FocusEdit(row.edit);
    if (notStored) {
        Error(QString("The printer did not store the %1 value.").arg(row.name));
        Line("Click the [Read] button, then write it again.");
    } else {
        Error(QString("%1 value is wrong.").arg(row.name));
    }
}

void OperatorMessages::PwSensorError(int detail)
{
    static constexpr const char* edits[] = {"PWSensorHMXUEdit", "PWSensorHMXDEdit", "PWSensorHMYUEdit",
                                            "PWSensorHMYDEdit"};
    if (detail < 1 || detail > 4)
        return;
    FocusEdit(edits[detail - 1]);
    Error(detail <= 2 ? "A range of input value is -8 to 24." : "A range of input value is -16 to 16.");
}

void OperatorMessages::PixelShiftError(int detail)
{
    if (detail < 1 || detail > 6)
        return;
    const QString edit = QString("ColorShift%1InputEdit").arg(QChar('A' + detail - 1));
    FocusEdit(edit.toLatin1().constData());
    Error("A range of input value is -5 to 5.");
}

void OperatorMessages::Ieee1394IdError(int detail)
{
    switch (detail) {
    case 1:
        FocusEdit("IEEE1394IDInputEdit");
        Error("The Number of digit is wrong.");
        break;
    case 2:
        FocusEdit("IEEE1394IDInputEdit");
        Error("The IEEE 1394 ID is wrong.");
        break;
    case 3:
        Error("The read ID is invalid.");
        break;
    default:
        break;
    }
}

void OperatorMessages::UsbIdError(int detail)
{
    switch (detail) {
    case 1:
        Error("The Number of digit is wrong.");
        break;
    case 2:
        Error("Parameter is only number & alphabet.");
        break;
    case TPUsbId::DETAIL_CLOCK:
        Error("The PC clock is outside the years 1999 to 2034.");
        break;
    case 16:
        Error("The USB ID is wrong.");
        break;
    default:
        Error(QString());
        break;
    }
}

void OperatorMessages::EepromCopyError(int detail)
{
    switch (detail) {
    case 1:
        Error("The read data is invalid. ");
        Line("Replace the main board with new one.");
        break;
    case 2:
        Error("Cannot create file.");
        break;
    case 3:
        Error("Cannot read data from file.");
        break;
    case 4:
        Error("The written data could not be verified.");
        Line("Click the [EEPROM data restore] button again.");
        break;
    default:
        break;
    }
}

void OperatorMessages::SetItemAvailability(ItemAvailability mode)
{
    if (mode < AVAIL_ALL || mode > AVAIL_LINK_LOST)
        return;
    const bool all = mode == AVAIL_ALL;
    const bool onError = mode == AVAIL_PRINTER_ERROR;
    for (int group = 0; group < 4; ++group) {
        RadioGroup* rows = form_.ItemList(static_cast<ItemGroup>(group));
        // The check pattern items are switched as one group.
        if (static_cast<ItemGroup>(group) == ItemGroup::CheckPattern) {
            rows->setEnabled(all);
            continue;
        }
        for (const ItemEntry* entry : ItemRows(static_cast<ItemGroup>(group)))
            rows->SetRowEnabled(entry->row, all || (onError && entry->usableOnPrinterError));
    }
    if (mode == AVAIL_LINK_LOST)
        Line("Restart the printer and click the [Get Status] button.");
}
