// The multi-value input pages' writes and reads as the printer sees them:
// Bi-D, PW sensor and pixel shift each write the ticked rows in a fixed
// order, read every row in a fixed order, and stop at the first failure.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "linksteps.h"
#include "printing/checkpattern.h"
#include "printing/printerconnection.h"
#include "printingrig.h"
#include "procedures/bid.h"
#include "procedures/colorshiftadjust.h"
#include "procedures/pwadjust.h"
#include "procedures/trialputback.h"
#include "records/eepromaccess.h"

namespace {

// Row index and its text; every other row stays unticked.
using Ticks = std::vector<std::pair<std::size_t, const char*>>;

// Builds N unticked rows, then ticks each listed row with its text, so a later duplicate index
// wins. Each index must be below N, as it indexes the array directly. Example: Ticked<8>({{7,
// "-3"}, {0, "12"}}) gives row 0 ticked with "12" and row 7 with "-3", while rows 1 to 6 stay
// unticked with "1".
template <std::size_t N> std::array<CheckedValue, N> Ticked(const Ticks& ticks)
{
    std::array<CheckedValue, N> values;
    for (auto& value : values)
        value.text = "1"; // an unticked row's text is never sent
    for (const auto& [row, text] : ticks)
        values[row] = {true, text};
    return values;
}

// Exactly the expected bytes changed since before.
void ExpectOnlyStored(const VirtualPrinter& printer, const VirtualPrinter::Eeprom& before,
                      const std::map<int, int>& stored)
{
    // Checks all 256 EEPROM addresses. An address listed in stored must hold its listed byte, and
    // any other must still hold its byte from before. Example: with stored {{0x60, 12}} and 40
    // preset at 0x60 to 0x67, 0x60 must read 12 and 0x61 must still read 40.
    const VirtualPrinter::Eeprom& after = printer.EepromImage();
    for (int address = 0; address < 256; ++address) {
        const auto it = stored.find(address);
        const int want = it != stored.end() ? it->second : before[static_cast<std::size_t>(address)];
        EXPECT_EQ(after[static_cast<std::size_t>(address)], want) << "address " << address;
    }
}

// One rig serves every member, so all of them talk over the same link and printer. Members are
// built in declaration order: rig comes before anything that takes rig.stack.Link(), and trials
// comes before bid, which takes it. Moving a line up would hand out a reference to a member not
// yet built.
class InputPagesTest : public testing::Test {
protected:
    // The interceptor is added in the body, after every member exists, so each link call the
    // members make from then on reaches the log.
    InputPagesTest() { rig.stack.AddInterceptor(steps); }

