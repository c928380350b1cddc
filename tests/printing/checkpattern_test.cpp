#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>

#include "platform/seededrandom.h"
#include "printfilewriter.h"
#include "printing/checkpattern.h"
#include "printing/printfilebuilder.h"
#include "printingrig.h"
#include "tempdir.h"

// Print files sent unchanged, and the A4 check page built around one.
namespace {

std::size_t OpenFiles()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

std::vector<std::uint8_t> Counting(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

class PrintFileSendTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        const std::string path = dir.File(name);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::vector<std::size_t> SendLengths() const
    {
        std::vector<std::size_t> lengths;
        for (const SendRecorder::Send& send : rig.sends.sends)
            lengths.push_back(send.bytes.size());
        return lengths;
    }
    // Between tries the window repaints; here the repaint only lets time run.
    TPCheckPattern::Repaint Repaint()
    {
        return [this] {
            ++repaints;
            rig.clock.Repainted();
        };
    }

    TempDir dir;
    PrintingRig rig;
    TPCheckPattern check{rig.raster};
    int repaints = 0;
};

// Reads of 1000 bytes, each sent as it is in one call; a short or empty
// read ends the file.
TEST_F(PrintFileSendTest, FileGoesOutInReadsOfAThousandBytes)
{
    struct Row {
        const char* name;
        std::size_t size;
        std::vector<std::size_t> sends;
    };
    const Row rows[] = {
        {"empty", 0, {}},
        {"one short read", 999, {999}},
        {"exactly two reads", 2000, {1000, 1000}},
        {"a short last read", 2500, {1000, 1000, 500}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        rig.sends.sends.clear();
        rig.Printer().ClearReceivedData();
        const std::vector<std::uint8_t> bytes = Counting(row.size);
        const std::string path = Write(std::string(row.name) + ".prn", bytes);
        const std::size_t filesBefore = OpenFiles();
        EXPECT_EQ(check.PrintFile(path, Repaint()), RC_OK);
        EXPECT_EQ(SendLengths(), row.sends);
        EXPECT_EQ(rig.Printer().ReceivedData(), bytes);
        EXPECT_EQ(OpenFiles(), filesBefore) << "the file stays open";
    }
}

TEST_F(PrintFileSendTest, MissingFileSendsNothing)
{
    EXPECT_EQ(check.PrintFile(dir.File("cutpos.prn"), Repaint()), RC_FILE_OPEN_ERROR);
    EXPECT_TRUE(rig.sends.sends.empty());
}

// Bytes the job writer holds stay there: the file goes past them.
TEST_F(PrintFileSendTest, FileGoesPastTheJobWritersBuffer)
{
    ASSERT_EQ(rig.raster.AddData({0x0D, 0x0A}), RC_OK);
    const std::vector<std::uint8_t> bytes = Counting(10);
    EXPECT_EQ(check.PrintFile(Write("f.prn", bytes), Repaint()), RC_OK);
    EXPECT_EQ(rig.Printer().ReceivedData(), bytes);
    EXPECT_EQ(rig.raster.Count(), 2u);
}

// A printer busy with what it has takes data again only as time passes. The
// retry waits for nothing: it repaints and tries again, and the repaint is
// where time runs on, so the file still reaches the printer.
TEST_F(PrintFileSendTest, BusyPrinterTakesTheFileAsRepaintsLetTimeRun)
{
    const std::vector<std::uint8_t> file = PrintFileWriter::Build(PrintFileBuilder::PIXEL_SHIFT_FILE);
    rig.Printer().SetInputBufferSize(3000);
    ASSERT_EQ(check.PrintFile(Write("gzksen2.tmp", file), Repaint()), RC_OK);
    EXPECT_EQ(rig.sends.Accepted(), file);
    EXPECT_GT(repaints, 0);
    EXPECT_EQ(rig.clock.SleepCount(), 0) << "no 500 ms wait";
    EXPECT_TRUE(rig.Printer().ProtocolErrors().empty());
    // Each refused try read the status once, then repainted once.
    const std::size_t refused = rig.sends.sends.size() - (file.size() + 999) / 1000;
    EXPECT_EQ(static_cast<std::size_t>(repaints), refused);
}

// Paper out: the paper box, a repaint, and the same read again once loaded.
TEST_F(PrintFileSendTest, PaperOutShowsTheBoxAndSendsTheSameReadAgain)
{
    const std::vector<std::uint8_t> bytes = Counting(1500);
    rig.Printer().SetPaperLoaded(false);
    rig.dialogs.OnShow([&](const DialogRequest&) {
        if (rig.dialogs.Shown().size() == 2)
            rig.Printer().SetPaperLoaded(true);
    });
    ASSERT_EQ(check.PrintFile(Write("f.prn", bytes), Repaint()), RC_OK);
    ASSERT_EQ(rig.dialogs.Shown().size(), 2u);
    EXPECT_EQ(rig.dialogs.Shown()[0].text, std::string(TPRaster::PAPER_TEXT));
    EXPECT_EQ(rig.dialogs.Shown()[0].caption, "Error");
    EXPECT_EQ(SendLengths(), std::vector<std::size_t>({1000, 1000, 1000, 500}));
    EXPECT_EQ(rig.Printer().ReceivedData(), bytes);
    EXPECT_EQ(repaints, 2);
    EXPECT_EQ(rig.clock.SleepCount(), 0);
}

// A failure ends the file at once with its code; nothing of the file
// follows it, and the file is closed again.
TEST_F(PrintFileSendTest, FailureEndsTheFileAndClosesIt)
{
    struct Row {
        const char* name;
        std::function<void(PrintingRig&)> fault;
        ResultCode expected;
        std::size_t received; // bytes of the file the printer has
    };
    const Row rows[] = {
        {"no response on the second read", [](PrintingRig& r) { r.Faults().FailCall(2, RC_NO_RESPONSE); },
         RC_NO_RESPONSE, 1000},
        {"channel error other than not taken",
         [](PrintingRig& r) { r.Faults().FailNthCallOf(LinkOp::SendDataChannel, 1, RC_D4_ERROR, 7); }, RC_D4_ERROR, 0},
        {"paper jam while the printer refuses",
         [](PrintingRig& r) {
             r.Printer().SetState(PRINTER_STATE_ERROR, 4);
             r.Printer().SetRefuseData(true);
         },
         RC_PRINTER_ERROR, 0},
        {"status read fails while the printer refuses",
         [](PrintingRig& r) {
             r.Printer().SetRefuseData(true);
             r.Faults().FailNthCallOf(LinkOp::InquireStatus, 1, RC_NO_RESPONSE);
         },
         RC_NO_RESPONSE, 0},
    };
    const std::vector<std::uint8_t> bytes = Counting(2500);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PrintingRig local;
        TPCheckPattern localCheck(local.raster);
        row.fault(local);
        const std::string path = Write("f.prn", bytes);
        const std::size_t filesBefore = OpenFiles();
        EXPECT_EQ(localCheck.PrintFile(path, [] {}), row.expected);
        EXPECT_EQ(local.Printer().ReceivedData().size(), row.received);
        EXPECT_EQ(OpenFiles(), filesBefore);
    }
}

// The A4 page: "clip.prn" unchanged, two new lines, the PF check pattern
// and a form feed, all on one sheet the printer reads without a fault.
class A4CheckPageTest : public ::testing::Test {
protected:
    A4CheckPageTest() { std::filesystem::current_path(dir.Path()); }
    ~A4CheckPageTest() override { std::filesystem::current_path(previous); }
    void WriteClip()
    {
        clip = PrintFileWriter::Build(PrintFileBuilder::CLIP_FILE);
        std::ofstream out(dir.File("clip.prn"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(clip.data()), static_cast<std::streamsize>(clip.size()));
    }

    std::filesystem::path previous = std::filesystem::current_path();
    TempDir dir;
    PrintingRig rig;
    TPCheckPattern check{rig.raster};
    SeededRandom random{7};
    std::vector<std::uint8_t> clip;
    // The window's repaint, as far as time is concerned.
    const TPCheckPattern::Repaint repaint = [this] { rig.clock.Repainted(); };
};

TEST_F(A4CheckPageTest, ClipThenThePFCheckOnOneSheet)
{
    WriteClip();
    ASSERT_EQ(check.PrintA4CheckPage(random, repaint), RC_OK);
    EXPECT_TRUE(rig.Printer().ProtocolErrors().empty());
    const std::vector<std::uint8_t>& received = rig.Printer().ReceivedData();
    ASSERT_GT(received.size(), clip.size() + 4);
    EXPECT_TRUE(std::equal(clip.begin(), clip.end(), received.begin())) << "the file goes first, unchanged";
    EXPECT_EQ(std::vector<std::uint8_t>(received.begin() + static_cast<std::ptrdiff_t>(clip.size()),
                                        received.begin() + static_cast<std::ptrdiff_t>(clip.size()) + 4),
              Bytes({0x0D, 0x0A, 0x0D, 0x0A}));
    EXPECT_EQ(received.back(), 0x0C);
    ASSERT_EQ(rig.Printer().Tray().Count(), 1u);
    const PrintedPage& sheet = rig.Printer().Tray().Last();
    EXPECT_EQ(sheet.BandsOfColor(0x00).size(), 38u) << "PW bands and marks";
    EXPECT_EQ(sheet.BandsOfColor(0x02).size(), 4u) << "PF check patches";
}

// The step before the PF block runs once the PW part and its new lines are
// out, so factory commands it sends land between them and the block; its
// failure ends the page there.
TEST_F(A4CheckPageTest, StepBeforeThePFBlockRunsBetweenTheParts)
{
    WriteClip();
    const std::vector<std::uint8_t> pfCaption = {'P', 'F', ' ', 'A', 'd', 'j', 'u', 's', 't', 0x00};
    for (const ResultCode stepResult : {RC_OK, RC_NO_RESPONSE}) {
        SCOPED_TRACE(stepResult);
        PrintingRig local;
        TPCheckPattern localCheck(local.raster);
        std::size_t receivedThen = 0;
        int runs = 0;
        const ResultCode rc = localCheck.PrintA4CheckPage(
            random, [&local] { local.clock.Repainted(); },
            [&] {
                ++runs;
                receivedThen = local.Printer().ReceivedData().size();
                return local.factory.FactoryPFValue(-2) == RC_OK ? stepResult : RC_NO_RESPONSE;
            });
        EXPECT_EQ(rc, stepResult);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(receivedThen, clip.size() + 4) << "after the file and its two new lines";
        const std::vector<std::uint8_t>& received = local.Printer().ReceivedData();
        const bool blockSent =
            std::search(received.begin(), received.end(), pfCaption.begin(), pfCaption.end()) != received.end();
        EXPECT_EQ(blockSent, stepResult == RC_OK);
        EXPECT_EQ(local.Printer().Tray().Count(), stepResult == RC_OK ? 1u : 0u);
        ASSERT_EQ(local.Printer().Interpreter().FactoryCommands().size(), 1u);
        EXPECT_EQ(local.Printer().Interpreter().FactoryCommands()[0].offset, clip.size() + 4);
    }
}

TEST_F(A4CheckPageTest, MissingClipPrintsNothing)
{
    EXPECT_EQ(check.PrintA4CheckPage(random, repaint), RC_FILE_OPEN_ERROR);
    EXPECT_TRUE(rig.sends.sends.empty());
    EXPECT_EQ(rig.raster.Count(), 0u);
}

// The closing form feed is the page's last word: its failure is the page's.
TEST_F(A4CheckPageTest, FailingFormFeedFailsThePage)
{
    WriteClip();
    int sends = 0;
    {
        PrintingRig counting;
        TPCheckPattern countingCheck(counting.raster);
        ASSERT_EQ(countingCheck.PrintA4CheckPage(random, [&counting] { counting.clock.Repainted(); }), RC_OK);
        sends = static_cast<int>(counting.sends.sends.size());
    }
    rig.Faults().FailNthCallOf(LinkOp::SendDataChannel, sends, RC_NO_RESPONSE);
    random.Seed(7);
    EXPECT_EQ(check.PrintA4CheckPage(random, repaint), RC_NO_RESPONSE);
    EXPECT_EQ(rig.sends.sends.back().bytes.back(), 0x0C);
    EXPECT_TRUE(rig.Printer().Tray().Empty());
}

} // namespace

namespace {

std::vector<std::uint8_t> Text(std::string_view text)
{
    return {text.begin(), text.end()};
}

// Each field at its exact width, whatever its value.
TEST(A3PlusFields, EachFieldHasItsExactWidth)
{
    struct Row {
        const char* name;
        std::string field;
        std::string expected;
    };
    using namespace std::string_literals;
    const Row rows[] = {
        {"counter 5", TPCheckPattern::CounterField("5"), "5\0   "s},
        {"counter 0", TPCheckPattern::CounterField("0"), "0\0   "s},
        {"counter 12", TPCheckPattern::CounterField("12"), "12\0  "s},
        {"counter 9999", TPCheckPattern::CounterField("9999"), "9999\0"s},
        {"counter 65535 has no room for the zero byte", TPCheckPattern::CounterField("65535"), "65535"},
        {"PF byte 200", TPCheckPattern::NumberField(200), "200\0"s},
        {"PF byte 7", TPCheckPattern::NumberField(7), "7\0\0\0"s},
        {"PF byte 0", TPCheckPattern::NumberField(0), "0\0\0\0"s},
        {"ink level -1", TPCheckPattern::NumberField(-1), "-1\0\0"s},
        {"ink level 100", TPCheckPattern::NumberField(100), "100\0"s},
        {"a level wider than the field is cut", TPCheckPattern::NumberField(-32768), "-327"},
        {"destination 0", TPCheckPattern::DestinationField(0), "World  "},
        {"destination 1", TPCheckPattern::DestinationField(1), "Japan  "},
        {"destination 2", TPCheckPattern::DestinationField(2), "ZAM/ZKR"},
        {"destination 3", TPCheckPattern::DestinationField(3), "unknown"},
        {"destination 255", TPCheckPattern::DestinationField(255), "unknown"},
        {"short ID padded", TPCheckPattern::ExactField("AB", 4), "AB\0\0"s},
        {"long ID cut", TPCheckPattern::ExactField("ABCDEF", 4), "ABCD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.field, row.expected);
    }
}

class A3PlusCheckPageTest : public ::testing::Test {
protected:
    TPCheckPattern::FieldReader Reader()
    {
        return [this](A3PlusPageFields& out) {
            ++reads;
            out = fields;
            return readResult;
        };
    }
    std::vector<std::uint8_t> Received() { return rig.Printer().ReceivedData(); }

    // Where the page's summary starts: after the last pattern's new line.
    static std::vector<std::uint8_t> Summary(const A3PlusPageFields& f)
    {
        using namespace std::string_literals;
        return Concat({Text("Head ID = \0"s), Text(TPCheckPattern::ExactField(f.headId, 25)), Text("\r\n\r\n"),
                       Text("USB ID = \0"s), Text(f.usbId), Text("\r\n\r\n"), Text("IEEE1394 ID = \0"s),
                       Text(f.ieee1394Id), Text("\r\n\r\n"), Text("PF Measurement ES3 Data = \0"s),
                       Text(TPCheckPattern::NumberField(f.pfMeasurementEs3)), Text("\r\n"),
                       Text("PF Measurement ES5 Data = \0"s), Text(TPCheckPattern::NumberField(f.pfMeasurementEs5)),
                       Text("\r\n\r\n"), Text("Market Destination is \0"s),
                       Text(TPCheckPattern::DestinationField(f.destination)), Text("\r\n\r\n")});
    }

    static bool EndsWith(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& tail)
    {
        return bytes.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), bytes.rbegin());
    }

