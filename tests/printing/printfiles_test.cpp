#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/seededrandom.h"
#include "printing/printfiles.h"
#include "printing/pwpatterntext.h"
#include "printingrig.h"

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
        bytes = PrintFileBuilder::Build(name);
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
        {PrintFileBuilder::PIXEL_SHIFT_FILE, 0,
         {{0x00, 66}, {0x02, 11}, {0x01, 11}, {0x04, 11}, {0x10, 11}, {0x12, 11}, {0x11, 11}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name));
        VirtualPrinter fresh(clock, MODEL_LINE_4100);
        const std::vector<std::uint8_t> file = PrintFileBuilder::Build(row.name);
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
    EXPECT_TRUE(PrintFileBuilder::Build("other.prn").empty());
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

// The A4 page sends "clip.prn", two new lines, the PF check pattern and a
// form feed: everything lands on one sheet.
TEST_F(PrintFileTest, ClipLeavesTheSheetForThePFCheck)
{
    PrintingRig rig;
    // Sent past the job writer, so without its wait for room in the printer.
    rig.Printer().SetInputBufferSize(std::size_t{1} << 20);
    const std::vector<std::uint8_t> file = PrintFileBuilder::Build(PrintFileBuilder::CLIP_FILE);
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
    EXPECT_EQ(CountByColor(rig.Printer().Tray().Last()), (std::map<std::uint8_t, std::size_t>{{0x00, 38}, {0x02, 4}}));
}

// "cutpos.prn": a numbered mark per cut position entry, one text line apart.
TEST_F(PrintFileTest, CutPositionMarksEveryEntry)
{
    Read(PrintFileBuilder::CUT_POSITION_FILE);
    std::string expected = "Cut position pattern\n";
    for (int entry = 1; entry <= PrintFileBuilder::CUT_ENTRIES; ++entry)
        expected += (entry < 10 ? " " : "") + std::to_string(entry) + "\n";
    EXPECT_EQ(Sheet().AllText(), expected);
    const std::vector<PrintedBand>& bands = Sheet().Bands();
    ASSERT_EQ(bands.size(), 17u);
    for (std::size_t i = 1; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i].at.y - bands[i - 1].at.y, StreamInterpreter::LINE_SPACING) << i;
        EXPECT_EQ(bands[i].at.x, bands[0].at.x) << i;
    }
    // Each mark on the line of its number, to its right.
    EXPECT_EQ(bands[16].at.y, Sheet().Texts()[17].at.y);
    EXPECT_GT(bands[16].at.x, Sheet().Texts()[17].at.x);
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
}

} // namespace
