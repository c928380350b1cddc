/*
 * Runs one command against one printer for the service tool. Open connects with the factory key,
 * checks the model, connects again and reads the status. Run then takes a ServiceOperation through
 * an optional ready wait, its work and an optional completion wait. Failures go to the
 * ServiceReport in the result handler's words, and ExitFor turns a result code into the process
 * exit code. During a ready wait the session is the ReadyWaitDisplay: WaitPrinterReady calls back
 * Waiting and KeepWaiting. timedOut_, set by KeepWaiting, changes what ReportFailure writes and
 * what ExitFor returns for RC_COMM_TIMEOUT.
 */
#include "servicesession.h"

#include <optional>
#include <string>
#include <utility>

#include "link/modelnames.h"
#include "link/portnames.h"
#include "procedures/resultwords.h"
#include "servicetool/linkprogress.h"
#include "servicetool/servicereport.h"

namespace {

const char* const COMMUNICATION_ERROR = COMMUNICATION_ERROR_TEXT;
// The connection window's box, and "Get Status" when the port fails.
const char* const CONNECT_CABLE_HINT = "Please confirm the power for printer and I/F cable connection.";
const char* const STATUS_CABLE_HINT = "Check the I/F cable connection and power of printer.";

// Codes meaning the port or link failed rather than the printer; ExitFor maps all of them to
// ExitCode::LinkFailed before it looks at any other code.
bool IsLinkFailure(ResultCode code)
{
    switch (code) {
    case RC_PORT_IO_ERROR:
    case RC_LINK_ERROR:
    case RC_NO_RESPONSE:
    case RC_D4_ERROR:
    case RC_COMM_TIMEOUT:
    case RC_DLL_MISSING:
        return true;
    default:
        return false;
    }
}

} // namespace

// records_ is built from the member services_, not the parameter; this works because services_ is
// declared before records_ and so is initialised first.
ServiceSession::ServiceSession(ProgramServices services, PrintFileFolders printFiles, Options options,
                               ServiceReport& report)
    : services_(services)
    , records_(services_, std::move(printFiles))
    , options_(std::move(options))
    , report_(report)
{
}

ExitCode ServiceSession::Open(bool reportStatus)
{
    PrinterConnection& connection = records_.connection;
    // The factory key is set before the first Connect, so that connection already uses it.
    connection.SetFactoryKey();
    const PortNumber port = PortNames::NumberOf(options_.port);
    const PrinterConnection::Outcome outcome = connection.Connect(port, true);
    if (!outcome.Ok()) {
        report_.ErrorMessage(COMMUNICATION_ERROR);
        // The hint fits a port that did not open or answer, not a channel
        // that would not start.
        if (outcome.failedAt != PrinterConnection::Step::Negotiation)
            report_.Line(CONNECT_CABLE_HINT);
        return ExitCode::LinkFailed;
    }
    // A printer that answers but reports another model is disconnected, and the result is
    // InputRefused rather than a link failure.
    const PrinterConnection::ModelCheck check = connection.CheckModel(options_.model);
    if (!check.matches) {
        const std::string chosen(ModelName(options_.model));
        report_.ErrorMessage("The printer reports that it is a \"" + check.reported + "\", but \"" + chosen
                             + "\" was chosen.");
        connection.Disconnect();
        return ExitCode::InputRefused;
    }

    // "Get Status", as the main window runs it when it opens.
    const PrinterConnection::Outcome renewed = connection.Connect(port, false);
    // The cable hint is shown only when the port did not open or the device check failed; any
    // other failed step gets the bare communication error from the next check.
    if (renewed.failedAt == PrinterConnection::Step::PortOpen
        || renewed.failedAt == PrinterConnection::Step::DeviceCheck) {
        report_.ErrorMessage(COMMUNICATION_ERROR);
        report_.Line(STATUS_CABLE_HINT);
        return ExitCode::LinkFailed;
    }
    if (!renewed.Ok() || records_.status.ReadPrinterStatus() != RC_OK) {
        report_.ErrorMessage(COMMUNICATION_ERROR);
        return ExitCode::LinkFailed;
    }
    const PrinterStatusRecord& record = records_.status.Record();
    const std::uint8_t state = record.PrinterState();
    // Without reportStatus the status is still read, but nothing is reported and an error state is
    // not turned into a failure.
    if (!reportStatus)
        return ExitCode::Ok;
    report_.Value("state", state);
    report_.Value("errorCode", record.PrinterErrorCode());
    // An error state goes through ReportFailure, so its words are the result handler's words for
    // RC_PRINTER_ERROR.
    if (state == PRINTER_STATE_ERROR) {
        ReportFailure(RC_PRINTER_ERROR);
        return ExitCode::PrinterError;
    }
    // A state with no words leaves the report without a message and still returns Ok; ink levels
    // are listed only for the ready state.
    if (const std::optional<ResultWords::Line> said = ResultWords::ForPrinterState(state)) {
        if (said->error) {
            report_.ErrorMessage(said->text);
            return ExitCode::PrinterError;
        }
        report_.Message(said->text);
        if (state == PRINTER_STATE_READY)
            ReportInkLevels();
    }
    return ExitCode::Ok;
}

