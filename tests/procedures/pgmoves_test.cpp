// A PG move from wherever the carriage stands: the preparation pair only
// when it leaves home, and the window's home flag kept true to the printer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linksteps.h"
#include "printingrig.h"
#include "procedures/carriagemoves.h"

namespace {

struct PgMoveCase {
    const char* name;
    bool homeBefore;
    int failSend; // 0: none
    ResultCode rc;
    std::vector<std::string> steps;
    bool homeAfter;
};

// home is both input and output. From home, two preparation sends come before the move. A failure
// on either preparation send leaves home true. Once both succeed, home turns false even if the
// move then fails.
TEST(PgMovesTest, OnlyACarriageLeavingHomeIsPreparedFirst)
{
    const PgMoveCase cases[] = {
        {"from home: the pair, then the move", true, 0, RC_OK, {"S", "S", "S"}, false},
        {"away from home: the move alone", false, 0, RC_OK, {"S"}, false},
        {"a failed preparation leaves the carriage home", true, 1, RC_NO_RESPONSE, {"S!"}, true},
        {"the pair's second command failing too", true, 2, RC_NO_RESPONSE, {"S", "S!"}, true},
        {"a failed move after the pair: the carriage has left home", true, 3, RC_NO_RESPONSE, {"S", "S", "S!"}, false},
    };
    for (const PgMoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrintingRig rig;
        LinkSteps steps;
        rig.stack.AddInterceptor(steps);
        CarriageMoves carriage(rig.factory, rig.raster);
        // Sends on the data channel are counted, so 1 and 2 hit the preparation pair and 3 hits
        // the move.
        if (c.failSend > 0)
            rig.Faults().FailNthCallOf(LinkOp::SendDataChannel, c.failSend, c.rc);
        bool home = c.homeBefore;

        EXPECT_EQ(carriage.MoveToPGPosition(CarriageMoves::PG_SUB_LEFT, home), c.rc);
        EXPECT_EQ(steps.steps, c.steps);
        EXPECT_EQ(home, c.homeAfter);
    }
}

// The flagged move from home must send exactly the bytes of PrepareCarriage followed by a separate
// move.
TEST(PgMovesTest, SendsThePreparationAndTheMoveOfTheirOwn)
{
    PrintingRig twoSteps;
    CarriageMoves apart(twoSteps.factory, twoSteps.raster);
    ASSERT_EQ(apart.PrepareCarriage(), RC_OK);
    ASSERT_EQ(apart.MoveToPGPosition(CarriageMoves::PG_CENTER), RC_OK);

    PrintingRig oneStep;
    CarriageMoves together(oneStep.factory, oneStep.raster);
    bool home = true;
    ASSERT_EQ(together.MoveToPGPosition(CarriageMoves::PG_CENTER, home), RC_OK);

    EXPECT_EQ(Hex(oneStep.sends.Accepted()), Hex(twoSteps.sends.Accepted()));
}

} // namespace
