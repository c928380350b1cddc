// Drawing sheets as the virtual printer hands them out: the program's own
// patterns on one sheet, nozzle checks down a roll, and a sheet that asks
// for more than the drawing ceiling. Time per picture and the work spent.

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/fatalstop.h"
#include "platform/seededrandom.h"
#include "printing/bytesinklink.h"
#include "printing/factory.h"
#include "printing/printerstatus.h"
#include "printing/raster.h"
#include "printing/remotecomm.h"
#include "printing/testpatterns.h"
#include "scripteddialogservice.h"
#include "virtualclock.h"
#include "virtualprinter/pagerenderer.h"
#include "virtualprinter/virtualprinter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// What the writers send for one sheet.
Bytes Stream(const std::function<void(TPRaster&, TPFactory&, TPRemoteComm&, TestPatterns&)>& write)
{
    // Every writer object is created fresh on each call, so each sheet's stream starts from the
    // writers' initial state.
    Bytes bytes;
    ByteSinkLink link(&bytes);
    PrinterStatus status(link);
    ScriptedDialogService dialogs;
    VirtualClock clock;
    StderrFatalStop fatal;
    TPRaster raster(link, status, dialogs, clock, fatal);
    TPFactory factory(link);
    TPRemoteComm remote(raster);
    TestPatterns patterns(raster);
    write(raster, factory, remote, patterns);
    // The closing form feed comes after whatever the writer sent, so the sheet is finished and
    // SheetOf can take it as the tray's last page.
    raster.FormFeed();
    return bytes;
}

// A fresh printer reads each stream; the page is returned by value, so it outlives the printer
// destroyed at return.
PrintedPage SheetOf(const Bytes& stream)
{
    VirtualClock clock;
    VirtualPrinter printer(clock, MODEL_LINE_4100);
    printer.ReceiveData(stream);
    return printer.Tray().Last();
}

void Draw(benchmark::State& state, const PrintedPage& page)
{
    // The drawing is reused on every iteration, so the counters set after the loop report the last
    // render's work and whether it completed.
    const PageRenderer renderer;
    PageRenderer::Drawing drawing;
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.Render(page, drawing));
    state.counters["work"] = static_cast<double>(drawing.work);
    state.counters["complete"] = drawing.complete ? 1 : 0;
}

void AllPatterns(benchmark::State& state)
{
    // The seeded generator is captured by reference and shared, PF adjust drawing from it before
    // PF check, so the sheet comes out the same on every run.
    SeededRandom random(1);
    const PrintedPage page = SheetOf(Stream([&](TPRaster&, TPFactory& f, TPRemoteComm&, TestPatterns& p) {
        p.PrintBetaPattern();
        p.PrintDotCheckPattern();
        p.PrintHeadAngularPattern();
        p.PrintPFAdjustPattern(f, random);
        p.PrintPFCheckPattern(random);
        p.PrintBidAdjustPattern(f, DOT_VSD1, 3, -2);
        p.PrintBidAdjustPattern(f, DOT_VSD4, 3, -2);
        p.PrintHorizontalAlignment();
        p.PrintRetsukanzure();
        p.PrintUniDPattern();
        p.PrintInclinedCarriagePattern();
    }));
    Draw(state, page);
}

void NozzleChecksDownARoll(benchmark::State& state)
{
    const PrintedPage page = SheetOf(Stream([](TPRaster&, TPFactory&, TPRemoteComm& remote, TestPatterns&) {
        // All 140 checks go into one stream before the single form feed, so they land on one long
        // sheet.
        for (int i = 0; i < 140; ++i)
            remote.RemoteNozzleCheck();
    }));
    Draw(state, page);
}

// Hundreds of bands of 65535 fine lines on one place: more than a sheet may cost.
void PastTheCeiling(benchmark::State& state)
{
    Bytes stream = {0x1B, 0x28, 0x44, 0x04, 0x00, 0x40, 0x0B, 0x02, 0x01};
    for (int band = 0; band < 300; ++band) {
        stream.insert(stream.end(), {0x0D, 0x1B, 0x69, 0x00, 0x01, 0x02, 0x01, 0x00, 0xFF, 0xFF});
        // The 65535 are cut into pieces of at most 129, giving 508 pieces of 129 and a last piece
        // of 3. Each piece is written as two bytes, the first worked out from n: 129 gives 128, 3
        // gives 254, 1 gives 0.
        for (std::size_t left = 0xFFFF; left > 0;) {
            const std::size_t n = std::min<std::size_t>(left, 129);
            stream.insert(stream.end(), {static_cast<std::uint8_t>(n == 1 ? 0 : 257 - n), 0xCC});
            left -= n;
        }
    }
    stream.push_back(0x0C);
    Draw(state, SheetOf(stream));
}

} // namespace

// Milliseconds are used because drawing a whole sheet takes far longer than a microsecond scale
// shows well.
BENCHMARK(AllPatterns)->Unit(benchmark::kMillisecond);
BENCHMARK(NozzleChecksDownARoll)->Unit(benchmark::kMillisecond);
BENCHMARK(PastTheCeiling)->Unit(benchmark::kMillisecond);
// The benchmark library's macro supplies main, which parses flags and runs the three
// registrations.
BENCHMARK_MAIN();
