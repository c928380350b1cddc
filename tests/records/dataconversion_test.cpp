/*
 * Checks that ParseHexByte reads the first two characters as capital hex digits, ignores anything
 * after them, and rejects lowercase, non-hex, short or space-led text.
 */
#include <gtest/gtest.h>

#include "records/dataconversion.h"

namespace {

TEST(DataConversionTest, ParsesTwoCapitalHexDigits)
{
    struct Row {
        const char* text;
        bool ok;
        std::uint8_t value;
    };
    const Row rows[] = {
        {"00", true, 0x00},  {"0F", true, 0x0F},  {"A7", true, 0xA7},
        {"FF", true, 0xFF},  {"5A0", true, 0x5A}, // only the first two count
        {"a7", false, 0x33}, {"G0", false, 0x33}, {"0:", false, 0x33},
        {"5", false, 0x33},  {"", false, 0x33},   {" 5", false, 0x33},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Failing rows expect this sentinel unchanged, which shows that a rejected parse writes
        // nothing to the output.
        std::uint8_t value = 0x33;
        EXPECT_EQ(TPDataConversion::ParseHexByte(row.text, value), row.ok);
        EXPECT_EQ(value, row.value);
    }
}

} // namespace
