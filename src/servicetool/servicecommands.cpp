/*
 * Turns the command line into settings and one chosen command, then runs that command through
 * Execute. Execute finishes a ServiceReport on every path. It first runs the command's optional
 * check, which for several writes replays the write on an InputCheckLink session, so wrong input
 * is refused before a printer is made. It then asks to confirm a write, makes the printer from the
 * factory, opens a ServiceSession, runs the work and closes the session. Each command method picks
 * a read or a write variant from its arguments, and refusedCode_ carries a refused check's result
 * code into the report.
 */
#include "servicecommands.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <span>
#include <sstream>
#include <system_error>
#include <utility>

#include <CLI/CLI.hpp>

#include "link/interceptedlink.h"
#include "link/modelnames.h"
#include "link/portnames.h"
#include "link/protocol.h"
#include "platform/fatalstop.h"
#include "platform/fixedportlister.h"
#include "platform/seededrandom.h"
#include "procedures/checkedvalue.h"
#include "procedures/resultwords.h"
#include "servicetool/chosenbackupfiles.h"
#include "servicetool/inputchecklink.h"
#include "servicetool/linkprogress.h"
#include "servicetool/servicedialogs.h"
#include "servicetool/servicereport.h"
#include "servicetool/servicesession.h"
#include "servicetool/simulatedclock.h"

namespace {

// Shown by --version and returned by VersionLine. PICTAVA_VERSION must be a string literal for the
// two literals to join at compile time.
constexpr char VERSION_LINE[] = "pictava-service " PICTAVA_VERSION;
// The connection window lists the ports sorted, and the virtual printer's
// "LPT1:" comes first.
constexpr char DEFAULT_PORT[] = "LPT1:";

// The rows of the Bi-D input page in the records' order (TPBid::Rows()).
constexpr std::array<const char*, 8> BID_KEYS = {"vsd1-black",  "vsd1-color",  "vsd2-black", "vsd2-color",
                                                 "vsd2d-black", "vsd2d-color", "vsd4-black", "vsd4-color"};
// Index i names the same row as BID_KEYS[i]. ParseRows places a value by its key's index, and
// ReportRowProgress and ReportRows name rows by index, so both arrays must keep the records' row
// order.
constexpr std::array<const char*, 8> BID_NAMES = {"VSD1 Black",  "VSD1 Color",  "VSD2 Black", "VSD2 Color",
                                                  "VSD2' Black", "VSD2' Color", "VSD4 Black", "VSD4 Color"};
// The PW sensor items in the records' order (TPPWAdjust::PwItem).
constexpr std::array<const char*, 4> PW_KEYS = {"right", "left", "top", "bottom"};
// Matches PW_KEYS index by index. ParseRows and ReportRows take one N for keys, names and rows, so
// the pw command compiles only while TPPWAdjust::ITEMS is 4.
constexpr std::array<const char*, 4> PW_NAMES = {"Right", "Left", "Top", "Bottom"};
// The same one-N rule ties these six lines to TPColorShiftAdjust::ITEMS: the pixel-shift command
// compiles only while that is 6.
constexpr std::array<const char*, 6> PIXEL_SHIFT_KEYS = {"a", "b", "c", "d", "e", "f"};
constexpr std::array<const char*, 6> PIXEL_SHIFT_NAMES = {"A line", "B line", "C line", "D line", "E line", "F line"};

// The printer information read-out as the window lists it.
constexpr std::array<const char*, 10> READ_OUT_LABELS = {
    "    Total print page\t\t= ", "    Total print pass\t\t= ", "    CL1 count\t\t= ",
    "    CL2 count\t\t= ",        "    CL3/CL4 count\t\t= ",    "    Timer CL count\t\t= ",
    "    Exchange CL count\t= ",  "    Replace CL count\t\t= ", "    Initial ink charge count\t= ",
    "    Cut count\t\t= ",
};
// JSON names for the counters, index-matched with READ_OUT_LABELS and with the values array
// Counters builds from the printer information.
constexpr std::array<const char*, 10> READ_OUT_KEYS = {
    "totalPrintPage", "totalPrintPass",   "cl1",      "cl2", "cl3cl4", "timerCl", "exchangeCl",
    "replaceCl",      "initialInkCharge", "cutCount",
};

// "key=value" pairs into the rows of a multi-value page; false for a key
// that names no row.
template <std::size_t N>
bool ParseRows(const std::vector<std::string>& pairs, const std::array<const char*, N>& keys,
               std::array<CheckedValue, N>& rows, std::string& wrong)
{
    // Each pair is matched against every key, and a later pair for the same key overwrites an
    // earlier one. Rows that no pair names keep their default value. Example: {"left=5"} with
    // PW_KEYS sets rows[1] to checked with text "5".
    for (const std::string& pair : pairs) {
        const std::size_t equals = pair.find('=');
        const std::string key = pair.substr(0, equals);
        bool found = false;
        for (std::size_t i = 0; i < N; ++i) {
            // Without '=', equals is npos and the key is the whole pair, but this test then fails
            // for every key, so "vsd1-black" alone is reported as wrong. The value text is not
            // checked here, even when it is empty.
            if (equals != std::string::npos && key == keys[i]) {
                rows[i] = {.checked = true, .text = pair.substr(equals + 1)};
                found = true;
            }
        }
        // The first unmatched pair stops parsing. Rows filled from earlier pairs stay set, but
        // every caller gives up on a false result.
        if (!found) {
            // wrong receives the whole offending pair for the caller's message, such as "left5" or
            // "side=3".
            wrong = pair;
            return false;
        }
    }
    return true;
}

template <std::size_t N>
std::string JoinNames(const std::vector<std::size_t>& rows, const std::array<const char*, N>& names)
{
    std::string list;
    for (const std::size_t row : rows)
        list += (list.empty() ? "" : ", ") + std::string(names[row]);
    return list;
}

// What a write of several rows that failed part way has left, in the
// window's words.
template <std::size_t N>
void ReportRowProgress(ServiceReport& report, const RowWriteProgress& progress, const std::array<const char*, N>& names)
{
    // Nothing stored means nothing was written, so no extra lines follow the failure report.
    if (progress.stored.empty())
        return;
    report.Line("Written before the failure: " + JoinNames(progress.stored, names) + ".");
    // Stored rows without a failed row get one closing line in place of the stopped-at text.
    if (!progress.failed) {
        report.Line("The printer has not taken the written values up.");
        return;
    }
    std::string stopped = "Stopped at " + std::string(names[*progress.failed]) + ".";
    if (!progress.skipped.empty())
        stopped += " Not written: " + JoinNames(progress.skipped, names) + ".";
    report.Line(stopped);
}

// 0x.. in hex, anything else in decimal.
std::optional<int> ParseAddress(const std::string& text)
{
    // Hex needs at least one digit after the prefix. "0x" alone is read as decimal, where
    // from_chars stops at 'x' and the whole-text test rejects it.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* begin = text.data() + (hex ? 2 : 0);
    const char* end = text.data() + text.size();
    int value = 0;
    // from_chars rejects a '+' sign, spaces and trailing text, while a leading '-' parses and then
    // fails the range test. Examples: "0x1F" gives 31, "255" gives 255, and "256" and "0xFFF" give
    // nullopt.
    const auto [stop, error] = std::from_chars(begin, end, value, hex ? 16 : 10);
    // Limiting values to 0 through 0xFF keeps the uint8_t casts in Dump lossless. An empty text
    // fails on begin == end.
    if (error != std::errc() || stop != end || begin == end || value < 0 || value > 0xFF)
        return std::nullopt;
    return value;
}

std::string HexByte(unsigned value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    // Only the low eight bits count: 0x1F gives "1F", and 0x11F would also give "1F". Callers pass
    // addresses and bytes that fit a byte.
    return {digits[(value >> 4) & 0xF], digits[value & 0xF]};
}

// The values a read of several rows gave, by key, as text and as JSON.
template <std::size_t N>
void ReportRows(ServiceReport& report, const std::array<std::string, N>& texts, const std::array<const char*, N>& keys,
                const std::array<const char*, N>& names)
{
    // Each row gives a text line such as "VSD1 Black = 12" and a JSON member named by its key, all
    // under "values". The texts are shown exactly as the records read them.
    nlohmann::json values = nlohmann::json::object();
    for (std::size_t i = 0; i < N; ++i) {
        report.Line(std::string(names[i]) + " = " + texts[i]);
        values[keys[i]] = texts[i];
    }
    report.Value("values", values);
}

// The input page's "Input": the given rows written as the window writes the
// ticked ones, and after a failure part way what was written.
template <std::size_t N>
ResultCode RunRowWrite(ServiceSession& session, ServiceReport& report, const std::array<CheckedValue, N>& rows,
                       const std::array<const char*, N>& names,
                       const std::function<ResultCode(std::span<const CheckedValue, N>, RowWriteProgress*)>& write,
                       const std::string& doneText)
{
    // Filled by the write as it goes, and read only after Run returns.
    RowWriteProgress progress;
    bool workFailed = false;
    const ResultCode rc = session.Run({.busyText = "Writing now...",
                                       .operation =
                                           [&] {
                                               const ResultCode result = write(rows, &progress);
                                               // The flag records the write's own result apart from
                                               // what Run returns, so the partial-write lines
                                               // appear only when the write itself reported an
                                               // error.
                                               workFailed = result != RC_OK;
                                               return result;
                                           },
                                       .doneText = doneText});
    if (workFailed)
        ReportRowProgress(report, progress, names);
    return rc;
}

} // namespace

