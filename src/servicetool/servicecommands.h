#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/linktypes.h"
#include "link/resultcode.h"
#include "printing/printfilefolders.h"
#include "servicetool/exitcode.h"
#include "servicetool/serviceprinter.h"

class ServiceReport;
class ServiceSession;

// The tool's commands: each parses its arguments, refuses bad input before
// anything is sent, asks before a write, then runs on the printer the same
// records the window's handler runs, with the same waits and texts.
class ServiceCommands {
public:
    // The options every command takes.
    struct Settings {
        ModelCode model = MODEL_LINE_4100;
        std::string port;
        std::string link = "virtual";
        std::string wine; // empty: wine from the PATH
        bool json = false;
        bool yes = false;
        int timeoutSeconds = 0;
        bool factoryEeprom = false;
    };
    // Where the tool reads and writes, and whether a person is there.
    struct Console {
        std::FILE* out = stdout;
        std::FILE* err = stderr;
        std::FILE* in = stdin;
        bool inputTerminal = false;
        bool errorTerminal = false;
    };
    // The printer of the settings; null (with the reason on standard error)
    // when this build cannot reach it.
    using PrinterFactory = std::function<std::unique_ptr<ServicePrinter>(const Settings&)>;

    ServiceCommands(Console console, PrinterFactory printers, PrintFileFolders printFiles);

    // Parses and runs one command line; returns the exit code.
    int Main(int argc, const char* const* argv);

    static const char* VersionLine();

private:
    struct Outcome {
        ResultCode rc = RC_OK;
        ExitCode exit = ExitCode::Ok;
    };
    using Check = std::function<ExitCode(ServiceReport&)>;
    using Work = std::function<Outcome(ServiceSession&, ServiceReport&)>;

    // The shape every command shares: input checks, the question before a
    // write, the printer, the work, the report.
    int Execute(const std::string& name, bool writes, const Check& check, const Work& work, bool reportStatus = false);
    bool Confirmed(const std::string& name);
    // A write run first on a link that reaches no printer: input the record
    // refuses is refused before anything is sent, in its words.
    ExitCode CheckInput(ServiceReport& report, const std::function<ResultCode(ServiceSession&)>& write);
    static Outcome Finished(ServiceSession& session, ResultCode rc);

    int Status();
    int Counters();
    int Dump(const std::string& first, const std::string& last);
    int Backup(const std::string& file);
    int Restore(const std::string& file);
    int HeadId(const std::optional<std::string>& value);
    int UsbId(const std::optional<std::string>& value);
    int Ieee1394Id(const std::optional<std::string>& value);
    int Market(bool write);
    int WasteInk(bool reset);
    int Bid(const std::vector<std::string>& values);
    int Pf(const std::optional<std::string>& value);
    int FirstDot(const std::optional<std::string>& value);
    int Pw(const std::vector<std::string>& values);
    int PixelShift(const std::vector<std::string>& values);
    int CrDispersion(bool measure);
    int Cleaning(bool inkCharge);
    int Print(const std::string& name);

    Console console_;
    PrinterFactory printers_;
    PrintFileFolders printFiles_;
    Settings settings_;
    // The record's code for input it refused before anything was sent.
    ResultCode refusedCode_ = RC_OK;
};
