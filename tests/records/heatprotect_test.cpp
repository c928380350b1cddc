#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "link/linkinterceptor.h"
#include "printing/factory.h"
#include "records/eepromaccess.h"
#include "records/heatprotect.h"
#include "virtualclock.h"
#include "virtualprinter/virtualprinterstack.h"

namespace {

std::int16_t Word(std::span<const std::uint8_t> data, std::size_t at)
{
    return static_cast<std::int16_t>(data[at] | (data[at + 1] << 8));
}

// The measurement as the printer sees it, one line per step: carriage
// commands, EEPROM accesses and the program's waits for a ready printer.
// It can also stand in for the printer's measurement and leave chosen
// results at 0x6C-0x6D after each measurement drive.
class SequenceLog final : public LinkInterceptor {
public:
    explicit SequenceLog(VirtualPrinter& printer)
        : printer_(printer)
    {
    }

    void AfterCall(const LinkCall& call) override
    {
        if (call.op == LinkOp::D4ReadEeprom)
            lines.push_back("read " + Hex(call.args[0].value));
        if (call.op == LinkOp::D4WriteEeprom)
            lines.push_back("write " + Hex(call.args[0].value) + "=" + Hex(call.args[1].value));
        if (call.op != LinkOp::SendDataChannel || call.data.size() < 10 || call.data[1] != 0x7C)
            return;
        const auto d = call.data;
        switch (d[7]) {
        case 0xC4:
            lines.push_back("move " + std::to_string(d[10]) + " " + std::to_string(Word(d, 11)));
            break;
        case 0xC5:
            lines.push_back("C5 " + std::to_string(d[10]) + " " + std::to_string(d[11]) + " "
                            + std::to_string(Word(d, 12)));
            break;
        case 0xCF:
            lines.push_back("measure " + std::to_string(d[10]) + " " + std::to_string(d[11]) + " "
                            + std::to_string(Word(d, 12)));
            if (!results.empty()) {
                printer_.WriteEeprom(0x6C, static_cast<std::uint8_t>(results.front() & 0xFF));
                printer_.WriteEeprom(0x6D, static_cast<std::uint8_t>(results.front() >> 8));
                results.pop_front();
            }
            break;
        case 0x50:
            lines.push_back("50");
            break;
        case 0x81:
            lines.push_back("home");
            break;
        default:
            lines.push_back("factory " + Hex(d[7]));
            break;
        }
    }

    static std::string Hex(std::int64_t value)
    {
        char text[8];
        std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value));
        return text;
    }

    std::vector<std::string> lines;
    std::deque<std::uint16_t> results; // the next measurement results, first kind's three first
private:
    VirtualPrinter& printer_;
};

class HeatProtectTest : public testing::Test {
protected:
    HeatProtectTest()
    {
        stack.AddInterceptor(log);
        std::uint8_t flag = 0;
        stack.Link().PortOpenByOsSw(FIRST_PARALLEL_PORT);
        stack.Link().D4Negotiation(&flag);
    }

    // Stands for the main window's wait: lets the printer finish what it does.
    ResultCode WaitReady()
    {
        log.lines.push_back("wait");
        for (int second = 0; second < 60 && stack.Printer().State() != PRINTER_STATE_READY; ++second)
            clock.Advance(1000);
        return waitResult;
    }
    ResultCode Measure()
    {
        return heatProtect.MeasureCRMotorDispersion([this] { return WaitReady(); });
    }

    VirtualClock clock;
    VirtualPrinterStack stack{clock, {}};
    SequenceLog log{stack.Printer()};
    EepromAccess eeprom{stack.Link()};
    TPFactory factory{stack.Link()};
    TPHeatProtect heatProtect{eeprom, factory};
    ResultCode waitResult = RC_OK;
};

// The carriage warm-up, three drives of each kind each followed by a wait,
// the two reads and the return, then the value, command 0x50 and home.
TEST_F(HeatProtectTest, MeasurementRunsTheCommandsInTheirOrder)
{
    ASSERT_EQ(Measure(), RC_OK);

    std::vector<std::string> expected = {"move 20 -6", "C5 24 0 250", "move 20 97"};
    for (int i = 0; i < 5; ++i)
        expected.insert(expected.end(), {"move 1 1097", "move 1 97"});
    for (const int kind : {4, 3}) {
        expected.push_back("wait");
        for (int i = 0; i < 3; ++i)
            expected.insert(expected.end(),
                            {"measure " + std::to_string(kind) + " 0 1097", "wait", "read 6C", "read 6D", "move 1 97"});
    }
    const std::uint8_t value = stack.Printer().ReadEeprom(0xAC);
    expected.insert(expected.end(), {"write AC=" + SequenceLog::Hex(value), "50", "home"});
    EXPECT_EQ(log.lines, expected);
    EXPECT_TRUE(stack.Printer().ProtocolErrors().empty());
}

