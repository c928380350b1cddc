#include <gtest/gtest.h>

#include <optional>

#include "printingrig.h"

// The print channel end to end: the program's writers on the virtual
// printer, with its paper, its input buffer, its printing time and what the
// factory and remote commands make it do.
namespace {

// A small check job: caption, one Gray band of 1143 x 96 bytes, form feed.
ResultCode SendSmallJob(TPRaster& r)
{
    if (const ResultCode rc = r.AddCaption("Head Angular(Gray-Light Magenta)"); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r.NewLines(1); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r.JobHeader(10, 1, DOT_VSD1, 1); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r.SetRasterResolution(0x68, 0x01, 2, 1); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r.RasterBlock(INK_GRAY, 1, 2, 1143, 96); rc != RC_OK)
        return rc;
    for (int line = 0; line < 96; ++line) {
        const bool marked = line % 4 == 0;
        for (int i = 0; i < (marked ? 10 : 9); ++i) {
            if (marked) {
                if (const ResultCode rc = r.RepeatSend(72, 0xFF); rc != RC_OK)
                    return rc;
                if (const ResultCode rc = r.RepeatSend(36, 0x00); rc != RC_OK)
                    return rc;
            } else if (const ResultCode rc = r.RepeatSend(127, 0x00); rc != RC_OK) {
                return rc;
            }
        }
        if (marked) {
            if (const ResultCode rc = r.RepeatSend(63, 0xFF); rc != RC_OK)
                return rc;
        }
    }
    if (const ResultCode rc = r.MoveVertical(195); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r.InitPrinter(); rc != RC_OK)
        return rc;
    return r.FormFeed();
}

void ExpectSmallJobPage(const PrintedPage& page)
{
    ASSERT_EQ(page.Bands().size(), 1u);
    const PrintedBand& band = page.Bands()[0];
    EXPECT_EQ(band.color, 0x10);
    ASSERT_EQ(band.DataSize(), 1143u * 96u);
    for (std::size_t line = 0; line < 96; ++line) {
        const bool marked = line % 4 == 0;
        EXPECT_EQ(band.ByteAt(line, 0), marked ? 0xFF : 0x00) << line;
        EXPECT_EQ(band.ByteAt(line, 72), 0x00) << line;
        EXPECT_EQ(band.ByteAt(line, 1142), marked ? 0xFF : 0x00) << line;
    }
    EXPECT_EQ(page.AllText(), "Head Angular(Gray-Light Magenta)\n");
}

// The technician loads paper when the box asks; the whole job ends up on
// one ejected sheet and the printer found nothing wrong in it.
TEST(PrintChannelTest, JobSentWithPaperOutIsPrintedAfterTheBox)
{
    PrintingRig rig;
    rig.Printer().SetPaperLoaded(false);
    rig.dialogs.OnShow([&](const DialogRequest&) { rig.Printer().SetPaperLoaded(true); });

    ASSERT_EQ(SendSmallJob(rig.raster), RC_OK);

    ASSERT_EQ(rig.dialogs.Shown().size(), 1u);
    EXPECT_EQ(rig.dialogs.Shown()[0].caption, "Error");
    EXPECT_TRUE(rig.Printer().ProtocolErrors().empty());
    ASSERT_EQ(rig.Printer().Tray().Count(), 1u);
    ExpectSmallJobPage(rig.Printer().Tray().Last());
    EXPECT_EQ(rig.Printer().ReceivedData(), rig.sends.Accepted());
}

// Printing takes time: state 3 until the band and the feed are done.
TEST(PrintChannelTest, PrinterReportsPrintingUntilThePageIsOut)
{
    PrintingRig rig;
    ASSERT_EQ(SendSmallJob(rig.raster), RC_OK);
    const std::int64_t doneUs = 1143 * 96 * StreamInterpreter::RASTER_BYTE_US + StreamInterpreter::FORM_FEED_US;
    rig.clock.Advance(doneUs / 1000);
    ASSERT_EQ(rig.status.ReadPrinterStatus(), RC_OK);
    EXPECT_EQ(rig.status.PrinterState(), PRINTER_STATE_PRINTING);
    EXPECT_GT(rig.Printer().InputBufferUsed(), 0u);
    rig.clock.Advance(1);
    ASSERT_EQ(rig.status.ReadPrinterStatus(), RC_OK);
    EXPECT_EQ(rig.status.PrinterState(), PRINTER_STATE_READY);
    EXPECT_EQ(rig.Printer().InputBufferUsed(), 0u);
}

// With a small input buffer the printer refuses chunks until it has
// caught up; the writer waits and the job still arrives whole, with no box.
TEST(PrintChannelTest, FullInputBufferMakesTheWriterWait)
{
    PrintingRig rig;
    rig.Printer().SetInputBufferSize(2000);
    for (int job = 0; job < 6; ++job)
        ASSERT_EQ(SendSmallJob(rig.raster), RC_OK);

    std::size_t refused = 0;
    for (const auto& send : rig.sends.sends)
        refused += send.rc == RC_D4_ERROR ? 1 : 0;
    EXPECT_GT(refused, 0u);
    EXPECT_EQ(rig.clock.SleepCount(), static_cast<int>(refused));
    EXPECT_TRUE(rig.dialogs.Shown().empty());
    EXPECT_TRUE(rig.Printer().ProtocolErrors().empty());
    ASSERT_EQ(rig.Printer().Tray().Count(), 6u);
    for (const PrintedPage& page : rig.Printer().Tray().Pages())
        ExpectSmallJobPage(page);
}

// Short messages such as factory commands get in even with the buffer full;
// nothing gets in with the paper out.
TEST(PrintChannelTest, ShortMessagesPassAFullBufferButNotPaperOut)
{
    PrintingRig rig;
    rig.Printer().SetInputBufferSize(1000);
    ASSERT_EQ(SendSmallJob(rig.raster), RC_OK);
    EXPECT_FALSE(rig.Printer().AcceptsData(1000));
    EXPECT_EQ(rig.factory.FactoryCRMove(16, 630, 0), RC_OK);

    rig.Printer().SetPaperLoaded(false);
    EXPECT_FALSE(rig.Printer().AcceptsData(0));
    std::uint8_t flag = 0;
    EXPECT_EQ(rig.stack.Link().SendDataChannel(nullptr, 0, &flag), RC_D4_ERROR);
    EXPECT_EQ(rig.factory.FactoryCRHome(), RC_D4_ERROR);
    EXPECT_EQ(rig.stack.Link().GetD4ErrorCode(), D4_DETAIL_NOT_TAKEN);
}

// The Bi-D command stores the value at its address: dot type bytes 4 and 3
// are VSD2' and VSD4, the colour head four addresses on.
TEST(PrintChannelTest, BidValueCommandStoresAtItsAddress)
{
    struct Row {
        std::uint8_t group;
        std::uint8_t dotType;
        int value;
        std::uint8_t address;
    };
    const Row rows[] = {
        {1, DOT_VSD1, -6, 0x60}, {0, DOT_VSD1, 5, 0x64},   {1, DOT_VSD2, -72, 0x61}, {2, DOT_VSD2, 72, 0x65},
        {1, DOT_VSD2D, 1, 0x62}, {0, DOT_VSD2D, -1, 0x66}, {1, DOT_VSD4, 33, 0x63},  {0, DOT_VSD4, -33, 0x67},
    };
    PrintingRig rig;
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.address));
        const auto before = rig.Printer().EepromImage();
        ASSERT_EQ(rig.factory.FactoryBidValue(row.group, row.dotType, row.value), RC_OK);
        auto expected = before;
        expected[row.address] = static_cast<std::uint8_t>(row.value);
        EXPECT_EQ(rig.Printer().EepromImage(), expected);
    }
    EXPECT_TRUE(rig.Printer().ProtocolErrors().empty());
}

