#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/seededrandom.h"
#include "printfilewriter.h"
#include "printing/printfilebuilder.h"
#include "printing/testpatterns.h"
#include "procedures/programrecords.h"
#include "sheetreader.h"
#include "testrig.h"

// What one unit of each residual does on the sheet, measured on the
// rendered print through the test's own loupe (the sheet reader), never
// taken from where the printer put the bands: a table of residuals per
// value, each row the displacement its pattern shows.
namespace {

using M = PrinterMechanism;

class SheetDisplacementTest : public testing::Test {
protected:
    SheetDisplacementTest() { rig.Connect(); }

    VirtualPrinter& Printer() { return rig.printer.Printer(); }
    ProgramRecords& Records() { return rig.program.Records(); }
    int Stored(M::Value value)
    {
        return static_cast<std::int8_t>(Printer().ReadEeprom(static_cast<std::uint8_t>(M::FieldOf(value).address)));
    }
    // The printer's truth that far from the value in force.
    void Off(M::Value value, int residual)
    {
        M mechanism = Printer().Mechanism();
        mechanism.Set(value, Printer().InForce()[value] + residual);
        Printer().SetMechanism(mechanism, "test");
        ASSERT_EQ(Printer().Residuals()[value], residual);
    }
    const PrintedPage& Sheet()
    {
        EXPECT_EQ(Printer().ProtocolErrorCount(), 0u);
        return Printer().Tray().Last();
    }
    const PrintedPage& FedOut()
    {
        EXPECT_EQ(Records().raster.FormFeed(), RC_OK);
        return Sheet();
    }

