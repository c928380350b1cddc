/*
 * Checks MarketSetting's write, read and judge steps on a virtual printer through a WriteLog
 * attached before the port is opened. Writes are compared by address order. Failures are checked
 * by how many writes were tried and what the printer holds afterwards. Judgement is checked by
 * which bytes change the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/marketsetting.h"
#include "virtualclock.h"
#include "virtualprinter/virtualprinterstack.h"
#include "writelog.h"

namespace {

class MarketSettingTest : public testing::Test {
protected:
    MarketSettingTest()
    {
        stack.AddInterceptor(log);
        std::uint8_t flag = 0;
        stack.Link().PortOpenByOsSw(1152);
        stack.Link().D4Negotiation(&flag);
    }
    // Uses EXPECT rather than ASSERT so it can return the judgement; a failing read is reported
    // and the judgement still runs.
    bool Check(ModelCode model)
    {
        bool correct = false;
        EXPECT_EQ(market.ReadMarketValues(model), RC_OK);
        EXPECT_EQ(market.JudgeMarketSetting(model, correct), RC_OK);
        return correct;
    }

    VirtualClock clock;
    VirtualPrinterStack stack{clock, {}};
    WriteLog log;
    EepromAccess eeprom{stack.Link()};
    MarketSetting market{eeprom};
    VirtualPrinter& printer = stack.Printer();
};

TEST_F(MarketSettingTest, SecondModelWritesTwentyNineBytesInOrder)
{
    ASSERT_EQ(market.WriteMarketSetting(MODEL_LINE_4200), RC_OK);
    // Five market bytes, then the 24 name field addresses 0xE2-0xF9: 5 + 24 = 29.
    std::vector<int> expected = {0x49, 0x6A, 0x6B, 0xA7, 0xE0};
    for (int address = 0xE2; address <= 0xF9; ++address)
        expected.push_back(address);
    EXPECT_EQ(log.addresses, expected);
    EXPECT_EQ(log.addresses.size(), 29u);
    const auto& e = printer.EepromImage();
    // The 23 characters fill 0xE2-0xF8 and 0xF9 holds the closing zero byte.
    EXPECT_EQ(std::string(e.begin() + 0xE2, e.begin() + 0xF9), "KORVA,Pictava Line 4200");
    EXPECT_EQ(e[0xF9], 0);
    EXPECT_EQ(e[0xE0], 2);
}

TEST_F(MarketSettingTest, FirstModelWritesFiveBytes)
{
    // Planting 2 first shows that the first model writes 0 at 0xE0 rather than leaving the byte as
    // it was.
    printer.WriteEeprom(0xE0, 2);
    ASSERT_EQ(market.WriteMarketSetting(MODEL_LINE_4100), RC_OK);
    EXPECT_EQ(log.addresses, std::vector<int>({0x49, 0x6A, 0x6B, 0xA7, 0xE0}));
    EXPECT_EQ(printer.ReadEeprom(0xE0), 0);
}

// The first failing write ends the set; what was written before stays.
TEST_F(MarketSettingTest, AFailedWriteStopsTheSet)
{
    // Zeroing 0x6B and 0xA7 first lets their values show whether the third and fourth writes
    // happened.
    printer.WriteEeprom(0x6B, 0);
    printer.WriteEeprom(0xA7, 0);
    stack.Faults().FailNthCallOf(LinkOp::D4WriteEeprom, 3, RC_NO_RESPONSE);
    EXPECT_EQ(market.WriteMarketSetting(MODEL_LINE_4200), RC_NO_RESPONSE);
    // tried also counts the failing third write; 0x6A, the second write, holds 6, while 0xA7, the
    // fourth, keeps its 0.
    EXPECT_EQ(log.tried.size(), 3u);
    EXPECT_EQ(printer.ReadEeprom(0x6A), 6);
    EXPECT_EQ(printer.ReadEeprom(0xA7), 0);
}

TEST_F(MarketSettingTest, CheckReadsInItsOrderAndJudgesTheSet)
{
    ASSERT_TRUE(Check(MODEL_LINE_4100));
    EXPECT_EQ(log.reads, std::vector<int>({0xE0, 0xA7, 0x49}));
    EXPECT_FALSE(Check(MODEL_LINE_4200)) << "a printer of the first model holds no name field";

    // Writing the second model's set gives the printer a name field and 2 at 0xE0.
    market.WriteMarketSetting(MODEL_LINE_4200);
    log.reads.clear();
    EXPECT_TRUE(Check(MODEL_LINE_4200));
    // Three market reads plus one read for each of the 24 name field bytes.
    EXPECT_EQ(log.reads.size(), 3u + 24u);
    EXPECT_FALSE(Check(MODEL_LINE_4100)) << "0xE0 holds 2";
}

// Only 0x49, 0xA7, 0xE0 and the 24-byte name field count.
TEST_F(MarketSettingTest, AWrongByteAnywhereInTheSetIsWrongButNot6Aor6B)
{
    market.WriteMarketSetting(MODEL_LINE_4200);
    struct Row {
        const char* name;
        std::uint8_t address;
        std::uint8_t value;
        bool correct;
    };
    const Row rows[] = {
        {"6A ignored", 0x6A, 0, true},     {"6B ignored", 0x6B, 9, true},
        {"flag", 0x49, 0, false},          {"A7", 0xA7, 0x99, false},
        {"code", 0xE0, 0, false},          {"first letter", 0xE2, 'k', false},
        {"last letter", 0xF8, '1', false}, {"missing zero byte", 0xF9, ' ', false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::uint8_t before = printer.ReadEeprom(row.address);
        printer.WriteEeprom(row.address, row.value);
        EXPECT_EQ(Check(MODEL_LINE_4200), row.correct);
        // Each row restores its byte, so every row changes exactly one byte of a correct set.
        printer.WriteEeprom(row.address, before);
    }
}

} // namespace
