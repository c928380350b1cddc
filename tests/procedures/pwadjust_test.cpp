#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/pwpatterntext.h"
#include "printingrig.h"
#include "procedures/pwadjust.h"
#include "records/eepromaccess.h"

// The PW sensor pattern as the printer receives it.
namespace {

std::string HexBytes(std::span<const std::uint8_t> bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

bool At(const std::vector<std::uint8_t>& stream, std::size_t i, std::string_view text)
{
    return i + text.size() <= stream.size()
        && std::equal(text.begin(), text.end(), stream.begin() + static_cast<std::ptrdiff_t>(i),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// What matters of the stream, in order: factory commands by code and
// arguments, the serial table, raster blocks by kind, the scales, the
// labels by value, and form feeds.
std::vector<std::string> Steps(const std::vector<std::uint8_t>& s)
{
    std::vector<std::string> steps;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == 0x1B && i + 1 < s.size() && s[i + 1] == '|') {
            const std::size_t length = 5 + (s[i + 3] | (s[i + 4] << 8));
            steps.push_back(HexBytes({s.data() + i + 7, 1}) + ":" + HexBytes({s.data() + i + 10, length - 10}));
            i += length;
        } else if (s[i] == 0x1B && i + 1 < s.size() && s[i + 1] == '(') {
            const std::size_t count = s[i + 3] | (s[i + 4] << 8);
            if (s[i + 2] == 'R' && At(s, i + 5 + count, "SN")) {
                steps.push_back("SN");
                i += 5 + count;
                i += 4 + (s[i + 2] | (s[i + 3] << 8)); // the command and its table
            } else {
                i += 5 + count;
            }
        } else if (s[i] == 0x1B && i + 1 < s.size() && s[i + 1] == 'i') {
            const std::size_t perLine = s[i + 5] | (s[i + 6] << 8);
            std::size_t left = perLine * (s[i + 7] | (s[i + 8] << 8));
            steps.push_back(perLine == 33 ? "mark" : perLine == 720 ? "band" : "raster");
            i += 9;
            while (left > 0 && i + 1 < s.size()) {
                const std::uint8_t counter = s[i];
                const std::size_t run = counter < 0x80 ? counter + 1u : 257u - counter;
                left -= std::min(left, run);
                i += counter < 0x80 ? 1 + run : 2;
            }
        } else if (At(s, i, PwPatternText::UPPER_SCALE)) {
            steps.push_back("upper");
            i += PwPatternText::UPPER_SCALE.size();
        } else if (At(s, i, PwPatternText::LOWER_SCALE)) {
            steps.push_back("lower");
            i += PwPatternText::LOWER_SCALE.size();
        } else if (s[i] == 0x0C) {
            steps.push_back("FF");
            ++i;
        } else {
            bool label = false;
            for (int line = 1; line <= PwPatternText::LINES && !label; line += 2) {
                const int value = PwPatternText::LabelValue(line);
                const PwPatternText::Label text = PwPatternText::LineLabel(value);
                if (i + text.size() <= s.size()
                    && std::equal(text.begin(), text.end(), s.begin() + static_cast<std::ptrdiff_t>(i))) {
                    steps.push_back("label " + std::to_string(value));
                    i += text.size();
                    label = true;
                }
            }
            if (!label)
                ++i;
        }
    }
    return steps;
}

class PwAdjustTest : public ::testing::Test {
protected:
    PrintingRig rig;
    EepromAccess eeprom{rig.stack.Link()};
    TPPWAdjust pw{eeprom, rig.factory, rig.raster, rig.remote};
};

// The serial table, the sensor on, the carriage to the band, the band, and
// for each of the 17 lines a mark at the left and one at the right, each
// after its carriage move and sensor side, labels on odd lines; then the
// closing band, the sensor off and the form feed.
TEST_F(PwAdjustTest, PatternSendsItsCommandsInOrder)
{
    ASSERT_EQ(pw.PrintPwPattern(), RC_OK);
    EXPECT_TRUE(rig.Printer().ProtocolErrors().empty());
    ASSERT_TRUE(rig.Printer().Interpreter().SerialTable().has_value());
    EXPECT_EQ(*rig.Printer().Interpreter().SerialTable(), TPRemoteComm::Table(1));

    std::vector<std::string> expected = {
        "SN",   "D1:00", "C5:18 01 34 08", "C5:18 00 FA 00", "C4:04 94 02 00", "F1:00 E8 03 57 02 00",
        "band", "band",  "upper"};
    for (int line = 1; line <= 17; ++line) {
        for (const char* step : {"C4:04 3B 00 00", "F2:00", "mark", "C4:04 FC 08 00", "F2:01", "mark"})
            expected.push_back(step);
        if (line % 2 == 1)
            expected.push_back("label " + std::to_string(-8 + 2 * (line - 1)));
    }
    for (const char* step : {"lower", "C4:04 94 02 00", "F1:00 88 13 21 00 01", "band", "band", "D1:FF", "FF"})
        expected.push_back(step);
    EXPECT_EQ(Steps(rig.Printer().ReceivedData()), expected);
    EXPECT_EQ(rig.Printer().Tray().Count(), 1u);
}

// After a failure nothing more goes out: no factory command, no data.
TEST_F(PwAdjustTest, PatternStopsAtTheFirstFailure)
{
    rig.Faults().FailNthCallOf(LinkOp::SendDataChannel, 12, RC_NO_RESPONSE);
    EXPECT_EQ(pw.PrintPwPattern(), RC_NO_RESPONSE);
    EXPECT_EQ(rig.sends.sends.size(), 12u);
}

// Each value in its own byte, two's complement; outside its side's range the
// detail names the row and nothing is written.
TEST_F(PwAdjustTest, WriteChecksEachSidesRange)
{
    struct Row {
        const char* name;
        int item;
        int value;
        int address; // -1: refused
        std::uint8_t byte;
        int detail;
    };
    const Row rows[] = {
        {"Right 24", TPPWAdjust::HMXU, 24, 0x5C, 0x18, 0},
        {"Right 25", TPPWAdjust::HMXU, 25, -1, 0, 1},
        {"Left -8", TPPWAdjust::HMXD, -8, 0x5E, 0xF8, 0},
        {"Left -9", TPPWAdjust::HMXD, -9, -1, 0, 2},
        {"Top -16", TPPWAdjust::HMYU, -16, 0x5D, 0xF0, 0},
        {"Top 17", TPPWAdjust::HMYU, 17, -1, 0, 3},
        {"Bottom 16", TPPWAdjust::HMYD, 16, 0x5F, 0x10, 0},
        {"Bottom 17", TPPWAdjust::HMYD, 17, -1, 0, 4},
        {"not a number", TPPWAdjust::HMXU, TPPWAdjust::NOT_A_NUMBER, -1, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto before = rig.Printer().EepromImage();
        pw.PwSensorDetail = 0;
        const ResultCode rc = pw.WritePwValue(row.item, row.value);
        if (row.address < 0) {
            EXPECT_EQ(rc, RC_PW_RANGE_ERROR);
            EXPECT_EQ(pw.PwSensorDetail, row.detail);
            EXPECT_EQ(rig.Printer().EepromImage(), before);
        } else {
            EXPECT_EQ(rc, RC_OK);
            EXPECT_EQ(rig.Printer().ReadEeprom(static_cast<std::uint8_t>(row.address)), row.byte);
        }
    }
}

} // namespace
