/*
 * Tests ServiceCounters on an EEPROM image: it counts passes from where bands sit on a page, adds
 * to counters and to waste-ink points after cleanings, stops full counters at their largest value,
 * and checks that the virtual printer moves the same counters while it reads a stream. Counters
 * are read from the image with a little-endian helper and compared with fixed numbers or with the
 * image taken before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "virtualclock.h"
#include "virtualprinter/servicecounters.h"
#include "virtualprinter/virtualprinter.h"

namespace {

using Eeprom = ServiceCounters::Eeprom;

// Builds a counter from `bytes` bytes starting at `address`, lowest byte first: bytes {0x02, 0x00}
// at 0x2E give 2.
std::uint32_t Counter(const Eeprom& eeprom, std::size_t address, int bytes)
{
    std::uint32_t value = 0;
    // Walks from the highest byte down, shifting each one in below the bytes before it; a signed
    // index lets the loop stop after byte 0, and zero bytes give 0.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | eeprom[address + static_cast<std::size_t>(i)];
    return value;
}

// A band of 2-bit pixels at 360 dpi: 10 bytes are 40 pixels, 1600 units wide.
PrintedBand Band(std::int64_t x, std::int64_t y)
{
    PrintedBand band;
    band.bits = 2;
    band.bytesPerLine = 10;
    band.lines = 1;
    band.resolution = {360, 1, 1};
    band.commanded = {x, y};
    band.at = band.commanded;
    return band;
}

TEST(ServiceCountersTest, BandsSideBySideOnALineShareAPass)
{
    struct Row {
        const char* name;
        std::vector<PagePoint> corners;
        std::uint32_t passes;
    };
    // Each band is 1600 units wide, so a band starting at x 1600 or more on the same y joins the
    // pass. Starting at 1599, at the same x again, or on a new y begins a new pass.
    const Row rows[] = {
        {"blank sheet", {}, 0},
        {"one band", {{0, 0}}, 1},
        {"colours side by side", {{0, 0}, {1600, 0}, {4000, 0}}, 1},
        {"paper moved", {{0, 0}, {1600, 0}, {0, 40}, {1600, 40}}, 2},
        {"back to the left on the same line", {{0, 0}, {0, 0}}, 2},
        {"overlapping the band before", {{0, 0}, {1599, 0}}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PrintedPage page;
        for (const PagePoint& at : row.corners)
            page.AddBand(Band(at.x, at.y));
        EXPECT_EQ(ServiceCounters::Passes(page), row.passes);
    }
}

TEST(ServiceCountersTest, CleaningsCountAndFillTheWasteInkPad)
{
    Eeprom eeprom{};
    eeprom = ServiceCounters::AfterCleaning(eeprom, 3);
    eeprom = ServiceCounters::AfterCleaning(eeprom, 3);
    EXPECT_EQ(Counter(eeprom, 0x2E, 2), 2u);
    // Each kind-3 cleaning adds one to the two-byte counter at 0x2E and the same number of points
    // to 0x20.
    EXPECT_EQ(Counter(eeprom, 0x20, 2), 2 * ServiceCounters::CLEANING_WASTE_POINTS);
    eeprom = ServiceCounters::AfterCleaning(eeprom, 12);
    EXPECT_EQ(eeprom[0x3A], 1);
    EXPECT_EQ(Counter(eeprom, 0x20, 2),
              2 * ServiceCounters::CLEANING_WASTE_POINTS + ServiceCounters::INK_CHARGE_WASTE_POINTS);
    // Nothing else moves, and an unknown kind counts nothing.
    Eeprom expected{};
    expected[0x2E] = 2;
    expected[0x3A] = 1;
    expected[0x20] = eeprom[0x20];
    expected[0x21] = eeprom[0x21];
    EXPECT_EQ(eeprom, expected);
    // Kind 5 is neither 3 nor 12, so the image comes back unchanged.
    EXPECT_EQ(ServiceCounters::AfterCleaning(eeprom, 5), eeprom);
}

// Counters stop at their largest value instead of starting again at 0.
TEST(ServiceCountersTest, FullCountersStayFull)
{
    Eeprom eeprom{};
    // Sets 0x20 to 0xFFF0 and the page counter at 0x78 to 0xFFFFFFFF, so any further addition
    // would wrap without a limit.
    eeprom[0x20] = 0xF0;
    eeprom[0x21] = 0xFF;
    eeprom[0x3A] = 0xFF;
    for (std::size_t i = 0; i < 4; ++i)
        eeprom[0x78 + i] = 0xFF;
    eeprom = ServiceCounters::AfterCleaning(eeprom, 12);
    EXPECT_EQ(Counter(eeprom, 0x20, 2), 0xFFFFu);
    EXPECT_EQ(eeprom[0x3A], 0xFF);
    PrintedPage page;
    page.AddBand(Band(0, 0));
    eeprom = ServiceCounters::AfterPage(eeprom, page);
    EXPECT_EQ(Counter(eeprom, 0x78, 4), 0xFFFFFFFFu);
    // The counter at 0x7C started at zero and gains one for the page's single pass.
    EXPECT_EQ(Counter(eeprom, 0x7C, 4), 1u);
}

// The printer keeps its counts as it takes commands and ejects sheets.
TEST(ServiceCountersTest, TheVirtualPrinterCountsWhatItDoes)
{
    VirtualClock clock;
    VirtualPrinter printer(clock, MODEL_LINE_4100);
    const Eeprom before = printer.EepromImage();
    // Head cleaning, ink charge, then a sheet with two passes.
    const std::vector<std::uint8_t> cleaning = {0x1B, 0x7C, 0x00, 0x06, 0x00, 0x4D, 0x27, 0x84, 0x7B, 0x42, 0x03};
    std::vector<std::uint8_t> charge = cleaning;
    // Keeps the frame and changes only its last byte, the kind, from 3 to 12.
    charge.back() = 0x0C;
    printer.ReceiveData(cleaning);
    printer.ReceiveData(charge);
    const std::vector<std::uint8_t> sheet = {
        0x1B, 0x69, 0x00, 0x01, 0x02, 0x01, 0x00, 0x01, 0x00, 0x00, 0xAA, // one byte, one line
        0x1B, 0x28, 0x76, 0x02, 0x00, 0x0A, 0x00, // paper on
        0x1B, 0x69, 0x00, 0x01, 0x02, 0x01, 0x00, 0x01, 0x00, 0x00, 0xAA, 0x0C};
    printer.ReceiveData(sheet);
    ASSERT_TRUE(printer.ProtocolErrors().empty());
    ASSERT_EQ(printer.Tray().Count(), 1u);

    const Eeprom& after = printer.EepromImage();
    // Only the change from the starting image is checked, so the model's factory values don't
    // matter.
    EXPECT_EQ(Counter(after, 0x2E, 2), Counter(before, 0x2E, 2) + 1);
    EXPECT_EQ(after[0x3A], before[0x3A] + 1);
    EXPECT_EQ(Counter(after, 0x20, 2),
              Counter(before, 0x20, 2) + ServiceCounters::CLEANING_WASTE_POINTS
                  + ServiceCounters::INK_CHARGE_WASTE_POINTS);
    EXPECT_EQ(Counter(after, 0x78, 4), Counter(before, 0x78, 4) + 1);
    // Two raster blocks with a paper move between them are two passes on one sheet.
    EXPECT_EQ(Counter(after, 0x7C, 4), Counter(before, 0x7C, 4) + 2);
}

} // namespace
