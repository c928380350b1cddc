// The refurbishment's printer work without its window: the start of the
// exchange, the wait for the power switch and the countdown, in virtual time.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "linksteps.h"
#include "printingrig.h"
#include "procedures/doarefurbishment.h"
#include "records/eepromaccess.h"
#include "records/maintenance.h"
#include "records/marketsetting.h"

namespace {

// Changes the printer just before its nth status read, as a technician at
// the printer would between two polls.
class StatusScript final : public LinkInterceptor {
public:
    explicit StatusScript(VirtualPrinter& printer)
        : printer_(printer)
    {
    }
    // Only status reads are counted. The counter is pre-incremented, so the keys of before start
    // at 1: before[3] runs just before the third read. This always returns nullopt, so the script
    // changes the printer but never injects a fault itself.
    std::optional<InjectedFault> BeforeCall(LinkOp op) override
    {
        if (op != LinkOp::InquireStatus)
            return std::nullopt;
        if (const auto it = before.find(++reads_); it != before.end())
            it->second(printer_);
        return std::nullopt;
    }

    // This maps a 1-based status-read number to the change made to the printer just before that
    // read.
    std::map<int, std::function<void(VirtualPrinter&)>> before;

private:
    VirtualPrinter& printer_;
    int reads_ = 0;
};

class DoaRefurbishmentTest : public testing::Test {
protected:
    DoaRefurbishmentTest()
    {
        // The script is added before steps, so a scripted change is in place for the same read
        // that steps logs.
        rig.stack.AddInterceptor(script);
        rig.stack.AddInterceptor(steps);
    }
    // This is the virtual time passed since start, which is the clock reading taken once every
    // other member is built.
    std::int64_t Elapsed() const { return rig.clock.NowMs() - start; }