// Keeps the console streams. The factory is called once per command, in Execute.
ServiceCommands::ServiceCommands(Console console, PrinterFactory printers, PrintFileFolders printFiles)
    : console_(console)
    , printers_(std::move(printers))
    , printFiles_(std::move(printFiles))
{
}

const char* ServiceCommands::VersionLine()
{
    return VERSION_LINE;
}

int ServiceCommands::Main(int argc, const char* const* argv)
{
    CLI::App app{"Service tool of the Pictava Line 4100 and 4200 printers: the adjustment program's records and\n"
                 "procedures from the command line. Environment: PICTAVA_LINK_TRACE=<file> writes every\n"
                 "device-link call to <file>.",
                 "pictava-service"};
    // Exactly one command is required; giving none ends in the RequiredError handled below.
    app.require_subcommand(1);
    app.footer("Exit codes:\n"
               "  0  done\n"
               "  1  the printer or the work failed (a printer error, a value the printer did not keep)\n"
               "  2  wrong arguments, an unknown command, or a write without --yes\n"
               "  3  input refused before anything was sent (a wrong digit, a value out of range, a backup\n"
               "     file of the wrong size)\n"
               "  4  no link to the printer (port, cable, channel, library)\n"
               "  5  the printer did not become ready within --timeout");
    // Options given after the command word fall through to the main app, so "status --port LPT2:"
    // parses the same as "--port LPT2: status".
    app.fallthrough();
    app.set_version_flag("-v,--version", VERSION_LINE);
    std::string model = "4100";
    // An option that is not given leaves its variable as set here, so these two lines are the
    // defaults of --timeout and --port.
    settings_.timeoutSeconds = ServiceSession::DEFAULT_TIMEOUT_SECONDS;
    settings_.port = DEFAULT_PORT;
    // IsMember rejects any other text as a parse error. After parsing, only "4200" selects
    // MODEL_LINE_4200.
    app.add_option("--model", model, "Printer model: 4100 (default) or 4200")->check(CLI::IsMember({"4100", "4200"}));
    app.add_option("--port", settings_.port, "Printer port, as the connection window lists it (default LPT1:)");
    app.add_option("--link", settings_.link, "The printer: virtual (default) or maker:<folder>");
    app.add_option("--wine", settings_.wine, "The wine that runs the link host (default: wine from the PATH)");
    app.add_flag("--json", settings_.json, "One JSON object per command on standard output");
    app.add_flag("-y,--yes", settings_.yes, "Write without asking");
    // Allows 0 to 86400 seconds, one day; anything outside that is a parse error.
    app.add_option("--timeout", settings_.timeoutSeconds, "Seconds the ready wait waits (default 600)")
        ->check(CLI::Range(0, 86400));
    app.add_flag("--factory-eeprom", settings_.factoryEeprom, "Give the virtual printer its factory EEPROM first");

    // Each subcommand callback runs during parse and only stores its work here. The work runs at
    // the end of Main, after settings_.model is set, and the lambdas may capture Main's locals by
    // reference because they never outlive this call.
    std::function<int()> command;
    const auto add = [&](const char* name, const char* help) { return app.add_subcommand(name, help); };

    // There is no work here: Execute's session Open, with reportStatus set, produces the whole
    // answer.
    add("status", "Get Status: the printer's state and ink levels")->callback([&] {
        command = [this] { return Status(); };
    });
    add("counters", "The printer information: the life counters")->callback([&] {
        command = [this] { return Counters(); };
    });

    // Kept as text so Dump can take hex or decimal and refuse bad addresses itself.
    std::string first = "0x00";
    std::string last = "0xFF";
    CLI::App* dump = add("dump", "The EEPROM, 16 bytes a line in hex (all bytes with --json)");
    dump->add_option("--first", first, "First address (default 0x00)");
    dump->add_option("--last", last, "Last address (default 0xFF)");
    dump->callback([&] { command = [&] { return Dump(first, last); }; });

    std::string backupFile;
    CLI::App* backup = add("backup", "EEPROM data backup to the program's backup file, or FILE");
    backup->add_option("file", backupFile, "Backup file (default: the program's own)");
    backup->callback([&] { command = [&] { return Backup(backupFile); }; });
    std::string restoreFile;
    CLI::App* restore = add("restore", "EEPROM data restore from the program's backup file, or FILE (writes)");
    restore->add_option("file", restoreFile, "Backup file (default: the program's own)");
    restore->callback([&] { command = [&] { return Restore(restoreFile); }; });

    // An absent --set means read; any given text means a write, and the check then judges that
    // text.
    std::optional<std::string> headId;
    add("head-id", "Head ID: read, or write with --set (writes)")
        ->callback([&] { command = [&] { return HeadId(headId); }; })
        ->add_option("--set", headId, "The 25-character head ID to write");
    std::optional<std::string> usbId;
    add("usb-id", "USB ID: read, or write the serial number with --set (writes)")
        ->callback([&] { command = [&] { return UsbId(usbId); }; })
        ->add_option("--set", usbId, "The 10-character serial number; the PC's date and time follow it");
    std::optional<std::string> ieee1394Id;
    add("ieee1394-id", "IEEE1394 ID: read, or write with --set (writes)")
        ->callback([&] { command = [&] { return Ieee1394Id(ieee1394Id); }; })
        ->add_option("--set", ieee1394Id, "The 10 hex digits to write");

    // A flag, not a value: the market written is the one for --model.
    bool marketWrite = false;
    add("market", "Market setting: check, or write the model's with --set (writes)")
        ->callback([&] { command = [&] { return Market(marketWrite); }; })
        ->add_flag("--set", marketWrite, "Write the market setting of --model, then restart the printer");
    bool wasteReset = false;
    add("waste-ink", "Waste ink pad counter: read, or reset with --reset (writes)")
        ->callback([&] { command = [&] { return WasteInk(wasteReset); }; })
        ->add_flag("--reset", wasteReset, "Set the counter to 0");

    // Each --set may repeat. All given pairs go to one Bid call, and an empty list means read.
    std::vector<std::string> bidValues;
    add("bid", "Bi-D adjustment values: read, or write with --set ROW=VALUE (writes)")
        ->callback([&] { command = [&] { return Bid(bidValues); }; })
        ->add_option("--set", bidValues,
                     "vsd1-black, vsd1-color, vsd2-black, vsd2-color, vsd2d-black, vsd2d-color, vsd4-black or "
                     "vsd4-color = -72 to 72");
    std::optional<std::string> pfValue;
    add("pf", "PF adjustment value: read, or write with --set (writes)")
        ->callback([&] { command = [&] { return Pf(pfValue); }; })
        ->add_option("--set", pfValue, "-4 to 4");
    std::optional<std::string> firstDotValue;
    add("first-dot", "First dot position adjustment value: read, or write with --set (writes)")
        ->callback([&] { command = [&] { return FirstDot(firstDotValue); }; })
        ->add_option("--set", firstDotValue, "-72 to 72");
    std::vector<std::string> pwValues;
    add("pw", "PW sensor adjustment values: read, or write with --set SIDE=VALUE (writes)")
        ->callback([&] { command = [&] { return Pw(pwValues); }; })
        ->add_option("--set", pwValues, "top or bottom = -16 to 16, left or right = -8 to 24");
    std::vector<std::string> pixelShiftValues;
    add("pixel-shift", "Pixel shift adjustment values: read, or write with --set LINE=VALUE (writes)")
        ->callback([&] { command = [&] { return PixelShift(pixelShiftValues); }; })
        ->add_option("--set", pixelShiftValues, "a to f = -5 to 5");

    bool measure = false;
    bool registerDefault = false;
    CLI::App* cr = add("cr-dispersion", "CR motor drive dispersion: --measure, or --default (writes)");
    // The two flags exclude each other at parse time; giving neither is caught when the command
    // runs, below.
    CLI::Option* measureOption = cr->add_flag("--measure", measure, "Run the measurement sequence and write its value");
    CLI::Option* defaultOption = cr->add_flag("--default", registerDefault, "Write the fixed value");
    measureOption->excludes(defaultOption);
    cr->callback([&] {
        command = [&] {
            if (!measure && !registerDefault) {
                std::fputs("cr-dispersion: give --measure or --default\n", console_.err);
                return static_cast<int>(ExitCode::Usage);
            }
            return CrDispersion(measure);
        };
    });

    bool inkCharge = false;
    add("cleaning", "Head cleaning (or the ink charge with --ink-charge)")
        ->callback([&] { command = [&] { return Cleaning(inkCharge); }; })
        ->add_flag("--ink-charge", inkCharge, "The ink charge instead of the head cleaning");
    // The three print commands share Print, which picks the page by the name passed here.
    add("nozzle-check", "Nozzle check pattern print")->callback([&] {
        command = [this] { return Print("nozzle-check"); };
    });
    add("check-a4", "A4 check pattern print")->callback([&] { command = [this] { return Print("check-a4"); }; });
    add("check-a3plus", "A3+ check pattern print")->callback([&] {
        command = [this] { return Print("check-a3plus"); };
    });

    try {
        app.parse(argc, argv);
    } catch (const CLI::RequiredError& error) {
        // A word that is no command leaves the tool without one.
        if (!app.remaining().empty()) {
            std::fprintf(console_.err, "Unknown command '%s'.\nRun with --help for more information.\n",
                         app.remaining().front().c_str());
            return static_cast<int>(ExitCode::Usage);
        }
        std::fprintf(console_.err, "%s\nRun with --help for more information.\n", error.what());
        return static_cast<int>(ExitCode::Usage);
    } catch (const CLI::ParseError& error) {
        // Help and version are answers, on standard output; anything else
        // is a wrong argument.
        std::ostringstream out;
        std::ostringstream err;
        // app.exit writes help or version text to out and returns 0 for them, and writes errors to
        // err with a non-zero code. Every non-zero code becomes the usage exit.
        const int code = app.exit(error, out, err);
        std::fputs(out.str().c_str(), console_.out);
        std::fputs(err.str().c_str(), console_.err);
        return code == 0 ? 0 : static_cast<int>(ExitCode::Usage);
    }
    // Set only after a successful parse, before the stored command runs.
    settings_.model = model == "4200" ? MODEL_LINE_4200 : MODEL_LINE_4100;
    // An empty command after a successful parse is treated as a usage error.
    return command ? command() : static_cast<int>(ExitCode::Usage);
}

