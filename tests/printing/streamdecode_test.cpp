/*
 * Checks how the virtual printer decodes the byte stream sent on the print channel. A job built
 * from every raster, factory and remote operation must read back with no protocol error and give
 * the expected bands, text and factory commands. The same stream fed one byte at a time must give
 * the same page, text and EEPROM image as when it is fed at once. Hand-built faulty streams must
 * each give one error at the offset of the command it is in, with reading going on afterwards. A
 * command left unfinished at the end must be reported only once EndOfData is called.
 */
#include <gtest/gtest.h>

#include <functional>

#include "printingrig.h"
#include "virtualprinter/servicecounters.h"

// How the virtual printer reads what the print channel sends.
namespace {

using Build = std::function<void(PrintingRig&)>;

// The data stream a piece of program code sends, read back from a printer
// that found nothing wrong with it.
std::vector<std::uint8_t> StreamOf(const Build& build)
{
    // Each call uses a fresh rig, so the returned bytes hold only what build sends. SendBuffer
    // flushes whatever the raster writer still holds. The checks are EXPECT, not ASSERT, so the
    // stream is returned even when one fails. EndOfData is not called here, so a command the
    // stream ends inside of is not yet reported.
    PrintingRig rig;
    build(rig);
    EXPECT_EQ(rig.raster.SendBuffer(), RC_OK);
    EXPECT_TRUE(rig.Printer().ProtocolErrors().empty());
    return rig.Printer().ReceivedData();
}

// Puts each error on a line of its own, as offset and message, for readable failure output.
std::string Describe(const std::vector<ProtocolError>& errors)
{
    std::string text;
    for (const ProtocolError& error : errors)
        text += std::to_string(error.offset) + ": " + error.message + "\n";
    return text;
}

// A job touching every command, text, remote and factory operation.
void EveryOperation(PrintingRig& rig)
{
    // The loop runs 5 dot types by 7 colours, giving 35 bands. n counts the bands so far, so the
    // header's n % 4 and n % 3 see n = 0, 7, 14, 21 and 28, giving 0, 3, 2, 1, 0 and 0, 1, 2, 0,
    // 1.
    TPRaster& r = rig.raster;
    ASSERT_EQ(r.AddCaption("Every command"), RC_OK);
    ASSERT_EQ(r.NewLines(1), RC_OK);
    const std::uint8_t dotTypes[] = {DOT_VSD1, DOT_VSD2, DOT_VSD2D, DOT_VSD4, 0};
    const InkColor colors[] = {INK_BLACK, INK_CYAN,       INK_MAGENTA,      INK_YELLOW,
                               INK_GRAY,  INK_LIGHT_CYAN, INK_LIGHT_MAGENTA};
    int n = 0;
    for (const std::uint8_t dotType : dotTypes) {
        ASSERT_EQ(r.JobHeader(10, static_cast<std::uint8_t>(n % 4), dotType, n % 3), RC_OK);
        // Only the DOT_VSD4 header is followed by the extended unit.
        if (dotType == DOT_VSD4) {
            ASSERT_EQ(r.SetUnitExtended(), RC_OK);
        }
        for (const InkColor color : colors) {
            // The post-increment makes bits 1 for even n and 2 for odd n, so successive colours
            // alternate.
            const std::uint8_t bits = (n++ % 2) + 1;
            // Each band from the line's start, at most 6.4 inch wide: all on the paper.
            ASSERT_EQ(r.LineHome(), RC_OK);
            ASSERT_EQ(r.SetRasterResolution(0xA0, 0x05, 8, 1), RC_OK);
            // The block declares 3 lines of 1140 bytes. It is filled by a 1140-byte fill of 0x00,
            // then 114 bars of 1 + 9 = 10 bytes, then a 1140-byte fill of 0x55. That is exactly
            // 3420 bytes, so the block decodes to its declared size.
            ASSERT_EQ(r.RasterBlock(color, 1, bits, 1140, 3), RC_OK);
            ASSERT_EQ(r.RepeatFill(1140, 0x00), RC_OK);
            for (int bar = 0; bar < 114; ++bar) {
                ASSERT_EQ(r.RepeatSend(1, 0xC0), RC_OK);
                ASSERT_EQ(r.RepeatSend(9, 0x00), RC_OK);
            }
            ASSERT_EQ(r.RepeatFill(1140, 0x55), RC_OK);
            ASSERT_EQ(r.MoveHorizontal(25), RC_OK);
        }
        // After the seven colours, the line is homed, the units and direction are set, and the
        // paper moves 195 before the printer is initialised for the next dot type.
        ASSERT_EQ(r.LineHome(), RC_OK);
        ASSERT_EQ(r.SetUnit(5), RC_OK);
        ASSERT_EQ(r.SetDirection(0), RC_OK);
        ASSERT_EQ(r.MoveVertical(195), RC_OK);
        ASSERT_EQ(r.InitPrinter(), RC_OK);
    }
    // Flushes the raster data before the factory and remote commands. The ten factory calls below
    // are the ten records the first test expects.
    ASSERT_EQ(r.SendBuffer(), RC_OK);
    TPFactory& f = rig.factory;
    ASSERT_EQ(f.FactoryBidValue(1, DOT_VSD2, -3), RC_OK);
    ASSERT_EQ(f.FactoryPFValue(4), RC_OK);
    ASSERT_EQ(f.FactoryCommand50(), RC_OK);
    ASSERT_EQ(f.FactoryCRMove(20, -6, 0), RC_OK);
    ASSERT_EQ(f.FactoryCommandC5(24, 0, 250), RC_OK);
    ASSERT_EQ(f.FactoryCommandCF(4, 0, 1097), RC_OK);
    ASSERT_EQ(f.FactoryCommandD1(0), RC_OK);
    ASSERT_EQ(f.FactoryCommandF1(0, 5000, 33, 1), RC_OK);
    ASSERT_EQ(f.FactoryCommandF2(1), RC_OK);
    ASSERT_EQ(f.FactoryCRHome(), RC_OK);
    ASSERT_EQ(rig.remote.RemoteSendSN(2), RC_OK);
    // This cut position is the -8 the byte-by-byte test reads back from the interpreter.
    ASSERT_EQ(rig.remote.RemoteCutPosition(-8), RC_OK);
    ASSERT_EQ(rig.remote.RemoteNozzleCheck(), RC_OK);
    ASSERT_EQ(r.AddText("         PF Adjust\r"), RC_OK);
    // The form feed ejects the one sheet the tests expect in the tray.
    ASSERT_EQ(r.FormFeed(), RC_OK);
}

TEST(StreamDecodeTest, EverythingTheProgramSendsReadsWithoutFault)
{
    PrintingRig rig;
    EveryOperation(rig);
    EXPECT_TRUE(rig.Printer().ProtocolErrors().empty()) << Describe(rig.Printer().ProtocolErrors());
    ASSERT_EQ(rig.Printer().Tray().Count(), 1u);
    const PrintedPage& page = rig.Printer().Tray().Last();
    // The loop gives 5 × 7 = 35 bands; the test expects 7 more. Of colour 0x11, the loop gives 5
    // (one per dot type), and one more is expected.
    EXPECT_EQ(page.Bands().size(), 5u * 7u + 7u);
    EXPECT_EQ(page.BandsOfColor(0x11).size(), 5u + 1u);
    for (const PrintedBand& band : page.Bands())
        EXPECT_EQ(band.DataSize(), std::size_t{band.bytesPerLine} * band.lines);
    EXPECT_EQ(page.AllText(), "Every command\nNozzle check pattern\n         PF Adjust\n");
    EXPECT_EQ(rig.Printer().Interpreter().FactoryCommands().size(), 10u);
    // After the remote commands, the interpreter must no longer be in remote mode.
    EXPECT_FALSE(rig.Printer().Interpreter().InRemoteMode());
}

// The printer reads a stream the same however it is cut into messages.
TEST(StreamDecodeTest, ByteByByteReadsTheSameAsAtOnce)
{
    // Both printers share one clock and get the same bytes. pieces gets them as 1-byte spans, so
    // any state the reader keeps inside a command must carry across calls.
    const std::vector<std::uint8_t> stream = StreamOf(EveryOperation);
    VirtualClock clock;
    VirtualPrinter whole(clock, MODEL_LINE_4100);
    VirtualPrinter pieces(clock, MODEL_LINE_4100);
    whole.ReceiveData(stream);
    for (const std::uint8_t byte : stream)
        pieces.ReceiveData(std::span<const std::uint8_t>(&byte, 1));
    // EndOfData is called on each printer only after all its bytes.
    whole.EndOfData();
    pieces.EndOfData();
    EXPECT_TRUE(pieces.ProtocolErrors().empty()) << Describe(pieces.ProtocolErrors());
    ASSERT_EQ(pieces.Tray().Count(), 1u);
    ASSERT_EQ(whole.Tray().Count(), 1u);
    const PrintedPage& a = whole.Tray().Last();
    const PrintedPage& b = pieces.Tray().Last();
    ASSERT_EQ(a.Bands().size(), b.Bands().size());
    for (std::size_t i = 0; i < a.Bands().size(); ++i) {
        // Bands are compared index by index, by their decoded runs and their page position.
        EXPECT_EQ(a.Bands()[i].runs, b.Bands()[i].runs) << i;
        EXPECT_EQ(a.Bands()[i].at, b.Bands()[i].at) << i;
    }
    EXPECT_EQ(a.AllText(), b.AllText());
    // The EEPROM images must also match, so a factory command split across calls must store the
    // same values.
    EXPECT_EQ(whole.EepromImage(), pieces.EepromImage());
    EXPECT_EQ(pieces.Interpreter().CutPosition(), std::optional<std::int8_t>(-8));
}

// Bands and text keep what a renderer needs: position in the units in
// force, settings and the decoded bytes.
TEST(StreamDecodeTest, PageKeepsBandsAndTextWithTheirPlaces)
{
    PrintingRig rig;
    TPRaster& r = rig.raster;
    ASSERT_EQ(r.JobHeader(10, 1, DOT_VSD1, 1), RC_OK);
    ASSERT_EQ(r.AddCaption("Head"), RC_OK);
    ASSERT_EQ(r.NewLines(1), RC_OK);
    // The 36-unit vertical and 1520-unit horizontal moves place the gray band below the caption
    // line.
    ASSERT_EQ(r.MoveVertical(36), RC_OK);
    ASSERT_EQ(r.MoveHorizontal(1520), RC_OK);
    ASSERT_EQ(r.SetRasterResolution(0x68, 0x01, 2, 1), RC_OK);
    ASSERT_EQ(r.RasterBlock(INK_GRAY, 1, 2, 380, 2), RC_OK);
    // Each line is three 125-byte sends of 0xFF and five zeros, 380 bytes, which is the declared
    // width. The page keeps the three sends as one 375-byte run, as the expected runs below show.
    for (int line = 0; line < 2; ++line) {
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(r.RepeatSend(125, 0xFF), RC_OK);
        ASSERT_EQ(r.RepeatSend(5, 0x00), RC_OK);
    }
    ASSERT_EQ(r.AddText("x"), RC_OK);
    ASSERT_EQ(r.LineHome(), RC_OK);
    // After SetUnitExtended the black band's y is counted in 1/1440 inch, while the gray one's is
    // in 1/360 inch.
    ASSERT_EQ(r.SetUnitExtended(), RC_OK);
    ASSERT_EQ(r.MoveVertical(10), RC_OK);
    ASSERT_EQ(r.RasterBlock(INK_BLACK, 1, 1, 4, 1), RC_OK);
    // Four one-byte sends of 0xC0 decode to the single run {4, 0xC0}.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(r.RepeatSend(1, 0xC0), RC_OK);
    // The first form feed closes the page holding both bands. Next goes onto a second page, which
    // the second form feed ejects.
    ASSERT_EQ(r.FormFeed(), RC_OK);
    ASSERT_EQ(r.AddText("Next"), RC_OK);
    ASSERT_EQ(r.FormFeed(), RC_OK);

    EXPECT_TRUE(rig.Printer().ProtocolErrors().empty()) << Describe(rig.Printer().ProtocolErrors());
    ASSERT_EQ(rig.Printer().Tray().Count(), 2u);
    const PrintedPage& page = rig.Printer().Tray().Pages()[0];
    ASSERT_EQ(page.Bands().size(), 2u);

    const PrintedBand& gray = page.Bands()[0];
    EXPECT_EQ(gray.source, PrintedBand::Source::RasterBlock);
    EXPECT_EQ(gray.color, 0x10);
    EXPECT_EQ(gray.bits, 2);
    EXPECT_EQ(gray.bytesPerLine, 380);
    EXPECT_EQ(gray.lines, 2);
    EXPECT_EQ(gray.x, 1520); // 1/360 inch
    EXPECT_EQ(gray.y, 96); // one text line (60) and 36
    // One 1/360-inch unit is 40 page points: 1520 × 40 across and 96 × 40 down.
    EXPECT_EQ(gray.at, (PagePoint{1520 * 40, 96 * 40}));
    EXPECT_EQ(gray.units, (PrintUnits{3600, 10, 10}));
    EXPECT_EQ(gray.direction, 1);
    EXPECT_EQ(gray.dotSize, 0x12);
    EXPECT_EQ(gray.colorMode, 2);
    EXPECT_EQ(gray.resolution, (RasterResolution{360, 2, 1}));
    EXPECT_EQ(gray.runs, (std::vector<RasterRun>{{375, 0xFF}, {5, 0x00}, {375, 0xFF}, {5, 0x00}}));
    EXPECT_EQ(gray.ByteAt(1, 374), 0xFF);
    EXPECT_EQ(gray.ByteAt(1, 375), 0x00);
    // 380 bytes at 2 bits a pixel are 1520 pixels, so the band is 1520 × 40 page points wide.
    EXPECT_EQ(gray.Width(), 1520 * 40);

    const PrintedBand& black = page.Bands()[1];
    EXPECT_EQ(black.bits, 1);
    EXPECT_EQ(black.units, (PrintUnits{2880, 2, 1}));
    // One extended unit is 10 page points, so the 10-unit move adds 100 to 96 × 40. In 1/1440
    // inch, y = 96 × 4 + 10 = 394.
    EXPECT_EQ(black.at, (PagePoint{0, 96 * 40 + 100}));
    EXPECT_EQ(black.y, 394); // 1/1440 inch
    EXPECT_EQ(black.runs, (std::vector<RasterRun>{{4, 0xC0}}));

    ASSERT_EQ(page.Texts().size(), 2u);
    EXPECT_EQ(page.Texts()[0].text, "Head");
    EXPECT_EQ(page.Texts()[0].at, (PagePoint{0, 0}));
    // Text after a band starts where the band ended.
    EXPECT_EQ(page.Texts()[1].text, "x");
    // 3040 is the gray band's x of 1520 plus its width of 1520 pixels.
    EXPECT_EQ(page.Texts()[1].x, 3040);

    const PrintedPage& next = rig.Printer().Tray().Pages()[1];
    EXPECT_TRUE(next.Bands().empty());
    ASSERT_EQ(next.Texts().size(), 1u);
    // Text on a new page starts again at the origin.
    EXPECT_EQ(next.Texts()[0].at, (PagePoint{0, 0}));
}

// A fault is reported once, at the offset of the command it is in, and the
// printer reads on: the text after it still reaches the page.
TEST(StreamDecodeTest, FaultsAreReportedAtTheirOffset)
{
    // The prefix, a started job with a caption, is good on its own, so each row's fault lies in
    // its own bytes. Row offsets count from the end of the prefix.
    const std::vector<std::uint8_t> prefix = StreamOf([](PrintingRig& rig) {
        ASSERT_EQ(rig.raster.JobHeader(10, 1, DOT_VSD1, 1), RC_OK);
        ASSERT_EQ(rig.raster.AddCaption("Before"), RC_OK);
    });
    const std::vector<std::uint8_t> goodFrame =
        StreamOf([](PrintingRig& rig) { ASSERT_EQ(rig.factory.FactoryCRHome(), RC_OK); });
    const std::vector<std::uint8_t> goodSn =
        StreamOf([](PrintingRig& rig) { ASSERT_EQ(rig.remote.RemoteSendSN(1), RC_OK); });
    const std::vector<std::uint8_t> enter =
        Bytes({0x1B, 0x28, 0x52, 0x08, 0x00, 0x00, 'R', 'E', 'M', 'O', 'T', 'E', '1'});
    // Copies the good bytes and changes one, so the row differs from a good frame at exactly one
    // place.
    auto with = [](std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value) {
        bytes[at] = value;
        return bytes;
    };

    struct Row {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t offset; // of the fault, from the end of the prefix
    };
    // 'unknown escape' and the short-block row each have one byte before their command, so their
    // offset is 1. The remote-mode rows are reported at 13, just past the 13-byte enter sequence.
    // The serial-number row changes byte 61 but is expected at 13.
    const Row rows[] = {
        {"raster run past its block", Bytes({0x1B, 0x69, 0x00, 0x01, 0x02, 0x0A, 0x00, 0x01, 0x00, 0xF6, 0xFF}), 0},
        {"short raster block runs into the next command",
         Bytes({0x00, 0x1B, 0x69, 0x00, 0x01, 0x02, 0x0A, 0x00, 0x01, 0x00, 0xFC, 0xFF, 0x1B, 0x28, 0x76, 0x02, 0x00,
                0x01, 0x00}),
         1},
        {"raster block not run-length coded", Bytes({0x1B, 0x69, 0x00, 0x00, 0x02, 0x01, 0x00, 0x01, 0x00}), 0},
        {"raster block with an unknown colour",
         Bytes({0x1B, 0x69, 0x03, 0x01, 0x02, 0x01, 0x00, 0x01, 0x00, 0x00, 0x0F}), 0},
        {"unknown escape", Bytes({'a', 0x1B, 0x5A}), 1},
        {"unknown parenthesis command", Bytes({0x1B, 0x28, 0x5A, 0x01, 0x00, 0x05}), 0},
        {"movement with a wrong length", Bytes({0x1B, 0x28, 0x76, 0x03, 0x00, 0x01, 0x00, 0x00}), 0},
        {"factory key wrong", with(goodFrame, 6, 0x28), 0},
        {"factory code bytes disagree", with(goodFrame, 8, 0x7F), 0},
        {"unknown factory command", Bytes({0x1B, 0x7C, 0x00, 0x05, 0x00, 0x4D, 0x27, 0x99, 0x66, 0xCC}), 0},
        {"factory length wrong for its code", with(goodFrame, 3, 0x06), 0},
        {"Bi-D value beyond a byte",
         Bytes({0x1B, 0x7C, 0x00, 0x09, 0x00, 0x4D, 0x27, 0x00, 0xFF, 0x00, 0x01, 0x01, 0xC8, 0x00}), 0},
        {"serial number with a wrong sum", with(goodSn, 61, 0x8F), 13},
        {"remote mode enter garbled", with(enter, 12, '2'), 0},
        {"remote mode left without its exit", Concat({enter, Bytes({0x1B, 0x40})}), 13},
        {"remote mode holding no command", Concat({enter, Bytes({0x01, 0x02})}), 13},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row runs on a fresh printer. Its EEPROM is saved before any data arrives, so the
        // expected image after the page can be derived from it.
        VirtualClock clock;
        VirtualPrinter printer(clock, MODEL_LINE_4100);
        const auto eeprom = printer.EepromImage();
        // After every row come 64 zero bytes, then the text OK and a 0x0C byte. The checks below
        // need OK on the single sheet.
        const std::vector<std::uint8_t> suffix = Concat({std::vector<std::uint8_t>(64, 0x00), Bytes({'O', 'K', 0x0C})});
        printer.ReceiveData(Concat({prefix, row.bytes, suffix}));
        printer.EndOfData();
        // Exactly one error per row: the fault must not be reported twice, and the bytes after it
        // must not add errors.
        ASSERT_EQ(printer.ProtocolErrors().size(), 1u) << Describe(printer.ProtocolErrors());
        EXPECT_EQ(printer.ProtocolErrors()[0].offset, prefix.size() + row.offset) << Describe(printer.ProtocolErrors());
        ASSERT_EQ(printer.Tray().Count(), 1u);
        EXPECT_NE(printer.Tray().Last().AllText().find("OK"), std::string::npos);
        // None of the rows may leave a factory command recorded or a serial table stored.
        EXPECT_TRUE(printer.Interpreter().FactoryCommands().empty());
        // The sheet counts as printed; the faulty command stores nothing.
        EXPECT_EQ(printer.EepromImage(), ServiceCounters::AfterPage(eeprom, printer.Tray().Last()));
        EXPECT_FALSE(printer.Interpreter().SerialTable().has_value());
    }
}

// A command the stream ends in the middle of is truncated, reported where it began.
TEST(StreamDecodeTest, CommandCutOffAtTheEndIsTruncated)
{
    // header, block and frame are built through StreamOf, so each is good as far as it goes. A
    // row's fault comes only from the stream ending.
    const std::vector<std::uint8_t> header =
        StreamOf([](PrintingRig& rig) { ASSERT_EQ(rig.raster.JobHeader(10, 1, DOT_VSD1, 1), RC_OK); });
    // The block declares 2 lines of 100 bytes, 200 in all, but only 150 are filled, so the stream
    // ends inside its data.
    const std::vector<std::uint8_t> block = StreamOf([](PrintingRig& rig) {
        ASSERT_EQ(rig.raster.RasterBlock(INK_BLACK, 1, 2, 100, 2), RC_OK);
        ASSERT_EQ(rig.raster.RepeatFill(150, 0xFF), RC_OK);
    });
    const std::vector<std::uint8_t> frame =
        StreamOf([](PrintingRig& rig) { ASSERT_EQ(rig.factory.FactoryCRMove(16, 630, 0), RC_OK); });
    struct Row {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t offset;
    };
    const Row rows[] = {
        {"escape alone", Bytes({0x1B}), 0},
        {"unit command", Bytes({0x1B, 0x28, 0x55, 0x01}), 0},
        {"raster block missing lines", block, 0},
        {"run counter without its byte", Bytes({0x1B, 0x69, 0x00, 0x01, 0x02, 0x04, 0x00, 0x01, 0x00, 0xFD}), 0},
        {"factory frame", std::vector<std::uint8_t>(frame.begin(), frame.end() - 2), 0},
        {"remote mode never left", Bytes({0x1B, 0x28, 0x52, 0x08, 0x00, 0x00, 'R', 'E', 'M', 'O', 'T', 'E', '1'}), 13},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VirtualClock clock;
        VirtualPrinter printer(clock, MODEL_LINE_4100);
        printer.ReceiveData(Concat({header, row.bytes}));
        // ReceiveData alone reports nothing; a cut-off command shows up only once EndOfData says
        // no more bytes will come.
        EXPECT_TRUE(printer.ProtocolErrors().empty());
        printer.EndOfData();
        ASSERT_EQ(printer.ProtocolErrors().size(), 1u) << Describe(printer.ProtocolErrors());
        // The error sits where the cut command began: at the end of header, or 13 bytes on for the
        // remote-mode row, just past its enter sequence.
        EXPECT_EQ(printer.ProtocolErrors()[0].offset, header.size() + row.offset);
    }
}

} // namespace
