#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "virtualclock.h"
#include "virtualprinter/pagerenderer.h"
#include "virtualprinter/printerlimits.h"
#include "virtualprinter/virtualprinter.h"

// Where the picture of a sheet shows ink, and in what colour.
namespace {

constexpr std::int64_t INCH = POSITION_UNITS_PER_INCH;
constexpr RgbColor WHITE{255, 255, 255};

// One raster band of a single repeated byte.
PrintedBand Band(std::uint8_t color, PagePoint at, std::uint16_t bytesPerLine, std::uint16_t lines,
                 std::uint8_t value = 0xFF, RasterResolution resolution = {360, 2, 1}, std::uint8_t bits = 2)
{
    PrintedBand band;
    band.color = color;
    band.bits = bits;
    band.bytesPerLine = bytesPerLine;
    band.lines = lines;
    band.at = at;
    band.resolution = resolution;
    band.runs = {{static_cast<std::uint32_t>(bytesPerLine) * lines, value}};
    return band;
}

PrintedPage PageOf(std::initializer_list<PrintedBand> bands)
{
    PrintedPage page;
    for (const PrintedBand& band : bands)
        page.AddBand(band);
    return page;
}

int Brightness(RgbColor c)
{
    return c.r + c.g + c.b;
}

bool Dark(RgbColor c)
{
    return Brightness(c) < 3 * 100;
}

// The square of pixels [x0, x1) x [y0, y1) holds only paper.
bool AllWhite(const RgbImage& image, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (image.At(x, y) != WHITE)
                return false;
        }
    }
    return true;
}

int CountDark(const RgbImage& image, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            count += Dark(image.At(x, y)) ? 1 : 0;
    }
    return count;
}