bool ServiceCommands::Confirmed(const std::string& name)
{
    if (settings_.yes)
        return true;
    // Without a terminal on standard input nobody can answer, so the write is refused rather than
    // read from a pipe or file.
    if (!console_.inputTerminal) {
        std::fprintf(console_.err, "%s writes to the printer: add --yes to go on.\n", name.c_str());
        return false;
    }
    std::fprintf(console_.err, "%s writes to the printer. Go on? [y/N] ", name.c_str());
    std::fflush(console_.err);
    char answer[16] = {};
    // End of input or a read error counts as no.
    if (std::fgets(answer, sizeof answer, console_.in) == nullptr)
        return false;
    // Only a lone y or Y, followed by the newline or the end of the text, counts as yes: "y" and
    // "Y" pass, while "yes" and an empty line fail.
    return (answer[0] == 'y' || answer[0] == 'Y') && (answer[1] == '\n' || answer[1] == '\0');
}

int ServiceCommands::Execute(const std::string& name, bool writes, const Check& check, const Work& work,
                             bool reportStatus)
{
    // Every return below goes through report.Finish, so the report is closed on each path, in JSON
    // mode too.
    ServiceReport report(name, settings_.json, {console_.out, console_.err, console_.errorTerminal});
    if (check) {
        // The check runs first, before confirmation and before any printer exists, so refused
        // input never prompts and sends nothing. refusedCode_ holds the result code a check
        // stored, if any.
        if (const ExitCode refused = check(report); refused != ExitCode::Ok) {
            report.Finish(refusedCode_, refused);
            return static_cast<int>(refused);
        }
    }
    // A declined or impossible confirmation is a usage exit, with RC_OK as the result because
    // nothing reached the printer.
    if (writes && !Confirmed(name)) {
        report.Finish(RC_OK, ExitCode::Usage);
        return static_cast<int>(ExitCode::Usage);
    }
    // The factory sees the parsed settings, such as --link and --port. A null result ends with the
    // usage exit.
    const std::unique_ptr<ServicePrinter> printer = printers_(settings_);
    if (!printer) {
        report.Finish(RC_OK, ExitCode::Usage);
        return static_cast<int>(ExitCode::Usage);
    }
    ServiceDialogs dialogs(report);
    FixedPortLister ports({});
    // Seeded from the printer clock's milliseconds, cut to 32 bits.
    SeededRandom random(static_cast<std::uint32_t>(printer->PrinterClock().NowMs()));
    StderrFatalStop fatal;
    // Progress only watches; it stands before the records' link on a terminal.
    InterceptedLink link(printer->Link());
    LinkProgress progress(report);
    ServiceSession session(
        {printer->PrinterClock(), dialogs, ports, random, link, fatal}, printFiles_,
        {.model = settings_.model, .port = settings_.port, .timeoutSeconds = settings_.timeoutSeconds}, report);
    // Progress lines go to standard error only when it is a terminal; otherwise the progress
    // interceptor is never added.
    if (console_.errorTerminal) {
        link.AddInterceptor(progress);
        session.ShowProgress(progress);
    }
    // Open can report the status itself when asked. A failed Open, or a command without work, ends
    // here with Open's exit as the answer.
    const ExitCode opened = session.Open(reportStatus);
    if (opened != ExitCode::Ok || !work) {
        session.Close();
        report.Finish(RC_OK, opened);
        return static_cast<int>(opened);
    }
    const Outcome outcome = work(session, report);
    // Close runs on every path after Open, before the report is finished.
    session.Close();
    report.Finish(outcome.rc, outcome.exit);
    return static_cast<int>(outcome.exit);
}