// Each measurement drive leaves a fresh result and keeps the printer busy
// while it runs: the first kind near the asked distance, the second longer
// by 237 less the printer's own dispersion (-65 to 45).
TEST(PrintChannelTest, MeasurementCommandLeavesAResultInTheEeprom)
{
    PrintingRig rig;
    for (int i = 0; i < 6; ++i) {
        rig.Printer().WriteEeprom(0x6C, 0);
        rig.Printer().WriteEeprom(0x6D, 0);
        const bool first = i < 3;
        ASSERT_EQ(rig.factory.FactoryCommandCF(first ? 4 : 3, 0, 1097), RC_OK);
        const int measured = rig.Printer().ReadEeprom(0x6C) | (rig.Printer().ReadEeprom(0x6D) << 8);
        EXPECT_GE(measured, first ? 1095 : 1097 + 237 - 45 - 2) << i;
        EXPECT_LE(measured, first ? 1099 : 1097 + 237 + 65 + 2) << i;
        EXPECT_EQ(rig.Printer().State(), PRINTER_STATE_BUSY) << i;
        rig.clock.Advance(VirtualPrinter::MEASUREMENT_DRIVE_MS);
        EXPECT_EQ(rig.Printer().State(), PRINTER_STATE_READY) << i;
    }
}

