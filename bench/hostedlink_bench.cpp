// One device-link call's round trip through the link host under wine, with
// the stand-in libraries, against the virtual printer in the program:
// median and 99th percentile of D4ReadEeprom and of a 1000-byte
// SendDataChannel (the job writer's chunk).
//   pictava-host-bench [calls]        (WINEPREFIX and PICTAVA_WINE as for the tests)
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "hostedlink/hostedlink.h"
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int calls = argc > 1 ? std::max(100, std::atoi(argv[1])) : 2000;

    VirtualClock clock;
    VirtualPrinter printer(clock, MODEL_LINE_4100);
    VirtualPrinterLink inProcess(printer);
    Report("in process", inProcess, calls);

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
    return 0;
}
