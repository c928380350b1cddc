#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>

#include "platform/seededrandom.h"
#include "printing/checkpattern.h"
#include "printing/printfiles.h"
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
    const std::vector<std::uint8_t> file = PrintFileBuilder::Build(PrintFileBuilder::PIXEL_SHIFT_FILE);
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
        clip = PrintFileBuilder::Build(PrintFileBuilder::CLIP_FILE);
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
