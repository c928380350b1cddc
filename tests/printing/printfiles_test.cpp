#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/seededrandom.h"
#include "printfilewriter.h"
#include "printing/printfilebuilder.h"
#include "printing/pwpatterntext.h"
#include "printingrig.h"
#include "virtualprinter/pagerenderer.h"

// The print files the program sends unchanged, as the printer reads them.
namespace {

std::string Describe(const std::vector<ProtocolError>& errors)
{
    std::string text;
    for (const ProtocolError& error : errors)
        text += std::to_string(error.offset) + ": " + error.message + "\n";
    return text;
}

std::map<std::uint8_t, std::size_t> CountByColor(const PrintedPage& page)
{
    std::map<std::uint8_t, std::size_t> counted;
    for (const PrintedBand& band : page.Bands())
        ++counted[band.color];
    return counted;
}

// A printer that has read one whole file.
class PrintFileTest : public ::testing::Test {
protected:
    const StreamInterpreter& Read(std::string_view name)
    {
        bytes = PrintFileWriter::Build(name);
        printer.ReceiveData(bytes);
        printer.EndOfData();
        return printer.Interpreter();
    }
    // The sheet: ejected by the file, or still in the printer.
    const PrintedPage& Sheet()
    {
        return printer.Tray().Empty() ? printer.Interpreter().CurrentPage() : printer.Tray().Last();
    }

    VirtualClock clock;
    VirtualPrinter printer{clock, MODEL_LINE_4100};
    std::vector<std::uint8_t> bytes;
};

// Every file reads without a fault, every block to its declared size, and
// leaves the printer out of remote mode; only the cut pattern ejects.
TEST_F(PrintFileTest, EachFileReadsCleanly)
{
    struct Row {
        std::string_view name;
        std::size_t sheets;
        std::map<std::uint8_t, std::size_t> bands;
    };
    const Row rows[] = {
        {PrintFileBuilder::CLIP_FILE, 0, {{0x00, 2 + 34 + 2}}},
        {PrintFileBuilder::CUT_POSITION_FILE, 1, {{0x00, 17}}},
        {PrintFileBuilder::PIXEL_SHIFT_FILE,
         0,
         {{0x00, 66}, {0x02, 11}, {0x01, 11}, {0x04, 11}, {0x10, 11}, {0x12, 11}, {0x11, 11}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name));
        VirtualPrinter fresh(clock, MODEL_LINE_4100);
        const std::vector<std::uint8_t> file = PrintFileWriter::Build(row.name);
        ASSERT_FALSE(file.empty());
        fresh.ReceiveData(file);
        fresh.EndOfData();
        EXPECT_TRUE(fresh.ProtocolErrors().empty()) << Describe(fresh.ProtocolErrors());
        EXPECT_FALSE(fresh.Interpreter().InRemoteMode());
        EXPECT_TRUE(fresh.Interpreter().FactoryCommands().empty());
        ASSERT_EQ(fresh.Tray().Count(), row.sheets);
        const PrintedPage& page = row.sheets > 0 ? fresh.Tray().Last() : fresh.Interpreter().CurrentPage();
        EXPECT_EQ(CountByColor(page), row.bands);
        for (const PrintedBand& band : page.Bands())
            EXPECT_EQ(band.DataSize(), std::size_t{band.bytesPerLine} * band.lines);
    }
    EXPECT_TRUE(PrintFileWriter::Build("other.prn").empty());
}

// "clip.prn" is the PW sensor pattern without factory commands: serial
// table 1, the staircase band, the upper scale, 17 pairs of marks stepping
// right with labels on odd lines, the lower scale and the band again.
TEST_F(PrintFileTest, ClipIsThePwPattern)
{
    const StreamInterpreter& reader = Read(PrintFileBuilder::CLIP_FILE);
    ASSERT_TRUE(reader.SerialTable().has_value());
    EXPECT_EQ(*reader.SerialTable(), TPRemoteComm::Table(1));

    const std::vector<PrintedBand>& bands = Sheet().Bands();
    ASSERT_EQ(bands.size(), 38u);
    for (const std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{36}, std::size_t{37}})
        EXPECT_EQ(bands[i].bytesPerLine, 720) << i;
    for (int line = 1; line <= 17; ++line) {
        for (int mark = 0; mark < 2; ++mark) {
            const PrintedBand& band = bands[static_cast<std::size_t>(2 + 2 * (line - 1) + mark)];
            ASSERT_EQ(band.bytesPerLine, 33);
            EXPECT_EQ(band.ByteAt(40, static_cast<std::size_t>(line + 12)), 0x03) << "line " << line;
        }
    }

