// The EEPROM viewer's read: every byte of the range in ascending order,
// each told as soon as it is read, and nothing after the first failure.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "records/eepromaccess.h"
#include "virtualclock.h"
#include "virtualprinter/virtualprinterstack.h"

namespace {

// Keeps the address of each EEPROM read in call order; AfterCall sees failed calls too, which is
// how a failing read still appears in the log.
class ReadLog final : public LinkInterceptor {
public:
    void AfterCall(const LinkCall& call) override
    {
        if (call.op == LinkOp::D4ReadEeprom)
            reads.push_back(static_cast<int>(call.args[0].value));
    }
    std::vector<int> reads;
};

class EepromRangeTest : public testing::Test {
protected:
    EepromRangeTest()
    {
        stack.AddInterceptor(log);
        std::uint8_t flag = 0;
        stack.Link().PortOpenByOsSw(1152);
        stack.Link().D4Negotiation(&flag);
        // Each byte holds 255 minus its address, so every value told names where it came from:
        // 0x10 holds 0xEF and 0xFF holds 0.
        for (int address = 0; address < 256; ++address)
            stack.Printer().WriteEeprom(static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(255 - address));
    }

    VirtualClock clock;
    VirtualPrinterStack stack{clock, {}};
    ReadLog log;
    EepromAccess eeprom{stack.Link()};
};

TEST_F(EepromRangeTest, TellsEachByteOfTheRangeInOrder)
{
    struct Range {
        std::uint8_t first;
        std::uint8_t last;
    };
    // The top of the map included: the read must end at 0xFF, not wrap.
    for (const Range range : {Range{0x10, 0x13}, Range{0x42, 0x42}, Range{0xFD, 0xFF}, Range{0x00, 0xFF}}) {
        SCOPED_TRACE(testing::Message() << int{range.first} << "-" << int{range.last});
        // Cleared for each range so the log holds only the reads of this range.
        log.reads.clear();
        std::vector<std::pair<int, int>> told;
        ASSERT_EQ(eeprom.ReadRange(range.first, range.last,
                                   [&](std::uint8_t address, std::uint8_t value) {
                                       told.push_back({address, value});
                                   }),
                  RC_OK);
        std::vector<std::pair<int, int>> want;
        std::vector<int> reads;
        // An int counter, so a range ending at 0xFF stops after it instead of wrapping to 0 as an
        // 8-bit address would.
        for (int address = range.first; address <= range.last; ++address) {
            want.push_back({address, 255 - address});
            reads.push_back(address);
        }
        EXPECT_EQ(told, want);
        EXPECT_EQ(log.reads, reads);
    }
}

TEST_F(EepromRangeTest, EachByteIsToldBeforeTheNextIsRead)
{
    // How many reads had gone out when each byte was told.
    std::vector<std::size_t> readsWhenTold;
    ASSERT_EQ(eeprom.ReadRange(5, 7, [&](std::uint8_t, std::uint8_t) { readsWhenTold.push_back(log.reads.size()); }),
              RC_OK);
    // One read out at the first callback, two at the second, three at the third: each value is
    // handed over before the next read is sent.
    EXPECT_EQ(readsWhenTold, (std::vector<std::size_t>{1, 2, 3}));
}

TEST_F(EepromRangeTest, StopsAtTheFirstFailedRead)
{
    // The third read fails, so 0x20 and 0x21 are told, 0x22 is attempted and logged but not told,
    // and no read follows it.
    stack.Faults().FailNthCallOf(LinkOp::D4ReadEeprom, 3, RC_NO_RESPONSE);
    std::vector<int> told;
    EXPECT_EQ(eeprom.ReadRange(0x20, 0x2F, [&](std::uint8_t address, std::uint8_t) { told.push_back(address); }),
              RC_NO_RESPONSE);
    EXPECT_EQ(told, (std::vector<int>{0x20, 0x21}));
    EXPECT_EQ(log.reads, (std::vector<int>{0x20, 0x21, 0x22}));
}

} // namespace
