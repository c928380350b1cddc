/*
 * Tests the fault injector and the call trace of a virtual printer stack. The fixture opens the
 * USB port and negotiates the D4 link in SetUp, then each test arms a failure and checks that the
 * chosen call, and only that call, returns the injected code. A failure can be aimed at the nth
 * call from now of any operation, at the nth call of one operation, or at every call of one
 * operation until cleared. The detail given with a failure is what the detail calls report
 * afterwards. The trace tests compare the trace file with one JSON object per call, and check that
 * an unwritable path gives no tracer while the link keeps working.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tempdir.h"
#include "virtualclock.h"
#include "virtualprinter/virtualprinterstack.h"

namespace {

class FaultInjectorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Asserting here stops a test from running against a link that never opened or negotiated.
        ASSERT_EQ(link.PortOpenByOsSw(VirtualPrinterLink::USB_PORT), RC_OK);
        ASSERT_EQ(link.D4Negotiation(&flag), RC_OK);
    }
    // Read is the plain call the tests use to count calls; only its result code matters, not the
    // value read.
    ResultCode Read()
    {
        std::uint8_t value = 0;
        return link.D4ReadEeprom(0x49, &value, &flag);
    }

    VirtualClock clock;
    // Members are built in declaration order, so clock must come before stack, and link and
    // faults, which bind into stack, must come after it.
    VirtualPrinterStack stack{clock, {}};
    DeviceLink& link = stack.Link();
    FaultInjector& faults = stack.Faults();
    std::uint8_t flag = 0;
};

TEST_F(FaultInjectorTest, FailsTheNthCallFromNowWhateverItsOperation)
{
    // Counting starts at the next call: the read is 1, the device ID check is 2 and the second
    // read is 3 and fails. The fourth call succeeds again, so the failure fires once.
    faults.FailCall(3, RC_NO_RESPONSE);
    EXPECT_EQ(Read(), RC_OK);
    EXPECT_EQ(link.CheckDeviceIDByOsSw(), RC_OK);
    EXPECT_EQ(Read(), RC_NO_RESPONSE);
    EXPECT_EQ(Read(), RC_OK);
}

TEST_F(FaultInjectorTest, FailsTheNthCallOfOneOperation)
{
    // Only writes are counted: the reads in between do not move the count, so the second write
    // fails and the third, with the same arguments, succeeds.
    faults.FailNthCallOf(LinkOp::D4WriteEeprom, 2, RC_COMM_TIMEOUT);
    EXPECT_EQ(Read(), RC_OK);
    EXPECT_EQ(link.D4WriteEeprom(0x10, 1, &flag), RC_OK);
    EXPECT_EQ(Read(), RC_OK);
    EXPECT_EQ(link.D4WriteEeprom(0x11, 2, &flag), RC_COMM_TIMEOUT);
    EXPECT_EQ(stack.Printer().ReadEeprom(0x11), 0) << "a failed write never reaches the printer";
    EXPECT_EQ(link.D4WriteEeprom(0x11, 2, &flag), RC_OK);
}

TEST_F(FaultInjectorTest, FailsEveryCallOfAnOperationUntilCleared)
{
    // The last argument is the detail that GetD4ErrorCode then reports. That call is not a
    // D4ReadEeprom, so the rule leaves it alone.
    faults.FailEveryCallOf(LinkOp::D4ReadEeprom, RC_D4_ERROR, 33);
    EXPECT_EQ(Read(), RC_D4_ERROR);
    EXPECT_EQ(link.GetD4ErrorCode(), 33);
    EXPECT_EQ(Read(), RC_D4_ERROR);
    faults.ClearEveryCallOf(LinkOp::D4ReadEeprom);
    EXPECT_EQ(Read(), RC_OK);
}

// The detail of an injected failure is what the detail calls report, the
// way a real library reports the detail of its own failure.
TEST_F(FaultInjectorTest, InjectedDetailsReachTheDetailCalls)
{
    // FailCall(1, ...) fails the very next call, here a second port open, and -82 becomes what
    // GetIoErrorCodeByOsSw reports.
    faults.FailCall(1, RC_PORT_IO_ERROR, -82);
    EXPECT_EQ(link.PortOpenByOsSw(VirtualPrinterLink::USB_PORT), RC_PORT_IO_ERROR);
    std::int16_t detail = 0;
    link.GetIoErrorCodeByOsSw(&detail);
    EXPECT_EQ(detail, -82);

    faults.FailCall(1, RC_D4_ERROR, D4_DETAIL_NOT_TAKEN);
    const std::uint8_t byte = 0;
    EXPECT_EQ(link.SendDataChannel(&byte, 1, &flag), RC_D4_ERROR);
    EXPECT_EQ(link.GetD4ErrorCode(), D4_DETAIL_NOT_TAKEN);
}

// A file that cannot be opened gives an empty vector, because the first getline already fails.
std::vector<std::string> Lines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(LinkTraceTest, RecordsEveryCallOfAConnectionInOrder)
{
    TempDir dir;
    VirtualClock clock;
    VirtualPrinterStack::Options options;
    options.tracePath = dir.File("trace.jsonl");
    VirtualPrinterStack stack(clock, options);
    ASSERT_NE(stack.Tracer(), nullptr);
    DeviceLink& link = stack.Link();
    std::uint8_t flag = 0;
    // This test has no fixture SetUp, so the trace holds exactly these calls, starting with the
    // key setting. The keys 0x4D and 0x27 show as 77 and 39.
    link.SetD4CommandRCode(0x4D, 0x27);
    link.PortCloseByOsSw();
    link.PortOpenByOsSw(1025);
    link.CheckDeviceIDByOsSw();
    link.D4Negotiation(&flag);
    link.D4WriteEeprom(104, 72, &flag);
    // Only the failed send carries "injected":true and its bytes as hex. The detail 51 appears
    // nowhere because GetD4ErrorCode is never called.
    stack.Faults().FailCall(1, RC_D4_ERROR, 51);
    const std::uint8_t data[] = {0x1B, 0x7C, 0x00};
    link.SendDataChannel(data, 3, &flag);

    EXPECT_EQ(Lines(options.tracePath),
              (std::vector<std::string>{
                  R"({"op":"SetD4CommandRCode","key1":77,"key2":39,"rc":1})",
                  R"({"op":"PortCloseByOsSw","rc":1})",
                  R"({"op":"PortOpenByOsSw","port":1025,"rc":1})",
                  R"({"op":"CheckDeviceIDByOsSw","rc":1})",
                  R"({"op":"D4Negotiation","rc":1})",
                  R"({"op":"D4WriteEeprom","addr":104,"value":72,"rc":1})",
                  R"({"op":"SendDataChannel","len":3,"rc":8192,"data":"1B7C00","injected":true})",
              }));
}

TEST(LinkTraceTest, AnUnwritableTraceFileLeavesTheLinkWorking)
{
    VirtualClock clock;
    VirtualPrinterStack::Options options;
    options.tracePath = "/nonexistent-folder/trace.jsonl";
    VirtualPrinterStack stack(clock, options);
    EXPECT_EQ(stack.Tracer(), nullptr);
    EXPECT_EQ(stack.Link().PortOpenByOsSw(1025), RC_OK);
}

} // namespace
