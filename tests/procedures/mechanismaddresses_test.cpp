/*
 * Checks that each value the virtual printer's mechanism acts on is kept at the EEPROM address the
 * procedures write it to, with the same bounds they accept. It walks the Bi-D rows, paper feed and
 * first dot, the four PW sides, the pixel shift lines and the cut offset, comparing
 * PrinterMechanism::FieldOf with the procedures' constants.
 */
#include <gtest/gtest.h>

#include "procedures/bid.h"
#include "procedures/colorshiftadjust.h"
#include "procedures/feedadjustments.h"
#include "procedures/pwadjust.h"
#include "virtualprinter/printermechanism.h"

namespace {

using M = PrinterMechanism;

// The printer finds each value in force at the address the program writes
// it to, and takes a true value only within the range the program accepts.
TEST(MechanismAddressesTest, ValuesInForceAreWhereTheProgramWritesThem)
{
    const M::Value bid[] = {M::BID_VSD1_BLACK,  M::BID_VSD1_COLOR,  M::BID_VSD2_BLACK, M::BID_VSD2_COLOR,
                            M::BID_VSD2D_BLACK, M::BID_VSD2D_COLOR, M::BID_VSD4_BLACK, M::BID_VSD4_COLOR};
    // The eight-entry list above follows TPBid::Rows() order, so Rows() must hold no more than
    // eight rows.
    for (std::size_t i = 0; i < TPBid::Rows().size(); ++i) {
        EXPECT_EQ(M::FieldOf(bid[i]).address, TPBid::Rows()[i].address) << i;
        EXPECT_EQ(M::FieldOf(bid[i]).minimum, TPBid::MIN_VALUE);
        EXPECT_EQ(M::FieldOf(bid[i]).maximum, TPBid::MAX_VALUE);
    }
    EXPECT_EQ(M::FieldOf(M::PAPER_FEED).address, FeedAdjustments::PF_ADDRESS);
    EXPECT_EQ(M::FieldOf(M::PAPER_FEED).maximum, FeedAdjustments::PF_LIMIT);
    EXPECT_EQ(M::FieldOf(M::FIRST_DOT).address, FeedAdjustments::FIRST_DOT_ADDRESS);
    EXPECT_EQ(M::FieldOf(M::FIRST_DOT).maximum, FeedAdjustments::FIRST_DOT_LIMIT);
    // The PW panel's Top, Bottom, Left and Right.
    const std::pair<M::Value, int> pw[] = {{M::PW_TOP, TPPWAdjust::HMYU},
                                           {M::PW_BOTTOM, TPPWAdjust::HMYD},
                                           {M::PW_LEFT, TPPWAdjust::HMXD},
                                           {M::PW_RIGHT, TPPWAdjust::HMXU}};
    // Each PW side is looked up in TPPWAdjust::Items() by its item index, and all three of
    // address, minimum and maximum must match.
    for (const auto& [value, item] : pw) {
        const TPPWAdjust::Item& it = TPPWAdjust::Items()[static_cast<std::size_t>(item)];
        EXPECT_EQ(M::FieldOf(value).address, it.address) << item;
        EXPECT_EQ(M::FieldOf(value).minimum, it.minimum) << item;
        EXPECT_EQ(M::FieldOf(value).maximum, it.maximum) << item;
    }
    for (int line = 0; line < TPColorShiftAdjust::ITEMS; ++line) {
        // Pixel shift values follow PIXEL_SHIFT_A in line order, one address each, counting up
        // from FIRST_ADDRESS.
        const M::Field& field = M::FieldOf(static_cast<M::Value>(M::PIXEL_SHIFT_A + line));
        EXPECT_EQ(field.address, TPColorShiftAdjust::FIRST_ADDRESS + line);
        EXPECT_EQ(field.maximum, TPColorShiftAdjust::LIMIT);
    }
    // The mechanism's cut offset spans from the CutPositionValue of the last entry up to that of
    // entry 0.
    EXPECT_EQ(M::FieldOf(M::CUT_OFFSET).maximum, FeedAdjustments::CutPositionValue(0));
    EXPECT_EQ(M::FieldOf(M::CUT_OFFSET).minimum, FeedAdjustments::CutPositionValue(FeedAdjustments::CUT_ENTRIES - 1));
}

} // namespace