void ServiceSession::ReportInkLevels()
{
    const PrinterStatusRecord& record = records_.status.Record();
    nlohmann::json levels = nlohmann::json::object();
    report_.Line(ResultWords::INK_HEADING);
    // Each label either starts a new line or joins the current one, and its level follows it, so a
    // level of 57 shows as "57%". The same number goes into the JSON object under the ink's key.
    for (const ResultWords::InkLabel& ink : ResultWords::INK_LABELS) {
        const int level = record.InkLevel(ink.ink);
        if (ink.startsLine)
            report_.Line(ink.label);
        else
            report_.Append(ink.label);
        report_.Append(std::to_string(level) + "%");
        levels[ink.key] = level;
    }
    report_.Value("inkLevels", levels);
}

void ServiceSession::Close()
{
    records_.connection.ClosePort();
}

ResultCode ServiceSession::Run(const ServiceOperation& operation)
{
    ResultCode rc = RC_OK;
    // Checked fails on any wait result other than RC_OK. Tolerant lets RC_PRINTER_ERROR through,
    // and None skips the wait.
    switch (operation.busy) {
    case ServiceOperation::Busy::Checked:
        rc = WaitReady(true);
        break;
    case ServiceOperation::Busy::Tolerant:
        // A printer in an error state still takes EEPROM work.
        rc = WaitReady(true);
        if (rc == RC_PRINTER_ERROR)
            rc = RC_OK;
        break;
    case ServiceOperation::Busy::None:
        break;
    }
    if (rc == RC_OK && !operation.busyText.empty()) {
        // With a LinkProgress attached, the busy text heads its counts; otherwise it is a
        // transient line that ServiceReport shows only on a terminal.
        if (progress_ != nullptr)
            progress_->Begin(operation.busyText);
        else
            report_.Progress(operation.busyText);
    }
    // An operation with no work function only waits and reports.
    if (rc == RC_OK && operation.operation)
        rc = operation.operation();
    if (rc == RC_OK) {
        switch (operation.done) {
        case ServiceOperation::Done::Checked:
            // The completion wait passes false, so Waiting shows busy states only when the output
            // is a terminal.
            rc = WaitReady(false);
            // The window's completion message hands a failed wait to the
            // result handler itself, and the handler then gets it again:
            // its calls to the link go out twice, its words show once.
            if (rc != RC_OK)
                ResultWords::ForResult(rc, records_);
            else
                report_.Message(operation.doneText);
            break;
        case ServiceOperation::Done::Plain:
            report_.Message(operation.doneText);
            break;
        case ServiceOperation::Done::None:
            break;
        }
    }
    // Whichever step failed first (busy wait, work or completion wait) is reported once here, and
    // the same code is returned for ExitFor.
    if (rc != RC_OK)
        ReportFailure(rc);
    return rc;
}

