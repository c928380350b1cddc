#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/seededrandom.h"
#include "printfilewriter.h"
#include "printing/printfilebuilder.h"
#include "printingrig.h"
#include "tempdir.h"
#include "virtualprinter/inklanding.h"
#include "virtualprinter/pagerenderer.h"

// What the virtual printer's mechanism does to the program's patterns: each
// residual moves the ink its adjustment is judged by, as the sheet shows it.
namespace {

using M = PrinterMechanism;

constexpr std::uint8_t BLACK = 0x00;
constexpr std::uint8_t MAGENTA = 0x01;
constexpr std::uint8_t CYAN = 0x02;
constexpr std::uint8_t GRAY = 0x10;
constexpr std::uint8_t LIGHT_MAGENTA = 0x11;

PagePoint Shift(const PrintedBand& band)
{
    return {band.at.x - band.commanded.x, band.at.y - band.commanded.y};
}

class MechanismPrintTest : public testing::Test {
protected:
    VirtualPrinter& Printer() { return rig.Printer(); }
    std::int8_t Stored(std::uint8_t address) { return static_cast<std::int8_t>(Printer().ReadEeprom(address)); }
    // The printer's mechanism with some values set.
    void Set(std::initializer_list<std::pair<M::Value, int>> values)
    {
        M mechanism = Printer().Mechanism();
        for (const auto& [value, to] : values)
            mechanism.Set(value, to);
        Printer().SetMechanism(mechanism, "test");
    }
    const PrintedPage& Sheet()
    {
        EXPECT_EQ(rig.raster.FormFeed(), RC_OK);
        EXPECT_EQ(Printer().ProtocolErrorCount(), 0u);
        return Printer().Tray().Last();
    }

