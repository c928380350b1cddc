#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "printingrig.h"

namespace {

const std::vector<std::uint8_t> ENTER = Bytes({0x1B, 0x28, 0x52, 0x08, 0x00, 0x00, 'R', 'E', 'M', 'O', 'T', 'E', '1'});
const std::vector<std::uint8_t> EXIT = Bytes({0x1B, 0x00, 0x00, 0x00});

std::vector<std::uint8_t> Table(int table)
{
    const auto& bytes = TPRemoteComm::Table(table);
    return {bytes.begin(), bytes.end()};
}

TEST(RemoteCommTest, EnterAndExitOnlyAppend)
{
    PrintingRig rig;
    ASSERT_EQ(rig.remote.RemoteModeEnter(), RC_OK);
    ASSERT_EQ(rig.remote.RemoteModeExit(), RC_OK);
    EXPECT_EQ(Hex({rig.raster.Pending().begin(), rig.raster.Pending().end()}), Hex(Concat({ENTER, EXIT})));
    EXPECT_TRUE(rig.sends.sends.empty());
}

// Each remote operation is one flush of exactly its bytes; the printer
// reads them without a fault.
TEST(RemoteCommTest, OperationsSendTheirFramesInOneFlush)
{
    struct Row {
        const char* name;
        std::function<ResultCode(TPRemoteComm&)> op;
        std::vector<std::uint8_t> bytes;
    };
    const Row rows[] = {
        {"RemoteCutPosition(-64)", [](TPRemoteComm& r) { return r.RemoteCutPosition(-64); },
         Concat({ENTER, Bytes({'D', 'D', 0x05, 0x00, 0x00, 0x10, 0x00, 0xC0, 0x02}), Bytes({'S', 'V', 0x00, 0x00}),
                 EXIT})},
        {"RemoteCutPosition(64)", [](TPRemoteComm& r) { return r.RemoteCutPosition(64); },
         Concat({ENTER, Bytes({'D', 'D', 0x05, 0x00, 0x00, 0x10, 0x00, 0x40, 0x02}), Bytes({'S', 'V', 0x00, 0x00}),
                 EXIT})},
        {"RemoteSendSN(1)", [](TPRemoteComm& r) { return r.RemoteSendSN(1); },
         Concat({ENTER, Bytes({'S', 'N', 0x2E, 0x00, 0x00, 0x04}), Table(1), Bytes({0x8E, 0x04}), EXIT})},
        {"RemoteSendSN(2)", [](TPRemoteComm& r) { return r.RemoteSendSN(2); },
         Concat({ENTER, Bytes({'S', 'N', 0x2E, 0x00, 0x00, 0x04}), Table(2), Bytes({0xC2, 0x04}), EXIT})},
        {"RemoteNozzleCheck", [](TPRemoteComm& r) { return r.RemoteNozzleCheck(); },
         Concat({Bytes({'N', 'o', 'z', 'z', 'l', 'e', ' ', 'c', 'h',  'e',  'c', 'k',
                        ' ', 'p', 'a', 't', 't', 'e', 'r', 'n', 0x0D, 0x0A, 0x00}),
                 ENTER, Bytes({'N', 'C', 0x02, 0x00, 0x00, 0x00}), EXIT, Bytes({0x0D, 0x0A, 0x0D, 0x0A})})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PrintingRig rig;
        EXPECT_EQ(row.op(rig.remote), RC_OK);
        ASSERT_EQ(rig.sends.sends.size(), 1u);
        EXPECT_EQ(Hex(rig.sends.sends[0].bytes), Hex(row.bytes));
        EXPECT_EQ(rig.raster.Count(), 0u);
        EXPECT_TRUE(rig.Printer().ProtocolErrors().empty());
        EXPECT_FALSE(rig.Printer().Interpreter().InRemoteMode());
    }
}

TEST(RemoteCommTest, SerialNumberMessageIsSixtySevenBytes)
{
    PrintingRig rig;
    ASSERT_EQ(rig.remote.RemoteSendSN(1), RC_OK);
    ASSERT_EQ(rig.sends.sends.size(), 1u);
    const auto& bytes = rig.sends.sends[0].bytes;
    ASSERT_EQ(bytes.size(), 67u);
    EXPECT_EQ(bytes[61], 0x8E);
    EXPECT_EQ(bytes[62], 0x04);
}

// The first failing step ends the operation; nothing after it is appended,
// and what was appended stays for the next flush.
// The append that fills the chunk sends it and fails: the sequence ends
// there, and the chunk, with the enter sequence's first bytes at its end,
// goes with the failed job.
TEST(RemoteCommTest, FailingAppendEndsTheSequence)
{
    PrintingRig rig;
    ASSERT_EQ(rig.raster.AddData(std::vector<std::uint8_t>(990, 0x20)), RC_OK);
    rig.Faults().FailEveryCallOf(LinkOp::SendDataChannel, RC_NO_RESPONSE);
    EXPECT_EQ(rig.remote.RemoteSendSN(1), RC_NO_RESPONSE);
    ASSERT_EQ(rig.sends.sends.size(), 1u);
    const std::vector<std::uint8_t>& chunk = rig.sends.sends[0].bytes;
    ASSERT_EQ(chunk.size(), 1000u);
    EXPECT_EQ(std::vector<std::uint8_t>(chunk.begin() + 990, chunk.end()),
              std::vector<std::uint8_t>(ENTER.begin(), ENTER.begin() + 10));
    EXPECT_EQ(rig.raster.Count(), 0u);
}

// A failed flush is returned and leaves nothing to go out with the next
// job; the command sent again is taken whole.
TEST(RemoteCommTest, FailingFlushIsReturnedAndNothingStays)
{
    PrintingRig rig;
    rig.Faults().FailNthCallOf(LinkOp::SendDataChannel, 1, RC_D4_ERROR, 2);
    EXPECT_EQ(rig.remote.RemoteCutPosition(8), RC_D4_ERROR);
    EXPECT_EQ(rig.raster.Count(), 0u);
    EXPECT_EQ(rig.Printer().Interpreter().CutPosition(), std::nullopt);
    ASSERT_EQ(rig.remote.RemoteCutPosition(8), RC_OK);
    EXPECT_EQ(rig.Printer().Interpreter().CutPosition(), std::optional<std::int8_t>(8));
    EXPECT_EQ(rig.Printer().ProtocolErrorCount(), 0u);
}

} // namespace