ExitCode ServiceCommands::CheckInput(ServiceReport& report, const std::function<ResultCode(ServiceSession&)>& write)
{
    // A dry run: the command's own write runs against an InputCheckLink, a SimulatedClock and a
    // fixed seed, with no port and a zero timeout, so the records' input checks run without a
    // printer.
    InputCheckLink link;
    SimulatedClock clock;
    ServiceDialogs dialogs(report);
    FixedPortLister ports({});
    SeededRandom random(1);
    StderrFatalStop fatal;
    ServiceSession session({clock, dialogs, ports, random, link, fatal}, printFiles_,
                           {.model = settings_.model, .port = {}, .timeoutSeconds = 0}, report);
    const ResultCode rc = write(session);
    // Only a result the session maps to InputRefused stops the command. Any other result, failures
    // included, lets it go on to the real printer.
    if (session.ExitFor(rc) != ExitCode::InputRefused)
        return ExitCode::Ok;
    session.ReportFailure(rc);
    // Kept so that Execute's Finish reports this result code with the refusal.
    refusedCode_ = rc;
    return ExitCode::InputRefused;
}

ServiceCommands::Outcome ServiceCommands::Finished(ServiceSession& session, ResultCode rc)
{
    // The session decides the exit code for each result code. HeadId and Market return their own
    // exit instead when the value they read is wrong.
    return {rc, session.ExitFor(rc)};
}

int ServiceCommands::Status()
{
    return Execute("status", false, {}, {}, true);
}

int ServiceCommands::Counters()
{
    return Execute("counters", false, {}, [](ServiceSession& session, ServiceReport& report) {
        TPMaintenance::PrinterInformation info;
        // Uses Busy::Tolerant with Done::None, like the other read-outs that print their own lines
        // afterwards.
        const ResultCode rc =
            session.Run({.busy = ServiceOperation::Busy::Tolerant,
                         .busyText = "Reading now...",
                         .operation = [&] { return session.Records().maintenance.ReadPrinterInformation(info); },
                         .done = ServiceOperation::Done::None});
        if (rc != RC_OK)
            return Finished(session, rc);
        // Same order as READ_OUT_LABELS and READ_OUT_KEYS. The size comes from the labels, so more
        // values would not compile and fewer would be zero-filled.
        const std::array<unsigned long, READ_OUT_LABELS.size()> values = {
            info.totalPrintPage,   info.totalPrintPass, info.cl1,        info.cl2,
            info.cl3cl4,           info.timerCl,        info.exchangeCl, info.replaceCl,
            info.initialInkCharge, info.cutCount,
        };
        nlohmann::json counters = nlohmann::json::object();
        report.Message("Printer information");
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Labels carry their own indent and tabs; a CL1 count of 42 gives the label followed
            // by 42.
            report.Line(std::string(READ_OUT_LABELS[i]) + std::to_string(values[i]));
            counters[READ_OUT_KEYS[i]] = values[i];
        }
        // The same counters as one JSON object under "counters", with numeric values.
        report.Value("counters", counters);
        return Finished(session, rc);
    });
}

