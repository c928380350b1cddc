#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "records/eepromaccess.h"
#include "records/headid.h"
#include "virtualclock.h"
#include "virtualprinter/virtualprinterstack.h"
#include "writelog.h"

namespace {

class HeadIdTest : public testing::Test {
protected:
    HeadIdTest()
    {
        stack.AddInterceptor(log);
        std::uint8_t flag = 0;
        stack.Link().PortOpenByOsSw(1152);
        stack.Link().D4Negotiation(&flag);
    }
    std::vector<std::uint8_t> Record() const
    {
        const auto& e = printer.EepromImage();
        return {e.begin() + 0x82, e.begin() + 0x97};
    }
    // Reads the record; the ID, or "invalid".
    std::string Read()
    {
        std::string text = "(unchanged)";
        bool valid = false;
        EXPECT_EQ(headId.ReadHeadId(text, valid), RC_OK);
        if (!valid) {
            EXPECT_EQ(text, TPHeadID::NO_ID);
            return "invalid";
        }
        return text;
    }
    // The one check character of 37 that makes the body a valid ID.
    std::string WithCheckCharacter(const std::string& body)
    {
        std::string accepted;
        for (int code = 1; code <= 37; ++code) {
            const std::string id = body + TPHeadID::HeadIdCheckCharacter(code);
            if (headId.WriteHeadId(id) == RC_OK) {
                EXPECT_TRUE(accepted.empty()) << "two check characters accepted for " << body;
                accepted = id;
            }
        }
        EXPECT_FALSE(accepted.empty()) << body;
        return accepted;
    }