// A black band one inch wide, 96 lines at 1/180 inch, its corner 1 inch
// from the left and 2 inches from the top: at 100 pixels to the inch it
// covers columns 100-199 and rows 200-253, and nothing else is inked but
// for the soft pixel row above it.
TEST(PageRendererTest, ABandIsInkedExactlyWhereItWasPrinted)
{
    const RgbImage image = PageRenderer().Render(PageOf({Band(0x00, {INCH, 2 * INCH}, 90, 96)}));
    ASSERT_EQ(image.Width(), 827);
    ASSERT_EQ(image.Height(), 1170);
    for (const auto& [x, y] : {std::pair{100, 200}, {199, 200}, {150, 230}, {100, 252}, {199, 252}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_TRUE(Dark(image.At(x, y)));
    }
    EXPECT_TRUE(AllWhite(image, 0, 0, image.Width(), 199));
    EXPECT_FALSE(Dark(image.At(150, 199)));
    EXPECT_TRUE(AllWhite(image, 0, 254, image.Width(), image.Height()));
    EXPECT_TRUE(AllWhite(image, 0, 200, 100, 254));
    EXPECT_TRUE(AllWhite(image, 200, 200, image.Width(), 254));
}

// A leaning band (a head turned on the paper) moves each line sideways by
// its distance from the band's middle line times the lean: a vertical bar
// slants, its middle stays. At 1440 to the inch a 1/360 inch dot is four
// pixels; the lines 1/180 inch apart are eight pixel rows.
TEST(PageRendererTest, ALeaningBandSlantsAboutItsMiddleLine)
{
    // One dot of 0xC0 a line: a bar 1/360 inch wide, 32 lines tall.
    PrintedBand bar = Band(0x00, {INCH / 10, INCH / 10}, 1, 32, 0xC0);
    const PageRenderer loupe(1440);
    const auto leftEdge = [&](const RgbImage& image, int row) {
        for (int x = 0; x < image.Width(); ++x) {
            if (Dark(image.At(x, row)))
                return x;
        }
        return -1;
    };
    for (const double lean : {0.0, 1.0 / 16, -1.0 / 8}) {
        SCOPED_TRACE(lean);
        bar.lean = lean;
        const RgbImage image = loupe.RenderRegion(PageOf({bar}), {0, 0}, {INCH / 2, INCH / 2});
        // Rows of lines 0, 15 and 31: 15.5 lines above the middle, half a
        // line above, 15.5 below; 8 pixels a line.
        for (const auto& [line, fromMiddle] : {std::pair{0, -15.5}, {15, -0.5}, {31, 15.5}}) {
            SCOPED_TRACE(line);
            const int row = 144 + line * 8 + 4;
            EXPECT_NEAR(leftEdge(image, row), 144 + lean * fromMiddle * 8, 1.0);
        }
    }
}

// The saved picture shows the sheet on the platen: a grey strip a quarter
// inch wide around the paper, where ink that missed the paper shows
// greyed; on the paper the picture is the sheet's own.
TEST(PageRendererTest, InkOffThePaperShowsGreyedOnThePlaten)
{
    PrintedPage page = PageOf({Band(0x02, {-INCH / 8, INCH}, 90, 96)});
    page.SetPaper(PageRenderer::A4);
    const PageRenderer renderer;
    const RgbImage sheet = renderer.Render(page);
    const RgbImage platen = renderer.RenderOnPlaten(page);
    ASSERT_EQ(platen.Width(), sheet.Width() + 50);
    ASSERT_EQ(platen.Height(), sheet.Height() + 50);
    for (int y = 0; y < sheet.Height(); y += 7) {
        for (int x = 0; x < sheet.Width(); x += 7)
            ASSERT_EQ(platen.At(x + 25, y + 25), sheet.At(x, y)) << x << "," << y;
    }
    // Bare platen above the sheet; the cyan band's eighth of an inch beyond
    // the left edge greyed, darker than the platen, and cyan on the paper.
    EXPECT_EQ(platen.At(100, 5), PageRenderer::PLATEN_COLOR);
    const RgbColor off = platen.At(20, 25 + 130);
    EXPECT_EQ(off.r, off.g);
    EXPECT_EQ(off.g, off.b);
    EXPECT_LT(off.r, PageRenderer::PLATEN_COLOR.r);
    EXPECT_EQ(platen.At(5, 25 + 130), PageRenderer::PLATEN_COLOR);
    const RgbColor on = platen.At(30, 25 + 130);
    EXPECT_LT(on.r, on.b);
}

// Each ink in a colour a person names at once; the light inks lighter.
TEST(PageRendererTest, EachInkShowsInItsOwnColour)
{
    struct Row {
        const char* name;
        std::uint8_t colorByte;
        std::function<bool(RgbColor)> looks;
    };
    const Row rows[] = {
        {"Black", 0x00, [](RgbColor c) { return c.r < 60 && c.g < 60 && c.b < 60; }},
        {"Cyan", 0x02, [](RgbColor c) { return c.r < 60 && c.g > 120 && c.b > 200; }},
        {"Magenta", 0x01, [](RgbColor c) { return c.r > 200 && c.g < 60 && c.b > 100; }},
        {"Yellow", 0x04, [](RgbColor c) { return c.r > 230 && c.g > 200 && c.b < 60; }},
        {"Gray", 0x10, [](RgbColor c) { return c.r == c.g && c.g == c.b && c.r > 80 && c.r < 180; }},
        {"Light Cyan", 0x12, [](RgbColor c) { return c.r < c.g && c.g < c.b && c.r > 100; }},
        {"Light Magenta", 0x11, [](RgbColor c) { return c.g < c.b && c.b < c.r && c.g > 100; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RgbImage image = PageRenderer().Render(PageOf({Band(row.colorByte, {INCH, INCH}, 90, 96)}));
        const RgbColor c = image.At(150, 120);
        EXPECT_TRUE(row.looks(c)) << int{c.r} << " " << int{c.g} << " " << int{c.b};
    }
    const auto solid = [](std::uint8_t colorByte) {
        return Brightness(PageRenderer().Render(PageOf({Band(colorByte, {0, 0}, 90, 96)})).At(50, 20));
    };
    EXPECT_GT(solid(0x12), solid(0x02));
    EXPECT_GT(solid(0x11), solid(0x01));
    EXPECT_GT(solid(0x10), solid(0x00));
}

// Inks on the same spot mix as on paper instead of the last one winning.
TEST(PageRendererTest, CyanOverYellowIsGreen)
{
    const RgbImage image = PageRenderer().Render(PageOf({Band(0x02, {0, 0}, 90, 96), Band(0x04, {0, 0}, 90, 96)}));
    const RgbColor c = image.At(50, 20);
    EXPECT_GT(c.g, c.r + 60);
    EXPECT_GT(c.g, c.b + 60);
}

// Passes of one ink add up: two half-inked passes over the same lines are
// one solid pass; solid passes laid over each other darken it further, as
// their optical densities add, until the paper holds no more (three coats).
TEST(PageRendererTest, OverlappingPassesOfOneInkDarkenUpToACeiling)
{
    const auto coats = [](std::initializer_list<PrintedBand> bands) { return PageRenderer().Render(PageOf(bands)); };
    const PrintedBand solid = Band(0x02, {0, 0}, 90, 96);
    const RgbColor once = coats({solid}).At(50, 20);
    // 0x33 and 0xCC ink the other's bare dots.
    EXPECT_EQ(coats({Band(0x02, {0, 0}, 90, 96, 0x33), Band(0x02, {0, 0}, 90, 96, 0xCC)}).At(50, 20), once);
    const RgbColor twice = coats({solid, solid}).At(50, 20);
    const RgbColor thrice = coats({solid, solid, solid}).At(50, 20);
    // Cyan takes all the red at once; green and blue darken coat by coat.
    EXPECT_EQ(twice.r, 0);
    EXPECT_LT(twice.g, once.g - 30);
    EXPECT_LT(twice.b, once.b - 10);
    EXPECT_LT(thrice.g, twice.g - 20);
    EXPECT_EQ(coats({solid, solid, solid, solid, solid}).At(50, 20), thrice);
    // What two coats leave is the square of what one leaves.
    EXPECT_NEAR(twice.g, once.g * once.g / 255.0, 1.0);
}

// At 360 pixels to the inch one dot of a 1/360 inch band is one pixel, so
// each dot of a byte shows where it belongs: first dot in the high bits.
TEST(PageRendererTest, PixelsOfAByteAreReadFromTheHighBitsDown)
{
    struct Row {
        const char* name;
        std::uint8_t bits;
        std::uint8_t value;
        std::vector<int> inked; // dots 0-7 of the byte
    };
    const Row rows[] = {
        {"2 bits, first dot", 2, 0xC0, {0}},
        {"2 bits, last dot", 2, 0x03, {3}},
        {"2 bits, small dots 1 and 3", 2, 0x11, {1, 3}},
        {"2 bits, every dot", 2, 0xFF, {0, 1, 2, 3}},
        {"1 bit, second dot", 1, 0x40, {1}},
        {"1 bit, last dot", 1, 0x01, {7}},
        {"1 bit, every other dot", 1, 0xAA, {0, 2, 4, 6}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RgbImage image =
            PageRenderer(360).Render(PageOf({Band(0x00, {0, 0}, 1, 4, row.value, {360, 1, 1}, row.bits)}));
        for (int dot = 0; dot < 8 / row.bits + 1; ++dot) {
            const bool inked = std::find(row.inked.begin(), row.inked.end(), dot) != row.inked.end();
            EXPECT_EQ(image.At(dot, 1) != WHITE, inked) << "dot " << dot;
        }
    }
}

// Small dots carry less ink than large ones, but they are ink.
TEST(PageRendererTest, SmallDotsAreLighterThanLargeOnes)
{
    const auto shade = [](std::uint8_t value) {
        return Brightness(PageRenderer().Render(PageOf({Band(0x00, {0, 0}, 90, 96, value)})).At(50, 20));
    };
    EXPECT_LT(shade(0xFF), shade(0xAA));
    EXPECT_LT(shade(0xAA), shade(0x55));
    EXPECT_LT(shade(0x55), 3 * 255);
}

// A line one dot wide is a quarter of a screen pixel or less; it must
// still stand out from the paper.
TEST(PageRendererTest, HairLinesStayVisible)
{
    struct Row {
        const char* name;
        std::uint8_t bits;
        std::uint8_t value;
        RasterResolution resolution;
    };
    const Row rows[] = {
        {"large dot at 1/360 inch", 2, 0xC0, {1440, 8, 4}},
        {"1-bit dot at 1/720 inch", 1, 0x40, {1440, 8, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A bar every 10 bytes, as the adjustment patterns print them.
        PrintedBand band = Band(0x00, {INCH, INCH}, 100, 48, 0, row.resolution, row.bits);
        band.runs.clear();
        for (int line = 0; line < 48; ++line) {
            for (int bar = 0; bar < 10; ++bar)
                band.runs.insert(band.runs.end(), {{1, row.value}, {9, 0x00}});
        }
        const RgbImage image = PageRenderer().Render(PageOf({band}));
        int darkest = 3 * 255;
        for (int x = 100; x < 104; ++x)
            darkest = std::min(darkest, Brightness(image.At(x, 110)));
        EXPECT_LT(darkest, 3 * 190);
        // and between the bars the paper shows
        EXPECT_EQ(image.At(100 + (row.bits == 2 ? 5 : 2), 110), WHITE);
    }
}

// Every other raster line inked, 1.1 pixels apart on screen, is an even
// half tone as on paper, not stripes that beat with the pixel rows.
TEST(PageRendererTest, FineLinePatternsShowAsAnEvenTone)
{
    PrintedBand band = Band(0x00, {INCH, INCH}, 90, 192);
    band.runs.clear();
    for (int line = 0; line < 192; ++line)
        band.runs.push_back({90, static_cast<std::uint8_t>(line % 2 ? 0x00 : 0xFF)});
    const RgbImage image = PageRenderer().Render(PageOf({band}));
    int lightest = 0;
    int darkest = 3 * 255;
    for (int y = 102; y < 205; ++y) {
        lightest = std::max(lightest, Brightness(image.At(150, y)));
        darkest = std::min(darkest, Brightness(image.At(150, y)));
    }
    EXPECT_LT(darkest, 3 * 160);
    EXPECT_LE(lightest - darkest, 3 * 3);
}

// A run may go on over the end of its line, as the first dot position
// pattern's one run of 96 bytes for 96 lines of one byte does.
TEST(PageRendererTest, ARunCoversEveryLineItSpans)
{
    const RgbImage image = PageRenderer(360).Render(PageOf({Band(0x00, {0, 0}, 1, 96, 0xC0, {1440, 8, 4}, 2)}));
    // 96 lines of 1/180 inch are 192 pixels at 360 to the inch, and a soft one.
    EXPECT_TRUE(Dark(image.At(0, 0)));
    EXPECT_TRUE(Dark(image.At(0, 191)));
    EXPECT_FALSE(Dark(image.At(0, 192)));
    EXPECT_EQ(image.At(0, 193), WHITE);
    EXPECT_EQ(image.At(1, 100), WHITE);
}

// Data is in paper order whichever way the head travelled: a pass printed
// right to left lands as a left-to-right pass, not mirrored.
TEST(PageRendererTest, ARightToLeftPassIsNotMirrored)
{
    PrintedBand forward = Band(0x00, {INCH, INCH}, 90, 96);
    forward.runs = {};
    for (int line = 0; line < 96; ++line)
        forward.runs.insert(forward.runs.end(), {{10, 0xFF}, {80, 0x00}});
    PrintedBand backward = forward;
    forward.direction = 1;
    backward.direction = 3;
    const RgbImage a = PageRenderer().Render(PageOf({forward}));
    const RgbImage b = PageRenderer().Render(PageOf({backward}));
    EXPECT_TRUE(Dark(b.At(105, 120)));
    EXPECT_EQ(b.At(190, 120), WHITE);
    EXPECT_EQ(a.Bytes(), b.Bytes());
}

// Text lines are drawn in black in the 5 x 7 font, ten characters to the
// inch, one font dot below the line's top, descenders below the baseline.
TEST(PageRendererTest, TextIsDrawnWhereItWasPrinted)
{
    PrintedPage page;
    PrintedText text;
    text.at = {INCH, INCH};
    text.text = "HIp";
    page.AddText(text);
    // 360 to the inch: a font dot is 6 pixels, a character cell 36, a line 60.
    const RgbImage image = PageRenderer(360).Render(page);
    const auto fontDot = [&](int character, int column, int row) {
        return image.At(360 + character * 36 + column * 6 + 3, 360 + 6 + row * 6 + 3);
    };
    EXPECT_TRUE(Dark(fontDot(0, 0, 0))); // H: left stroke
    EXPECT_TRUE(Dark(fontDot(0, 2, 3))); // H: crossbar
    EXPECT_EQ(fontDot(0, 2, 1), WHITE); // H: open above the crossbar
    EXPECT_TRUE(Dark(fontDot(1, 2, 6))); // I: stem
    EXPECT_EQ(fontDot(1, 0, 3), WHITE);
    EXPECT_TRUE(Dark(fontDot(2, 0, 8))); // p: stem below the baseline
    EXPECT_EQ(fontDot(2, 0, 1), WHITE); // p: no ascender
    EXPECT_GT(CountDark(image, 360, 360, 360 + 108, 360 + 60), 35 * 36);
    // Nothing beyond the three cells.
    EXPECT_TRUE(AllWhite(image, 0, 0, image.Width(), 360));
    EXPECT_TRUE(AllWhite(image, 360 + 108, 0, image.Width(), image.Height()));
    EXPECT_TRUE(AllWhite(image, 0, 360 + 60, image.Width(), image.Height()));
}

// The sheet is the smaller of A4 and A3+ that holds the print; a longer
// print is roll paper as wide as the narrowest sheet that holds it.
TEST(PageRendererTest, TheSheetFitsWhatWasPrinted)
{
    struct Row {
        const char* name;
        PrintedPage page;
        PagePoint sheet;
    };
    const Row rows[] = {
        {"blank", PrintedPage{}, PageRenderer::A4},
        {"fits A4", PageOf({Band(0x00, {0, 10 * INCH}, 720, 96)}), PageRenderer::A4},
        {"wider than A4", PageOf({Band(0x00, {0, 0}, 1140, 96)}), PageRenderer::A3_PLUS},
        {"longer than A4", PageOf({Band(0x00, {0, 12 * INCH}, 720, 96)}), PageRenderer::A3_PLUS},
        {"longer than A3+",
         PageOf({Band(0x00, {0, 20 * INCH}, 360, 180)}),
         {PageRenderer::A4.x, 21 * INCH + PageRenderer::SHEET_MARGIN}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PageRenderer::SheetSize(row.page), row.sheet);
        const RgbImage image = PageRenderer().Render(row.page);
        EXPECT_EQ(image.Width(), static_cast<int>(std::ceil(row.sheet.x * 100.0 / INCH)));
        EXPECT_EQ(image.Height(), static_cast<int>(std::ceil(row.sheet.y * 100.0 / INCH)));
    }
}

// The whole way: commands move the print position in the unit in force,
// and the band lands there on the picture.
TEST(PageRendererTest, BandsLandWhereTheCommandsMovedTo)
{
    struct Row {
        const char* name;
        std::vector<std::uint8_t> moves; // after the header
    };
    const Row rows[] = {
        {"unit 1/360: 1 inch right, 2 down",
         {0x1B, 0x28, 0x55, 0x01, 0x00, 10, 0x1B, 0x5C, 0x68, 0x01, 0x1B, 0x28, 0x76, 0x02, 0x00, 0xD0, 0x02}},
        {"unit 1/720: 1 inch right, 2 down",
         {0x1B, 0x28, 0x55, 0x01, 0x00, 5, 0x1B, 0x5C, 0xD0, 0x02, 0x1B, 0x28, 0x76, 0x02, 0x00, 0xA0, 0x05}},
        {"extended unit: 1/2880 across, 1/1440 down in two steps",
         {0x1B, 0x28, 0x55, 0x05, 0x00, 0x08, 0x02, 0x01, 0x40, 0x0B, 0x1B, 0x5C, 0x40, 0x0B,
          0x1B, 0x28, 0x76, 0x02, 0x00, 0xA0, 0x05, 0x1B, 0x28, 0x76, 0x02, 0x00, 0xA0, 0x05}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VirtualClock clock;
        VirtualPrinter printer(clock, MODEL_LINE_4100);
        std::vector<std::uint8_t> stream = {0x1B, 0x40, 0x1B, 0x28, 0x47, 0x01, 0x00, 0x01};
        stream.insert(stream.end(), row.moves.begin(), row.moves.end());
        // 1/360 inch dots, 1/180 inch lines: 90 bytes of 2-bit dots are 1 inch.
        const std::vector<std::uint8_t> block = {0x1B, 0x28, 0x44, 0x04, 0x00, 0x68, 0x01, 0x02, 0x01,
                                                 0x1B, 0x69, 0x00, 0x01, 0x02, 90,   0x00, 18,   0x00};
        stream.insert(stream.end(), block.begin(), block.end());
        for (int i = 0; i < 12; ++i)
            stream.insert(stream.end(), {0x84, 0xFF}); // 125 bytes
        stream.insert(stream.end(), {0x89, 0xFF, 0x0C}); // 120 more, 1620 in all
        printer.ReceiveData(stream);
        ASSERT_TRUE(printer.ProtocolErrors().empty()) << printer.ProtocolErrors()[0].message;
        ASSERT_EQ(printer.Tray().Count(), 1u);
        const RgbImage image = PageRenderer().Render(printer.Tray().Last());
        EXPECT_TRUE(Dark(image.At(101, 201)));
        EXPECT_TRUE(Dark(image.At(198, 208)));
        EXPECT_EQ(image.At(98, 205), WHITE);
        EXPECT_EQ(image.At(150, 198), WHITE);
        EXPECT_EQ(image.At(150, 211), WHITE);
        EXPECT_EQ(image.At(201, 205), WHITE);
    }
}

// Stretches of ink along row y from x0 to x1: lines that run together
// count once.
int InkedStretches(const RgbImage& image, int y, int x0, int x1)
{
    int stretches = 0;
    bool inked = false;
    for (int x = x0; x < x1; ++x) {
        const bool here = image.At(x, y) != WHITE;
        stretches += here && !inked ? 1 : 0;
        inked = here;
    }
    return stretches;
}

// The loupe's region at 1440 to the inch shows each dot of the head: two
// lines of 1/1440 inch dots two dots apart stand apart there, while the
// sheet's picture, and regions at coarser resolutions, run them together.
TEST(PageRendererRegionTest, AtTheHeadsResolutionLinesTwoDotsApartStandApart)
{
    // Lines of 1/360 inch, dots of 1/1440: 0xCC inks the first and third dot.
    const RasterResolution fine{2880, 8, 2};
    const PrintedPage page = PageOf({Band(0x00, {INCH, INCH}, 1, 90, 0xCC, fine)});
    struct Row {
        int dpi;
        int stretches;
    };
    const Row rows[] = {{360, 1}, {720, 1}, {1440, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dpi);
        // A tenth of an inch each way around the lines' top left corner.
        const RgbImage image =
            PageRenderer(row.dpi).RenderRegion(page, {INCH - INCH / 10, INCH - INCH / 10}, {INCH / 5, INCH / 5});
        ASSERT_EQ(image.Width(), row.dpi / 5);
        ASSERT_EQ(image.Height(), row.dpi / 5);
        const int corner = row.dpi / 10;
        EXPECT_EQ(InkedStretches(image, corner + row.dpi / 20, 0, image.Width()), row.stretches);
        EXPECT_TRUE(AllWhite(image, 0, 0, image.Width(), corner - 2));
    }
    const RgbImage loupe = PageRenderer(1440).RenderRegion(page, {INCH, INCH}, {INCH / 10, INCH / 10});
    EXPECT_TRUE(Dark(loupe.At(0, 50)));
    EXPECT_EQ(loupe.At(1, 50), WHITE);
    EXPECT_TRUE(Dark(loupe.At(2, 50)));
    EXPECT_TRUE(AllWhite(loupe, 3, 0, loupe.Width(), loupe.Height()));

    const RgbImage picture = PageRenderer().Render(page);
    EXPECT_EQ(InkedStretches(picture, 110, 90, 110), 1);
}

// A region is the same part of the whole sheet's picture at that
// resolution: bands and text that reach into it from above and from the
// left, one that leaves it below, and one far away that does not touch it.
TEST(PageRendererRegionTest, ARegionIsThatPartOfTheWholePicture)
{
    PrintedPage page = PageOf({
        Band(0x00, {INCH / 4, INCH * 3 / 4}, 90, 90), // from above and the left
        Band(0x01, {2 * INCH, 2 * INCH - INCH / 8}, 60, 180, 0xCC), // out at the bottom
        Band(0x02, {5 * INCH, 5 * INCH}, 90, 90), // elsewhere
        Band(0x04, {INCH, INCH + INCH / 4}, 30, 60, 0x9C, {2880, 8, 2}), // fine dots inside
    });
    PrintedText text;
    text.at = {INCH / 2, INCH * 3 / 2};
    text.text = "LOUPE";
    page.AddText(text);

    const PageRenderer renderer(360);
    const RgbImage whole = renderer.Render(page);
    // On whole pixels of 1/360 inch (40 units).
    const PagePoint origin{INCH / 2 + 400, INCH + 800};
    const RgbImage region = renderer.RenderRegion(page, origin, {2 * INCH, INCH});
    ASSERT_EQ(region.Width(), 720);
    ASSERT_EQ(region.Height(), 360);
    const int left = 190;
    const int top = 380;
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < region.Height(); ++y) {
        for (int x = 0; x < region.Width(); ++x) {
            const RgbColor a = region.At(x, y);
            const RgbColor b = whole.At(left + x, top + y);
            differing += (std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1) ? 1 : 0;
            inked += a != WHITE ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 720 * 20);
}

// A region is held to the widest paper and the longest sheet, whatever
// numbers it is given, and to the picture's ceilings: only a ceiling
// leaves it incomplete.
TEST(PageRendererRegionTest, ARegionStaysOnThePaperAndUnderTheCeilings)
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    struct Row {
        const char* name;
        int dpi;
        PagePoint origin;
        PagePoint size;
        int width;
        int height;
        bool complete;
    };
    const Row rows[] = {
        {"on the sheet", 1440, {INCH, INCH}, {INCH, INCH / 2}, 1440, 720, true},
        {"over the right edge", 360, {PrinterLimits::PAPER_WIDTH - INCH / 2, 0}, {INCH, INCH}, 180, 360, true},
        {"left of the paper", 360, {-INCH, 0}, {2 * INCH, INCH}, 360, 360, true},
        {"past the end of the roll", 360, {0, PrinterLimits::SHEET_LENGTH + INCH}, {INCH, INCH}, 360, 1, true},
        {"no size", 720, {INCH, INCH}, {0, -INCH}, 1, 1, true},
        {"extreme numbers", 1440, {most, least}, {most, most}, 1, 1, true},
        {"more than the ceiling", 1440, {0, 0}, {PrinterLimits::PAPER_WIDTH, 2 * INCH}, 13 * 1440, 896, false},
    };
    const PrintedPage page = PageOf({Band(0x00, {INCH, INCH}, 90, 90)});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PageRenderer::Drawing drawing;
        const RgbImage image = PageRenderer(row.dpi).RenderRegion(page, row.origin, row.size, drawing);
        EXPECT_EQ(image.Width(), row.width);
        EXPECT_EQ(image.Height(), row.height);
        EXPECT_EQ(drawing.complete, row.complete);
    }

    // The whole widest roll at 1440 to the inch is far past the ceiling.
    PageRenderer::Drawing drawing;
    const RgbImage roll = PageRenderer(1440).RenderRegion(
        page, {0, 0}, {PrinterLimits::PAPER_WIDTH, PrinterLimits::SHEET_LENGTH}, drawing);
    EXPECT_FALSE(drawing.complete);
    EXPECT_LE(std::int64_t{roll.Width()} * roll.Height(), PageRenderer::PICTURE_PIXELS);
}

} // namespace

namespace {

// The cutter's dashed line counts its dashes from the sheet's left edge: a
// part of the sheet, as the loupe draws it, shows them where the whole
// sheet does.
TEST(PageRendererTest, ACutSeenInPartHasItsDashesWhereTheWholeSheetHasThem)
{
    PrintedPage page = PageOf({Band(0x00, {0, 0}, 90, 96)});
    page.SetCut(INCH);
    const PageRenderer renderer(200);
    const RgbImage whole = renderer.Render(page);
    const int row = static_cast<int>(renderer.ToPixels(INCH));
    for (const std::int64_t left : {INCH / 7, INCH / 3, INCH * 5 / 4}) {
        SCOPED_TRACE(left);
        const RgbImage part = renderer.RenderRegion(page, {left, INCH - INCH / 20}, {INCH, INCH / 10});
        const int partRow = row - static_cast<int>(std::lround(renderer.ToPixels(INCH - INCH / 20)));
        const int shift = static_cast<int>(std::lround(renderer.ToPixels(left)));
        int cut = 0;
        for (int x = 0; x < part.Width(); ++x) {
            EXPECT_EQ(part.At(x, partRow), whole.At(x + shift, row)) << x;
            cut += part.At(x, partRow) == PageRenderer::CUT_COLOR ? 1 : 0;
        }
        EXPECT_GT(cut, part.Width() / 2);
        EXPECT_LT(cut, part.Width());
    }
}

} // namespace