    PrintingRig rig;
    LinkSteps steps;
    EepromAccess eeprom{rig.stack.Link()};
    PrinterConnection connection{rig.stack.Link()};
    TrialPutBack trials{connection, eeprom, rig.factory};
    TPCheckPattern checkPattern{rig.raster};
    TPBid bid{eeprom, rig.factory, rig.raster, trials};
    TPPWAdjust pw{eeprom, rig.factory, rig.raster, rig.remote};
    TPColorShiftAdjust shift{eeprom, checkPattern, rig.raster};
};

// What a fault does to the printer before the write runs.
using Fault = std::function<void(FaultInjector&)>;

// One Bi-D write: the ticked rows, an optional fault, the expected result and detail, the logged
// steps and the bytes expected to change.
struct BidWriteCase {
    const char* name;
    Ticks ticks;
    Fault fault;
    ResultCode rc;
    std::int16_t detail; // BidValueDetail afterwards, where rc says so
    std::vector<std::string> steps;
    std::map<int, int> stored;
};

// Per the cases, row 2 is 0x61 and row 4 is 0x62, and a negative value is stored as its two's
// complement byte, so -3 becomes 0xFD. In the refusal cases the detail is the failing row, 2, with
// NOT_STORED_DETAIL added when the read-back differs. Row 0 goes out before row 2 is refused, so
// each value is checked only when its row is reached.
TEST_F(InputPagesTest, BidWritesTheTickedRowsInOrderUpToTheFirstFailure)
{
    // Rows: 0 VSD1 Bk 0x60, 1 VSD1 Cl 0x64, 2 VSD2 Bk 0x61, ... 7 VSD4 Cl 0x67.
    // Each write is the factory command, then the byte read back.
    const BidWriteCase cases[] = {
        {"ticked rows in row order, whatever order they were ticked in",
         {{7, "-3"}, {0, "12"}, {4, "+5"}},
         {},
         RC_OK,
         0,
         {"S", "R60", "S", "R62", "S", "R67"},
         {{0x60, 12}, {0x62, 5}, {0x67, 0xFD}}},
        {"nothing ticked sends nothing", {}, {}, RC_OK, 0, {}, {}},
        {"a value out of range stops before it is sent",
         {{0, "12"}, {2, "73"}, {5, "1"}},
         {},
         RC_BID_VALUE_ERROR,
         2,
         {"S", "R60"},
         {{0x60, 12}}},
        {"a text that is no number is out of range", {{2, "7a"}, {5, "1"}}, {}, RC_BID_VALUE_ERROR, 2, {}, {}},
        {"a failed send stops the rest",
         {{0, "12"}, {2, "-20"}, {5, "1"}},
         [](FaultInjector& f) { f.FailNthCallOf(LinkOp::SendDataChannel, 2, RC_NO_RESPONSE); },
         RC_NO_RESPONSE,
         0,
         {"S", "R60", "S!"},
         {{0x60, 12}}},
        {"a value the printer did not store stops the rest",
         {{0, "12"}, {2, "-20"}, {5, "1"}},
         [](FaultInjector& f) { f.DropNthCallOf(LinkOp::SendDataChannel, 2); },
         RC_BID_VALUE_ERROR,
         2 + TPBid::NOT_STORED_DETAIL,
         {"S", "R60", "S", "R61"},
         {{0x60, 12}}},
        {"a failed read-back stops the rest",
         {{0, "12"}, {5, "1"}},
         [](FaultInjector& f) { f.FailNthCallOf(LinkOp::D4ReadEeprom, 1, RC_D4_ERROR, 9); },
         RC_D4_ERROR,
         0,
         {"S", "R60!"},
         {{0x60, 12}}},
    };
    // Each case gets its own rig, log and objects, so a fault armed for one case cannot fire in
    // another. The fixture's members are not used here.
    for (const BidWriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrintingRig fresh;
        LinkSteps log;
        fresh.stack.AddInterceptor(log);
        EepromAccess access{fresh.stack.Link()};
        PrinterConnection link{fresh.stack.Link()};
        TrialPutBack putBack{link, access, fresh.factory};
        TPBid record{access, fresh.factory, fresh.raster, putBack};
        // Values apart from the factory image, so a write that should not
        // have happened shows.
        for (std::uint8_t address = 0x60; address <= 0x67; ++address)
            fresh.Printer().WriteEeprom(address, 40);
        // Taken after the presets. These go straight into the printer rather than over the link,
        // so they show neither in the log nor as changes in ExpectOnlyStored.
        const VirtualPrinter::Eeprom before = fresh.Printer().EepromImage();
        if (c.fault)
            c.fault(fresh.Faults());

        // In the dropped-send case the second send is logged as "S" without "!". Only the
        // read-back R61, finding 40 rather than 0xEC for -20, reports the value as not stored. In
        // the failed read-back case 0x60 still changes, because the send that stores it comes
        // before the failing read.
        EXPECT_EQ(record.WriteBidValues(Ticked<8>(c.ticks)), c.rc);
        // The detail is asserted only for RC_BID_VALUE_ERROR; for other results its value is left
        // unchecked.
        if (c.rc == RC_BID_VALUE_ERROR) {
            EXPECT_EQ(record.BidValueDetail, c.detail);
        }
        EXPECT_EQ(log.steps, c.steps);
        ExpectOnlyStored(fresh.Printer(), before, c.stored);
    }
}

struct PwWriteCase {
    const char* name;
    Ticks ticks; // by item: 0 HMXU, 1 HMXD, 2 HMYU, 3 HMYD
    Fault fault;
    ResultCode rc;
    std::int16_t detail;
    std::vector<std::string> steps;
    bool command50; // the last send is command 0x50
};

// Items 0 to 3 live at 0x5C, 0x5E, 0x5D and 0x5F and are written in the order 0, 1, 3, 2. Example:
// in the range case, item 3's "17" is met after item 0 but before item 2, so 0x5C is written and
// Top never is. The detail is the item index plus one: item 3 gives 4, item 1 gives 2 and item 0
// gives 1. "24" is stored as 0x18 and "-8" as 0xF8.
TEST_F(InputPagesTest, PwWritesRightLeftBottomTopThenCommand50)
{
    const PwWriteCase cases[] = {
        {"every side at its limits",
         {{0, "24"}, {1, "-8"}, {2, "16"}, {3, "-16"}},
         {},
         RC_OK,
         0,
         {"W5C=18", "W5E=F8", "W5F=F0", "W5D=10", "S"},
         true},
        {"only the ticked sides", {{2, "3"}, {1, "0"}}, {}, RC_OK, 0, {"W5E=00", "W5D=03", "S"}, true},
        {"nothing ticked still has the printer take up its values", {}, {}, RC_OK, 0, {"S"}, true},
        {"a side out of its range stops before command 0x50",
         {{0, "1"}, {3, "17"}, {2, "2"}},
         {},
         RC_PW_RANGE_ERROR,
         4,
         {"W5C=01"},
         false},
        {"the left and right range is -8 to 24", {{1, "-9"}}, {}, RC_PW_RANGE_ERROR, 2, {}, false},
        {"a text that is no number is out of range", {{0, "x"}}, {}, RC_PW_RANGE_ERROR, 1, {}, false},
        {"a failed write stops the rest",
         {{0, "1"}, {1, "2"}, {2, "3"}},
         [](FaultInjector& f) { f.FailNthCallOf(LinkOp::D4WriteEeprom, 2, RC_NO_RESPONSE); },
         RC_NO_RESPONSE,
         0,
         {"W5C=01", "W5E=02!"},
         false},
        {"a failed command 0x50 is the result",
         {{0, "1"}},
         [](FaultInjector& f) { f.FailNthCallOf(LinkOp::SendDataChannel, 1, RC_D4_ERROR, 9); },
         RC_D4_ERROR,
         0,
         {"W5C=01", "S!"},
         false},
    };
    // The fixture's rig and log are shared across cases, so the log is emptied before each one.
    for (const PwWriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        steps.Clear();
        if (c.fault)
            c.fault(rig.Faults());

        // Nothing ticked still sends command 0x50, as the lone "S" shows. A range refusal or a
        // failed write sends no command at all.
        EXPECT_EQ(pw.WritePwValues(Ticked<TPPWAdjust::ITEMS>(c.ticks)), c.rc);
        if (c.rc == RC_PW_RANGE_ERROR) {
            EXPECT_EQ(pw.PwSensorDetail, c.detail);
        }
        EXPECT_EQ(steps.steps, c.steps);
        // Sends the command directly and compares its bytes with the write's last send. The copy
        // on the next line is needed because the direct send appends to sends: that may move the
        // vector's storage, and back() then names the new entry.
        if (c.command50) {
            const std::vector<std::uint8_t> sent = steps.sends.back();
            ASSERT_EQ(rig.factory.FactoryCommand50(), RC_OK);
            EXPECT_EQ(sent, steps.sends.back());
        }
    }
}

struct ShiftWriteCase {
    const char* name;
    Ticks ticks; // lines A-F
    ResultCode rc;
    std::int16_t detail;
    std::vector<std::string> steps;
};

TEST_F(InputPagesTest, PixelShiftWritesTheTickedLinesAToF)
{
    const ShiftWriteCase cases[] = {
        {"ticked lines in letter order", {{5, "0"}, {0, "5"}, {2, "-5"}}, RC_OK, 0, {"W97=05", "W99=FB", "W9C=00"}},
        {"past +5 stops the rest", {{0, "5"}, {2, "6"}, {5, "0"}}, RC_PIXEL_SHIFT_RANGE_ERROR, 3, {"W97=05"}},
        {"past -5 stops the rest", {{1, "-6"}, {5, "0"}}, RC_PIXEL_SHIFT_RANGE_ERROR, 2, {}},
        // A number, not its low eight bits: 261 would be 5.
        {"a value that would wrap into range is refused", {{3, "261"}}, RC_PIXEL_SHIFT_RANGE_ERROR, 4, {}},
    };
    for (const ShiftWriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        steps.Clear();
        EXPECT_EQ(shift.WritePixelShiftValues(Ticked<TPColorShiftAdjust::ITEMS>(c.ticks)), c.rc);
        if (c.rc == RC_PIXEL_SHIFT_RANGE_ERROR) {
            EXPECT_EQ(shift.PixelShiftDetail, c.detail);
        }
        EXPECT_EQ(steps.steps, c.steps);
    }
}

// The first write fails, so line B is never tried and the log holds only the failed W97.
TEST_F(InputPagesTest, PixelShiftStopsAtAFailedWrite)
{
    rig.Faults().FailNthCallOf(LinkOp::D4WriteEeprom, 1, RC_NO_RESPONSE);
    EXPECT_EQ(shift.WritePixelShiftValues(Ticked<TPColorShiftAdjust::ITEMS>({{0, "1"}, {1, "2"}})), RC_NO_RESPONSE);
    EXPECT_EQ(steps.steps, (std::vector<std::string>{"W97=01!"}));
}

// After a failure the technician is told which ticked rows the printer
// holds, where the write stopped and which rows it never reached.
struct ProgressCase {
    // stored lists the rows the printer took, failed names the row the write stopped at (if any),
    // and skipped lists the ticked rows after it, all by row or item index.
    const char* name;
    std::function<ResultCode(RowWriteProgress&)> write;
    Fault fault;
    std::vector<std::size_t> stored;
    std::optional<std::size_t> failed;
    std::vector<std::size_t> skipped;
};

TEST_F(InputPagesTest, AWriteTellsWhichRowsWereStoredWhereItStoppedAndWhatItSkipped)
{
    // Rows 0, 2, 5 and 7 are ticked with one send each, so the Nth send belongs to the Nth of
    // them. Dropping the fourth send leaves row 7 failed. Failing the second leaves row 2 failed,
    // with rows 5 and 7 skipped.
    const auto bidWrite = [this](RowWriteProgress& p) {
        return bid.WriteBidValues(Ticked<8>({{0, "12"}, {2, "-20"}, {5, "1"}, {7, "3"}}), &p);
    };
    // With Bottom unticked, the sides go 0, 1, 2 with one write each, so failing the second write
    // stops at item 1 and skips item 2. A failed command 0x50 afterwards leaves failed empty,
    // since it belongs to no row.
    const auto pwWrite = [this](RowWriteProgress& p) {
        // Written Right (0), Left (1), Bottom (3), Top (2).
        return pw.WritePwValues(Ticked<TPPWAdjust::ITEMS>({{0, "1"}, {1, "2"}, {2, "3"}}), &p);
    };
    const auto shiftWrite = [this](RowWriteProgress& p) {
        return shift.WritePixelShiftValues(Ticked<TPColorShiftAdjust::ITEMS>({{0, "1"}, {2, "2"}, {4, "-3"}}), &p);
    };
    const ProgressCase cases[] = {
        // First, while the printer holds none of the values.
        {"Bi-D value not stored at the last row",
         bidWrite,
         [](FaultInjector& f) { f.DropNthCallOf(LinkOp::SendDataChannel, 4); },
         {0, 2, 5},
         7,
         {}},
        {"Bi-D whole", bidWrite, {}, {0, 2, 5, 7}, std::nullopt, {}},
        {"Bi-D link failure at the second row",
         bidWrite,
         [](FaultInjector& f) { f.FailNthCallOf(LinkOp::SendDataChannel, 2, RC_NO_RESPONSE); },
         {0},
         2,
         {5, 7}},
        {"Bi-D fails at the first row",
         bidWrite,
         [](FaultInjector& f) { f.FailNthCallOf(LinkOp::SendDataChannel, 1, RC_NO_RESPONSE); },
         {},
         0,
         {2, 5, 7}},
        {"PW fails at the last side",
         pwWrite,
         [](FaultInjector& f) { f.FailNthCallOf(LinkOp::D4WriteEeprom, 3, RC_NO_RESPONSE); },
         {0, 1},
         2,
         {}},
        {"PW fails at the left side",
         pwWrite,
         [](FaultInjector& f) { f.FailNthCallOf(LinkOp::D4WriteEeprom, 2, RC_NO_RESPONSE); },
         {0},
         1,
         {2}},
        {"PW's command 0x50 fails after every side",
         pwWrite,
         [](FaultInjector& f) { f.FailNthCallOf(LinkOp::SendDataChannel, 1, RC_D4_ERROR, 9); },
         {0, 1, 2},
         std::nullopt,
         {}},
        {"pixel shift link failure",
         shiftWrite,
         [](FaultInjector& f) { f.FailNthCallOf(LinkOp::D4WriteEeprom, 2, RC_NO_RESPONSE); },
         {0},
         2,
         {4}},
    };
    // The rig is shared, so faults from earlier cases are cleared before this case arms its own.
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        rig.Faults().Clear();
        if (c.fault)
            c.fault(rig.Faults());
        // Every field starts at 99. A fill that appended would leave 99 first in stored, and a
        // whole write must reset failed to nullopt.
        RowWriteProgress progress{{99}, 99, {99}}; // whatever came before is replaced
        // The result is not checked here; only the progress is.
        c.write(progress);
        EXPECT_EQ(progress.stored, c.stored);
        EXPECT_EQ(progress.failed, c.failed);
        EXPECT_EQ(progress.skipped, c.skipped);
    }
}

