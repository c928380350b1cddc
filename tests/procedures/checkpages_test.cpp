// The check pattern items' prints as one call each.
#include <gtest/gtest.h>

#include "linksteps.h"
#include "platform/seededrandom.h"
#include "printing/checkpattern.h"
#include "printing/printerconnection.h"
#include "printingrig.h"
#include "procedures/a3plusfieldreader.h"
#include "procedures/checkpages.h"
#include "procedures/feedadjustments.h"
#include "procedures/ieee1394id.h"
#include "procedures/trialputback.h"
#include "procedures/usbid.h"
#include "records/eepromaccess.h"
#include "records/headid.h"
#include "records/maintenance.h"
#include "records/marketsetting.h"

namespace {

// Each test gets a new fixture, and its members are built in the order they are declared. Every
// collaborator is built on the one PrintingRig, so pages, feed and trials all read and write the
// same virtual printer, clock and fault plan.
class CheckPagesTest : public testing::Test {
protected:
    // The body runs after every member is built, so steps is already in the link stack before any
    // test calls pages, and it logs each link call the procedure makes.
    CheckPagesTest() { rig.stack.AddInterceptor(steps); }

    PrintingRig rig;
    LinkSteps steps;
    EepromAccess eeprom{rig.stack.Link()};
    MarketSetting market{eeprom};
    TPMaintenance maintenance{eeprom, market};
    TPHeadID headId{eeprom};
    TPUsbId usbId{eeprom, rig.clock};
    TPIEEE1394 ieee1394{eeprom};
    A3PlusFieldReader fields{maintenance, headId, usbId, ieee1394, eeprom};
    PrinterConnection connection{rig.stack.Link()};
    TrialPutBack trials{connection, eeprom, rig.factory};
    SeededRandom random{1};
    FeedAdjustments feed{eeprom, rig.factory, rig.raster, rig.remote, random, trials};
    TPCheckPattern checkPattern{rig.raster};
    // This is declared last because it holds references to checkPattern, fields, feed and random,
    // which must already be built.
    CheckPages pages{checkPattern, fields, rig.status, feed, random, rig.remote, rig.raster};
};

TEST_F(CheckPagesTest, NozzleCheckEndsWithItsFormFeed)
{
    ASSERT_EQ(pages.PrintNozzleCheck(), RC_OK);
    const std::vector<std::uint8_t> sent = rig.sends.Accepted();
    ASSERT_FALSE(sent.empty());
    // The last byte the printer accepted must be the form feed 0x0C, and the tray then holds
    // exactly one page.
    EXPECT_EQ(sent.back(), 0x0C);
    EXPECT_EQ(rig.Printer().Tray().Pages().size(), 1U);
}

TEST_F(CheckPagesTest, AFailedNozzleCheckSendsNoFormFeed)
{
    // The first data-channel send fails with RC_NO_RESPONSE. The log then holds only that failed
    // send "S!", which shows that nothing follows it, not even a form feed.
    rig.Faults().FailNthCallOf(LinkOp::SendDataChannel, 1, RC_NO_RESPONSE);
    EXPECT_EQ(pages.PrintNozzleCheck(), RC_NO_RESPONSE);
    EXPECT_EQ(steps.steps, (std::vector<std::string>{"S!"}));
}

} // namespace