    PrintingRig rig;
    TPCheckPattern check{rig.raster};
    A3PlusPageFields fields{"5", "1A2B3C4D5EFGHJKLMNPQRS12X", "ABCDE12345K3F8H2A7", "0000090A0B", 3, 200, 7};
    ResultCode readResult = RC_OK;
    int reads = 0;
};

// The counter heads the sheet, the patterns follow, the summary closes it;
// the printer reads it all without a fault and ejects one sheet.
TEST_F(A3PlusCheckPageTest, CounterPatternsAndSummaryOnOneSheet)
{
    using namespace std::string_literals;
    rig.Printer().SetInkTextWord(0, 0x4349); // a marker word: levels not valid
    ASSERT_EQ(check.PrintA3PlusCheckPage(Reader(), rig.status), RC_OK);
    const std::vector<std::uint8_t> received = Received();
    const std::vector<std::uint8_t> head =
        Concat({Text("Waste Ink Pad counter value = \0"s), Bytes({0x35, 0x00, 0x20, 0x20, 0x20}), Text("\r\n\r\n"),
                Text("Beta pattern(BK-C-M/G-LC-LM/Y)\0\r\n"s)});
    ASSERT_GT(received.size(), head.size());
    EXPECT_EQ(Hex({received.begin(), received.begin() + static_cast<std::ptrdiff_t>(head.size())}), Hex(head));
    // Without valid ink levels the destination's lines go straight to the form feed.
    EXPECT_TRUE(EndsWith(received, Concat({Text("\r\n"), Summary(fields), Bytes({0x0C})})));
    EXPECT_NE(Hex(received).find(Hex(Text("Dot check pattern(BK-C-M/G-LC-LM/Y)\0\r\n"s))), std::string::npos);
    EXPECT_TRUE(rig.Printer().ProtocolErrors().empty());
    ASSERT_EQ(rig.Printer().Tray().Count(), 1u);
    const std::string text = rig.Printer().Tray().Last().AllText();
    for (const char* line : {"Head ID = ", "USB ID = ABCDE12345K3F8H2A7", "IEEE1394 ID = 0000090A0B",
                             "PF Measurement ES3 Data = 200", "Market Destination is unknown"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// Valid levels follow the destination, each label with its zero byte, a
// four-byte level and "%", Yellow ending the first line.
TEST_F(A3PlusCheckPageTest, ValidInkLevelsComeBeforeTheFormFeed)
{
    using namespace std::string_literals;
    const int levels[] = {100, 0, 55, 7, 9, 42, 81};
    for (std::size_t ink = 0; ink < 7; ++ink)
        rig.Printer().SetInkLevel(ink, levels[ink]);
    ASSERT_EQ(check.PrintA3PlusCheckPage(Reader(), rig.status), RC_OK);
    const std::vector<std::uint8_t> inks =
        Concat({Text("Black = \0"s), Text("100\0%"s), Text("   Cyan = \0"s), Text("0\0\0\0%"s),
                Text("         Magenta = \0"s), Text("55\0\0%"s), Text("         Yellow = \0"s), Text("7\0\0\0%"s),
                Text("\r\n"), Text("              Light Cyan = \0"s), Text("9\0\0\0%"s), Text("   Light Magenta = \0"s),
                Text("42\0\0%"s), Text("   Gray = \0"s), Text("81\0\0%"s), Bytes({0x0C})});
    EXPECT_TRUE(EndsWith(Received(), Concat({Summary(fields), inks}))) << Hex(Received());
    EXPECT_TRUE(rig.Printer().ProtocolErrors().empty());
}

// The counter field is made anew for every page: a count that dropped from
// five digits leaves none of the old digits behind.
TEST_F(A3PlusCheckPageTest, SecondPageAfterTheCounterDroppedPrintsTheNewCount)
{
    const std::vector<std::uint8_t> prefix = Text("Waste Ink Pad counter value = ");
    const auto counterField = [&] {
        const std::vector<std::uint8_t> received = Received();
        const auto at = received.begin() + static_cast<std::ptrdiff_t>(prefix.size()) + 1;
        return std::vector<std::uint8_t>(at, at + 5);
    };
    fields.wasteInkCounter = "65535";
    ASSERT_EQ(check.PrintA3PlusCheckPage(Reader(), rig.status), RC_OK);
    EXPECT_EQ(counterField(), Bytes({0x36, 0x35, 0x35, 0x33, 0x35}));
    rig.Printer().ClearReceivedData();
    fields.wasteInkCounter = "12";
    ASSERT_EQ(check.PrintA3PlusCheckPage(Reader(), rig.status), RC_OK);
    EXPECT_EQ(counterField(), Bytes({0x31, 0x32, 0x00, 0x20, 0x20}));
}

// A field that cannot be read ends the page before anything is sent.
TEST_F(A3PlusCheckPageTest, FailingFieldReadSendsNothing)
{
    readResult = RC_USB_ID_ERROR;
    EXPECT_EQ(check.PrintA3PlusCheckPage(Reader(), rig.status), RC_USB_ID_ERROR);
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(rig.sends.sends.empty());
    EXPECT_EQ(rig.raster.Count(), 0u);
}

// The page's one status read and its closing form feed: a failure of either
// is the page's result, and no sheet comes out after it.
TEST_F(A3PlusCheckPageTest, FailingStatusReadOrFormFeedFailsThePage)
{
    int sends = 0;
    {
        PrintingRig counting;
        TPCheckPattern countingCheck(counting.raster);
        ASSERT_EQ(countingCheck.PrintA3PlusCheckPage(Reader(), counting.status), RC_OK);
        sends = static_cast<int>(counting.sends.sends.size());
    }
    {
        SCOPED_TRACE("form feed");
        PrintingRig local;
        TPCheckPattern localCheck(local.raster);
        local.Faults().FailNthCallOf(LinkOp::SendDataChannel, sends, RC_NO_RESPONSE);
        EXPECT_EQ(localCheck.PrintA3PlusCheckPage(Reader(), local.status), RC_NO_RESPONSE);
        EXPECT_EQ(local.sends.sends.back().bytes.back(), 0x0C);
        EXPECT_TRUE(local.Printer().Tray().Empty());
    }
    {
        SCOPED_TRACE("status read");
        PrintingRig local;
        TPCheckPattern localCheck(local.raster);
        local.Faults().FailNthCallOf(LinkOp::InquireStatus, 1, RC_NO_RESPONSE);
        EXPECT_EQ(localCheck.PrintA3PlusCheckPage(Reader(), local.status), RC_NO_RESPONSE);
        const std::vector<std::uint8_t> received = local.Printer().ReceivedData();
        EXPECT_TRUE(received.empty() || received.back() != 0x0C) << "no form feed after the failure";
        EXPECT_TRUE(local.Printer().Tray().Empty());
    }
}

} // namespace
