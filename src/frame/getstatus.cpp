// "Get Status": reconnects, reads the printer and sets which items may be
// chosen. It is the way back after any failure.
#include "frame/formadjust.h"

#include <optional>

#include "items/messagekinds.h"
#include "procedures/programrecords.h"
#include "procedures/resultwords.h"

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
    if (record.PrinterState() == PRINTER_STATE_ERROR) {
        HandleResultCode(RC_PRINTER_ERROR);
        if (records_.trials.Outstanding())
            PutStatusMessage(MSG_LINE, TRIAL_OUTSTANDING_TEXT);
        return;
    }
    if (const std::optional<ResultWords::Line> said = ResultWords::ForPrinterState(record.PrinterState())) {
        PutStatusMessage(said->error ? MSG_ERROR : MSG_INFO, QString::fromStdString(said->text));
        if (record.PrinterState() == PRINTER_STATE_READY)
            ReportInkLevels();
    }
    if (putBack)
        PutStatusMessage(MSG_LINE, records_.trials.Outstanding() ? TRIAL_OUTSTANDING_TEXT : TRIAL_PUT_BACK_TEXT);
    SetItemAvailability(AVAIL_ALL);
}

void TFormAdjust::ReportInkLevels()
{
    const PrinterStatusRecord& record = records_.status.Record();
    PutStatusMessage(MSG_LINE, ResultWords::INK_HEADING);
    for (const ResultWords::InkLabel& ink : ResultWords::INK_LABELS) {
        PutStatusMessage(ink.startsLine ? MSG_LINE : MSG_APPEND, ink.label);
        PutStatusMessage(MSG_APPEND, QString::number(record.InkLevel(ink.ink)));
        PutStatusMessage(MSG_APPEND, "%");
    }
}