    PrintingRig rig;
};

// Of the three trials of a dot type, the backward passes of the one
// labelled with the true value land where they were put; the others are
// off by their distance from it, one 1/1440 inch per unit, Black and Color
// each by its own value. Forward passes never move.
TEST_F(MechanismPrintTest, BidTrialsAreStraightOnlyAtTheTrueValue)
{
    const int black = Stored(0x61);
    const int colour = Stored(0x65);
    Set({{M::BID_VSD2_BLACK, black + 2}, {M::BID_VSD2_COLOR, colour - 2}});
    ASSERT_EQ(rig.patterns.PrintBidAdjustPattern(rig.factory, DOT_VSD2, static_cast<std::int8_t>(black),
                                                 static_cast<std::int8_t>(colour)),
              RC_OK);
    const PrintedPage& page = Sheet();
    const auto blackBands = page.BandsOfColor(BLACK);
    const auto magenta = page.BandsOfColor(MAGENTA);
    const auto cyan = page.BandsOfColor(CYAN);
    // Per trial, two passes of a forward and a backward band.
    ASSERT_EQ(blackBands.size(), 12u);
    ASSERT_EQ(cyan.size(), 6u);
    for (std::size_t trial = 0; trial < 3; ++trial) {
        SCOPED_TRACE(trial);
        const int offset = 2 * static_cast<int>(trial) - 2;
        for (std::size_t pass = 0; pass < 2; ++pass) {
            const std::size_t band = trial * 4 + pass * 2;
            EXPECT_EQ(Shift(*blackBands[band]), (PagePoint{0, 0}));
            EXPECT_EQ(Shift(*blackBands[band + 1]), (PagePoint{(2 - offset) * 10, 0}));
            EXPECT_EQ(Shift(*magenta[trial * 2 + pass]), (PagePoint{0, 0}));
            EXPECT_EQ(Shift(*cyan[trial * 2 + pass]), (PagePoint{(-2 - offset) * 10, 0}));
        }
    }
    // The stored values are in force again afterwards.
    EXPECT_EQ(Printer().Residuals()[M::BID_VSD2_BLACK], 2);
}

// The lower patch of each PF step follows the upper one after a feed of
// 191/360 inch, which runs long by 1 % per unit of the trial's residual:
// only the step labelled with the true value joins without a gap or an
// overlap. The last trial, 4, outlives the sheet: the check pattern after it
// feeds by it, until the stored value is sent as a trial again.
TEST_F(MechanismPrintTest, PfStepsJoinOnlyAtTheTrueValue)
{
    Set({{M::PAPER_FEED, 2}});
    SeededRandom random(3);
    ASSERT_EQ(rig.patterns.PrintPFAdjustPattern(rig.factory, random), RC_OK);
    const auto steps = Sheet().BandsOfColor(CYAN);
    ASSERT_EQ(steps.size(), 36u);
    constexpr std::int64_t feed = 191 * 40;
    for (int v = -4; v <= 4; ++v) {
        SCOPED_TRACE(v);
        const std::size_t first = static_cast<std::size_t>(v + 4) * 4;
        const PrintedBand& upper = *steps[first + 1];
        const PrintedBand& lower = *steps[first + 2];
        const std::int64_t join = (lower.at.y - upper.at.y) - (lower.commanded.y - upper.commanded.y);
        EXPECT_NEAR(static_cast<double>(join), feed * InkLanding::FEED_SHARE_PER_STEP * (2 - v), 1.0);
    }

    const auto checkJoin = [&] {
        EXPECT_EQ(rig.patterns.PrintPFCheckPattern(random), RC_OK);
        const auto check = Sheet().BandsOfColor(CYAN);
        return static_cast<double>((check[2]->at.y - check[1]->at.y) - (check[2]->commanded.y - check[1]->commanded.y));
    };
    EXPECT_NEAR(checkJoin(), feed * InkLanding::FEED_SHARE_PER_STEP * (2 - 4), 1.0);
    ASSERT_EQ(rig.factory.FactoryPFValue(Stored(0x77)), RC_OK);
    EXPECT_NEAR(checkJoin(), feed * InkLanding::FEED_SHARE_PER_STEP * (2 - Stored(0x77)), 1.0);
}

// The first dot line, and everything else printed, stands one 1/2880 inch
// right of the paper's edge per unit the value in force lies above the true
// one; below it, as far beyond the edge (kept, but off the paper).
TEST_F(MechanismPrintTest, FirstDotLineStandsOffTheEdgeByTheValueOverTheTrueOne)
{
    struct Case {
        int trueOverStored;
        std::int64_t x;
    };
    for (const Case& c : {Case{-6, 30}, Case{0, 0}, Case{6, -30}}) {
        SCOPED_TRACE(c.trueOverStored);
        Set({{M::FIRST_DOT, Stored(0x68) + c.trueOverStored}});
        rig.raster.AddCaption("x");
        ASSERT_EQ(rig.patterns.PrintFirstDotPattern(), RC_OK);
        const PrintedPage& page = Printer().Tray().Last();
        ASSERT_EQ(page.Bands().size(), 1u);
        EXPECT_EQ(page.Bands()[0].at.x, c.x);
        EXPECT_EQ(page.Texts()[0].at.x, c.x);
    }
}

// Each pixel shift line's colour moves 1/360 inch left per unit against
// Black: the cell labelled with the residual is the straight one.
TEST_F(MechanismPrintTest, PixelShiftCellOfTheResidualIsStraight)
{
    Set({{M::PIXEL_SHIFT_B, Stored(0x98) + 2}, {M::PIXEL_SHIFT_E, Stored(0x9B) - 3}});
    Printer().ReceiveData(PrintFileWriter::Build(PrintFileBuilder::PIXEL_SHIFT_FILE));
    const PrintedPage& page = Sheet();
    const auto straightCell = [&](std::uint8_t color) {
        const auto black = page.BandsOfColor(BLACK);
        const auto colour = page.BandsOfColor(color);
        // Line A's cells come first in black; each line has eleven.
        const std::size_t line = color == MAGENTA ? 1 : 4;
        int straight = 99;
        for (std::size_t cell = 0; cell < colour.size(); ++cell) {
            if (colour[cell]->at.x == black[line * 11 + cell]->at.x)
                straight = static_cast<int>(cell) - 5;
        }
        return straight;
    };
    EXPECT_EQ(straightCell(MAGENTA), 2);
    EXPECT_EQ(straightCell(0x12), -3);
    EXPECT_EQ(Shift(*page.BandsOfColor(CYAN)[0]), (PagePoint{0, 0}));
}

// Between the PW pattern's start and end commands each band goes by the
// edge it is printed at, as the printer found it on the A4 sheet: the
// carriage position counted from the left or right edge found, the
// staircase from the top edge found; outside the pattern the commands
// hold. The sheet is the A4 paper the pattern is printed on.
TEST_F(MechanismPrintTest, PwBandsGoByTheEdgesFound)
{
    Set({{M::PW_TOP, Stored(0x5D) + 3}, {M::PW_LEFT, Stored(0x5E) - 2}, {M::PW_RIGHT, Stored(0x5C) + 1}});
    ASSERT_EQ(rig.factory.FactoryCommandD1(0), RC_OK);
    ASSERT_EQ(rig.factory.FactoryCommandF1(0, 1000, 599, 0), RC_OK);
    ASSERT_EQ(rig.patterns.PrintPwBand(), RC_OK);
    ASSERT_EQ(rig.factory.FactoryCRMove(4, 59, 0), RC_OK);
    ASSERT_EQ(rig.factory.FactoryCommandF2(1), RC_OK);
    ASSERT_EQ(rig.patterns.PrintPwMark(1, 1), RC_OK);
    ASSERT_EQ(rig.factory.FactoryCRMove(4, 2300, 0), RC_OK);
    ASSERT_EQ(rig.factory.FactoryCommandF2(0), RC_OK);
    ASSERT_EQ(rig.patterns.PrintPwMark(1, 0), RC_OK);
    ASSERT_EQ(rig.factory.FactoryCommandD1(255), RC_OK);
    ASSERT_EQ(rig.patterns.PrintPwMark(2, 0), RC_OK);
    const PrintedPage& page = Sheet();
    EXPECT_EQ(page.Paper(), PageRenderer::A4);
    const auto bands = page.Bands();
    ASSERT_EQ(bands.size(), 5u);
    // Top found 3 units up; the dash labelled 0 stands 47 lines into the staircase.
    EXPECT_EQ(bands[0].at.y, -240 - 47 * 80);
    EXPECT_EQ(bands[1].at.y, -240 - 47 * 80);
    EXPECT_EQ(bands[0].at.x, bands[0].commanded.x);
    // Left found 2 units in, right 1 unit left of the paper's edge.
    EXPECT_EQ(bands[2].at.x, 160 + (59 - 130) * 40);
    EXPECT_EQ(bands[3].at.x, PageRenderer::A4.x - 80 + (2300 - 2372) * 40);
    EXPECT_EQ(Shift(bands[4]), (PagePoint{0, 0}));
}

// A tilted head moves each nozzle row down by its place on the head:
// Light Magenta, four rows from Gray, by 1/720 inch a notch against it, and
// slants every row by as much. The lever's notch is the head angle in
// force; it turns the head, but only where the carriage stands for it.
TEST_F(MechanismPrintTest, HeadAngleMovesLightMagentaOffTheMiddleAndTheLeverTurnsIt)
{
    ASSERT_EQ(rig.factory.FactoryCRMove(3, 2900, 0), RC_OK);
    ASSERT_TRUE(Printer().HeadAngleLeverReachable());
    ASSERT_TRUE(Printer().MoveHeadAngleLever(-3));
    EXPECT_EQ(Printer().HeadAngleLever(), -3);
    EXPECT_EQ(Printer().Mechanism().Get(M::HEAD_ANGLE), 0);
    EXPECT_EQ(Printer().Residuals()[M::HEAD_ANGLE], 3);
    ASSERT_EQ(rig.factory.FactoryCRHome(), RC_OK);
    EXPECT_FALSE(Printer().MoveHeadAngleLever(1));

    ASSERT_EQ(rig.patterns.PrintHeadAngularPattern(), RC_OK);
    const PrintedPage& page = Sheet();
    const PrintedBand& gray = *page.BandsOfColor(GRAY)[0];
    const PrintedBand& lightMagenta = *page.BandsOfColor(LIGHT_MAGENTA)[0];
    EXPECT_EQ(lightMagenta.commanded, gray.commanded);
    EXPECT_EQ(lightMagenta.at.y - gray.at.y, 3 * 4 * 5);
    EXPECT_DOUBLE_EQ(gray.lean, -3.0 / InkLanding::NOZZLE_ROW_PITCH);
    EXPECT_DOUBLE_EQ(lightMagenta.lean, gray.lean);
}

// On roll paper the cutter cuts the cut position pattern through the mark
// whose list value is the residual (mark 9 at 0, two marks up at 16), and
// counts the cut; the cut position saved moves it back. Cut sheets are not cut.
TEST_F(MechanismPrintTest, CutRunsThroughTheMarkOfTheResidual)
{
    const auto cutMark = [&]() {
        Printer().ReceiveData(PrintFileWriter::Build(PrintFileBuilder::CUT_POSITION_FILE));
        const PrintedPage& page = Printer().Tray().Last();
        EXPECT_TRUE(page.Cut().has_value());
        const auto marks = page.BandsOfColor(BLACK);
        for (std::size_t mark = 0; mark < marks.size(); ++mark) {
            if (*page.Cut() >= marks[mark]->at.y && *page.Cut() < marks[mark]->at.y + marks[mark]->Height())
                return static_cast<int>(mark) + 1;
        }
        return 0;
    };
    Printer().ReceiveData(PrintFileWriter::Build(PrintFileBuilder::CUT_POSITION_FILE));
    EXPECT_FALSE(Printer().Tray().Last().Cut().has_value());

    Printer().SetRollPaper(true);
    const std::uint8_t cuts = Printer().ReadEeprom(0x6E);
    EXPECT_EQ(cutMark(), 9);
    EXPECT_EQ(Printer().ReadEeprom(0x6E), cuts + 1);
    Set({{M::CUT_OFFSET, 16}});
    EXPECT_EQ(cutMark(), 7);
    ASSERT_EQ(rig.remote.RemoteCutPosition(16), RC_OK);
    EXPECT_EQ(cutMark(), 9);
}

// The cut runs through the middle of the mark whose list value is the
// residual, however far the feed is off: the marks and the feed to the
// cutter are paper moves alike. Marks stand the pattern's pitch apart, one
// list step (8 units of 1/48 inch) each, stretched by the feed.
TEST_F(MechanismPrintTest, CutMeetsTheMiddleOfItsMarkWhateverTheFeed)
{
    Printer().SetRollPaper(true);
    ASSERT_TRUE(Printer().WriteEeprom(0x77, 0));
    const struct {
        int feed;
        int cut;
        std::size_t mark; // 1-based
    } rows[] = {{0, 0, 9}, {-4, 0, 9}, {4, 0, 9}, {0, 8, 8}, {-3, -24, 12}, {2, 64, 1}, {0, -64, 17}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.feed) + " " + std::to_string(row.cut));
        Set({{M::PAPER_FEED, Stored(0x77) + row.feed}, {M::CUT_OFFSET, row.cut}});
        ASSERT_EQ(Printer().Residuals()[M::PAPER_FEED], row.feed);
        Printer().ReceiveData(PrintFileWriter::Build(PrintFileBuilder::CUT_POSITION_FILE));
        const PrintedPage& page = Printer().Tray().Last();
        ASSERT_TRUE(page.Cut().has_value());
        const auto marks = page.BandsOfColor(BLACK);
        ASSERT_EQ(marks.size(), 17u);
        const double stretch = 1.0 + row.feed / 100.0;
        for (std::size_t m = 1; m < marks.size(); ++m)
            EXPECT_NEAR(static_cast<double>(marks[m]->at.y - marks[m - 1]->at.y), 60 * 40 * stretch, 2.0) << m;
        const PrintedBand& mark = *marks[row.mark - 1];
        const double middle = static_cast<double>(mark.at.y) + static_cast<double>(mark.Height()) / 2.0;
        // Within 1/1440 inch of it: a sixteenth of the mark's thickness.
        EXPECT_NEAR(static_cast<double>(*page.Cut()), middle, 10.0);
    }
}

