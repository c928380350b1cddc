#include <gtest/gtest.h>

#include <utility>

#include "procedures/decimaltext.h"

namespace {

// What the technician types, and what the value edits make of it: one sign
// at most, digits only, nothing around them.
TEST(DecimalTextTest, ReadsASignedIntegerAndNothingElse)
{
    constexpr int OTHERWISE = 100;
    const std::pair<const char*, int> cases[] = {
        {"5", 5},           {"+5", 5},           {"-5", -5},
        {"0", 0},           {"-72", -72},        {"72", 72},
        {"+-5", OTHERWISE}, {"-+5", OTHERWISE},  {"++5", OTHERWISE},
        {"--5", OTHERWISE}, {"+", OTHERWISE},    {"-", OTHERWISE},
        {"", OTHERWISE},    {" 5", OTHERWISE},   {"5 ", OTHERWISE},
        {"1a", OTHERWISE},  {"0x10", OTHERWISE}, {"99999999999", OTHERWISE},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(DecimalOr(text, OTHERWISE), value) << '"' << text << '"';
}

} // namespace
