// The A3+ check page as the technician prints it from its panel: time to
// draw the whole sheet at 100 dots to the inch and the loupe's view at
// 1440, and the longest time the user interface thread is kept from its
// events while the sheet is printed and drawn with the printer's window
// open (a 1 ms timer on that thread notes the longest gap between its
// ticks; the goal is under 50 ms, which nobody notices).

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "frame/formadjust.h"
#include "testrig.h"
#include "virtualprinter/pagerenderer.h"
#include "virtualprinterwindow/outputtrayview.h"
#include "virtualprinterwindow/pagepicturewriter.h"
#include "virtualprinterwindow/renderqueue.h"
#include "virtualprinterwindow/virtualprinterwindow.h"
#include "widgets/radiogroup.h"

namespace {

constexpr std::int64_t INCH = POSITION_UNITS_PER_INCH;

// The program connected to the virtual printer, its check pattern panel chosen.
class CheckPageRig {
public:
    CheckPageRig()
    {
        rig.Connect();
        rig.Settle();
        rig.ChooseItem("A3+ quality paper print");
    }

    // Presses the panel's Print button: the program writes the page, the printer reads it.
    void Print()
    {
        rig.program.FormAdjust().findChild<QPushButton*>("A3PCheckPrintBtn")->click();
        rig.Settle();
    }

    TestRig rig;
};

const PrintedPage& A3PlusPage()
{
    static const PrintedPage page = [] {
        CheckPageRig check;
        check.Print();
        return check.rig.printer.Printer().Tray().Last();
    }();
    return page;
}

void A3PlusSheetAt100Dpi(benchmark::State& state)
{
    const PrintedPage& page = A3PlusPage();
    const PageRenderer renderer;
    PageRenderer::Drawing drawing;
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.Render(page, drawing));
    state.counters["work"] = static_cast<double>(drawing.work);
    state.counters["complete"] = drawing.complete ? 1 : 0;
}

// The loupe's view (480 x 300 pixels) at 1440 dots to the inch, on the
// beta pattern's solid blocks near the top and on the Bi-D check blocks.
void LoupeAt1440Dpi(benchmark::State& state)
{
    const PrintedPage& page = A3PlusPage();
    const PageRenderer renderer(1440);
    const PagePoint size{OutputTrayView::LOUPE_PIXELS.width() * INCH / 1440,
                         OutputTrayView::LOUPE_PIXELS.height() * INCH / 1440};
    // The first band's corner, and the first reverse pass's.
    PagePoint place = page.Bands().empty() ? PagePoint{} : page.Bands().front().at;
    if (state.range(0) == 1) {
        for (const PrintedBand& band : page.Bands()) {
            if (band.direction == 3) {
                place = band.at;
                break;
            }
        }
    }
    const PagePoint origin{place.x + INCH / 8, place.y};
    PageRenderer::Drawing drawing;
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.RenderRegion(page, origin, size, drawing));
    state.counters["work"] = static_cast<double>(drawing.work);
    state.SetLabel(state.range(0) == 1 ? "Bi-D block" : "beta pattern");
}

// Prints the page through the panel with the printer's window open, its
// loupe on at 1440, and runs the event loop until every picture is in.
// Against it, the same print with nobody drawing or saving the sheet: the
// program writing the page and the printer reading it, on this thread
// as the program is made.
void LongestStall(benchmark::State& state)
{
    const bool pictures = state.range(0) == 1;
    double longestMs = 0.0;
    double printMs = 0.0;
    double afterPrintMs = 0.0;
    double totalMs = 0.0;
    for (auto _ : state) {
        CheckPageRig check;
        VirtualPrinter& printer = check.rig.printer.Printer();
        const QTemporaryDir folder;
        std::unique_ptr<PagePictureWriter> writer;
        std::unique_ptr<VirtualPrinterWindow> window;
        if (pictures) {
            writer = std::make_unique<PagePictureWriter>(printer, folder.path());
            window = std::make_unique<VirtualPrinterWindow>(printer, nullptr, writer.get());
            window->resize(1100, 780);
            window->show();
            OutputTrayView& tray = window->TrayView();
            tray.SetLoupe(true);
            tray.SetLoupeResolution(1440);
            tray.LookAt({2 * INCH, 3 * INCH});
        }
        RenderQueue::WaitForIdle();
        QApplication::processEvents();

        QElapsedTimer clock;
        qint64 lastTick = 0;
        qint64 longest = 0;
        qint64 longestAfterPrint = 0;
        qint64 printed = -1; // when the Print button's work was done
        qint64 printTook = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - lastTick);
            if (printed >= 0 && lastTick >= printed)
                longestAfterPrint = std::max(longestAfterPrint, now - lastTick);
            lastTick = now;
        });
        QEventLoop loop;
        QObject::connect(&RenderQueue::Instance(), &RenderQueue::Idle, &loop, &QEventLoop::quit);
        QTimer::singleShot(5, [&] {
            const qint64 start = clock.nsecsElapsed();
            check.Print();
            printed = clock.nsecsElapsed();
            printTook = printed - start;
            if (RenderQueue::Instance().Pending() == 0)
                QTimer::singleShot(20, &loop, &QEventLoop::quit);
        });
        clock.start();
        ticker.start();
        loop.exec();
        // The last picture is in: one more tick shows how long its delivery took.
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
        ticker.stop();
        longestMs = std::max(longestMs, longest / 1e6);
        printMs = std::max(printMs, printTook / 1e6);
        afterPrintMs = std::max(afterPrintMs, longestAfterPrint / 1e6);
        totalMs = std::max(totalMs, clock.nsecsElapsed() / 1e6);
        if (printer.Tray().Count() != 1
            || (pictures && (window->TrayView().ShownImage().isNull() || window->TrayView().LoupeImage().isNull())))
            state.SkipWithError("the sheet or its pictures did not come");
    }
    state.counters["longest_stall_ms"] = longestMs;
    state.counters["print_button_ms"] = printMs;
    state.counters["stall_after_print_ms"] = afterPrintMs;
    state.counters["until_pictures_ms"] = totalMs;
    std::printf("A3+ check page through its panel, %s: longest stall of the user interface %.1f ms"
                " (goal: under 50 ms); the Print button's own work %.1f ms; the longest stall once the sheet"
                " was out %.1f ms; all done after %.1f ms\n",
                pictures ? "window open, loupe on, picture saved" : "nobody drawing it", longestMs, printMs,
                afterPrintMs, totalMs);
}

} // namespace

BENCHMARK(A3PlusSheetAt100Dpi)->Unit(benchmark::kMillisecond);
BENCHMARK(LoupeAt1440Dpi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LongestStall)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Real widgets without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