// The cut position saved with SV is the printer's over a restart of the
// program, as a real printer keeps it.
TEST(CutPositionKeptTest, TheSavedCutPositionOutlastsTheProgram)
{
    const TempDir dir;
    VirtualPrinterStack::Options options;
    options.eepromPath = dir.File("printer.eep");
    {
        PrintingRig rig(options);
        EXPECT_EQ(rig.Printer().InForce()[M::CUT_OFFSET], 0);
        ASSERT_EQ(rig.remote.RemoteCutPosition(-24), RC_OK);
        EXPECT_EQ(rig.Printer().InForce()[M::CUT_OFFSET], -24);
    }
    PrintingRig again(options);
    EXPECT_EQ(again.Printer().InForce()[M::CUT_OFFSET], -24);
    EXPECT_TRUE(again.Printer().MechanismStartNote().empty()) << again.Printer().MechanismStartNote();
}

// The printer keeps the newest factory commands and bytes for a look, as
// the tray keeps the newest sheets, counting the others; every command
// still counts where it must (carriage moves).
TEST_F(MechanismPrintTest, ItKeepsTheNewestCommandsAndBytesAndCountsTheRest)
{
    ASSERT_EQ(rig.factory.FactoryCRMove(4, 59, 0), RC_OK);
    const std::vector<std::uint8_t> move = Printer().ReceivedData();
    ASSERT_FALSE(move.empty());
    constexpr std::size_t MOVES = StreamInterpreter::MAX_FACTORY_COMMANDS * 2;
    std::vector<std::uint8_t> many;
    for (std::size_t i = 0; i < MOVES; ++i)
        many.insert(many.end(), move.begin(), move.end());
    const std::size_t movesBefore = Printer().CarriageMoves();
    Printer().ReceiveData(many);
    EXPECT_EQ(Printer().CarriageMoves(), movesBefore + MOVES);
    const StreamInterpreter& interpreter = Printer().Interpreter();
    EXPECT_LE(interpreter.FactoryCommands().size(), StreamInterpreter::MAX_FACTORY_COMMANDS);
    EXPECT_EQ(interpreter.FactoryCommands().size() + interpreter.FactoryCommandsLetGo(), movesBefore + MOVES);
    EXPECT_EQ(Printer().ProtocolErrorCount(), 0u);

    // A run of bytes beyond the ceiling: carriage returns, which print nothing.
    const std::vector<std::uint8_t> returns(std::size_t{1} << 20, '\r');
    std::size_t sent = Printer().ReceivedData().size() + Printer().ReceivedLetGo();
    for (std::size_t chunk = 0; chunk * returns.size() <= VirtualPrinter::MAX_RECEIVED_BYTES; ++chunk) {
        Printer().ReceiveData(returns);
        sent += returns.size();
    }
    EXPECT_LE(Printer().ReceivedData().size(), VirtualPrinter::MAX_RECEIVED_BYTES);
    EXPECT_GT(Printer().ReceivedLetGo(), 0u);
    EXPECT_EQ(Printer().ReceivedData().size() + Printer().ReceivedLetGo(), sent);
    EXPECT_EQ(Printer().ReceivedData().back(), '\r');
}

// The measurement drive reports the printer's own dispersion.
TEST_F(MechanismPrintTest, MeasurementReportsTheTrueDispersion)
{
    Set({{M::CR_DRIVE_DISPERSION, 30}});
    ASSERT_EQ(rig.factory.FactoryCommandCF(3, 0, 1097), RC_OK);
    EXPECT_EQ(Printer().ReadEeprom(0x6C) | (Printer().ReadEeprom(0x6D) << 8), 1097 + 237 - 30);
}

} // namespace