// The value from the two sums: the documented examples, the sums wrapping
// at 65536, and every division truncating toward zero.
TEST_F(HeatProtectTest, ValueFollowsTheSumsOfTheMeasurements)
{
    struct Row {
        const char* name;
        std::array<std::uint16_t, 3> a;
        std::array<std::uint16_t, 3> b;
        std::int8_t value;
    };
    const Row rows[] = {
        {"A = B: u = 237, clamped high", {1097, 1097, 1097}, {1097, 1097, 1097}, 117},
        {"A - B = -711: u = 0", {1000, 1000, 1000}, {1237, 1237, 1237}, 37},
        {"A - B = -942: u = -77, clamped low, -149 / 2 toward zero", {1000, 1000, 1000}, {1314, 1314, 1314}, -74},
        {"A - B = -864: u = -51, v = -88", {1000, 1000, 1000}, {1288, 1288, 1288}, -44},
        {"A - B = -713: -2 / 3 is 0, not -1", {1000, 1000, 1000}, {1238, 1237, 1238}, 37},
        {"A wraps: 65535 + 65535 + 1000 is 998", {65535, 65535, 1000}, {0, 0, 1709}, 37},
        {"B wraps: 65535 + 65535 + 2711 is 2709", {1000, 998, 0}, {65535, 65535, 2711}, 37},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.results.assign(row.a.begin(), row.a.end());
        log.results.insert(log.results.end(), row.b.begin(), row.b.end());
        ASSERT_EQ(Measure(), RC_OK);
        EXPECT_EQ(static_cast<std::int8_t>(stack.Printer().ReadEeprom(0xAC)), row.value);
        EXPECT_TRUE(log.results.empty());
    }
}

// Nothing reaches 0xAC unless all six measurements were read: a failure
// at the last read, or in a wait, ends the sequence with its code.
TEST_F(HeatProtectTest, FailureBeforeTheLastReadWritesNothing)
{
    stack.Printer().WriteEeprom(0xAC, 0x5E);
    stack.Faults().FailNthCallOf(LinkOp::D4ReadEeprom, 12, RC_NO_RESPONSE);
    EXPECT_EQ(Measure(), RC_NO_RESPONSE);
    EXPECT_EQ(log.lines.back(), "read 6D");
    EXPECT_EQ(stack.Printer().ReadEeprom(0xAC), 0x5E);

    log.lines.clear();
    waitResult = RC_PRINTER_ERROR;
    EXPECT_EQ(Measure(), RC_PRINTER_ERROR);
    EXPECT_EQ(log.lines.back(), "wait");
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "wait"), 1);
    EXPECT_EQ(stack.Printer().ReadEeprom(0xAC), 0x5E);
}

TEST_F(HeatProtectTest, DefaultIsOneWriteOf42)
{
    ASSERT_EQ(heatProtect.WriteDefaultCRMotorDispersion(), RC_OK);
    EXPECT_EQ(log.lines, std::vector<std::string>({"write AC=42"}));
}

// The virtual printer measures its own carriage: two printers give two
// different values, neither the default, and a printer measured again gives
// the same value or its neighbour.
TEST(HeatProtectOnVirtualPrinters, MeasuredValueDependsOnThePrinter)
{
    std::vector<int> values;
    for (const ModelCode model : {MODEL_LINE_4100, MODEL_LINE_4200}) {
        VirtualClock clock;
        VirtualPrinterStack::Options options;
        options.model = model;
        VirtualPrinterStack stack(clock, options);
        std::uint8_t flag = 0;
        stack.Link().PortOpenByOsSw(FIRST_PARALLEL_PORT);
        stack.Link().D4Negotiation(&flag);
        EepromAccess eeprom(stack.Link());
        TPFactory factory(stack.Link());
        TPHeatProtect heatProtect(eeprom, factory);
        auto wait = [&] {
            while (stack.Printer().State() != PRINTER_STATE_READY)
                clock.Advance(1000);
            return RC_OK;
        };
        ASSERT_EQ(heatProtect.MeasureCRMotorDispersion(wait), RC_OK);
        const int first = static_cast<std::int8_t>(stack.Printer().ReadEeprom(0xAC));
        ASSERT_EQ(heatProtect.MeasureCRMotorDispersion(wait), RC_OK);
        const int second = static_cast<std::int8_t>(stack.Printer().ReadEeprom(0xAC));
        EXPECT_NE(first, TPHeatProtect::DEFAULT_DISPERSION);
        EXPECT_LE(std::abs(first - second), 1);
        EXPECT_GT(first, -74);
        EXPECT_LT(first, 117);
        values.push_back(first);
    }
    EXPECT_NE(values[0], values[1]);
}

} // namespace
