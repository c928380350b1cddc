/*
 * Checks the raster writer. Each command helper appends its encoded bytes to a fixed block, and
 * the block goes to the link as one send once it holds 1000 bytes, on SendBuffer, or on FormFeed.
 * A PrintingRig joins the writer to a recorded link, a virtual printer, a virtual clock, scripted
 * dialogs and injectable faults, so each test reads back what was sent, slept and shown. Refused
 * sends are retried; other failures are returned and, outside a TPRaster::Job, drop the pending
 * bytes. Inside a Job the first failure sticks until the Job ends, and broken size limits stop the
 * program before anything is stored.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <numeric>

#include "printingrig.h"

namespace {

// Copies the unsent bytes of the block into a vector so tests can compare them by value.
std::vector<std::uint8_t> Pending(const TPRaster& raster)
{
    return {raster.Pending().begin(), raster.Pending().end()};
}

// Concatenates times copies of unit, so zero times gives an empty vector; Repeat(6, {0x89, 0x00})
// is twelve bytes, six runs of 120 zeros.
std::vector<std::uint8_t> Repeat(std::size_t times, std::vector<std::uint8_t> unit)
{
    std::vector<std::uint8_t> all;
    for (std::size_t i = 0; i < times; ++i)
        all.insert(all.end(), unit.begin(), unit.end());
    return all;
}

// Every command operation appends exactly its bytes and sends nothing.
TEST(RasterCommandTest, EachOperationAppendsItsBytes)
{
    struct Row {
        const char* name;
        std::function<ResultCode(TPRaster&)> op;
        std::vector<std::uint8_t> bytes;
    };
    // Numbers of two bytes are little-endian: MoveVertical(410) gives 0x9A 0x01 (0x019A is 410). A
    // run's count byte is 257 minus the count, modulo 256: 1 gives 0x00, 2 gives 0xFF, 120 gives
    // 0x89 and 129 gives 0x80. RepeatFill splits into runs of 120, so 1140 is nine runs plus 60
    // (0xC5), and 121 is 120 plus 1. SetDotSize writes 0 for a code it does not know, and NewLines
    // writes nothing for zero or a negative count.
    const Row rows[] = {
        {"InitPrinter", [](TPRaster& r) { return r.InitPrinter(); }, Bytes({0x1B, 0x40})},
        {"SelectGraphicsMode", [](TPRaster& r) { return r.SelectGraphicsMode(); },
         Bytes({0x1B, 0x28, 0x47, 0x01, 0x00, 0x01})},
        {"SetUnit 10", [](TPRaster& r) { return r.SetUnit(10); }, Bytes({0x1B, 0x28, 0x55, 0x01, 0x00, 0x0A})},
        {"SetUnit 5", [](TPRaster& r) { return r.SetUnit(5); }, Bytes({0x1B, 0x28, 0x55, 0x01, 0x00, 0x05})},
        {"SetUnitExtended", [](TPRaster& r) { return r.SetUnitExtended(); },
         Bytes({0x1B, 0x28, 0x55, 0x05, 0x00, 0x08, 0x02, 0x01, 0x40, 0x0B})},
        {"SetDirection 3", [](TPRaster& r) { return r.SetDirection(3); }, Bytes({0x1B, 0x55, 0x03})},
        {"SetDotSize VSD1", [](TPRaster& r) { return r.SetDotSize(DOT_VSD1); },
         Bytes({0x1B, 0x28, 0x65, 0x02, 0x00, 0x00, 0x12})},
        {"SetDotSize VSD2", [](TPRaster& r) { return r.SetDotSize(DOT_VSD2); },
         Bytes({0x1B, 0x28, 0x65, 0x02, 0x00, 0x00, 0x11})},
        {"SetDotSize VSD2'", [](TPRaster& r) { return r.SetDotSize(DOT_VSD2D); },
         Bytes({0x1B, 0x28, 0x65, 0x02, 0x00, 0x00, 0x13})},
        {"SetDotSize VSD4", [](TPRaster& r) { return r.SetDotSize(DOT_VSD4); },
         Bytes({0x1B, 0x28, 0x65, 0x02, 0x00, 0x00, 0x10})},
        {"SetDotSize 0", [](TPRaster& r) { return r.SetDotSize(0); },
         Bytes({0x1B, 0x28, 0x65, 0x02, 0x00, 0x00, 0x00})},
        {"SetDotSize unknown", [](TPRaster& r) { return r.SetDotSize(14); },
         Bytes({0x1B, 0x28, 0x65, 0x02, 0x00, 0x00, 0x00})},
        {"SetColorMode 0", [](TPRaster& r) { return r.SetColorMode(0); },
         Bytes({0x1B, 0x28, 0x4B, 0x02, 0x00, 0x00, 0x01})},
        {"SetColorMode 1", [](TPRaster& r) { return r.SetColorMode(1); },
         Bytes({0x1B, 0x28, 0x4B, 0x02, 0x00, 0x00, 0x02})},
        {"SetColorMode 2", [](TPRaster& r) { return r.SetColorMode(2); },
         Bytes({0x1B, 0x28, 0x4B, 0x02, 0x00, 0x00, 0x00})},
        {"JobHeader(10, 1, 10, 1)", [](TPRaster& r) { return r.JobHeader(10, 1, DOT_VSD1, 1); },
         Bytes({0x1B, 0x40, 0x1B, 0x28, 0x47, 0x01, 0x00, 0x01, 0x1B, 0x28, 0x55, 0x01, 0x00, 0x0A, 0x1B, 0x55,
                0x01, 0x1B, 0x28, 0x65, 0x02, 0x00, 0x00, 0x12, 0x1B, 0x28, 0x4B, 0x02, 0x00, 0x00, 0x02})},
        {"LineHome", [](TPRaster& r) { return r.LineHome(); }, Bytes({0x1B, 0x3C, 0x0D})},
        {"MoveVertical(410)", [](TPRaster& r) { return r.MoveVertical(410); },
         Bytes({0x1B, 0x28, 0x76, 0x02, 0x00, 0x9A, 0x01})},
        {"MoveVertical(0)", [](TPRaster& r) { return r.MoveVertical(0); },
         Bytes({0x1B, 0x28, 0x76, 0x02, 0x00, 0x00, 0x00})},
        {"MoveHorizontal(1520)", [](TPRaster& r) { return r.MoveHorizontal(1520); }, Bytes({0x1B, 0x5C, 0xF0, 0x05})},
        {"SetRasterResolution 1440", [](TPRaster& r) { return r.SetRasterResolution(0xA0, 0x05, 8, 4); },
         Bytes({0x1B, 0x28, 0x44, 0x04, 0x00, 0xA0, 0x05, 0x08, 0x04})},
        {"RasterBlock(10, 1, 2, 1143, 96)", [](TPRaster& r) { return r.RasterBlock(INK_GRAY, 1, 2, 1143, 96); },
         Bytes({0x1B, 0x69, 0x10, 0x01, 0x02, 0x77, 0x04, 0x60, 0x00})},
        {"NewLines(2)", [](TPRaster& r) { return r.NewLines(2); }, Bytes({0x0D, 0x0A, 0x0D, 0x0A})},
        {"NewLines(0)", [](TPRaster& r) { return r.NewLines(0); }, {}},
        {"NewLines(-3)", [](TPRaster& r) { return r.NewLines(-3); }, {}},
        {"RepeatSend(1, C0)", [](TPRaster& r) { return r.RepeatSend(1, 0xC0); }, Bytes({0x00, 0xC0})},
        {"RepeatSend(2, 0)", [](TPRaster& r) { return r.RepeatSend(2, 0); }, Bytes({0xFF, 0x00})},
        {"RepeatSend(120, 0)", [](TPRaster& r) { return r.RepeatSend(120, 0); }, Bytes({0x89, 0x00})},
        {"RepeatSend(125, FF)", [](TPRaster& r) { return r.RepeatSend(125, 0xFF); }, Bytes({0x84, 0xFF})},
        {"RepeatSend(129, 0)", [](TPRaster& r) { return r.RepeatSend(129, 0); }, Bytes({0x80, 0x00})},
        {"RepeatFill(1140, 0)", [](TPRaster& r) { return r.RepeatFill(1140, 0); },
         Concat({Repeat(9, Bytes({0x89, 0x00})), Bytes({0xC5, 0x00})})},
        {"RepeatFill(720, 0)", [](TPRaster& r) { return r.RepeatFill(720, 0); }, Repeat(6, Bytes({0x89, 0x00}))},
        {"RepeatFill(121, 55)", [](TPRaster& r) { return r.RepeatFill(121, 0x55); }, Bytes({0x89, 0x55, 0x00, 0x55})},
        {"AddCaption", [](TPRaster& r) { return r.AddCaption("Uni-D"); }, Bytes({'U', 'n', 'i', '-', 'D', 0x00})},
        {"AddText", [](TPRaster& r) { return r.AddText("PF\r"); }, Bytes({'P', 'F', 0x0D})},
    };
    // A fresh rig for each row, so no row sees bytes left pending by the one before.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PrintingRig rig;
        EXPECT_EQ(row.op(rig.raster), RC_OK);
        // Compared as hex text so a mismatch prints readable bytes.
        EXPECT_EQ(Hex(Pending(rig.raster)), Hex(row.bytes));
        // Every row stays far below the 1000 bytes that trigger a send, so the link must not be
        // called.
        EXPECT_TRUE(rig.sends.sends.empty());
    }
}

// The colour byte of the block header is not the colour code.
TEST(RasterCommandTest, RasterBlockSendsThePrintersColourByte)
{
    // Each light ink's byte is its base ink's byte plus 0x10: black 0x00 to gray 0x10, cyan 0x02
    // to 0x12, magenta 0x01 to 0x11.
    const std::pair<InkColor, std::uint8_t> rows[] = {
        {INK_BLACK, 0x00}, {INK_CYAN, 0x02},       {INK_MAGENTA, 0x01},       {INK_YELLOW, 0x04},
        {INK_GRAY, 0x10},  {INK_LIGHT_CYAN, 0x12}, {INK_LIGHT_MAGENTA, 0x11},
    };
    for (const auto& [color, byte] : rows) {
        SCOPED_TRACE(static_cast<int>(color));
        PrintingRig rig;
        // Width 720 is encoded as 0xD0 0x02 (0x02D0) and height 96 as 0x60 0x00, so only the
        // colour byte differs between rows.
        ASSERT_EQ(rig.raster.RasterBlock(color, 1, 1, 720, 96), RC_OK);
        EXPECT_EQ(Hex(Pending(rig.raster)), Hex(Bytes({0x1B, 0x69, byte, 0x01, 0x01, 0xD0, 0x02, 0x60, 0x00})));
    }
}

// Feeds the writer recognisable bytes and keeps a copy of everything offered, so what reaches the
// printer can be checked byte for byte.
class RasterBufferTest : public testing::Test {
protected:
    // Each byte comes from a running counter modulo 251 that carries across calls, so successive
    // bytes differ and a chunk that is sent twice, dropped or reordered shows up.
    ResultCode AddCounting(std::size_t n)
    {
        std::vector<std::uint8_t> bytes(n);
        for (auto& byte : bytes)
            byte = static_cast<std::uint8_t>(next_++ % 251);
        // Recorded before AddData runs, so appended_ holds the bytes even when the append fails.
        appended_.insert(appended_.end(), bytes.begin(), bytes.end());
        return rig.raster.AddData(bytes);
    }

    // Lengths of the link sends in call order; a send of zero bytes still appears as 0.
    std::vector<std::size_t> SendLengths() const
    {
        std::vector<std::size_t> lengths;
        for (const auto& send : rig.sends.sends)
            lengths.push_back(send.bytes.size());
        return lengths;
    }

    // Checks that the block beyond Count() is all zero, a rule the tests check after sends, failed
    // sends and job ends.
    bool BlockZeroPastCount() const
    {
        const auto& block = rig.raster.Block();
        return std::all_of(block.begin() + static_cast<std::ptrdiff_t>(rig.raster.Count()), block.end(),
                           [](std::uint8_t byte) { return byte == 0; });
    }

    PrintingRig rig;
    // Every byte AddCounting offered, in order, whether or not the writer took it.
    std::vector<std::uint8_t> appended_;
    unsigned next_ = 1;
};

// The 1000th byte sends exactly one chunk; the block is empty and zeroed after it.
TEST_F(RasterBufferTest, ChunksOfExactlyOneThousandBytes)
{
    // 999 bytes stay one short of the 1000 that trigger a send.
    ASSERT_EQ(AddCounting(999), RC_OK);
    EXPECT_TRUE(rig.sends.sends.empty());
    EXPECT_EQ(rig.raster.Count(), 999u);

    // The 1000th byte fills the chunk: one send of 1000, then the block is empty.
    ASSERT_EQ(AddCounting(1), RC_OK);
    EXPECT_EQ(SendLengths(), std::vector<std::size_t>({1000}));
    EXPECT_EQ(rig.raster.Count(), 0u);
    EXPECT_TRUE(BlockZeroPastCount());
    EXPECT_EQ(rig.Printer().ReceivedData(), appended_);
}

TEST_F(RasterBufferTest, TwentyFiveAppendsOfOneHundredLeaveFiveHundredPending)
{
    // 2500 bytes: sends at 1000 and at 2000, leaving 500 pending.
    for (int i = 0; i < 25; ++i)
        ASSERT_EQ(AddCounting(100), RC_OK);
    EXPECT_EQ(SendLengths(), std::vector<std::size_t>({1000, 1000}));
    EXPECT_EQ(rig.raster.Count(), 500u);
    EXPECT_TRUE(BlockZeroPastCount());

    // SendBuffer flushes the partial chunk as a third, shorter send.
    ASSERT_EQ(rig.raster.SendBuffer(), RC_OK);
    EXPECT_EQ(SendLengths(), std::vector<std::size_t>({1000, 1000, 500}));
    EXPECT_EQ(rig.Printer().ReceivedData(), appended_);
}

TEST_F(RasterBufferTest, SendBufferWithNothingPendingStillCallsTheLink)
{
    // An empty block still makes one link call, of zero bytes.
    EXPECT_EQ(rig.raster.SendBuffer(), RC_OK);
    EXPECT_EQ(SendLengths(), std::vector<std::size_t>({0}));
}

TEST_F(RasterBufferTest, FormFeedSendsEverythingPending)
{
    ASSERT_EQ(AddCounting(10), RC_OK);
    // FormFeed appends the form feed byte 0x0C after the pending data and sends it all.
    ASSERT_EQ(rig.raster.FormFeed(), RC_OK);
    appended_.push_back(0x0C);
    EXPECT_EQ(rig.Printer().ReceivedData(), appended_);
    EXPECT_EQ(rig.raster.Count(), 0u);
}

// Paper out: the box, then a 500 ms wait after it closes, then the data goes.
TEST_F(RasterBufferTest, PaperOutShowsTheBoxWaitsAndSendsOnceLoaded)
{
    ASSERT_EQ(AddCounting(40), RC_OK);
    rig.Printer().SetPaperLoaded(false);
    // Stays -1 if the box is never shown.
    std::int64_t sleptWhenShown = -1;
    // Loading paper inside the box stands for the user reloading before clicking OK; reading the
    // clock there shows that no sleep came before the box.
    rig.dialogs.OnShow([&](const DialogRequest&) {
        sleptWhenShown = rig.clock.SleptMs();
        rig.Printer().SetPaperLoaded(true);
    });

    // The first send is refused for lack of paper, the box shows, a 500 ms sleep follows, and a
    // second send of the same 40 bytes is taken.
    ASSERT_EQ(rig.raster.SendBuffer(), RC_OK);

    ASSERT_EQ(rig.dialogs.Shown().size(), 1u);
    const DialogRequest& box = rig.dialogs.Shown()[0];
    EXPECT_EQ(box.text,
              "Paper not loaded correctly.\nReload the paper and press the Paper button on the printer.\n"
              "Then click the [OK] button on the screen.");
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.icon, DialogIcon::Error);
    EXPECT_EQ(box.owner, DialogOwner::MainWindow);
    EXPECT_EQ(box.buttons, DialogButtons::Ok);
    EXPECT_EQ(sleptWhenShown, 0);
    EXPECT_EQ(rig.clock.SleptMs(), 500);
    EXPECT_EQ(rig.clock.SleepCount(), 1);
    EXPECT_EQ(SendLengths(), std::vector<std::size_t>({40, 40}));
    EXPECT_EQ(rig.Printer().ReceivedData(), appended_);
}

// Each refused round reads the status once; the box comes back every round
// until the paper is in.
TEST_F(RasterBufferTest, PaperBoxComesBackEveryRoundUntilPaperIsLoaded)
{
    rig.Printer().SetPaperLoaded(false);
    // Paper returns only while the third box is open, so the first two rounds are refused again.
    rig.dialogs.OnShow([&](const DialogRequest&) {
        if (rig.dialogs.Shown().size() == 3)
            rig.Printer().SetPaperLoaded(true);
    });
    // The thousandth byte triggers the send inside AddData, so the whole retry loop runs within
    // this call.
    ASSERT_EQ(AddCounting(1000), RC_OK);
    EXPECT_EQ(rig.dialogs.Shown().size(), 3u);
    // Three rounds of 500 ms; four sends, three refused and the last taken.
    EXPECT_EQ(rig.clock.SleptMs(), 1500);
    EXPECT_EQ(SendLengths(), std::vector<std::size_t>({1000, 1000, 1000, 1000}));
    EXPECT_EQ(rig.raster.Count(), 0u);
}

// How a refused or failed send ends. A send the printer refuses for now is
// tried again with its bytes; a call outside any job that fails leaves
// nothing behind.
TEST_F(RasterBufferTest, SendFailuresEndAsTheRetryPolicySays)
{
    struct Row {
        const char* name;
        std::function<void(PrintingRig&)> setUp;
        ResultCode rc;
        std::size_t sendCalls;
        int sleeps;
        std::size_t boxes;
    };
    // Only D4_DETAIL_NOT_TAKEN leads to a retry after one sleep; another D4 detail, a code other
    // than D4, a failed status read and a printer error other than paper are each returned after
    // the first send.
    const Row rows[] = {
        {"other D4 detail",
         [](PrintingRig& r) { r.Faults().FailNthCallOf(LinkOp::SendDataChannel, 1, RC_D4_ERROR, 7); }, RC_D4_ERROR, 1,
         0, 0},
        {"not a D4 error", [](PrintingRig& r) { r.Faults().FailNthCallOf(LinkOp::SendDataChannel, 1, RC_NO_RESPONSE); },
         RC_NO_RESPONSE, 1, 0, 0},
        {"status read fails",
         [](PrintingRig& r) {
             // The refusal makes the writer read the status, and that read is the call that fails.
             r.Printer().SetRefuseData(true);
             r.Faults().FailNthCallOf(LinkOp::InquireStatus, 1, RC_LINK_ERROR);
         },
         RC_LINK_ERROR, 1, 0, 0},
        {"printer error other than paper",
         [](PrintingRig& r) {
             r.Printer().SetRefuseData(true);
             r.Printer().SetState(PRINTER_STATE_ERROR, 4);
         },
         RC_PRINTER_ERROR, 1, 0, 0},
        {"not taken once, printer busy",
         [](PrintingRig& r) { r.Faults().FailNthCallOf(LinkOp::SendDataChannel, 1, RC_D4_ERROR, D4_DETAIL_NOT_TAKEN); },
         RC_OK, 2, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PrintingRig r;
        // Three bytes pending, so each failure has data to discard.
        ASSERT_EQ(r.raster.AddData({1, 2, 3}), RC_OK);
        row.setUp(r);
        EXPECT_EQ(r.raster.SendBuffer(), row.rc);
        EXPECT_EQ(r.sends.sends.size(), row.sendCalls);
        EXPECT_EQ(r.clock.SleepCount(), row.sleeps);
        EXPECT_EQ(r.dialogs.Shown().size(), row.boxes);
        // Outside a job, every row ends with an empty, zeroed block, whether the send succeeded or
        // failed.
        EXPECT_EQ(r.raster.Count(), 0u);
        EXPECT_EQ(r.raster.Block(), (std::array<std::uint8_t, TPRaster::BLOCK_SIZE>{}));
    }
}

// Inside a job a failed chunk stays while the job runs: later appends never
// write past it. When the job ends it is dropped, and the next job's bytes
// reach the printer alone.
TEST_F(RasterBufferTest, FailedChunkIsNeverOverrunAndGoesWithItsJob)
{
    {
        // In this scope the Job makes the first failure stick; its end at the closing brace drops
        // what is pending.
        TPRaster::Job job(rig.raster);
        ASSERT_EQ(AddCounting(990), RC_OK);
        rig.Faults().FailEveryCallOf(LinkOp::SendDataChannel, RC_NO_RESPONSE);
        // 990 plus 20: the first 10 fill the block to 1000 and trigger the failing send, and the
        // other 10 are not stored.
        EXPECT_EQ(AddCounting(20), RC_NO_RESPONSE);
        EXPECT_EQ(rig.raster.Count(), 1000u);
        const std::vector<std::uint8_t> kept(appended_.begin(), appended_.begin() + 1000);

        // Each later append returns the stored failure and stores nothing, so the failed chunk is
        // never overwritten.
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(rig.raster.AddData({0xEE, 0xEE}), RC_NO_RESPONSE);
        EXPECT_EQ(rig.raster.Count(), 1000u);
        EXPECT_EQ(Pending(rig.raster), kept);
        EXPECT_TRUE(BlockZeroPastCount());
    }
    // The Job's end dropped the kept chunk.
    EXPECT_EQ(rig.raster.Count(), 0u);
    EXPECT_TRUE(BlockZeroPastCount());

    // With the fault cleared, the printer receives only the new bytes and nothing of the dropped
    // chunk.
    rig.Faults().ClearEveryCallOf(LinkOp::SendDataChannel);
    ASSERT_EQ(rig.raster.AddData({0xA1, 0xA2}), RC_OK);
    ASSERT_EQ(rig.raster.SendBuffer(), RC_OK);
    EXPECT_EQ(rig.Printer().ReceivedData(), Bytes({0xA1, 0xA2}));
}

// Outside a job each call stands alone: the chunk a failed append could not
// send is gone, and the next bytes start a clean block.
TEST_F(RasterBufferTest, AFailedAppendOutsideAJobLeavesNothingBehind)
{
    // Detail 2 is not the detail that is retried, so the failure is returned.
    rig.Faults().FailNthCallOf(LinkOp::SendDataChannel, 1, RC_D4_ERROR, 2);
    EXPECT_EQ(AddCounting(1000), RC_D4_ERROR);
    // Outside a job the chunk that failed is discarded at once.
    EXPECT_EQ(rig.raster.Count(), 0u);
    ASSERT_EQ(rig.raster.AddData({0xB1}), RC_OK);
    ASSERT_EQ(rig.raster.SendBuffer(), RC_OK);
    EXPECT_EQ(rig.Printer().ReceivedData(), Bytes({0xB1}));
}

// Inside a job the first failure sticks: later appends, sends and steps
// past the writer reach nothing and return it, and a job inside shares it.
// Once the job ends its bytes are dropped, those appended before it began
// included, and the next job starts clean.
TEST_F(RasterBufferTest, AJobKeepsItsFirstFailureUntilItEnds)
{
    // Ten bytes pending before the job begins; the job's end drops them as well.
    ASSERT_EQ(AddCounting(10), RC_OK);
    {
        TPRaster::Job job(rig.raster);
        rig.Faults().FailNthCallOf(LinkOp::SendDataChannel, 1, RC_D4_ERROR, 7);
        EXPECT_EQ(rig.raster.SendBuffer(), RC_D4_ERROR);
        EXPECT_EQ(rig.raster.AddData({1, 2}), RC_D4_ERROR);
        EXPECT_EQ(rig.raster.FormFeed(), RC_D4_ERROR);
        {
            // A nested Job reports the outer job's failure as its own result.
            TPRaster::Job inner(rig.raster);
            EXPECT_EQ(rig.raster.SendBuffer(), RC_D4_ERROR);
            EXPECT_EQ(inner.Result(), RC_D4_ERROR);
        }
        // The inner job's end leaves the outer one's bytes alone.
        EXPECT_EQ(rig.raster.Count(), 10u);
        bool ran = false;
        // Once the job has failed, Run skips the step and returns the stored failure.
        EXPECT_EQ(job.Run([&] {
            ran = true;
            return RC_OK;
        }),
                  RC_D4_ERROR);
        EXPECT_FALSE(ran);
        EXPECT_EQ(job.Result(), RC_D4_ERROR);
        // Only the first send reached the link; every later call stopped before it.
        EXPECT_EQ(rig.sends.sends.size(), 1u);
        EXPECT_EQ(rig.raster.Count(), 10u);
    }
    // Leaving the outer job clears the failed state and the pending bytes.
    EXPECT_FALSE(rig.raster.Failed());
    EXPECT_EQ(rig.raster.Count(), 0u);
    ASSERT_EQ(rig.raster.AddData({0xA1}), RC_OK);
    ASSERT_EQ(rig.raster.SendBuffer(), RC_OK);
    EXPECT_EQ(rig.Printer().ReceivedData(), Bytes({0xA1}));
}

// A job that ends well keeps what it has not sent yet for whoever sends next.
TEST_F(RasterBufferTest, AGoodJobLeavesItsPendingBytes)
{
    {
        TPRaster::Job job(rig.raster);
        ASSERT_EQ(AddCounting(10), RC_OK);
    }
    // A job that ends without failure leaves its 10 bytes pending for the next send.
    EXPECT_EQ(rig.raster.Count(), 10u);
    ASSERT_EQ(rig.raster.SendBuffer(), RC_OK);
    EXPECT_EQ(rig.Printer().ReceivedData(), appended_);
}

// A step past the writer that fails (a factory command) fails the job: the
// writer takes nothing more until the job ends.
TEST_F(RasterBufferTest, AFailedStepPastTheWriterEndsTheJob)
{
    {
        TPRaster::Job job(rig.raster);
        // Run returns the step's own failure and records it for the job.
        EXPECT_EQ(job.Run([] { return RC_NO_RESPONSE; }), RC_NO_RESPONSE);
        EXPECT_EQ(rig.raster.AddData({1, 2, 3}), RC_NO_RESPONSE);
        EXPECT_EQ(rig.raster.SendBuffer(), RC_NO_RESPONSE);
        // Nothing was pending when the step failed, and later appends are refused, so the block
        // stays empty.
        EXPECT_EQ(rig.raster.Count(), 0u);
        EXPECT_TRUE(rig.sends.sends.empty());
    }
    // After the job ends the failure is gone and sending works again.
    EXPECT_EQ(rig.raster.SendBuffer(), RC_OK);
}

// Broken limits end the program before any byte of the command is stored.
TEST_F(RasterBufferTest, BrokenLimitsStopBeforeAnythingIsStored)
{
    struct Row {
        const char* name;
        std::function<ResultCode(TPRaster&)> op;
        const char* message;
    };
    // The limits: an append above 1000 bytes, a caption whose terminating zero makes it 1001
    // bytes, a run outside 1 to 129, and a fill of zero, which is reported as a RepeatSend error.
    const Row rows[] = {
        {"append of 1001", [](TPRaster& r) { return r.AddData(std::vector<std::uint8_t>(1001, 7)); },
         "AddData() error"},
        {"caption of 1000 characters", [](TPRaster& r) { return r.AddCaption(std::string(1000, 'x')); },
         "AddData() error"},
        {"run of 130", [](TPRaster& r) { return r.RepeatSend(130, 0); }, "RepeatSend() error"},
        {"run of 0", [](TPRaster& r) { return r.RepeatSend(0, 0); }, "RepeatSend() error"},
        {"fill of 0", [](TPRaster& r) { return r.RepeatFill(0, 0); }, "RepeatSend() error"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PrintingRig r;
        // Bytes pending before the broken call show that it stored nothing.
        ASSERT_EQ(r.raster.AddData({9, 9, 9}), RC_OK);
        // The recording stop throws instead of ending the process, so the test can check the
        // writer's state afterwards.
        EXPECT_THROW(row.op(r.raster), RecordingFatalStop::Stopped);
        EXPECT_EQ(r.fatal.lastMessage, row.message);
        EXPECT_EQ(Pending(r.raster), Bytes({9, 9, 9}));
        EXPECT_TRUE(r.sends.sends.empty());
    }
}

TEST_F(RasterBufferTest, AnAppendOfExactlyOneThousandIsAllowed)
{
    // Exactly 1000 bytes is within the limit and fills one chunk, which is sent at once.
    EXPECT_EQ(AddCounting(1000), RC_OK);
    EXPECT_EQ(SendLengths(), std::vector<std::size_t>({1000}));
}

// The program's own ending: the message on standard error and a failure exit.
TEST(FatalStopDeathTest, DefaultStopPrintsTheMessageAndExits)
{
    // The default stop ends the process, so it runs in a death test; the pattern escapes the
    // parentheses because it is a regular expression.
    StderrFatalStop stop;
    EXPECT_EXIT(stop.Stop("RepeatSend() error"), testing::ExitedWithCode(EXIT_FAILURE), "RepeatSend\\(\\) error");
}

} // namespace
