// "Get Status": reconnects, reads the printer and sets which items may be
// chosen. It is the way back after any failure.
#include "frame/formadjust.h"

#include "items/messagekinds.h"
#include "procedures/programrecords.h"

namespace {

const char* const COMMUNICATION_ERROR = COMMUNICATION_ERROR_TEXT;

} // namespace

void TFormAdjust::GetStatusBtnClick()
{
    const PrinterConnection::Outcome connected = records_.connection.Connect(connection_.GetPortNumber(), false);
    if (connected.failedAt == PrinterConnection::Step::PortOpen
        || connected.failedAt == PrinterConnection::Step::DeviceCheck) {
        // The port itself failed: the items stay as they were.
        PutStatusMessage(MSG_ERROR, COMMUNICATION_ERROR);
        PutStatusMessage(MSG_LINE, "Check the I/F cable connection and power of printer.");
        return;
    }
    if (!connected.Ok() || records_.status.ReadPrinterStatus() != RC_OK) {
        PutStatusMessage(MSG_ERROR, COMMUNICATION_ERROR);
        SetItemAvailability(AVAIL_LINK_LOST);
        return;
    }
    const PrinterStatusRecord& record = records_.status.Record();
    // Trials a failed pattern left go back before anything else is sent; a
    // printer in an error state keeps them until a later Get Status.
    bool putBack = false;
    if (records_.trials.Outstanding() && record.PrinterState() != PRINTER_STATE_ERROR) {
        if (const ResultCode rc = records_.trials.PutBackOutstanding(); rc != RC_OK) {
            HandleResultCode(rc);
            PutStatusMessage(MSG_LINE, TRIAL_OUTSTANDING_TEXT);
            return;
        }
        putBack = true;
    }
    switch (record.PrinterState()) {
    case PRINTER_STATE_ERROR:
        HandleResultCode(RC_PRINTER_ERROR);
        if (records_.trials.Outstanding())
            PutStatusMessage(MSG_LINE, TRIAL_OUTSTANDING_TEXT);
        return;
    case PRINTER_STATE_BUSY:
        PutStatusMessage(MSG_INFO, "Printer is busy.");
        break;
    case PRINTER_STATE_PRINTING:
        PutStatusMessage(MSG_INFO, "Printer is printing.");
        break;
    case PRINTER_STATE_READY:
        PutStatusMessage(MSG_INFO, "Printer is ready.");
        ReportInkLevels();
        break;
    case PRINTER_STATE_CLEANING:
        PutStatusMessage(MSG_INFO, "Printer is cleaning.");
        break;
    case PRINTER_STATE_BEFORE_INK_CHARGE:
        PutStatusMessage(MSG_ERROR, "Printer is before initial ink charge.");
        break;
    default:
        break;
    }
    if (putBack)
        PutStatusMessage(MSG_LINE, records_.trials.Outstanding() ? TRIAL_OUTSTANDING_TEXT : TRIAL_PUT_BACK_TEXT);
    SetItemAvailability(AVAIL_ALL);
}

void TFormAdjust::ReportInkLevels()
{
    const PrinterStatusRecord& record = records_.status.Record();
    auto level = [&](std::size_t ink) { return QString::number(record.InkLevel(ink)); };
    auto put = [&](const char* label, std::size_t ink) {
        PutStatusMessage(MSG_APPEND, label);
        PutStatusMessage(MSG_APPEND, level(ink));
        PutStatusMessage(MSG_APPEND, "%");
    };
    PutStatusMessage(MSG_LINE, "Ink remaining amount;");
    PutStatusMessage(MSG_LINE, " Black: ");
    PutStatusMessage(MSG_APPEND, level(PrinterStatusRecord::Black));
    PutStatusMessage(MSG_APPEND, "%");
    put(", Gray: ", PrinterStatusRecord::Gray);
    put(", Cyan: ", PrinterStatusRecord::Cyan);
    put(", Magenta: ", PrinterStatusRecord::Magenta);
    PutStatusMessage(MSG_LINE, " Yellow: ");
    PutStatusMessage(MSG_APPEND, level(PrinterStatusRecord::Yellow));
    PutStatusMessage(MSG_APPEND, "%");
    put(", Light Cyan: ", PrinterStatusRecord::LightCyan);
    put(", Light Magenta: ", PrinterStatusRecord::LightMagenta);
}