int ServiceCommands::Dump(const std::string& first, const std::string& last)
{
    // Addresses are checked before Execute, so a wrong one gives a usage exit with no printer
    // made.
    const std::optional<int> from = ParseAddress(first);
    const std::optional<int> to = ParseAddress(last);
    if (!from || !to || *to < *from) {
        std::fputs("dump: --first and --last are addresses 0x00 to 0xFF, --first not above --last\n", console_.err);
        return static_cast<int>(ExitCode::Usage);
    }
    return Execute("dump", false, {}, [&](ServiceSession& session, ServiceReport& report) {
        std::vector<std::uint8_t> bytes;
        const ResultCode rc =
            session.Run({.busy = ServiceOperation::Busy::Tolerant,
                         .busyText = "Reading now...",
                         .operation =
                             [&] {
                                 // The callback ignores the address it is given and appends each
                                 // byte. The text below computes addresses as first plus index, so
                                 // it assumes the bytes arrive in ascending order from first.
                                 return session.Records().eeprom.ReadRange(
                                     static_cast<std::uint8_t>(*from), static_cast<std::uint8_t>(*to),
                                     [&](std::uint8_t, std::uint8_t value) { bytes.push_back(value); });
                             },
                         .done = ServiceOperation::Done::Plain,
                         .doneText = "The EEPROM data read function has finished properly."});
        if (rc != RC_OK)
            return Finished(session, rc);
        // JSON gets the start address and every byte read; the text form follows.
        report.Value("first", *from);
        report.Value("bytes", bytes);
        std::string line;
        // A line starts at the first byte and after each address ending in F. Example: first 0x08
        // and last 0x1A give a line "08:" with 8 bytes, then a line "10:" with 11 bytes.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const unsigned address = static_cast<unsigned>(*from) + static_cast<unsigned>(i);
            if (line.empty())
                line = HexByte(address) + ":";
            line += " " + HexByte(bytes[i]);
            // The last byte also closes a line, so a range ending mid-row is not lost.
            if (address % 16 == 15 || i + 1 == bytes.size()) {
                report.Line(line);
                line.clear();
            }
        }
        return Finished(session, rc);
    });
}

int ServiceCommands::Backup(const std::string& file)
{
    // Non-USB ports pass; a USB port is refused before any printer is made.
    const Check usb = [this](ServiceReport& report) {
        if (!IsUsbPort(PortNames::NumberOf(settings_.port)))
            return ExitCode::Ok;
        report.ErrorMessage("This function cannot use by USB cable.");
        return ExitCode::InputRefused;
    };
    return Execute("backup", false, usb, [&](ServiceSession& session, ServiceReport& report) {
        ProgramRecords& records = session.Records();
        // ChosenBackupFiles gets the given file, and SetProgramPath tells it the program's own
        // backup path. With no file the records' own copy runs; otherwise the local copy built on
        // the chosen files runs.
        ChosenBackupFiles chosen(records.backupFiles, file);
        TPEEPROMCopy copy(records.eeprom, chosen);
        chosen.SetProgramPath(copy.BackupPath());
        TPEEPROMCopy& used = file.empty() ? records.eepromCopy : copy;
        const ResultCode rc = session.Run({.busyText = "Reading now...",
                                           .operation =
                                               [&] {
                                                   const ResultCode result = used.BackupEeprom();
                                                   // The detail is copied into records.eepromCopy
                                                   // whichever object ran, so the records hold this
                                                   // run's detail.
                                                   records.eepromCopy.EepromCopyDetail = used.EepromCopyDetail;
                                                   return result;
                                               },
                                           .doneText = "The EEPROM data has read properly."});
        if (rc == RC_OK) {
            report.Line("Replace the main board with new one.");
            // The file reported is the program's default path when none was given.
            report.Value("file",
                         (file.empty() ? records.eepromCopy.BackupPath() : std::filesystem::path(file)).string());
        }
        return Finished(session, rc);
    });
}

int ServiceCommands::Restore(const std::string& file)
{
    const Check check = [this, &file](ServiceReport& report) {
        if (IsUsbPort(PortNames::NumberOf(settings_.port))) {
            report.ErrorMessage("This function cannot use by USB cable.");
            return ExitCode::InputRefused;
        }
        // A throwaway copy object on a check link is made only to learn the default backup path;
        // nothing is read from a printer here.
        PosixBackupFiles files;
        ChosenBackupFiles chosen(files, file);
        InputCheckLink link;
        EepromAccess eeprom(link);
        const TPEEPROMCopy copy(eeprom, chosen);
        const std::filesystem::path path = file.empty() ? copy.BackupPath() : std::filesystem::path(file);
        std::error_code error;
        // The error_code form of file_size does not throw: a missing or unreadable file sets
        // error, and only a size equal to COPY_SIZE passes.
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (!error && size == TPEEPROMCopy::COPY_SIZE)
            return ExitCode::Ok;
        // A refused file gets the same words as an EEPROM copy that cannot be read, and
        // RC_EEPROM_COPY_ERROR as its result code. The extra line names the path and either the
        // error text or the actual size, for example "holds 100 bytes, not" followed by COPY_SIZE.
        for (const ResultWords::Line& line : ResultWords::ForEepromCopyDetail(TPEEPROMCopy::DETAIL_CANNOT_READ))
            report.ErrorMessage(line.text);
        refusedCode_ = RC_EEPROM_COPY_ERROR;
        report.Line(error ? path.string() + ": " + error.message()
                          : path.string() + " holds " + std::to_string(size) + " bytes, not "
                            + std::to_string(TPEEPROMCopy::COPY_SIZE) + ".");
        return ExitCode::InputRefused;
    };
    // This command writes, so Execute asks to confirm once the file check has passed.
    return Execute("restore", true, check, [&](ServiceSession& session, ServiceReport& report) {
        ProgramRecords& records = session.Records();
        ChosenBackupFiles chosen(records.backupFiles, file);
        TPEEPROMCopy copy(records.eeprom, chosen);
        chosen.SetProgramPath(copy.BackupPath());
        // Same choice of copy object as in Backup; the restore also takes --model.
        TPEEPROMCopy& used = file.empty() ? records.eepromCopy : copy;
        const ResultCode rc = session.Run({.busyText = "Writing now...",
                                           .operation =
                                               [&] {
                                                   const ResultCode result = used.RestoreEeprom(settings_.model);
                                                   records.eepromCopy.EepromCopyDetail = used.EepromCopyDetail;
                                                   return result;
                                               },
                                           .doneText = "The EEPROM data copy function has finished properly."});
        if (rc == RC_OK)
            report.Line("Perform the A3+ check pattern print and the A4 check pattern print.");
        return Finished(session, rc);
    });
}

