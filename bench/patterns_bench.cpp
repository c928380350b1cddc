// Every test pattern generated into a link that drops the bytes: bytes per
// second, and the heap allocations one pattern makes (expected: none, the
// job writer's block being the only buffer).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/fatalstop.h"
#include "platform/seededrandom.h"
#include "printing/bytesinklink.h"
#include "printing/checkpattern.h"
#include "printing/factory.h"
#include "printing/printerstatus.h"
#include "printing/raster.h"
#include "printing/testpatterns.h"
#include "scripteddialogservice.h"
#include "virtualclock.h"

namespace {

// Every counted allocation path adds to this one total; relaxed ordering is enough because only
// the count is read, never used to order other memory.
std::atomic<std::uint64_t> allocations{0};

// Each request is counted, even one that malloc then fails; a zero size asks for one byte so a
// successful empty allocation never comes back null and gets mistaken for failure.
void* Allocate(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

// Every plain allocation of the program passes here and is counted.
void* operator new(std::size_t size)
{
    // A null from malloc must become std::bad_alloc here, since the plain operator new may not
    // return null.
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}

// The array form passes through the plain form, so each array allocation is counted exactly once.
void* operator new[](std::size_t size)
{
    return operator new(size);
}

// The nothrow forms count the same way but hand a null back to the caller instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

// All the new forms above take memory from malloc, so every delete form frees it with free; frees
// are not counted, as only allocations are measured.
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

// The sized forms ignore the size, which free does not need.
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

// The print channel on a link that only counts what it is given.
struct Channel {
    // Members are built in declaration order, so the link, status, dialogs, clock and fatal stop
    // must stay above the raster that takes references to them, and the raster above the pattern
    // objects built on it.
    ByteSinkLink link;
    PrinterStatus status{link};
    ScriptedDialogService dialogs;
    VirtualClock clock;
    StderrFatalStop fatal;
    TPRaster raster{link, status, dialogs, clock, fatal};
    TPFactory factory{link};
    TPCheckPattern check{raster};
    TestPatterns patterns{raster};
    // A fixed seed makes the PF patterns draw the same values in each run.
    SeededRandom random{1};
};

using Pattern = ResultCode (*)(Channel&);

// The channel is built once, outside the timed loop, so its own setup allocations are neither
// timed nor counted.
void Generate(benchmark::State& state, Pattern pattern)
{
    Channel channel;
    std::uint64_t allocated = 0;
    for (auto _ : state) {
        // Only the pattern and its closing SendBuffer fall inside this window, so the benchmark
        // library's work between iterations adds nothing to the count.
        const std::uint64_t before = allocations.load(std::memory_order_relaxed);
        ResultCode rc = pattern(channel);
        // Some patterns leave their tail to the caller's form feed.
        if (rc == RC_OK)
            rc = channel.raster.SendBuffer();
        allocated += allocations.load(std::memory_order_relaxed) - before;
        // One failed pattern ends the run, so its numbers are never reported as if valid.
        if (rc != RC_OK) {
            state.SkipWithError("the pattern failed");
            break;
        }
    }
    const auto iterations = static_cast<double>(state.iterations());
    // BytesTaken keeps growing over all iterations, so dividing by the iteration count gives one
    // pattern's size: for example, 50000 bytes taken over 10 iterations gives 5000 bytes per
    // pattern.
    state.SetBytesProcessed(static_cast<std::int64_t>(channel.link.BytesTaken()));
    state.counters["bytes_per_pattern"] = static_cast<double>(channel.link.BytesTaken()) / iterations;
    state.counters["allocs_per_pattern"] = static_cast<double>(allocated) / iterations;
}

ResultCode Beta(Channel& c)
{
    return c.patterns.PrintBetaPattern();
}
ResultCode DotCheck(Channel& c)
{
    return c.patterns.PrintDotCheckPattern();
}
ResultCode HeadAngular(Channel& c)
{
    return c.patterns.PrintHeadAngularPattern();
}
ResultCode PFAdjust(Channel& c)
{
    return c.patterns.PrintPFAdjustPattern(c.factory, c.random);
}
ResultCode PFCheck(Channel& c)
{
    return c.patterns.PrintPFCheckPattern(c.random);
}
// The two Bi-D adjust cases pass the same other arguments, so they differ only in the dot setting.
ResultCode BidAdjustVSD1(Channel& c)
{
    return c.patterns.PrintBidAdjustPattern(c.factory, DOT_VSD1, 3, -2);
}
ResultCode BidAdjustVSD4(Channel& c)
{
    return c.patterns.PrintBidAdjustPattern(c.factory, DOT_VSD4, 3, -2);
}
ResultCode BidCheckBlockVSD1(Channel& c)
{
    return c.patterns.PrintBidCheckBlock(DOT_VSD1);
}
ResultCode BidCheckBlockVSD4(Channel& c)
{
    return c.patterns.PrintBidCheckBlock(DOT_VSD4);
}
ResultCode HorizontalAlignment(Channel& c)
{
    return c.patterns.PrintHorizontalAlignment();
}
ResultCode Retsukanzure(Channel& c)
{
    return c.patterns.PrintRetsukanzure();
}
ResultCode FirstDot(Channel& c)
{
    return c.patterns.PrintFirstDotPattern();
}
ResultCode UniD(Channel& c)
{
    return c.patterns.PrintUniDPattern();
}
ResultCode InclinedCarriage(Channel& c)
{
    return c.patterns.PrintInclinedCarriagePattern();
}
ResultCode PwBand(Channel& c)
{
    return c.patterns.PrintPwBand();
}
ResultCode PwMark(Channel& c)
{
    return c.patterns.PrintPwMark(9, 0);
}
ResultCode HeadCheck(Channel& c)
{
    return c.check.PrintHeadCheck();
}

} // namespace

// Each registration runs Generate under the name Generate/<label>, with the pattern function
// passed as its extra argument.
BENCHMARK_CAPTURE(Generate, Beta, Beta);
BENCHMARK_CAPTURE(Generate, DotCheck, DotCheck);
BENCHMARK_CAPTURE(Generate, HeadAngular, HeadAngular);
BENCHMARK_CAPTURE(Generate, PFAdjust, PFAdjust);
BENCHMARK_CAPTURE(Generate, PFCheck, PFCheck);
BENCHMARK_CAPTURE(Generate, BidAdjustVSD1, BidAdjustVSD1);
BENCHMARK_CAPTURE(Generate, BidAdjustVSD4, BidAdjustVSD4);
BENCHMARK_CAPTURE(Generate, BidCheckBlockVSD1, BidCheckBlockVSD1);
BENCHMARK_CAPTURE(Generate, BidCheckBlockVSD4, BidCheckBlockVSD4);
BENCHMARK_CAPTURE(Generate, HorizontalAlignment, HorizontalAlignment);
BENCHMARK_CAPTURE(Generate, Retsukanzure, Retsukanzure);
BENCHMARK_CAPTURE(Generate, FirstDot, FirstDot);
BENCHMARK_CAPTURE(Generate, UniD, UniD);
BENCHMARK_CAPTURE(Generate, InclinedCarriage, InclinedCarriage);
BENCHMARK_CAPTURE(Generate, PwBand, PwBand);
BENCHMARK_CAPTURE(Generate, PwMark, PwMark);
BENCHMARK_CAPTURE(Generate, HeadCheck, HeadCheck);

int main(int argc, char** argv)
{
    // A counter that never moves would show every pattern as allocation-free.
    const std::uint64_t before = allocations.load();
    // The pointer is volatile so the compiler cannot drop this new and delete pair, which would
    // leave the counter unmoved even when counting works.
    int* volatile probe = new int(0);
    delete probe;
    if (allocations.load() == before) {
        std::fprintf(stderr, "allocations are not being counted\n");
        return 1;
    }
    // Initialize takes out the library's own flags; any argument still left is reported and makes
    // the program exit with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