TEST_F(InputPagesTest, ARefusedValueTellsWhatWasStoredBeforeIt)
{
    RowWriteProgress progress;
    EXPECT_EQ(
        shift.WritePixelShiftValues(Ticked<TPColorShiftAdjust::ITEMS>({{0, "1"}, {2, "+-2"}, {4, "-3"}}), &progress),
        RC_PIXEL_SHIFT_RANGE_ERROR);
    EXPECT_EQ(progress.stored, std::vector<std::size_t>{0});
    EXPECT_EQ(progress.failed, 2u);
    EXPECT_EQ(progress.skipped, std::vector<std::size_t>{4});
}

// One page's "Read": all of its values into texts, each "kept" until read.
struct ReadCase {
    const char* name;
    std::function<ResultCode(std::vector<std::string>&)> read;
    std::vector<std::string> steps; // every read, in order
};

// Every one of the N texts starts as "kept" and the read gets the whole array. All N are copied
// out whatever the result, so a test sees both the rows read and those never reached.
template <std::size_t N, class Read> ResultCode ReadAll(Read read, std::vector<std::string>& texts)
{
    std::array<std::string, N> all;
    all.fill("kept");
    const ResultCode rc = read(all);
    texts.assign(all.begin(), all.end());
    return rc;
}

class InputPagesReadTest : public InputPagesTest {
protected:
    // Built anew on each call. The lambdas capture this, so they must run while the fixture lives.
    // Bi-D reads its rows in row order. PW reads 5C, 5E, 5D, 5F, its item order, whereas it writes
    // 5C, 5E, 5F, 5D.
    std::vector<ReadCase> Cases()
    {
        return {
            {"Bi-D",
             [this](std::vector<std::string>& texts) {
                 return ReadAll<8>([this](auto& all) { return bid.ReadBidValues(all); }, texts);
             },
             {"R60", "R64", "R61", "R65", "R62", "R66", "R63", "R67"}},
            {"PW sensor",
             [this](std::vector<std::string>& texts) {
                 return ReadAll<TPPWAdjust::ITEMS>([this](auto& all) { return pw.ReadPwValues(all); }, texts);
             },
             {"R5C", "R5E", "R5D", "R5F"}},
            {"pixel shift",
             [this](std::vector<std::string>& texts) {
                 return ReadAll<TPColorShiftAdjust::ITEMS>(
                     [this](auto& all) { return shift.ReadPixelShiftValues(all); }, texts);
             },
             {"R97", "R98", "R99", "R9A", "R9B", "R9C"}},
        };
    }

