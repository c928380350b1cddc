// The wait for a ready printer on its own: what it asks and sends on each
// pass, what it has shown, and when it ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "linksteps.h"
#include "printingrig.h"
#include "procedures/readywait.h"
#include "procedures/readywaitdisplay.h"

namespace {

// What the wait showed, each with the virtual time it was shown at.
class RecordingDisplay final : public ReadyWaitDisplay {
public:
    // Stamps every event with the clock's virtual time at the moment it is shown, so a case checks
    // when the wait showed something as well as what; the clock is held by reference and must
    // outlive the display.
    explicit RecordingDisplay(const Clock& clock)
        : clock_(clock)
    {
    }
    void Waiting(std::uint8_t printerState) override
    {
        // The state goes out as its number, so a busy printer reads as "waiting 2" in the expected
        // lists, printing as 3 and cleaning as 7.
        events.push_back("waiting " + std::to_string(printerState) + " @" + std::to_string(clock_.NowMs()));
    }
    void Repaint() override { events.push_back("repaint @" + std::to_string(clock_.NowMs())); }

    std::vector<std::string> events;

private:
    const Clock& clock_;
};

// One row of the table: setup arranges the printer state or its faults before the wait starts,
// steps is the link calls LinkSteps records ("Q" a status read, "S" a send, a trailing "!" on a
// call made to fail), and elapsedMs is the virtual time the wait took.
struct WaitCase {
    const char* name;
    std::function<void(PrintingRig&)> setup;
    ResultCode rc;
    std::vector<std::string> steps;
    std::vector<std::string> shown;
    std::int64_t elapsedMs;
};

TEST(ReadyWaitTest, PollsOnceASecondWithAnInitialiseCommandUntilReadyOrError)
{
    // Busy for 2500 ms traces as passes at 0, 1000 and 2000, each a status read, a send and its
    // display events, then a one-second sleep; the read at 3000 finds the printer ready, so the
    // wait ends there with 3000 ms gone.
    const WaitCase cases[] = {
        {"ready at once: one status read and nothing else", [](PrintingRig&) {}, RC_OK, {"Q"}, {}, 0},
        {"busy for a while: each pass shows it, repaints and initialises",
         [](PrintingRig& r) { r.Printer().ShowStateFor(PRINTER_STATE_BUSY, 2500); },
         RC_OK,
         {"Q", "S", "Q", "S", "Q", "S", "Q"},
         {"waiting 2 @0", "repaint @0", "waiting 2 @1000", "repaint @1000", "waiting 2 @2000", "repaint @2000"},
         3000},
        {"printing",
         [](PrintingRig& r) { r.Printer().ShowStateFor(PRINTER_STATE_PRINTING, 500); },
         RC_OK,
         {"Q", "S", "Q"},
         {"waiting 3 @0", "repaint @0"},
         1000},
        {"cleaning",
         [](PrintingRig& r) { r.Printer().ShowStateFor(PRINTER_STATE_CLEANING, 500); },
         RC_OK,
         {"Q", "S", "Q"},
         {"waiting 7 @0", "repaint @0"},
         1000},
        {"a state with no busy text is waited out without one",
         [](PrintingRig& r) { r.Printer().ShowStateFor(5, 500); },
         RC_OK,
         {"Q", "S", "Q"},
         {"repaint @0"},
         1000},
        {"an error state ends it at once",
         [](PrintingRig& r) { r.Printer().SetState(PRINTER_STATE_ERROR, 4); },
         RC_PRINTER_ERROR,
         {"Q"},
         {},
         0},
        {"so does a printer before its initial ink charge",
         [](PrintingRig& r) { r.Printer().SetState(PRINTER_STATE_BEFORE_INK_CHARGE); },
         RC_PRINTER_ERROR,
         {"Q"},
         {},
         0},
        {"an error after busy passes ends it there",
         [](PrintingRig& r) {
             // The error is the state left under the busy spell: the passes at 0 and 1000 still
             // see busy, and the read at 2000 finds the error and ends the wait.
             r.Printer().SetState(PRINTER_STATE_ERROR, 6);
             r.Printer().ShowStateFor(PRINTER_STATE_BUSY, 1500);
         },
         RC_PRINTER_ERROR,
         {"Q", "S", "Q", "S", "Q"},
         {"waiting 2 @0", "repaint @0", "waiting 2 @1000", "repaint @1000"},
         2000},
        {"a failed status read is the result",
         [](PrintingRig& r) { r.Faults().FailNthCallOf(LinkOp::InquireStatus, 1, RC_NO_RESPONSE); },
         RC_NO_RESPONSE,
         {"Q!"},
         {},
         0},
        {"a failed initialise command ends it before the sleep",
         [](PrintingRig& r) {
             // The second send fails on the pass at 1000, so the wait returns before that pass
             // sleeps, and only 1000 ms pass although the printer would stay busy for 5000.
             r.Printer().ShowStateFor(PRINTER_STATE_BUSY, 5000);
             r.Faults().FailNthCallOf(LinkOp::SendDataChannel, 2, RC_NO_RESPONSE);
         },
         RC_NO_RESPONSE,
         {"Q", "S", "Q", "S!"},
         {"waiting 2 @0", "repaint @0", "waiting 2 @1000", "repaint @1000"},
         1000},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrintingRig rig;
        LinkSteps steps;
        rig.stack.AddInterceptor(steps);
        RecordingDisplay display(rig.clock);
        ReadyWait wait(rig.status, rig.raster, rig.clock);
        c.setup(rig);
        // Taken after setup, so elapsedMs counts only the time the wait itself advanced the clock.
        const std::int64_t start = rig.clock.NowMs();

        EXPECT_EQ(wait.WaitPrinterReady(display), c.rc);
        EXPECT_EQ(steps.steps, c.steps);
        EXPECT_EQ(display.events, c.shown);
        EXPECT_EQ(rig.clock.NowMs() - start, c.elapsedMs);
        // Every pass sends the printer-initialise command and nothing else.
        for (const std::vector<std::uint8_t>& sent : steps.sends)
            EXPECT_EQ(sent, Bytes({0x1B, 0x40}));
    }
}

TEST(ReadyWaitTest, LeavesNothingPendingForTheNextJob)
{
    PrintingRig rig;
    RecordingDisplay display(rig.clock);
    ReadyWait wait(rig.status, rig.raster, rig.clock);
    rig.Printer().ShowStateFor(PRINTER_STATE_BUSY, 1500);
    ASSERT_EQ(wait.WaitPrinterReady(display), RC_OK);

    // Drops the initialise commands the wait sent, so Accepted shows only what the form feed
    // sends: a single 0x0C means nothing from the wait was still pending.
    rig.sends.sends.clear();
    ASSERT_EQ(rig.raster.FormFeed(), RC_OK);
    EXPECT_EQ(rig.sends.Accepted(), Bytes({0x0C}));
}

} // namespace
