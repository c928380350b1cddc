#pragma once

#include <cstdint>
#include <string>

#include "link/linktypes.h"
#include "printing/printfilefolders.h"
#include "procedures/programrecords.h"
#include "procedures/programservices.h"
#include "procedures/readywaitdisplay.h"
#include "servicetool/exitcode.h"
#include "servicetool/serviceoperation.h"

class LinkProgress;
class ServiceReport;

// The program's records on one printer for one command: connected as the
// connection window connects, read as "Get Status" reads, and each piece of
// work run as the window's handlers run it, its failures told in the
// window's words.
class ServiceSession final : private ReadyWaitDisplay {
public:
    static constexpr int DEFAULT_TIMEOUT_SECONDS = 600;

    struct Options {
        ModelCode model = MODEL_LINE_4100;
        std::string port;
        int timeoutSeconds = DEFAULT_TIMEOUT_SECONDS;
    };

    ServiceSession(ProgramServices services, PrintFileFolders printFiles, Options options, ServiceReport& report);

    ProgramRecords& Records() { return records_; }
    const Options& Settings() const { return options_; }
    Clock& PrinterClock() { return services_.clock; }
    // Counts under each busy text, for a terminal.
    void ShowProgress(LinkProgress& progress) { progress_ = &progress; }

    // The connection window's OK (factory key, connect, the model check),
    // then "Get Status"; with reportStatus its state and ink levels go
    // into the report. Ok, or the exit code of the failure, reported.
    ExitCode Open(bool reportStatus);
    // The port closed, as the connection window does when it closes.
    void Close();

    // Busy wait and text, the work, completion wait and text; the first
    // failure is reported in the window's words and returned.
    ResultCode Run(const ServiceOperation& operation);
    // The ready wait; showBusy reports what the printer is busy with.
    ResultCode WaitReady(bool showBusy);
    // The words of a failure, as the window's result handler shows them.
    void ReportFailure(ResultCode code);
    // The exit code a result stands for.
    ExitCode ExitFor(ResultCode code) const;

private:
    void Waiting(std::uint8_t printerState) override;
    void Repaint() override { }
    bool KeepWaiting() override;
    void ReportInkLevels();

    ProgramServices services_;
    ProgramRecords records_;
    Options options_;
    ServiceReport& report_;
    LinkProgress* progress_ = nullptr;
    bool showBusy_ = false;
    bool timedOut_ = false;
    std::int64_t waitStartMs_ = 0;
    std::uint8_t lastWaitingState_ = 0;
};
