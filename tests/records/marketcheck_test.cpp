// "Check" of the market setting as one record call: the market values, the
// model name the printer reports, then the judgement, stopping at the first
// failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "callrecorder.h"
#include "records/marketsetting.h"
#include "virtualclock.h"
#include "virtualprinter/virtualprinterstack.h"

namespace {

class MarketCheckTest : public testing::TestWithParam<ModelCode> {
protected:
    MarketCheckTest()
    {
        std::uint8_t flag = 0;
        stack.Link().PortOpenByOsSw(1152);
        stack.Link().D4Negotiation(&flag);
        // The recorder is attached only after opening and negotiation, so those calls stay out of
        // calls.ops and every list begins with the check's first read.
        stack.AddInterceptor(calls);
    }
    // The calls of the check, the reads after the model name request (the
    // name field's) counted as one entry.
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> ops;
        int nameFieldReads = 0;
        bool afterModelName = false;
        for (const std::string& op : calls.ops) {
            // Once GetModelNameByOsSw has been seen, every later read counts toward the name
            // field; on the first model that count stays 0 and no entry is added.
            if (afterModelName && op == "D4ReadEeprom") {
                ++nameFieldReads;
                continue;
            }
            ops.push_back(op);
            // The model name call itself sets the flag, so that call is kept and only the reads
            // after it are folded.
            afterModelName = afterModelName || op == "GetModelNameByOsSw";
        }
        if (nameFieldReads > 0)
            ops.push_back("name field " + std::to_string(nameFieldReads));
        return ops;
    }

    VirtualClock clock;
    VirtualPrinterStack stack{
        clock, {.model = GetParam(), .eepromPath = {}, .tracePath = {}, .factoryImage = false, .mechanismSeed = {}}};
    CallRecorder calls;
    EepromAccess eeprom{stack.Link()};
    MarketSetting market{eeprom};
};

TEST_P(MarketCheckTest, ReadsTheValuesThenTheModelNameThenJudges)
{
    std::string name;
    bool correct = false;
    ASSERT_EQ(market.CheckMarketSetting(GetParam(), name, correct), RC_OK);
    EXPECT_TRUE(correct);
    EXPECT_EQ(name, stack.Printer().ModelName());
    // Three market-value reads come before the model name is asked for.
    std::vector<std::string> want = {"D4ReadEeprom", "D4ReadEeprom", "D4ReadEeprom", "GetModelNameByOsSw"};
    // Only the second model has its name field (0xE2-0xF9) judged.
    if (GetParam() == MODEL_LINE_4200)
        want.push_back("name field 24");
    EXPECT_EQ(Calls(), want);
}

TEST_P(MarketCheckTest, AFailedStepEndsTheCheckThere)
{
    struct Case {
        LinkOp op;
        int n;
        std::vector<std::string> calls;
    };
    // Failing the second read ends the check with two reads recorded, the failing one included.
    // Failing the model name request leaves out the name field reads on either model.
    const Case cases[] = {
        {LinkOp::D4ReadEeprom, 2, {"D4ReadEeprom", "D4ReadEeprom"}},
        {LinkOp::GetModelNameByOsSw, 1, {"D4ReadEeprom", "D4ReadEeprom", "D4ReadEeprom", "GetModelNameByOsSw"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(LinkOpNames::Name(c.op)));
        calls.Clear();
        stack.Faults().FailNthCallOf(c.op, c.n, RC_NO_RESPONSE);
        // Starting from "kept" shows that a failed check leaves the name output untouched.
        std::string name = "kept";
        bool correct = true;
        EXPECT_EQ(market.CheckMarketSetting(GetParam(), name, correct), RC_NO_RESPONSE);
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_EQ(name, "kept");
    }
}

INSTANTIATE_TEST_SUITE_P(Models, MarketCheckTest, testing::Values(MODEL_LINE_4100, MODEL_LINE_4200),
                         [](const testing::TestParamInfo<ModelCode>& param) {
                             // Gives each model a readable suffix in the test names.
                             return param.param == MODEL_LINE_4100 ? std::string("Line4100") : std::string("Line4200");
                         });

} // namespace