int ServiceCommands::HeadId(const std::optional<std::string>& value)
{
    if (!value) {
        return Execute("head-id", false, {}, [](ServiceSession& session, ServiceReport& report) {
            std::string id;
            bool valid = false;
            const ResultCode rc =
                session.Run({.busy = ServiceOperation::Busy::Tolerant,
                             .busyText = "Reading now...",
                             .operation = [&] { return session.Records().headId.ReadHeadId(id, valid); },
                             .done = ServiceOperation::Done::None});
            if (rc != RC_OK)
                return Finished(session, rc);
            report.Value("valid", valid);
            // The read itself succeeded, so RC_OK is kept, but an invalid ID gives the
            // printer-error exit.
            if (!valid) {
                report.ErrorMessage("The head ID in EEPROM is invalid.");
                return Outcome{RC_OK, ExitCode::PrinterError};
            }
            // Only a valid ID is reported, as a message and in JSON.
            report.Value("headId", id);
            report.Message("Head ID = " + id);
            return Finished(session, rc);
        });
    }
    const std::string& text = *value;
    // text is copied into both lambdas. The check replays WriteHeadId on the check link, so a
    // wrong ID is refused before confirmation.
    const Check check = [this, text](ServiceReport& report) {
        return CheckInput(report, [&](ServiceSession& session) { return session.Records().headId.WriteHeadId(text); });
    };
    return Execute("head-id", true, check, [text](ServiceSession& session, ServiceReport& report) {
        const ResultCode rc = session.Run({.busy = ServiceOperation::Busy::Tolerant,
                                           .busyText = "Writing now...",
                                           .operation = [&] { return session.Records().headId.WriteHeadId(text); },
                                           .done = ServiceOperation::Done::Plain,
                                           .doneText = "The head ID write function has completed."});
        // The JSON echoes the written ID only after a successful write.
        if (rc == RC_OK)
            report.Value("headId", text);
        return Finished(session, rc);
    });
}

int ServiceCommands::UsbId(const std::optional<std::string>& value)
{
    if (!value) {
        return Execute("usb-id", false, {}, [](ServiceSession& session, ServiceReport& report) {
            std::string id;
            const ResultCode rc = session.Run({.busyText = "Reading now...",
                                               .operation = [&] { return session.Records().usbId.ReadUsbId(id); },
                                               .doneText = "USB ID = "});
            if (rc == RC_OK) {
                report.Append(id);
                report.Value("usbId", id);
            }
            return Finished(session, rc);
        });
    }
    const std::string& serial = *value;
    const Check check = [this, serial](ServiceReport& report) {
        return CheckInput(report, [&](ServiceSession& session) {
            // The stamp from the dry run is discarded; only the refusal matters here.
            std::string stamp;
            return session.Records().usbId.WriteUsbId(serial, stamp);
        });
    };
    return Execute("usb-id", true, check, [serial](ServiceSession& session, ServiceReport& report) {
        std::string stamp;
        const ResultCode rc =
            session.Run({.busyText = "Writing now...",
                         .operation = [&] { return session.Records().usbId.WriteUsbId(serial, stamp); },
                         .doneText = "The USB ID has been written in EEPROM properly."});
        if (rc == RC_OK)
            report.Value("usbId", serial + stamp);
        return Finished(session, rc);
    });
}

int ServiceCommands::Ieee1394Id(const std::optional<std::string>& value)
{
    if (!value) {
        return Execute("ieee1394-id", false, {}, [](ServiceSession& session, ServiceReport& report) {
            std::string id;
            const ResultCode rc =
                session.Run({.busyText = "Reading now...",
                             .operation = [&] { return session.Records().ieee1394.ReadIeee1394Id(id); },
                             .doneText = "IEEE1394 ID = "});
            if (rc == RC_OK) {
                report.Append(id);
                report.Value("ieee1394Id", id);
            }
            return Finished(session, rc);
        });
    }
    const std::string& text = *value;
    const Check check = [this, text](ServiceReport& report) {
        return CheckInput(report,
                          [&](ServiceSession& session) { return session.Records().ieee1394.WriteIeee1394Id(text); });
    };
    return Execute("ieee1394-id", true, check, [text](ServiceSession& session, ServiceReport& report) {
        const ResultCode rc =
            session.Run({.busyText = "Writing now...",
                         .operation = [&] { return session.Records().ieee1394.WriteIeee1394Id(text); },
                         .doneText = "The IEEE 1394 ID has written properly."});
        if (rc == RC_OK)
            report.Value("ieee1394Id", text);
        return Finished(session, rc);
    });
}

int ServiceCommands::Market(bool write)
{
    // Read before Execute and captured by value, so both variants use the --model of this run.
    const ModelCode model = settings_.model;
    if (write) {
        return Execute("market", true, {}, [model](ServiceSession& session, ServiceReport& report) {
            MarketSetting& market = session.Records().marketSetting;
            ResultCode rc = session.Run({.busy = ServiceOperation::Busy::Tolerant,
                                         .busyText = "Writing now...",
                                         .operation = [&] { return market.WriteMarketSetting(model); },
                                         .done = ServiceOperation::Done::Plain,
                                         .doneText = "The market destination setting value has written properly."});
            // A failed write stops before the restart is asked for.
            if (rc != RC_OK)
                return Finished(session, rc);
            // The window asks for OK here; the restart goes on under the written text.
            rc = session.Run({.busy = ServiceOperation::Busy::None,
                              .operation = [&] { return market.RestartPrinter(); },
                              .done = ServiceOperation::Done::None});
            // The hint follows only a completed restart.
            if (rc == RC_OK)
                report.Line("After a printer finished the initialize operation of printer, click the [Check] button.");
            return Finished(session, rc);
        });
    }
    return Execute("market", false, {}, [model](ServiceSession& session, ServiceReport& report) {
        std::string name;
        bool correct = false;
        const ResultCode rc = session.Run(
            {.busy = ServiceOperation::Busy::Tolerant,
             .busyText = "Reading now...",
             .operation = [&] { return session.Records().marketSetting.CheckMarketSetting(model, name, correct); },
             .done = ServiceOperation::Done::None});
        if (rc != RC_OK)
            return Finished(session, rc);
        // Text only: model 4100 reads as world standard and any other model as ZAM/ZKR. The model
        // name read follows on a line of its own.
        if (correct) {
            report.Message("The market destination is ");
            report.Append(model == MODEL_LINE_4100 ? "world standard." : "ZAM/ZKR.");
        } else {
            report.ErrorMessage("The present market destination setting value is wrong.");
            report.Line("Click the [OK] button to write the market destination setting value in EEPROM.");
        }
        report.Line("The present model name is ");
        report.Append(name);
        report.Value("correct", correct);
        report.Value("modelName", name);
        // A wrong market setting gives the printer-error exit, even though the read returned
        // RC_OK.
        return Outcome{rc, correct ? ExitCode::Ok : ExitCode::PrinterError};
    });
}

