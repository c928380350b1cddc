// One device-link call's round trip through the link host under wine, with
// the stand-in libraries, against the virtual printer in the program:
// median and 99th percentile of D4ReadEeprom and of a 1000-byte
// SendDataChannel (the job writer's chunk); then the A3+ check page as the
// program prints it, whole, both ways: on the user interface thread the
// page's time is how long the window waits.
//   pictava-host-bench [calls]        (WINEPREFIX and PICTAVA_WINE as for the tests)
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hostedlink/hostedlink.h"
#include "link/interceptedlink.h"
#include "link/linkinterceptor.h"
#include "platform/fatalstop.h"
#include "platform/fixedportlister.h"
#include "platform/seededrandom.h"
#include "printing/printfilefolders.h"
#include "procedures/programrecords.h"
#include "scripteddialogservice.h"
#include "virtualclock.h"
#include "virtualprinter/virtualprinter.h"
#include "virtualprinter/virtualprinterlink.h"

namespace {

struct Figures {
    double medianUs = 0;
    double p99Us = 0;
};

Figures Time(int calls, const std::function<void()>& call)
{
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(calls));
    for (int i = 0; i < calls; ++i) {
        const auto start = std::chrono::steady_clock::now();
        call();
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us[us.size() * 99 / 100]};
}

void Report(const char* what, DeviceLink& link, int calls)
{
    std::uint8_t flag = 0;
    link.SetD4CommandRCode(FACTORY_KEY_1, FACTORY_KEY_2);
    link.PortOpenByOsSw(VirtualPrinterLink::USB_PORT);
    link.D4Negotiation(&flag);
    std::uint8_t value = 0;
    const Figures read = Time(calls, [&] { link.D4ReadEeprom(0x60, &value, &flag); });
    // ESC @ (initialise) padded with NULs, which the printer reads and drops.
    std::vector<std::uint8_t> chunk(1000, 0);
    chunk[0] = 0x1B;
    chunk[1] = 0x40;
    const Figures send = Time(calls, [&] { link.SendDataChannel(chunk.data(), 1000, &flag); });
    std::printf(
        "%-12s D4ReadEeprom median %8.1f us  p99 %8.1f us | SendDataChannel 1000 B median %8.1f us  p99 %8.1f us\n",
        what, read.medianUs, read.p99Us, send.medianUs, send.p99Us);
    link.D4Termination(&flag);
    link.PortCloseByOsSw();
}

// Times every call that passes.
class CallTimer final : public LinkInterceptor {
public:
    std::optional<InjectedFault> BeforeCall(LinkOp) override
    {
        start_ = std::chrono::steady_clock::now();
        return std::nullopt;
    }
    void AfterCall(const LinkCall&) override
    {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
        longestMs = std::max(longestMs, ms);
        ++calls;
    }

    double longestMs = 0;
    int calls = 0;

private:
    std::chrono::steady_clock::time_point start_;
};

// The program's clock is the printer's own in process; the stand-in's
// printer keeps a clock that steps with each read (main sets it), so a
// virtual clock's waits reach its ready state too.
void ReportPage(const char* what, DeviceLink& printer, VirtualClock& clock)
{
    CallTimer timer;
    InterceptedLink link(printer);
    link.AddInterceptor(timer);
    ScriptedDialogService dialogs;
    FixedPortLister ports(VirtualPrinterLink::PortNames());
    SeededRandom random(1);
    StderrFatalStop fatal;
    ProgramServices services{clock, dialogs, ports, random, link, fatal};
    ProgramRecords records(services, PrintFileFolders());
    records.connection.SetFactoryKey();
    if (!records.connection.Connect(VirtualPrinterLink::USB_PORT, false).Ok()) {
        std::fprintf(stderr, "%s: no connection\n", what);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    const ResultCode rc = records.checkPages.PrintA3PlusPage();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-12s A3+ check page %8.1f ms (result %04X), %d calls, the longest %6.2f ms\n", what, ms,
                static_cast<unsigned>(rc), timer.calls, timer.longestMs);
    records.connection.Disconnect();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int calls = argc > 1 ? std::max(100, std::atoi(argv[1])) : 2000;

    VirtualClock clock;
    VirtualPrinter printer(clock, MODEL_LINE_4100);
    VirtualPrinterLink inProcess(printer);
    Report("in process", inProcess, calls);
    ReportPage("in process", inProcess, clock);

    qputenv("PICTAVA_STANDIN_CLOCK", "steps");
    const QString wine = qEnvironmentVariable("PICTAVA_WINE");
    HostedLink hosted({.hostProgram = PICTAVA_LINKHOST_EXE,
                       .libraryFolder = PICTAVA_STANDIN_FOLDER,
                       .wine = wine.isEmpty() ? QString("wine") : wine,
                       .deadlineMs = HostedLink::DEFAULT_DEADLINE_MS});
    const auto start = std::chrono::steady_clock::now();
    hosted.Missing();
    const double startMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!hosted.LastFault().isEmpty()) {
        std::fprintf(stderr, "the link host does not run: %s\n", qPrintable(hosted.LastFault()));
        return 1;
    }
    std::printf("host start and hello: %.0f ms\n", startMs);
    Report("link host", hosted, calls);
    ReportPage("link host", hosted, clock);
    return 0;
}
