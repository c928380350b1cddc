#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "virtualclock.h"
#include "virtualprinter/pagerenderer.h"
#include "virtualprinter/printerlimits.h"
#include "virtualprinter/virtualprinter.h"

// Whatever arrives on the data channel, the virtual printer stays a printer
// of real paper: sheets of real size, pictures and memory with a ceiling.
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::int64_t INCH = POSITION_UNITS_PER_INCH;

Bytes Repeat(const Bytes& piece, std::size_t times)
{
    Bytes all;
    all.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<std::size_t> Offsets(const std::vector<ProtocolError>& errors)
{
    std::vector<std::size_t> offsets;
    for (const ProtocolError& error : errors)
        offsets.push_back(error.offset);
    return offsets;
}

std::string Describe(const std::vector<ProtocolError>& errors)
{
    std::string text;
    for (const ProtocolError& error : errors)
        text += std::to_string(error.offset) + ": " + error.message + "\n";
    return text;
}

// Keeps the size of the picture of every sheet, as the program draws them.
class PictureSizes final : public PageObserver {
public:
    void PageEjected(const PrintedPage& page) override
    {
        const RgbImage picture = PageRenderer().Render(page);
        sizes.push_back({picture.Width(), picture.Height()});
    }
    std::vector<std::pair<int, int>> sizes;
};

class PrinterLimitsTest : public testing::Test {
protected:
    void SetUp() override { printer.AddPageObserver(pictures); }
    void TearDown() override { printer.RemovePageObserver(pictures); }

    VirtualClock clock;
    VirtualPrinter printer{clock, MODEL_LINE_4100};
    PictureSizes pictures;
};

// Streams a fuzzing run found to take the program down by asking for
// sheets of hundreds of inches: each ask is refused at its offset, and the
// sheet comes out as paper of real size.
TEST_F(PrinterLimitsTest, AStreamAskingForAHugeSheetGetsARealOne)
{
    struct Row {
        const char* name;
        Bytes stream;
        std::vector<std::size_t> errorOffsets;
    };
    const Row rows[] = {
        {"unit of 255/3600 inch, a move of 65535 units, a letter (once 6 GB)",
         {0x1B, 0x28, 0x55, 0x01, 0x00, 0xFF, 0x1B, 0x5C, 0xFF, 0xFF, 0x41, 0x0C},
         {0, 6}},
        {"extended unit of 255 inch and two long moves (once a negative width)",
         {0x1B, 0x28, 0x55, 0x05, 0x00, 0x00, 0xFF, 0xFF, 0x01, 0x00,
          0x1B, 0x5C, 0xFF, 0xFF, 0x1B, 0x5C, 0xFF, 0xFF, 0x41, 0x0C},
         {0, 10, 14}},
        {"the same downwards: unit, paper move, move right, a letter, a new line",
         {0x1B, 0x28, 0x55, 0x01, 0x00, 0xFF, 0x1B, 0x28, 0x76, 0x02, 0x00,
          0xFF, 0xFF, 0x1B, 0x5C, 0xFF, 0xFF, 0x41, 0x0D, 0x0A, 0x0C},
         {0, 6, 13, 19}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VirtualPrinter fresh(clock, MODEL_LINE_4100);
        PictureSizes sizes;
        fresh.AddPageObserver(sizes);
        fresh.ReceiveData(row.stream);
        EXPECT_EQ(Offsets(fresh.ProtocolErrors()), row.errorOffsets) << Describe(fresh.ProtocolErrors());
        ASSERT_EQ(fresh.Tray().Count(), 1u);
        const PagePoint sheet = PageRenderer::SheetSize(fresh.Tray().Last());
        EXPECT_EQ(sheet, PageRenderer::A4);
        EXPECT_EQ(sizes.sizes, (std::vector<std::pair<int, int>>{{827, 1170}}));
        fresh.RemovePageObserver(sizes);
    }
}

// Units and dot spacings the printer has are taken; any other is refused
// where it was sent and the one in force stays.
TEST_F(PrinterLimitsTest, OnlyThePrintersUnitsAndResolutionsAreTaken)
{
    struct Row {
        const char* name;
        Bytes command;
        bool taken;
    };
    const Row rows[] = {
        {"unit 1/360", {0x1B, 0x28, 0x55, 0x01, 0x00, 10}, true},
        {"unit 1/720", {0x1B, 0x28, 0x55, 0x01, 0x00, 5}, true},
        {"unit 1/180", {0x1B, 0x28, 0x55, 0x01, 0x00, 20}, true},
        {"unit 1/3600", {0x1B, 0x28, 0x55, 0x01, 0x00, 1}, false},
        {"unit 255/3600", {0x1B, 0x28, 0x55, 0x01, 0x00, 255}, false},
        {"unit 7/3600, not a whole pitch", {0x1B, 0x28, 0x55, 0x01, 0x00, 7}, false},
        {"extended unit 1/1440 by 1/2880", {0x1B, 0x28, 0x55, 0x05, 0x00, 0x08, 0x02, 0x01, 0x40, 0x0B}, true},
        {"extended unit of base 1", {0x1B, 0x28, 0x55, 0x05, 0x00, 0x00, 0x01, 0x01, 0x01, 0x00}, false},
        {"extended unit of base 65535", {0x1B, 0x28, 0x55, 0x05, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, false},
        {"dots 1/180 by 1/360", {0x1B, 0x28, 0x44, 0x04, 0x00, 0x68, 0x01, 0x02, 0x01}, true},
        {"dots 1/180 by 1/1440", {0x1B, 0x28, 0x44, 0x04, 0x00, 0xA0, 0x05, 0x08, 0x01}, true},
        {"dots 1/1440 by 1/2880", {0x1B, 0x28, 0x44, 0x04, 0x00, 0x40, 0x0B, 0x02, 0x01}, true},
        {"dots of 255 inch", {0x1B, 0x28, 0x44, 0x04, 0x00, 0x01, 0x00, 0xFF, 0xFF}, false},
        {"dots 1/90 inch", {0x1B, 0x28, 0x44, 0x04, 0x00, 0x68, 0x01, 0x04, 0x04}, false},
        {"dots 1/5760 inch", {0x1B, 0x28, 0x44, 0x04, 0x00, 0x80, 0x16, 0x01, 0x01}, false},
        {"zero dots", {0x1B, 0x28, 0x44, 0x04, 0x00, 0x68, 0x01, 0x00, 0x01}, false},
    };
    // First a unit of 1/360 by 1/720 inch and dots of 1/360 inch, both taken.
    const Bytes before = {0x1B, 0x28, 0x55, 0x05, 0x00, 0x00, 0x04, 0x02, 0xA0, 0x05,
                          0x1B, 0x28, 0x44, 0x04, 0x00, 0xA0, 0x05, 0x04, 0x04};
    const PrintUnits unitBefore{1440, 4, 2};
    const RasterResolution dotsBefore{1440, 4, 4};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VirtualPrinter fresh(clock, MODEL_LINE_4100);
        // Two bytes, one line, after the command.
        fresh.ReceiveData(
            Concat({before, row.command, {0x1B, 0x69, 0x00, 0x01, 0x02, 0x02, 0x00, 0x01, 0x00, 0xFF, 0xFF}}));
        ASSERT_EQ(fresh.Interpreter().CurrentPage().Bands().size(), 1u);
        const PrintedBand& band = fresh.Interpreter().CurrentPage().Bands()[0];
        const bool changed = band.units != unitBefore || band.resolution != dotsBefore;
        if (row.taken) {
            EXPECT_TRUE(fresh.ProtocolErrors().empty()) << Describe(fresh.ProtocolErrors());
            EXPECT_TRUE(changed);
        } else {
            EXPECT_EQ(Offsets(fresh.ProtocolErrors()), std::vector<std::size_t>{before.size()});
            EXPECT_FALSE(changed);
        }
    }
}

// 8 KB of one-byte bands after a resolution of 255-inch dots once drew for
// minutes: each band repainted a sheet hundreds of inches wide. The dots
// stay the printer's, and the sheet is A4 with little to draw.
TEST_F(PrinterLimitsTest, OneByteBandsAfterACoarseResolutionDrawQuickly)
{
    const Bytes band = {0x1B, 0x69, 0x00, 0x01, 0x02, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF};
    printer.ReceiveData(Concat({{0x1B, 0x28, 0x44, 0x04, 0x00, 0x01, 0x00, 0xFF, 0xFF}, Repeat(band, 700), {0x0C}}));
    EXPECT_EQ(printer.ProtocolErrorCount(), 1u);
    ASSERT_EQ(printer.Tray().Count(), 1u);
    const PrintedPage& page = printer.Tray().Last();
    EXPECT_EQ(page.Bands().size(), 700u);
    EXPECT_EQ(page.Bands().back().resolution, RasterResolution{});
    PageRenderer::Drawing drawing;
    const RgbImage picture = PageRenderer().Render(page, drawing);
    EXPECT_EQ(PageRenderer::SheetSize(page), PageRenderer::A4);
    EXPECT_TRUE(drawing.complete);
    EXPECT_LT(drawing.work, 20000);
}

// Moves beyond the paper stop at its edge, however many there are: the
// position and what it converts to in the largest unit stay small (an
// overflow once, for UBSan to see).
TEST_F(PrinterLimitsTest, MovesStopAtThePapersEdges)
{
    const Bytes largestUnit = {0x1B, 0x28, 0x55, 0x05, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    const Bytes right = {0x1B, 0x5C, 0xFF, 0xFF};
    const Bytes down = {0x1B, 0x28, 0x76, 0x02, 0x00, 0xFF, 0xFF};
    printer.ReceiveData(Concat({largestUnit,
                                Repeat(Concat({right, down}), 20000),
                                {0x1B, 0x69, 0x00, 0x01, 0x02, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 'A', 0x0A}}));
    EXPECT_EQ(printer.Interpreter().Position(), (PagePoint{0, PrinterLimits::SHEET_LENGTH}));
    EXPECT_EQ(printer.ProtocolErrorCount(), 1u + 2 * 20000 + 1);
    // The band and the letter fall off the end of the sheet.
    EXPECT_TRUE(printer.Interpreter().CurrentPage().Blank());

    printer.ReceiveData(Bytes{0x0C, 0x1B, 0x28, 0x55, 0x01, 0x00, 0x05});
    printer.ReceiveData(Repeat(right, 20000));
    printer.ReceiveData(Bytes{0x1B, 0x69, 0x00, 0x01, 0x02, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 'A'});
    EXPECT_EQ(printer.Interpreter().Position().x, PrinterLimits::PAPER_WIDTH);
    EXPECT_TRUE(printer.Interpreter().CurrentPage().Blank());
    ASSERT_EQ(printer.Tray().Count(), 1u);
    EXPECT_EQ(PageRenderer::SheetSize(printer.Tray().Last()), PageRenderer::A4);
}

// Raster data and text running past the right edge are cut off there
// without a fault, as a printer drops data beyond its margin.
TEST_F(PrinterLimitsTest, PrintPastTheRightEdgeIsCutOffQuietly)
{
    // 1/360 inch dots: 1170 bytes of 2-bit dots are 13 inch, 12 inch in.
    Bytes stream = {0x1B, 0x28, 0x55, 0x01, 0x00, 10,   0x1B, 0x5C, 0xE0, 0x10,
                    0x1B, 0x69, 0x00, 0x01, 0x02, 0x92, 0x04, 0x01, 0x00};
    for (int i = 0; i < 9; ++i)
        stream.insert(stream.end(), {0x80, 0xFF});
    stream.insert(stream.end(), {0xF8, 0xFF, 0x0D, 0x0A});
    stream.insert(stream.end(), 200, 'W');
    stream.push_back(0x0C);
    printer.ReceiveData(stream);
    EXPECT_TRUE(printer.ProtocolErrors().empty()) << Describe(printer.ProtocolErrors());
    ASSERT_EQ(printer.Tray().Count(), 1u);
    const PrintedPage& page = printer.Tray().Last();
    ASSERT_EQ(page.Texts().size(), 1u);
    EXPECT_EQ(page.Texts()[0].text.size(), 130u);
    EXPECT_EQ(PageRenderer::SheetSize(page), PageRenderer::A3_PLUS);
    EXPECT_EQ(pictures.sizes, (std::vector<std::pair<int, int>>{{1300, 1900}}));
}

// One six-byte nozzle check command once kept 7.7 KB of bands: its
// staircase is now one list shared by every band, the checks that run off
// the end of the sheet are refused, and a megabyte of them keeps little.
TEST_F(PrinterLimitsTest, NozzleChecksShareTheirBandsAndStayOnTheSheet)
{
    const Bytes enter = {0x1B, 0x28, 0x52, 0x08, 0x00, 0x00, 'R', 'E', 'M', 'O', 'T', 'E', '1'};
    const Bytes check = {'N', 'C', 0x02, 0x00, 0x00, 0x00};
    const std::size_t checks = (1u << 20) / check.size();
    printer.ReceiveData(Concat({enter, Repeat(check, checks), {0x1B, 0x00, 0x00, 0x00}}));
    const PrintedPage& page = printer.Interpreter().CurrentPage();
    // 0.32 inch a check: those that begin on the 44 inch sheet.
    const std::size_t onSheet = page.Bands().size() / 7;
    EXPECT_EQ(onSheet, 139u);
    EXPECT_EQ(printer.ProtocolErrorCount(), checks - onSheet + 1);
    EXPECT_LT(page.KeptBytes(), 7 * onSheet * (sizeof(PrintedBand) + 64));
    EXPECT_EQ(page.Bands()[0].runs, page.Bands().back().runs);
    EXPECT_EQ(page.Bands()[0].DataSize(), 24u * 48u);

    // A copy changed on its own leaves the shared staircase alone.
    PrintedBand copy = page.Bands()[0];
    copy.runs.Append(1, 0x55);
    EXPECT_EQ(copy.DataSize(), 24u * 48u + 1);
    printer.ReceiveData(Bytes{0x0C});
    printer.ReceiveData(Concat({enter, check, {0x1B, 0x00, 0x00, 0x00, 0x0C}}));
    ASSERT_EQ(printer.Tray().Count(), 2u);
    const PrintedBand& first = printer.Tray().Pages()[0].Bands()[0];
    const PrintedBand& again = printer.Tray().Last().Bands()[0];
    EXPECT_EQ(first.DataSize(), 24u * 48u);
    EXPECT_EQ(again.runs, first.runs);
}

// One band of a single repeated byte.
PrintedBand Band(PagePoint at, std::uint16_t bytesPerLine, std::uint16_t lines, RasterResolution resolution,
                 std::uint8_t value = 0xFF, std::uint8_t color = 0x00)
{
    PrintedBand band;
    band.color = color;
    band.bytesPerLine = bytesPerLine;
    band.lines = lines;
    band.at = at;
    band.resolution = resolution;
    band.runs = {{static_cast<std::uint32_t>(bytesPerLine) * lines, value}};
    return band;
}

// The renderer holds its own ceilings, whatever page it is given: no
// picture larger than the largest paper, no drawing beyond its work.
TEST(PageRendererLimitsTest, AnyPageMakesAPictureWithinTheCeilings)
{
    struct Row {
        const char* name;
        std::function<PrintedPage()> page;
        std::pair<int, int> size;
        bool complete;
    };
    const auto pageOf = [](std::initializer_list<PrintedBand> bands) {
        PrintedPage page;
        for (const PrintedBand& band : bands)
            page.AddBand(band);
        return page;
    };
    const Row rows[] = {
        {"255-inch dots of a band",
         [&] {
             return pageOf({Band({0, 10 * INCH}, 0xFFFF, 2, {1, 255, 255})});
         },
         {1300, 4400},
         true},
        {"a band where no paper is",
         [&] {
             return pageOf({Band({INT64_C(1) << 50, INT64_C(1) << 50}, 90, 96, {360, 2, 1})});
         },
         {827, 1170},
         true},
        {"a band above and left of the sheet",
         [&] {
             return pageOf({Band({-(INT64_C(1) << 40), -5 * INCH}, 0xFFFF, 0xFFFF, {360, 2, 1})});
         },
         {827, 4400},
         true},
        {"a colour byte of no ink",
         [&] {
             return pageOf({Band({INCH, INCH}, 90, 96, {360, 2, 1}, 0xFF, 0x77)});
         },
         {827, 1170},
         true},
        {"a million letters on one line",
         [] {
             PrintedPage page;
             PrintedText text;
             text.at = {12 * INCH, INCH};
             text.text.assign(1000000, 'W');
             page.AddText(text);
             return page;
         },
         {1300, 1900},
         true},
        {"three hundred bands of 65535 lines over each other",
         [] {
             PrintedPage page;
             for (int i = 0; i < 300; ++i)
                 page.AddBand(Band({0, 0}, 1, 0xFFFF, {2880, 2, 1}, 0xCC));
             return page;
         },
         {827, 4400},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PageRenderer::Drawing drawing;
        const RgbImage picture = PageRenderer().Render(row.page(), drawing);
        EXPECT_EQ(std::make_pair(picture.Width(), picture.Height()), row.size);
        EXPECT_EQ(drawing.complete, row.complete);
        EXPECT_LE(drawing.work, PageRenderer::DRAWING_WORK);
    }
}

// A finer picture than the program's of a long sheet is cut at the bottom
// where it would pass the pixel ceiling.
TEST(PageRendererLimitsTest, AFinePictureOfALongSheetIsCutAtTheCeiling)
{
    EXPECT_EQ(PageRenderer(1000000).DotsPerInch(), PageRenderer::MAX_DOTS_PER_INCH);
    PrintedPage page;
    page.AddBand(Band({0, 40 * INCH}, 90, 96, {360, 2, 1}));
    PageRenderer::Drawing drawing;
    const RgbImage picture = PageRenderer(720).Render(page, drawing);
    EXPECT_EQ(picture.Width(), static_cast<int>(std::ceil(PageRenderer::A4.x * 720.0 / INCH)));
    EXPECT_LE(std::int64_t{picture.Width()} * picture.Height(), PageRenderer::PICTURE_PIXELS);
    EXPECT_LT(picture.Height(), 720 * 40);
    EXPECT_FALSE(drawing.complete);
}

// What a sheet keeps has a ceiling: the band that passes it is left off,
// said once, and so is the rest of that sheet; the next sheet starts afresh.
TEST_F(PrinterLimitsTest, ASheetKeepsNoMoreThanItsCeiling)
{
    // 65535 bytes a line, 24 lines, every byte another value than the last.
    Bytes stream = {0x1B, 0x69, 0x00, 0x01, 0x02, 0xFF, 0xFF, 24, 0x00};
    std::size_t data = 0;
    while (data < 0xFFFFu * 24) {
        const std::size_t n = std::min<std::size_t>(128, 0xFFFFu * 24 - data);
        stream.push_back(static_cast<std::uint8_t>(n - 1));
        for (std::size_t i = 0; i < n; ++i)
            stream.push_back(static_cast<std::uint8_t>((data + i) % 2));
        data += n;
    }
    const Bytes small = {0x0D, 0x1B, 0x69, 0x00, 0x01, 0x02, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF};
    printer.ReceiveData(Concat({stream, small, {'t', 'e', 'x', 't', 0x0C}, small, {0x0C}}));
    ASSERT_EQ(printer.ProtocolErrorCount(), 1u) << Describe(printer.ProtocolErrors());
    EXPECT_EQ(printer.ProtocolErrors()[0].offset, 0u);
    ASSERT_EQ(printer.Tray().Count(), 2u);
    EXPECT_TRUE(printer.Tray().Pages()[0].Blank());
    EXPECT_LE(printer.Tray().Pages()[0].KeptBytes(), PrinterLimits::SHEET_MEMORY_BYTES);
    EXPECT_EQ(printer.Tray().Pages()[1].Bands().size(), 1u);
}

// The error list keeps the first errors and counts them all.
TEST_F(PrinterLimitsTest, ProtocolErrorsAreCountedBeyondTheFirstOnes)
{
    const std::size_t unknown = (1u << 20) / 2;
    printer.ReceiveData(Repeat({0x1B, 0x21}, unknown));
    EXPECT_EQ(printer.ProtocolErrorCount(), unknown);
    ASSERT_EQ(printer.ProtocolErrors().size(), StreamInterpreter::KEPT_ERRORS);
    EXPECT_EQ(printer.ProtocolErrors().back().offset, 2 * (StreamInterpreter::KEPT_ERRORS - 1));
}

} // namespace