    std::string expected = std::string(PwPatternText::UPPER_SCALE) + "\n";
    for (int line = 1; line <= 17; line += 2) {
        const PwPatternText::Label label = PwPatternText::LineLabel(PwPatternText::LabelValue(line));
        expected += std::string(label.begin(), label.end() - 1) + "\n";
    }
    expected += std::string(PwPatternText::LOWER_SCALE.substr(0, 78)) + "\n";
    EXPECT_EQ(Sheet().AllText(), expected);
    EXPECT_EQ(Sheet().Texts()[1].text, "   -8" + std::string(70, ' ') + "-8");
    EXPECT_EQ(Sheet().Texts()[9].text, "   24" + std::string(70, ' ') + "24");
}

// The two marks of each step stand at the two sides of the sheet, each
// beside its column of labels (the left ones end at 0.5 inch, the right
// ones begin at 7.5 inch), on the same lines of paper; the band's second
// pass lies over its first; everything fits an A4 sheet, as the page says.
TEST_F(PrintFileTest, ClipMarksStandAtBothSidesOfAnA4Sheet)
{
    Read(PrintFileBuilder::CLIP_FILE);
    const std::vector<PrintedBand>& bands = Sheet().Bands();
    ASSERT_EQ(bands.size(), 38u);
    constexpr std::int64_t inch = POSITION_UNITS_PER_INCH;
    // Where a mark's line is printed: its column (4 pixels a byte at 1/360 inch).
    const auto lineX = [](const PrintedBand& band, int step) {
        return band.at.x + static_cast<std::int64_t>(step + 12) * 4 * POSITION_UNITS_PER_INCH / 360;
    };
    for (int step = 1; step <= 17; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const PrintedBand& left = bands[static_cast<std::size_t>(2 * step)];
        const PrintedBand& right = bands[static_cast<std::size_t>(2 * step + 1)];
        EXPECT_EQ(left.at.y, right.at.y);
        EXPECT_GT(lineX(left, step), inch / 2);
        EXPECT_LT(lineX(left, step), inch);
        EXPECT_GT(lineX(right, step), inch * 7);
        EXPECT_LT(lineX(right, step), inch * 15 / 2);
    }
    EXPECT_EQ(bands[0].at, bands[1].at);
    EXPECT_EQ(bands[36].at, bands[37].at);
    EXPECT_EQ(PageRenderer::SheetSize(Sheet()), PageRenderer::A4);
}

// The A4 page sends "clip.prn", two new lines, the PF check pattern and a
// form feed: everything lands on one A4 sheet.
TEST_F(PrintFileTest, ClipLeavesTheSheetForThePFCheck)
{
    PrintingRig rig;
    // Sent past the job writer, so without its wait for room in the printer.
    rig.Printer().SetInputBufferSize(std::size_t{1} << 20);
    const std::vector<std::uint8_t> file = PrintFileWriter::Build(PrintFileBuilder::CLIP_FILE);
    for (std::size_t at = 0; at < file.size(); at += 1000) {
        const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(1000, file.size() - at));
        std::uint8_t reply = 0;
        ASSERT_EQ(rig.stack.Link().SendDataChannel(file.data() + at, length, &reply), RC_OK);
    }
    SeededRandom random(1);
    ASSERT_EQ(rig.raster.NewLines(2), RC_OK);
    ASSERT_EQ(rig.patterns.PrintPFCheckPattern(random), RC_OK);
    ASSERT_EQ(rig.raster.FormFeed(), RC_OK);
    EXPECT_TRUE(rig.Printer().ProtocolErrors().empty()) << Describe(rig.Printer().ProtocolErrors());
    ASSERT_EQ(rig.Printer().Tray().Count(), 1u);
    const PrintedPage& page = rig.Printer().Tray().Last();
    EXPECT_EQ(CountByColor(page), (std::map<std::uint8_t, std::size_t>{{0x00, 38}, {0x02, 4}}));
    EXPECT_EQ(page.Texts().back().text, "PF Adjust");
    // The whole page, marks and PF check, on one A4 sheet.
    EXPECT_EQ(PageRenderer::SheetSize(page), PageRenderer::A4);
}