int ServiceCommands::WasteInk(bool reset)
{
    if (reset) {
        // No check, because the reset takes no input; confirmation still applies.
        return Execute("waste-ink", true, {}, [](ServiceSession& session, ServiceReport&) {
            return Finished(
                session,
                session.Run({.busy = ServiceOperation::Busy::Tolerant,
                             .busyText = "Initializing now...",
                             .operation = [&] { return session.Records().maintenance.ResetWasteInkCounter(); },
                             .done = ServiceOperation::Done::Plain,
                             .doneText = "The Waste Ink Pad counter has initialized properly."}));
        });
    }
    return Execute("waste-ink", false, {}, [](ServiceSession& session, ServiceReport& report) {
        std::string digits;
        const ResultCode rc =
            session.Run({.busy = ServiceOperation::Busy::Tolerant,
                         .busyText = "Reading now...",
                         .operation = [&] { return session.Records().maintenance.ReadWasteInkCounter(digits); },
                         .done = ServiceOperation::Done::Plain,
                         .doneText = "Waste Ink Pad counter value = "});
        if (rc == RC_OK) {
            report.Append(digits);
            // The counter stays as the digit text the records give, in JSON too.
            report.Value("wasteInkCounter", digits);
        }
        return Finished(session, rc);
    });
}

int ServiceCommands::Bid(const std::vector<std::string>& values)
{
    if (values.empty()) {
        return Execute("bid", false, {}, [](ServiceSession& session, ServiceReport& report) {
            std::array<std::string, 8> texts;
            const ResultCode rc = session.Run({.busyText = "Reading now...",
                                               .operation = [&] { return session.Records().bid.ReadBidValues(texts); },
                                               .done = ServiceOperation::Done::Plain,
                                               .doneText = "The Bi-D adjustment value has read properly."});
            // Read values are shown only when the whole read succeeded.
            if (rc == RC_OK)
                ReportRows(report, texts, BID_KEYS, BID_NAMES);
            return Finished(session, rc);
        });
    }
    std::array<CheckedValue, 8> rows;
    std::string wrong;
    // Unknown keys are caught before Execute, so no report is started and the exit is usage.
    if (!ParseRows(values, BID_KEYS, rows, wrong)) {
        std::fprintf(console_.err, "bid: unknown row '%s'\n", wrong.c_str());
        return static_cast<int>(ExitCode::Usage);
    }
    // Each row alone, so a wrong value is refused before any row is written.
    const Check check = [this, rows](ServiceReport& report) {
        // Rows are tried in key order, and the first refused row ends the check. Example: with
        // vsd1-black and vsd2-color given, a refused vsd1-black stops before vsd2-color is tried.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].checked)
                continue;
            // A fresh array holds just row i, with every other row left at its default.
            std::array<CheckedValue, 8> one;
            one[i] = rows[i];
            if (CheckInput(report, [&](ServiceSession& session) { return session.Records().bid.WriteBidValues(one); })
                != ExitCode::Ok)
                return ExitCode::InputRefused;
        }
        return ExitCode::Ok;
    };
    // The full write takes all given rows at once; RunRowWrite adds what was written if it fails
    // part way.
    return Execute("bid", true, check, [rows](ServiceSession& session, ServiceReport& report) {
        TPBid& bid = session.Records().bid;
        return Finished(session,
                        RunRowWrite<8>(
                            session, report, rows, BID_NAMES,
                            [&](std::span<const CheckedValue, 8> checked, RowWriteProgress* progress) {
                                return bid.WriteBidValues(checked, progress);
                            },
                            "The Bi-D adjustment value has written properly."));
    });
}

int ServiceCommands::Pf(const std::optional<std::string>& value)
{
    if (!value) {
        return Execute("pf", false, {}, [](ServiceSession& session, ServiceReport& report) {
            int read = 0;
            const ResultCode rc =
                session.Run({.busyText = "Reading now...",
                             .operation = [&] { return session.Records().feedAdjustments.ReadPF(read); },
                             .doneText = "The PF adjustment value has read properly."});
            if (rc == RC_OK) {
                // The PF value read is shown as a signed decimal and as a JSON number.
                report.Line("PF = " + std::to_string(read));
                report.Value("pf", read);
            }
            return Finished(session, rc);
        });
    }
    // PFByte converts the text once, and the check and the write both use that byte. PFByteValid
    // alone decides refusal, without a dry run on the check link.
    const std::uint8_t byte = FeedAdjustments::PFByte(*value);
    const Check check = [byte](ServiceReport& report) {
        if (FeedAdjustments::PFByteValid(byte))
            return ExitCode::Ok;
        report.ErrorMessage("The input value is wrong.");
        return ExitCode::InputRefused;
    };
    return Execute("pf", true, check, [byte](ServiceSession& session, ServiceReport&) {
        return Finished(session,
                        session.Run({.busyText = "Writing now...",
                                     .operation = [&] { return session.Records().feedAdjustments.WritePF(byte); },
                                     .doneText = "The PF adjustment value has written properly."}));
    });
}

int ServiceCommands::FirstDot(const std::optional<std::string>& value)
{
    if (!value) {
        return Execute("first-dot", false, {}, [](ServiceSession& session, ServiceReport& report) {
            int read = 0;
            const ResultCode rc =
                session.Run({.busyText = "Reading now...",
                             .operation = [&] { return session.Records().feedAdjustments.ReadFirstDot(read); },
                             .doneText = "The first dot position adjustment value has read properly."});
            if (rc == RC_OK) {
                report.Line("First dot position = " + std::to_string(read));
                report.Value("firstDot", read);
            }
            return Finished(session, rc);
        });
    }
    const int number = FeedAdjustments::FirstDotValue(*value);
    const Check check = [number](ServiceReport& report) {
        // The range is inclusive at both ends: FIRST_DOT_LIMIT and its negative both pass.
        if (number <= FeedAdjustments::FIRST_DOT_LIMIT && number >= -FeedAdjustments::FIRST_DOT_LIMIT)
            return ExitCode::Ok;
        report.ErrorMessage("A range of input value is -72 to 72.");
        return ExitCode::InputRefused;
    };
    return Execute("first-dot", true, check, [number](ServiceSession& session, ServiceReport&) {
        return Finished(
            session,
            session.Run({.busyText = "Writing now...",
                         .operation = [&] { return session.Records().feedAdjustments.WriteFirstDot(number); },
                         .doneText = "The first dot position adjustment value has written properly."}));
    });
}