// Cleaning and ink charge keep the printer in state 7 for their time.
TEST(PrintChannelTest, CleaningKeepsTheCleaningStateForItsTime)
{
    const std::pair<std::uint8_t, std::int64_t> rows[] = {{3, 60000}, {12, 90000}};
    for (const auto& [kind, ms] : rows) {
        SCOPED_TRACE(static_cast<int>(kind));
        PrintingRig rig;
        ASSERT_EQ(rig.factory.FactoryCleaning(kind), RC_OK);
        EXPECT_EQ(rig.Printer().State(), PRINTER_STATE_CLEANING);
        rig.clock.Advance(ms - 1);
        EXPECT_EQ(rig.Printer().State(), PRINTER_STATE_CLEANING);
        rig.clock.Advance(1);
        EXPECT_EQ(rig.Printer().State(), PRINTER_STATE_READY);
    }
}

// The exchange sequence holds state 7 until the roll-paper switch has been
// pressed three times, however long that takes.
TEST(PrintChannelTest, ExchangeSequenceWaitsForThreeSwitchPresses)
{
    PrintingRig rig;
    rig.Printer().PressRollPaperSwitch();
    ASSERT_EQ(rig.factory.FactoryExchangeSequence(), RC_OK);
    for (int press = 0; press < 3; ++press) {
        rig.clock.Advance(600000);
        EXPECT_EQ(rig.Printer().State(), PRINTER_STATE_CLEANING) << press;
        rig.Printer().PressRollPaperSwitch();
    }
    EXPECT_EQ(rig.Printer().State(), PRINTER_STATE_READY);
    EXPECT_FALSE(rig.Printer().InExchangeSequence());
}

TEST(PrintChannelTest, CarriageFollowsMoveAndHomeCommands)
{
    PrintingRig rig;
    const StreamInterpreter& printer = rig.Printer().Interpreter();
    EXPECT_TRUE(printer.Carriage().home);
    ASSERT_EQ(rig.factory.FactoryCRMove(20, -6, 0), RC_OK);
    EXPECT_FALSE(printer.Carriage().home);
    EXPECT_EQ(printer.Carriage().position, -6);
    ASSERT_EQ(rig.factory.FactoryCRMove(16, 2580, 0), RC_OK);
    EXPECT_EQ(printer.Carriage().mode, 16);
    EXPECT_EQ(printer.Carriage().position, 2580);
    ASSERT_EQ(rig.factory.FactoryCRHome(), RC_OK);
    EXPECT_TRUE(printer.Carriage().home);
}

// Remote commands: the cut position is kept once saved, the serial table
// once its sum checks, and the nozzle check lands on the next sheet.
TEST(PrintChannelTest, RemoteCommandsTakeEffect)
{
    PrintingRig rig;
    const StreamInterpreter& printer = rig.Printer().Interpreter();
    ASSERT_EQ(rig.remote.RemoteCutPosition(-64), RC_OK);
    EXPECT_EQ(printer.CutPosition(), std::optional<std::int8_t>(-64));
    ASSERT_EQ(rig.remote.RemoteSendSN(1), RC_OK);
    ASSERT_TRUE(printer.SerialTable().has_value());
    EXPECT_EQ(*printer.SerialTable(), TPRemoteComm::Table(1));

    ASSERT_EQ(rig.remote.RemoteNozzleCheck(), RC_OK);
    ASSERT_EQ(rig.raster.FormFeed(), RC_OK);
    ASSERT_EQ(rig.Printer().Tray().Count(), 1u);
    const PrintedPage& page = rig.Printer().Tray().Last();
    EXPECT_EQ(page.AllText(), "Nozzle check pattern\n");
    ASSERT_EQ(page.Bands().size(), 7u);
    for (const PrintedBand& band : page.Bands()) {
        EXPECT_EQ(band.source, PrintedBand::Source::NozzleCheck);
        EXPECT_GT(band.at.y, page.Texts()[0].at.y);
    }
    EXPECT_TRUE(rig.Printer().ProtocolErrors().empty());
}

} // namespace