    // A signed value per address, so each text tells where it came from.
    static int ValueAt(std::uint8_t address) { return address % 2 == 0 ? address % 50 : -(address % 50); }
};

TEST_F(InputPagesReadTest, ReadsEveryRowInItsOrderAsSignedText)
{
    for (const ReadCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> want;
        for (const std::string& step : c.steps) {
            // The address is the step's text after "R", read as hex, so "R5C" gives 0x5C.
            const auto address = static_cast<std::uint8_t>(std::stoi(step.substr(1), nullptr, 16));
            // Written straight into the printer before the log is cleared, so only the procedure's
            // own reads are compared.
            rig.Printer().WriteEeprom(address, static_cast<std::uint8_t>(ValueAt(address)));
            want.push_back(std::to_string(ValueAt(address)));
        }
        steps.Clear();
        std::vector<std::string> texts;
        EXPECT_EQ(c.read(texts), RC_OK);
        EXPECT_EQ(steps.steps, c.steps);
        EXPECT_EQ(texts, want);
    }
}

TEST_F(InputPagesReadTest, ReadStopsAtTheFirstFailure)
{
    for (const ReadCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        steps.Clear();
        // Rows are read in index order, so the third read is row 2. It is logged with "!", and
        // nothing after it is read.
        rig.Faults().FailNthCallOf(LinkOp::D4ReadEeprom, 3, RC_NO_RESPONSE);
        std::vector<std::string> texts;
        EXPECT_EQ(c.read(texts), RC_NO_RESPONSE);
        std::vector<std::string> want(c.steps.begin(), c.steps.begin() + 3);
        want.back() += "!";
        EXPECT_EQ(steps.steps, want);
        // The rows from the failed one on keep what they held.
        for (std::size_t row = 2; row < texts.size(); ++row)
            EXPECT_EQ(texts[row], "kept") << "row " << row;
        // Row 0 was read before the failure, so its text was replaced.
        EXPECT_NE(texts[0], "kept");
    }
}

} // namespace