    TestRig rig;
    TestPatterns patterns{rig.program.Records().raster};
};

// Bi-D: the lower (right-to-left) halves of the trial labelled with the
// value in force stand the residual in 1/1440 inch right of the upper
// halves, Black and Color alike.
TEST_F(SheetDisplacementTest, BidResidualMovesTheLowerHalvesRight)
{
    for (const int r : {-9, -1, 0, 2, 7}) {
        SCOPED_TRACE(r);
        Off(M::BID_VSD1_BLACK, r);
        Off(M::BID_VSD1_COLOR, -r);
        const int black = Stored(M::BID_VSD1_BLACK);
        const int colour = Stored(M::BID_VSD1_COLOR);
        ASSERT_EQ(patterns.PrintBidAdjustPattern(Records().factory, DOT_VSD1, static_cast<std::int8_t>(black),
                                                 static_cast<std::int8_t>(colour)),
                  RC_OK);
        const auto read = SheetReading::ReadBidSheet(FedOut());
        ASSERT_EQ(read.size(), 1u);
        ASSERT_EQ(read[0].trials.size(), 3u);
        const SheetReading::BidTrial& middle = read[0].trials[1];
        EXPECT_EQ(middle.black, black);
        EXPECT_NEAR(middle.blackOffset, r, 0.25);
        EXPECT_NEAR(middle.colorOffset, -r, 0.25);
    }
}

// PF: a trial's feed of 191/360 inch runs long by 1 % a unit of its
// residual, so the lower patch's top edge of the block labelled v stands
// 1.91/360 inch a unit of (true - v) further down than that of the block
// labelled with the true value.
TEST_F(SheetDisplacementTest, PfResidualMovesTheLowerPatchByItsShareOfTheFeed)
{
    for (const int truth : {-3, 0, 2, 4}) {
        SCOPED_TRACE(truth);
        M mechanism = Printer().Mechanism();
        mechanism.Set(M::PAPER_FEED, truth);
        Printer().SetMechanism(mechanism, "test");
        SeededRandom random(5);
        ASSERT_EQ(patterns.PrintPFAdjustPattern(Records().factory, random), RC_OK);
        const auto steps = SheetReading::ReadPfSheet(FedOut());
        ASSERT_EQ(steps.size(), 9u);
        const double straight = steps[static_cast<std::size_t>(truth + 4)].edgeStep;
        for (const SheetReading::PfStep& step : steps) {
            SCOPED_TRACE(step.label);
            // The dithered edges are read at 360 dots to the inch, within
            // less than half a unit's 1.91.
            EXPECT_NEAR(step.edgeStep - straight, 1.91 * (truth - step.label), 0.75);
        }
    }
}

// First dot position: the line stands the value in force minus the true
// one, in 1/2880 inch, right of the paper's edge; below the true value it
// runs off the edge and only what is left of it shows.
TEST_F(SheetDisplacementTest, FirstDotResidualMovesTheLineOffTheEdge)
{
    std::optional<int> width;
    for (const int r : {0, -1, -6, -40, 3}) {
        SCOPED_TRACE(r);
        Off(M::FIRST_DOT, r);
        ASSERT_EQ(patterns.PrintFirstDotPattern(), RC_OK);
        const auto line = SheetReading::ReadFirstDotLine(Sheet());
        ASSERT_TRUE(line.has_value());
        if (r == 0)
            width = line->width;
        ASSERT_TRUE(width.has_value());
        if (r <= 0) {
            EXPECT_EQ(line->gap, -r);
            EXPECT_EQ(line->width, *width);
        } else {
            EXPECT_EQ(line->gap, 0);
            EXPECT_EQ(line->width, *width - r);
        }
    }
}

// PW sensor: at each edge the outermost mark on the A4 sheet is labelled
// with the residual, read by the window's rule, odd ones by the gap.
TEST_F(SheetDisplacementTest, PwResidualsMoveTheMarksAgainstTheEdges)
{
    const M::Value edges[] = {M::PW_TOP, M::PW_BOTTOM, M::PW_LEFT, M::PW_RIGHT};
    for (const int r : {-5, -2, 0, 3, 8}) {
        SCOPED_TRACE(r);
        for (const M::Value edge : edges)
            Off(edge, r);
        ASSERT_EQ(Records().pwAdjust.PrintPwPattern(), RC_OK);
        const SheetReading::PwReading read = SheetReading::ReadPwSheet(Sheet());
        EXPECT_EQ(read.top, r);
        EXPECT_EQ(read.bottom, r);
        EXPECT_EQ(read.left, r);
        EXPECT_EQ(read.right, r);
    }
}

// Cut position: the cut stands 1/48 inch a unit of residual higher on the
// sheet, one mark (60/360 inch) every 8 units, through mark 9 at 0.
TEST_F(SheetDisplacementTest, CutResidualMovesTheCutUpTheMarks)
{
    Printer().SetRollPaper(true);
    for (const int r : {-20, -8, 0, 3, 8, 24}) {
        SCOPED_TRACE(r);
        Off(M::CUT_OFFSET, r);
        Printer().ReceiveData(PrintFileWriter::Build(PrintFileBuilder::CUT_POSITION_FILE));
        const auto cut = SheetReading::ReadCutSheet(Sheet());
        ASSERT_TRUE(cut.has_value());
        EXPECT_NEAR((cut->mark - 9) + cut->below, -r / 8.0, 0.05);
    }
}

// Pixel shift: a line's colour bars stand the residual in 1/360 inch left
// of the black bars above them, in the cell labelled 0.
TEST_F(SheetDisplacementTest, PixelShiftResidualMovesTheColourLeft)
{
    constexpr std::int64_t INCH = POSITION_UNITS_PER_INCH;
    for (const int r : {-4, -1, 0, 2, 4}) {
        SCOPED_TRACE(r);
        Off(M::PIXEL_SHIFT_B, r);
        Printer().ReceiveData(PrintFileWriter::Build(PrintFileBuilder::PIXEL_SHIFT_FILE));
        const PrintedPage& page = FedOut();
        std::optional<std::int64_t> top;
        for (const PrintedText& text : page.Texts()) {
            if (text.text.starts_with("B line"))
                top = text.at.y;
        }
        ASSERT_TRUE(top.has_value());
        // The cell labelled 0: 1152/360 inch in, 120/360 wide, 48 lines of
        // 1/180 inch tall, black bars above, magenta below.
        constexpr std::int64_t left = INCH * 1152 / 360 - INCH / 20;
        constexpr std::int64_t right = INCH * 1272 / 360 + INCH / 20;
        const SheetLoupe loupe(page, *top, *top + INCH * 48 / 180, left, right, 1440, 360);
        const int half = static_cast<int>(loupe.Row(*top + INCH * 24 / 180));
        const int width = loupe.Picture().Width();
        const auto black = loupe.ColumnProfile(0, width, 2, half - 2, SheetLoupe::Ink::Any);
        const auto magenta =
            loupe.ColumnProfile(0, width, half + 2, loupe.Picture().Height() - 2, SheetLoupe::Ink::Magenta);
        EXPECT_NEAR(SheetReading::Offset(black, magenta) * 360.0 / 1440.0, -r, 0.1);
    }
}

// Head angle: a notch turns each nozzle row by a step of 1/2880 inch in a
// row spacing of 1/45 inch, so the gray strokes' left ends lean 4 dots of
// 1/1440 inch left over eight gray lines, and light magenta, four rows
// from gray, stands 2 dots below the middle between the gray lines.
TEST_F(SheetDisplacementTest, HeadAngleResidualLeansTheStrokesAndLowersLightMagenta)
{
    for (const int r : {-8, -6, -3, 0, 1, 5}) {
        SCOPED_TRACE(r);
        M mechanism = Printer().Mechanism();
        mechanism.Set(M::HEAD_ANGLE, r);
        Printer().SetMechanism(mechanism, "test");
        ASSERT_EQ(patterns.PrintHeadAngularPattern(), RC_OK);
        const auto read = SheetReading::ReadHeadAngleSheet(FedOut());
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->grayLines, 24);
        EXPECT_NEAR(read->lean, -4.0 * r, 0.3);
        // Eight notches put light magenta onto a gray line: no middle to read.
        if (std::abs(r) < 8) {
            EXPECT_NEAR(read->magentaBelow, 2.0 * r, 0.3);
        }
    }
}

} // namespace
