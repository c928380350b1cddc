#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "link/hexascii.h"

namespace {

// Two hex digits of either case convert; anything else reports failure and
// leaves 0xFF, which every caller's range check refuses.
TEST(HexAsciiTest, ConvertsOnlyTwoHexDigits)
{
    struct Row {
        const char* name;
        std::string text;
        std::uint8_t converted;
        std::uint8_t value;
    };
    const Row rows[] = {
        {"zero", "00", 1, 0x00},
        {"upper", "AF", 1, 0xAF},
        {"lower", "af", 1, 0xAF},
        {"mixed", "7e", 1, 0x7E},
        {"max", "FF", 1, 0xFF},
        {"bad high digit", "G0", 0, 0xFF},
        {"bad low digit", "0g", 0, 0xFF},
        {"one digit then end", std::string("5\0", 2), 0, 0xFF},
        {"blank", " 5", 0, 0xFF},
        {"sign", "-1", 0, 0xFF},
        {"empty", std::string("\0\0", 2), 0, 0xFF},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::uint8_t value = 0x12;
        EXPECT_EQ(HexAscii::HexAsciiToBinary(row.text.data(), &value), row.converted);
        EXPECT_EQ(value, row.value);
    }
}

// The pair reader behind every hex input: the characters next to the digit
// ranges are refused, and lower case only where either case is allowed.
TEST(HexAsciiTest, PairValueKnowsTheDigitRangesEdges)
{
    using Letters = HexAscii::Letters;
    struct Row {
        char high, low;
        std::optional<std::uint8_t> anyCase, capitalsOnly;
    };
    const Row rows[] = {
        {'0', '9', 0x09, 0x09},
        {'A', 'F', 0xAF, 0xAF},
        {'a', 'f', 0xAF, std::nullopt},
        {'/', '0', std::nullopt, std::nullopt},
        {'0', ':', std::nullopt, std::nullopt},
        {'@', '0', std::nullopt, std::nullopt},
        {'0', 'G', std::nullopt, std::nullopt},
        {'`', '0', std::nullopt, std::nullopt},
        {'0', 'g', std::nullopt, std::nullopt},
        {'\x80', '0', std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE((std::string{row.high, row.low}));
        EXPECT_EQ(HexAscii::PairValue(row.high, row.low, Letters::AnyCase), row.anyCase);
        EXPECT_EQ(HexAscii::PairValue(row.high, row.low, Letters::CapitalsOnly), row.capitalsOnly);
    }
}

TEST(HexAsciiTest, WritesTwoUpperCaseDigitsWithoutTerminator)
{
    char text[3] = {'x', 'x', 'x'};
    HexAscii::BinaryToHexAscii(0x0B, text);
    EXPECT_EQ(std::string(text, 3), "0Bx");
    HexAscii::BinaryToHexAscii(0xFE, text);
    EXPECT_EQ(std::string(text, 2), "FE");
}

} // namespace