    PrintingRig rig;
    StatusScript script{rig.Printer()};
    LinkSteps steps;
    EepromAccess eeprom{rig.stack.Link()};
    MarketSetting market{eeprom};
    TPMaintenance maintenance{eeprom, market};
    DoaRefurbishment doa{rig.factory, rig.status, maintenance, rig.clock};
    const std::int64_t start = rig.clock.NowMs();
};

const auto CLEANING = [](VirtualPrinter& p) { p.SetState(PRINTER_STATE_CLEANING); };
const auto BUSY = [](VirtualPrinter& p) { p.SetState(PRINTER_STATE_BUSY); };
const auto OFF = [](VirtualPrinter& p) { p.SetPowerOn(false); };

TEST_F(DoaRefurbishmentTest, ExchangeStartsWhenThePrinterReportsTheSequence)
{
    // With nothing dropped, the printer enters the exchange sequence on the send itself. The first
    // status read sees it, so no virtual time passes.
    EXPECT_EQ(doa.StartExchange(), RC_OK);
    EXPECT_EQ(steps.steps, (std::vector<std::string>{"S", "Q"}));
    EXPECT_TRUE(rig.Printer().InExchangeSequence());
    EXPECT_EQ(Elapsed(), 0);
}

struct ExchangeCase {
    const char* name;
    std::function<void(PrintingRig&, StatusScript&)> setup;
    ResultCode rc;
    std::vector<std::string> steps;
    std::int64_t elapsedMs;
};

// Traced from the expected times, the first read comes at 0 and each later read comes 1000 ms
// after the one before. A match on the third read ends at 2000, and one on the fifth read ends at
// 4000. With no match, the timeout comes right after the fifth read at 4000, with no sixth wait. A
// failed second read stops at 1000 with that read's code.
TEST_F(DoaRefurbishmentTest, ExchangeGivesThePrinterFiveReadsASecondApart)
{
    // The exchange command is dropped on its way, so the printer reports
    // the sequence only where the script puts it there.
    const ExchangeCase cases[] = {
        {"state 7 on the third read",
         [](PrintingRig&, StatusScript& s) { s.before[3] = CLEANING; },
         RC_OK,
         {"S", "Q", "Q", "Q"},
         2000},
        {"state 7 on the last read still counts",
         [](PrintingRig&, StatusScript& s) { s.before[5] = CLEANING; },
         RC_OK,
         {"S", "Q", "Q", "Q", "Q", "Q"},
         4000},
        {"never state 7: a timeout after the fifth read",
         [](PrintingRig&, StatusScript&) {},
         RC_COMM_TIMEOUT,
         {"S", "Q", "Q", "Q", "Q", "Q"},
         4000},
        {"a failed read ends it",
         [](PrintingRig& r, StatusScript&) { r.Faults().FailNthCallOf(LinkOp::InquireStatus, 2, RC_NO_RESPONSE); },
         RC_NO_RESPONSE,
         {"S", "Q", "Q!"},
         1000},
    };
    for (const ExchangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig, script and log for each case start the clock, the fault plan and the read
        // counter anew. The maintenance record still comes from the fixture's own eeprom.
        PrintingRig fresh;
        StatusScript reads(fresh.Printer());
        LinkSteps log;
        fresh.stack.AddInterceptor(reads);
        fresh.stack.AddInterceptor(log);
        DoaRefurbishment refurbishment{fresh.factory, fresh.status, maintenance, fresh.clock};
        // Dropping the first send keeps the printer from entering the sequence by itself, so only
        // the script's change can end the wait early.
        fresh.Faults().DropNthCallOf(LinkOp::SendDataChannel, 1);
        c.setup(fresh, reads);
        const std::int64_t from = fresh.clock.NowMs();

        EXPECT_EQ(refurbishment.StartExchange(), c.rc);
        EXPECT_EQ(log.steps, c.steps);
        EXPECT_EQ(fresh.clock.NowMs() - from, c.elapsedMs);
    }
}

TEST_F(DoaRefurbishmentTest, AFailedExchangeCommandReadsNoStatus)
{
    // The exchange command fails on its first send, and the log shows that no status read follows
    // it.
    rig.Faults().FailNthCallOf(LinkOp::SendDataChannel, 1, RC_D4_ERROR, 9);
    EXPECT_EQ(doa.StartExchange(), RC_D4_ERROR);
    EXPECT_EQ(steps.steps, (std::vector<std::string>{"S!"}));
}

struct PowerOffCase {
    const char* name;
    std::map<int, std::function<void(VirtualPrinter&)>> before;
    std::vector<std::string> shown;
    std::int64_t elapsedMs;
};

// The expected times show the order of each pass: the ask is shown, a second passes, then the
// status is read. Power off at read 1 therefore ends at 1000, and off at read 3 ends at 3000. A
// busy state at read 2 shows the wait at 2000 and then adds SETTLE_MS.
TEST_F(DoaRefurbishmentTest, WaitsForThePowerSwitchASecondAPass)
{
    const PowerOffCase cases[] = {
        {"off at the first look", {{1, OFF}}, {"ask @0"}, 1000},
        {"ready twice, then off", {{3, OFF}}, {"ask @0", "ask @1000", "ask @2000"}, 3000},
        {"going down: another state gets the settling time",
         {{2, BUSY}},
         {"ask @0", "ask @1000", "wait @2000"},
         2000 + DoaRefurbishment::SETTLE_MS},
    };
    for (const PowerOffCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrintingRig fresh;
        StatusScript reads(fresh.Printer());
        reads.before = c.before;
        fresh.stack.AddInterceptor(reads);
        DoaRefurbishment refurbishment{fresh.factory, fresh.status, maintenance, fresh.clock};
        const std::int64_t from = fresh.clock.NowMs();
        std::vector<std::string> shown;
        const auto at = [&] { return " @" + std::to_string(fresh.clock.NowMs() - from); };

        // Both callbacks record their name together with the virtual time since from, so the order
        // and the timing of the prompts are checked together.
        refurbishment.WaitForPowerOff([&] { shown.push_back("ask" + at()); }, [&] { shown.push_back("wait" + at()); });
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(fresh.clock.NowMs() - from, c.elapsedMs);
    }
}

TEST_F(DoaRefurbishmentTest, CountsDownFromNineASecondADigit)
{
    std::vector<std::string> shown;
    // Each digit is shown and then a second passes. The digits go from 9 at 0 ms down to 0 at 9000
    // ms.
    doa.CountDown([&](int digit) { shown.push_back(std::to_string(digit) + " @" + std::to_string(Elapsed())); });
    EXPECT_EQ(shown,
              (std::vector<std::string>{"9 @0", "8 @1000", "7 @2000", "6 @3000", "5 @4000", "4 @5000", "3 @6000",
                                        "2 @7000", "1 @8000", "0 @9000"}));
    // The extra second after 0 is shown brings the total to 10000 ms. The empty log shows that the
    // countdown makes no link calls.
    EXPECT_EQ(Elapsed(), 10000);
    EXPECT_TRUE(steps.steps.empty());
}

} // namespace