// "cutpos.prn": a mark per cut position entry, one text line apart, each a
// line across the sheet through the middle of its number, which stands at
// both ends.
TEST_F(PrintFileTest, CutPositionMarksEveryEntry)
{
    Read(PrintFileBuilder::CUT_POSITION_FILE);
    std::string expected = "Cut position pattern\n";
    for (int entry = 1; entry <= PrintFileBuilder::CUT_ENTRIES; ++entry) {
        const std::string number = (entry < 10 ? " " : "") + std::to_string(entry) + "\n";
        expected += number + number;
    }
    EXPECT_EQ(Sheet().AllText(), expected);
    const std::vector<PrintedBand>& bands = Sheet().Bands();
    const std::vector<PrintedText>& texts = Sheet().Texts();
    ASSERT_EQ(bands.size(), 17u);
    ASSERT_EQ(texts.size(), 1u + 2u * 17u);
    // The digits' middle: a dot below the text line's top, then half of seven dots of 1/60 inch.
    constexpr std::int64_t digitsMiddle = POSITION_UNITS_PER_INCH * 9 / 120;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        const PrintedText& left = texts[1 + 2 * i];
        const PrintedText& right = texts[2 + 2 * i];
        EXPECT_EQ(left.at.y, right.at.y);
        EXPECT_EQ(bands[i].at.y + bands[i].Height() / 2, left.at.y + digitsMiddle);
        EXPECT_GT(bands[i].at.x, left.at.x + 2 * StreamInterpreter::CHARACTER_WIDTH);
        EXPECT_LT(bands[i].at.x + bands[i].Width(), right.at.x);
        EXPECT_GT(bands[i].Width(), POSITION_UNITS_PER_INCH * 6);
        if (i > 0) {
            EXPECT_EQ(bands[i].at.y - bands[i - 1].at.y, StreamInterpreter::LINE_SPACING);
            EXPECT_EQ(bands[i].at.x, bands[0].at.x);
        }
    }
    EXPECT_EQ(PageRenderer::SheetSize(Sheet()), PageRenderer::A4);
}

// "gzksen2.tmp": lines A to F pair Black with one colour each; in every cell
// the colour bars sit the cell's trial offset (in pixels) off the black ones.
TEST_F(PrintFileTest, PixelShiftOffsetsTheColourByTheTrialValue)
{
    Read(PrintFileBuilder::PIXEL_SHIFT_FILE);
    const std::uint8_t colors[] = {0x02, 0x01, 0x04, 0x10, 0x12, 0x11};
    const std::vector<PrintedBand>& bands = Sheet().Bands();
    ASSERT_EQ(bands.size(), 6u * 11u * 2u);
    for (std::size_t line = 0; line < 6; ++line) {
        for (int offset = -5; offset <= 5; ++offset) {
            SCOPED_TRACE(std::string(1, static_cast<char>('A' + line)) + " line, offset " + std::to_string(offset));
            const std::size_t cell = line * 11 + static_cast<std::size_t>(offset + 5);
            const PrintedBand& black = bands[2 * cell];
            const PrintedBand& color = bands[2 * cell + 1];
            EXPECT_EQ(black.color, 0x00);
            EXPECT_EQ(color.color, colors[line]);
            EXPECT_EQ(color.x - black.x, offset);
            EXPECT_EQ(color.y, black.y);
            // Black bars above, colour bars below.
            EXPECT_EQ(black.ByteAt(0, 0), 0xC0);
            EXPECT_EQ(black.ByteAt(47, 0), 0x00);
            EXPECT_EQ(color.ByteAt(0, 0), 0x00);
            EXPECT_EQ(color.ByteAt(47, 0), 0xC0);
        }
    }
    const std::string text = Sheet().AllText();
    for (const char* expected : {"Pixel shift pattern\nA line\n-5\n-4\n", "\n 5\nB line\n", "F line\n"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    // Each offset's number stands centred under its cell's middle bar (40
    // pixels in), below the cell.
    const std::vector<PrintedText>& texts = Sheet().Texts();
    ASSERT_EQ(texts.size(), 1u + 6u * 12u);
    for (std::size_t line = 0; line < 6; ++line) {
        for (std::size_t cell = 0; cell < 11; ++cell) {
            const PrintedBand& black = bands[2 * (line * 11 + cell)];
            const PrintedText& number = texts[2 + line * 12 + cell];
            const std::int64_t middleBar = black.at.x + 40 * POSITION_UNITS_PER_INCH / 360;
            const std::int64_t numberMiddle = number.at.x + StreamInterpreter::CHARACTER_WIDTH;
            EXPECT_LE(std::abs(numberMiddle - middleBar), POSITION_UNITS_PER_INCH / 40) << line << "/" << cell;
            EXPECT_GE(number.at.y, black.at.y + black.Height());
        }
    }
}

} // namespace