int ServiceCommands::Pw(const std::vector<std::string>& values)
{
    if (values.empty()) {
        return Execute("pw", false, {}, [](ServiceSession& session, ServiceReport& report) {
            std::array<std::string, TPPWAdjust::ITEMS> texts;
            const ResultCode rc =
                session.Run({.busyText = "Reading now...",
                             .operation = [&] { return session.Records().pwAdjust.ReadPwValues(texts); },
                             .doneText = "The PW adjustment value has read properly."});
            if (rc == RC_OK)
                ReportRows(report, texts, PW_KEYS, PW_NAMES);
            return Finished(session, rc);
        });
    }
    std::array<CheckedValue, TPPWAdjust::ITEMS> rows;
    std::string wrong;
    // Unknown sides are usage errors before Execute, like unknown Bi-D rows.
    if (!ParseRows(values, PW_KEYS, rows, wrong)) {
        std::fprintf(console_.err, "pw: unknown side '%s'\n", wrong.c_str());
        return static_cast<int>(ExitCode::Usage);
    }
    const Check check = [this, rows](ServiceReport& report) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].checked)
                continue;
            std::array<CheckedValue, TPPWAdjust::ITEMS> one;
            // Each side is tried alone, so a refused side is found before any side is written.
            one[i] = rows[i];
            if (CheckInput(report,
                           [&](ServiceSession& session) { return session.Records().pwAdjust.WritePwValues(one); })
                != ExitCode::Ok)
                return ExitCode::InputRefused;
        }
        return ExitCode::Ok;
    };
    return Execute("pw", true, check, [rows](ServiceSession& session, ServiceReport& report) {
        TPPWAdjust& pw = session.Records().pwAdjust;
        return Finished(session,
                        RunRowWrite<TPPWAdjust::ITEMS>(
                            session, report, rows, PW_NAMES,
                            [&](std::span<const CheckedValue, TPPWAdjust::ITEMS> checked, RowWriteProgress* progress) {
                                return pw.WritePwValues(checked, progress);
                            },
                            "The PW adjustment value has written properly."));
    });
}

int ServiceCommands::PixelShift(const std::vector<std::string>& values)
{
    if (values.empty()) {
        return Execute("pixel-shift", false, {}, [](ServiceSession& session, ServiceReport& report) {
            std::array<std::string, TPColorShiftAdjust::ITEMS> texts;
            const ResultCode rc = session.Run(
                {.busyText = "Reading now...",
                 .operation = [&] { return session.Records().colorShiftAdjust.ReadPixelShiftValues(texts); },
                 .done = ServiceOperation::Done::Plain,
                 .doneText = "The pixel shift adjustment value has read properly."});
            if (rc == RC_OK)
                ReportRows(report, texts, PIXEL_SHIFT_KEYS, PIXEL_SHIFT_NAMES);
            return Finished(session, rc);
        });
    }
    std::array<CheckedValue, TPColorShiftAdjust::ITEMS> rows;
    std::string wrong;
    if (!ParseRows(values, PIXEL_SHIFT_KEYS, rows, wrong)) {
        std::fprintf(console_.err, "pixel-shift: unknown line '%s'\n", wrong.c_str());
        return static_cast<int>(ExitCode::Usage);
    }
    const Check check = [this, rows](ServiceReport& report) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].checked)
                continue;
            std::array<CheckedValue, TPColorShiftAdjust::ITEMS> one;
            one[i] = rows[i];
            // Each line is tried alone, as in Bid; the first refused line ends the check.
            if (CheckInput(report,
                           [&](ServiceSession& session) {
                               return session.Records().colorShiftAdjust.WritePixelShiftValues(one);
                           })
                != ExitCode::Ok)
                return ExitCode::InputRefused;
        }
        return ExitCode::Ok;
    };
    return Execute("pixel-shift", true, check, [rows](ServiceSession& session, ServiceReport& report) {
        TPColorShiftAdjust& shift = session.Records().colorShiftAdjust;
        // One write of all given lines, with partial-write lines from RunRowWrite on failure.
        return Finished(session,
                        RunRowWrite<TPColorShiftAdjust::ITEMS>(
                            session, report, rows, PIXEL_SHIFT_NAMES,
                            [&](std::span<const CheckedValue, TPColorShiftAdjust::ITEMS> checked,
                                RowWriteProgress* progress) { return shift.WritePixelShiftValues(checked, progress); },
                            "The pixel shift adjustment value has written properly."));
    });
}

int ServiceCommands::CrDispersion(bool measure)
{
    // Writes without an input check; the confirmation still applies.
    return Execute("cr-dispersion", true, {}, [measure](ServiceSession& session, ServiceReport&) {
        TPHeatProtect& heatProtect = session.Records().heatProtect;
        ServiceOperation operation;
        if (measure) {
            operation.busyText = "Now, CR motor drive dispersion measurement sequence is running.";
            // The measurement receives the session's ready wait, called with false, to use while
            // it runs. The operation runs below while heatProtect and session are still alive.
            operation.operation = [&] {
                return heatProtect.MeasureCRMotorDispersion([&] { return session.WaitReady(false); });
            };
        } else {
            operation.busyText = "Now, a value for the CR motor drive dispersion is writing.";
            operation.operation = [&] { return heatProtect.WriteDefaultCRMotorDispersion(); };
        }
        // Both variants share the same done text.
        operation.doneText = "A value for the CR motor drive dispersion has successfully registered.";
        return Finished(session, session.Run(operation));
    });
}

int ServiceCommands::Cleaning(bool inkCharge)
{
    // The report name follows the flag, so JSON output says ink-charge or cleaning. Neither asks
    // for confirmation.
    return Execute(
        inkCharge ? "ink-charge" : "cleaning", false, {}, [inkCharge](ServiceSession& session, ServiceReport&) {
            // The flag only picks the cleaning kind byte sent through FactoryCleaning.
            const std::uint8_t kind = inkCharge ? Protocol::CLEANING_INK_CHARGE : Protocol::CLEANING_HEAD;
            return Finished(session,
                            session.Run({.busyText = inkCharge ? "Charging now..." : "Cleaning now...",
                                         .operation = [&] { return session.Records().factory.FactoryCleaning(kind); },
                                         .doneText = inkCharge ? "The ink charge has completed."
                                                               : "The head cleaning has completed."}));
        });
}

int ServiceCommands::Print(const std::string& name)
{
    return Execute(name, false, {}, [name](ServiceSession& session, ServiceReport& report) {
        CheckPages& pages = session.Records().checkPages;
        ServiceOperation operation{.busyText = "Printing now..."};
        // Only the three names Main passes reach here. Any name that is neither of the first two
        // prints the A3+ page.
        if (name == "nozzle-check") {
            operation.operation = [&] { return pages.PrintNozzleCheck(); };
            operation.doneText = "The nozzle check pattern print has completed.";
        } else if (name == "check-a4") {
            operation.operation = [&] {
                // Each time PrintA4Page calls this, a progress line is shown and the printer
                // clock's Repainted runs.
                return pages.PrintA4Page([&] {
                    // The printer takes no more for now: time goes on meanwhile.
                    report.Progress("Printing now... the printer takes the page");
                    session.PrinterClock().Repainted();
                });
            };
            operation.doneText = "The A4 check pattern print has completed.";
        } else {
            operation.operation = [&] { return pages.PrintA3PlusPage(); };
            operation.doneText = "The A3+ check pattern print has completed.";
        }
        return Finished(session, session.Run(operation));
    });
}