    VirtualClock clock;
    VirtualPrinterStack stack{clock, {}};
    WriteLog log;
    EepromAccess eeprom{stack.Link()};
    TPHeadID headId{eeprom};
    VirtualPrinter& printer = stack.Printer();
};

TEST_F(HeadIdTest, AlphabetsSkipIAndO)
{
    EXPECT_EQ(TPHeadID::HeadIdSymbolCode('A'), 32);
    EXPECT_EQ(TPHeadID::HeadIdSymbolCode('J'), 40);
    EXPECT_EQ(TPHeadID::HeadIdSymbolCode('P'), 45);
    EXPECT_EQ(TPHeadID::HeadIdSymbolCode('0'), 56);
    EXPECT_EQ(TPHeadID::HeadIdSymbolCode(':'), 71);
    EXPECT_EQ(TPHeadID::HeadIdCheckCode('+'), 37);
    for (const char c : {'I', 'O', 'a', ' ', '\0', '#'}) {
        EXPECT_EQ(TPHeadID::HeadIdSymbolCode(c), 0) << c;
        EXPECT_EQ(TPHeadID::HeadIdCheckCode(c), 0) << c;
    }
    // Valid among the symbols, not as a check character.
    EXPECT_EQ(TPHeadID::HeadIdSymbolCode('-'), 69);
    EXPECT_EQ(TPHeadID::HeadIdCheckCode('-'), 0);
}

// The worked example: S = 8597, check value 24 ("Z"); every byte of the record.
TEST_F(HeadIdTest, WorkedExampleIsWrittenByteForByteAndReadsBack)
{
    ASSERT_EQ(headId.WriteHeadId("10A1B2C3DUUUUUU7UUUUUU21Z"), RC_OK);
    EXPECT_EQ(Record(), std::vector<std::uint8_t>({0x0A, 0x1B, 0x2C, 0x3D, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32,
                                                   0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x3F, 0x02, 0x01}));
    std::vector<int> ascending;
    for (int address = 0x82; address <= 0x96; ++address)
        ascending.push_back(address);
    EXPECT_EQ(log.addresses, ascending);
    EXPECT_EQ(Read(), "10A1B2C3DUUUUUU7UUUUUU21Z");
}

// Check bytes outside 32..71 are what the write stores for most IDs; they
// read back now.
TEST_F(HeadIdTest, IdsWhoseCheckBytesLeaveTheSymbolRangeReadBack)
{
    ASSERT_EQ(headId.WriteHeadId("000000000AAAAAAAAAAAAA01V"), RC_OK);
    EXPECT_EQ(printer.ReadEeprom(0x86), 0x9E);
    EXPECT_EQ(printer.ReadEeprom(0x8D), 0x9E);
    EXPECT_EQ(Read(), "000000000AAAAAAAAAAAAA01V");

    // Six symbols coded 46 ("Q") store 94 - 276 = -182 as 74.
    const std::string id = WithCheckCharacter("3BFBF00A0QQQQQQ:QQQQQQ21");
    EXPECT_EQ(printer.ReadEeprom(0x86), 74);
    EXPECT_EQ(Read(), id);
}

// A check byte inside 32..71 that is not the recomputed one still passes:
// records written that way before stay readable.
TEST_F(HeadIdTest, OlderCheckBytesInsideTheSymbolRangeStayValid)
{
    ASSERT_EQ(headId.WriteHeadId("10A1B2C3DUUUUUU7UUUUUU21Z"), RC_OK);
    printer.WriteEeprom(0x86, 40);
    printer.WriteEeprom(0x8D, 71);
    EXPECT_EQ(Read(), "10A1B2C3DUUUUUU7UUUUUU21Z");
}

// What makes a stored record invalid; it is never shown as an ID.
TEST_F(HeadIdTest, InvalidRecordsReadAsNoId)
{
    ASSERT_EQ(headId.WriteHeadId("000000000AAAAAAAAAAAAA01V"), RC_OK);
    const auto valid = printer.EepromImage();
    struct Row {
        const char* name;
        std::uint8_t address;
        std::uint8_t value;
    };
    const Row rows[] = {
        {"pair above BF", 0x84, 0xC0},
        {"check byte A neither in range nor recomputed", 0x86, 0x9F},
        {"check byte B neither in range nor recomputed", 0x8D, 0x48},
        {"symbol of position 10 below 32", 0x87, 31},
        {"symbol of position 22 above 71", 0x93, 72},
        {"position 16 no symbol", 0x94, 0x00},
        {"position 23 above 2", 0x95, 3},
        {"position 1 above 3", 0x96, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        printer.WriteEeprom(row.address, row.value);
        EXPECT_EQ(Read(), "invalid");
        printer.WriteEeprom(row.address, valid[row.address]);
        EXPECT_EQ(Read(), "000000000AAAAAAAAAAAAA01V");
    }
}

// An erased record after a good read: the good ID is not handed out again.
TEST_F(HeadIdTest, ErasedRecordsNeverGiveAnEarlierId)
{
    ASSERT_EQ(headId.WriteHeadId("10A1B2C3DUUUUUU7UUUUUU21Z"), RC_OK);
    std::string text;
    bool valid = false;
    ASSERT_EQ(headId.ReadHeadId(text, valid), RC_OK);
    for (const std::uint8_t erased : {0xFF, 0x00}) {
        for (int address = 0x82; address <= 0x96; ++address)
            printer.WriteEeprom(static_cast<std::uint8_t>(address), erased);
        EXPECT_EQ(headId.ReadHeadId(text, valid), RC_OK);
        EXPECT_FALSE(valid);
        EXPECT_EQ(text, TPHeadID::NO_ID);
    }
}

TEST_F(HeadIdTest, AFailedReadLeavesTheTextAndStops)
{
    stack.Faults().FailNthCallOf(LinkOp::D4ReadEeprom, 7, RC_NO_RESPONSE);
    std::string text = "before";
    bool valid = true;
    EXPECT_EQ(headId.ReadHeadId(text, valid), RC_NO_RESPONSE);
    EXPECT_EQ(text, "before");
    EXPECT_TRUE(valid);
}

// Each rejection names the first wrong position and writes nothing.
TEST_F(HeadIdTest, RejectionsNameTheFirstWrongPosition)
{
    const std::string good = "10A1B2C3DUUUUUU7UUUUUU21Z";
    auto with = [&](std::size_t position, char c) {
        std::string id = good;
        id[position - 1] = c;
        return id;
    };
    struct Row {
        std::string id;
        std::int16_t detail;
    };
    const Row rows[] = {
        {good.substr(0, 24), 16},
        {good + "A", 16},
        {with(1, '4'), 17},
        {with(1, '/'), 17}, // below "0": wraps and fails
        {"1C0" + good.substr(3), 18},
        {"1BF" + good.substr(3), 41}, // BF is accepted; only the check character is now wrong
        {with(4, 'G'), 20},
        {with(6, 'C'), 22},
        {with(9, 'x'), 24},
        {with(10, 'I'), 26},
        {with(11, 'O'), 27},
        {with(16, '@'), 32},
        {with(21, 'u'), 37},
        {with(22, 'I'), 38},
        {with(23, '3'), 39},
        {with(24, '2'), 40},
        {with(25, 'Y'), 41},
        {with(25, '-'), 41},
        // Several wrong: the first in order counts.
        {with(10, 'I').substr(0, 23) + "0Y", 26},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        headId.HeadIdDetail = 0;
        EXPECT_EQ(headId.WriteHeadId(row.id), RC_HEAD_ID_ERROR);
        EXPECT_EQ(headId.HeadIdDetail, row.detail);
    }
    EXPECT_TRUE(log.addresses.empty());
}

TEST_F(HeadIdTest, AFailedWriteKeepsTheBytesBeforeIt)
{
    stack.Faults().FailNthCallOf(LinkOp::D4WriteEeprom, 6, RC_NO_RESPONSE);
    EXPECT_EQ(headId.WriteHeadId("10A1B2C3DUUUUUU7UUUUUU21Z"), RC_NO_RESPONSE);
    EXPECT_EQ(log.addresses, std::vector<int>({0x82, 0x83, 0x84, 0x85, 0x86}));
}

} // namespace