ResultCode ServiceSession::WaitReady(bool showBusy)
{
    showBusy_ = showBusy;
    // Waiting shows a state only when it differs from the last one. Clearing the last state to 0
    // lets the first nonzero state of this wait be shown.
    lastWaitingState_ = 0;
    waitStartMs_ = services_.clock.NowMs();
    return records_.readyWait.WaitPrinterReady(*this);
}

void ServiceSession::Waiting(std::uint8_t printerState)
{
    // The wait polls repeatedly, so an unchanged state would otherwise repeat the same progress
    // line.
    if (printerState == lastWaitingState_)
        return;
    lastWaitingState_ = printerState;
    const std::string text = std::string(ResultWords::WaitingText(printerState)) + " " + ResultWords::WAITING_LINE;
    if (showBusy_ || report_.Terminal())
        report_.Progress(text);
}

bool ServiceSession::KeepWaiting()
{
    // The timeout is widened to 64 bits before the multiplication; the default of 600 s allows
    // 600000 ms from waitStartMs_.
    if (services_.clock.NowMs() - waitStartMs_ < static_cast<std::int64_t>(options_.timeoutSeconds) * 1000)
        return true;
    // Recorded so that the RC_COMM_TIMEOUT the wait returns after this is reported and mapped as a
    // ready timeout, not as a link failure.
    timedOut_ = true;
    return false;
}

void ServiceSession::ReportFailure(ResultCode code)
{
    if (timedOut_ && code == RC_COMM_TIMEOUT) {
        report_.ErrorMessage("The printer did not become ready within " + std::to_string(options_.timeoutSeconds)
                             + " seconds.");
        return;
    }
    const ResultWords::Words words = ResultWords::ForResult(code, records_);
    // An error line opens a new error message, while other lines continue the message already
    // shown.
    for (const ResultWords::Line& line : words.lines) {
        if (line.error)
            report_.ErrorMessage(line.text);
        else
            report_.Line(line.text);
    }
}

ExitCode ServiceSession::ExitFor(ResultCode code) const
{
    if (code == RC_OK)
        return ExitCode::Ok;
    // Checked before IsLinkFailure, because RC_COMM_TIMEOUT is also one of the link failure codes.
    if (timedOut_ && code == RC_COMM_TIMEOUT)
        return ExitCode::ReadyTimeout;
    if (IsLinkFailure(code))
        return ExitCode::LinkFailed;
    switch (code) {
    case RC_HEAD_ID_ERROR:
    case RC_PW_RANGE_ERROR:
    case RC_PIXEL_SHIFT_RANGE_ERROR:
        return ExitCode::InputRefused;
    case RC_BID_VALUE_ERROR:
        // Any detail greater than NOT_STORED_DETAIL is taken as the printer's fault; the detail
        // value itself and anything smaller count as refused input.
        return records_.bid.BidValueDetail > TPBid::NOT_STORED_DETAIL ? ExitCode::PrinterError : ExitCode::InputRefused;
    case RC_USB_ID_ERROR:
        return records_.usbId.UsbIdDetail == TPUsbId::DETAIL_STORED_ID ? ExitCode::PrinterError
                                                                       : ExitCode::InputRefused;
    case RC_IEEE1394_ID_ERROR:
        return records_.ieee1394.Ieee1394IdDetail == TPIEEE1394::DETAIL_STORED_ID ? ExitCode::PrinterError
                                                                                  : ExitCode::InputRefused;
    case RC_EEPROM_COPY_ERROR: {
        const std::int16_t detail = records_.eepromCopy.EepromCopyDetail;
        // Only these two copy details count as refused input; every other detail is a printer
        // error.
        return detail == TPEEPROMCopy::DETAIL_CANNOT_CREATE || detail == TPEEPROMCopy::DETAIL_CANNOT_READ
            ? ExitCode::InputRefused
            : ExitCode::PrinterError;
    }
    // Any code not listed above is a printer error.
    default:
        return ExitCode::PrinterError;
    }
}
