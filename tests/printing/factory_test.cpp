/*
 * Checks the bytes each TPFactory operation sends over the virtual printer stack. A table pairs
 * each operation with the whole message it must produce, and the tests replay that table three
 * ways: one send per operation, matching lines in the call trace, and what a short message leaves
 * behind in the factory's buffer after a long one. One further test checks that each injected
 * failure code is returned as is, after one SendDataChannel call and no sleep.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "callrecorder.h"
#include "printingrig.h"
#include "tempdir.h"

namespace {

using FactoryOp = std::function<ResultCode(TPFactory&)>;

// One table row: a label for SCOPED_TRACE, the operation to run on a fresh factory, and the exact
// bytes its single send must carry.
struct FactoryRow {
    const char* name;
    FactoryOp op;
    std::vector<std::uint8_t> bytes; // the whole message
};

// The header of a message of total length n, with the key.
std::vector<std::uint8_t> Head(int total)
{
    // The fourth byte is the total length less the seven-byte header plus two, so Head(14) puts 9
    // there, as the first row spells out in full, and Head(10) puts 5, matching the literal
    // FactoryCRHome row.
    return Bytes({0x1B, 0x7C, 0x00, total - 5, 0x00, 0x4D, 0x27});
}

const std::vector<FactoryRow>& Messages()
{
    // Built once on first call and shared by every test. The three FactoryCommandF2 rows expect an
    // argument of 1 to send 0x00, and both 0 and 5 to send 0x01.
    static const std::vector<FactoryRow> rows = {
        {"FactoryCRMove(20, -6, 0)", [](TPFactory& f) { return f.FactoryCRMove(20, -6, 0); },
         Bytes({0x1B, 0x7C, 0x00, 0x09, 0x00, 0x4D, 0x27, 0xC4, 0x3B, 0x62, 0x14, 0xFA, 0xFF, 0x00})},
        {"FactoryCRMove(16, 2580, 1)", [](TPFactory& f) { return f.FactoryCRMove(16, 2580, 1); },
         Concat({Head(14), Bytes({0xC4, 0x3B, 0x62, 0x10, 0x14, 0x0A, 0x01})})},
        {"FactoryCRMove flag 2 sends 0", [](TPFactory& f) { return f.FactoryCRMove(4, 59, 2); },
         Concat({Head(14), Bytes({0xC4, 0x3B, 0x62, 0x04, 0x3B, 0x00, 0x00})})},
        {"FactoryBidValue(1, 12, -6)", [](TPFactory& f) { return f.FactoryBidValue(1, DOT_VSD2D, -6); },
         Bytes({0x1B, 0x7C, 0x00, 0x09, 0x00, 0x4D, 0x27, 0x00, 0xFF, 0x00, 0x04, 0x01, 0xFA, 0xFF})},
        {"FactoryBidValue(0, 13, 72)", [](TPFactory& f) { return f.FactoryBidValue(0, DOT_VSD4, 72); },
         Concat({Head(14), Bytes({0x00, 0xFF, 0x00, 0x03, 0x02, 0x48, 0x00})})},
        {"FactoryBidValue(1, 10, -1)", [](TPFactory& f) { return f.FactoryBidValue(1, DOT_VSD1, -1); },
         Concat({Head(14), Bytes({0x00, 0xFF, 0x00, 0x01, 0x01, 0xFF, 0xFF})})},
        {"FactoryBidValue(2, 11, -72)", [](TPFactory& f) { return f.FactoryBidValue(2, DOT_VSD2, -72); },
         Concat({Head(14), Bytes({0x00, 0xFF, 0x00, 0x02, 0x02, 0xB8, 0xFF})})},
        {"FactoryCleaning(3)", [](TPFactory& f) { return f.FactoryCleaning(3); },
         Concat({Head(11), Bytes({0x84, 0x7B, 0x42, 0x03})})},
        {"FactoryCleaning(12)", [](TPFactory& f) { return f.FactoryCleaning(12); },
         Concat({Head(11), Bytes({0x84, 0x7B, 0x42, 0x0C})})},
        {"FactoryCRHome", [](TPFactory& f) { return f.FactoryCRHome(); },
         Bytes({0x1B, 0x7C, 0x00, 0x05, 0x00, 0x4D, 0x27, 0x81, 0x7E, 0xC0})},
        {"FactoryCommand50", [](TPFactory& f) { return f.FactoryCommand50(); },
         Concat({Head(10), Bytes({0x50, 0xAF, 0x28})})},
        {"FactoryPFValue(-4)", [](TPFactory& f) { return f.FactoryPFValue(-4); },
         Concat({Head(11), Bytes({0x04, 0xFB, 0x02, 0xFC})})},
        {"FactoryCommandC5(24, 0, 250)", [](TPFactory& f) { return f.FactoryCommandC5(24, 0, 250); },
         Concat({Head(14), Bytes({0xC5, 0x3A, 0xE2, 0x18, 0x00, 0xFA, 0x00})})},
        {"FactoryCommandCF(4, 0, 1097)", [](TPFactory& f) { return f.FactoryCommandCF(4, 0, 1097); },
         Concat({Head(14), Bytes({0xCF, 0x30, 0xE7, 0x04, 0x00, 0x49, 0x04})})},
        {"FactoryCommandD1(255)", [](TPFactory& f) { return f.FactoryCommandD1(255); },
         Concat({Head(11), Bytes({0xD1, 0x2E, 0xE8, 0xFF})})},
        {"FactoryCommandF1(0, 1000, 599, 0)", [](TPFactory& f) { return f.FactoryCommandF1(0, 1000, 599, 0); },
         Concat({Head(16), Bytes({0xF1, 0x0E, 0xF8, 0x00, 0xE8, 0x03, 0x57, 0x02, 0x00})})},
        {"FactoryCommandF2(1)", [](TPFactory& f) { return f.FactoryCommandF2(1); },
         Concat({Head(11), Bytes({0xF2, 0x0D, 0x79, 0x00})})},
        {"FactoryCommandF2(0)", [](TPFactory& f) { return f.FactoryCommandF2(0); },
         Concat({Head(11), Bytes({0xF2, 0x0D, 0x79, 0x01})})},
        {"FactoryCommandF2(5)", [](TPFactory& f) { return f.FactoryCommandF2(5); },
         Concat({Head(11), Bytes({0xF2, 0x0D, 0x79, 0x01})})},
        {"FactoryExchangeSequence", [](TPFactory& f) { return f.FactoryExchangeSequence(); },
         Concat({Head(27), Bytes({0x82, 0x7D, 0x41, 0x00, 0x00, 0xA6, 0x0C, 0x01, 0x00, 0x00,
                                  0xA6, 0x0C, 0x05, 0x00, 0x00, 0xA6, 0x0C, 0x05, 0xFF, 0x08})})},
    };
    return rows;
}

// Each factory operation is one SendDataChannel call of exactly its message.
TEST(FactoryTest, EachCommandIsOneMessageOfItsBytes)
{
    for (const FactoryRow& row : Messages()) {
        SCOPED_TRACE(row.name);
        // A new rig per row, so its send list holds only this row's call and the size check of 1
        // is exact.
        PrintingRig rig;
        EXPECT_EQ(row.op(rig.factory), RC_OK);
        ASSERT_EQ(rig.sends.sends.size(), 1u);
        EXPECT_EQ(Hex(rig.sends.sends[0].bytes), Hex(row.bytes));
        // A well-formed message should leave the virtual printer with no protocol complaints.
        EXPECT_TRUE(rig.Printer().ProtocolErrors().empty());
    }
}

// With the call trace on, the trace shows the same bytes for every command.
TEST(FactoryTest, TraceShowsTheMessageBytes)
{
    TempDir dir;
    VirtualPrinterStack::Options options;
    options.tracePath = dir.File("trace.jsonl");
    std::vector<std::string> expected;
    {
        // The rig lives only in this block, so it is destroyed before the trace file is opened for
        // reading below.
        PrintingRig rig(options);
        ASSERT_NE(rig.stack.Tracer(), nullptr);
        for (const FactoryRow& row : Messages()) {
            ASSERT_EQ(row.op(rig.factory), RC_OK);
            // Expected entries follow table order, since one rig runs every row in turn.
            expected.push_back(Hex(row.bytes));
        }
    }
    std::ifstream trace(options.tracePath);
    std::vector<std::string> traced;
    // Only SendDataChannel records count, and other ops in the trace are skipped. The data field
    // is cut from just after its opening quote to the next quote. If no closing quote is found,
    // npos makes substr take the rest of the line.
    for (std::string line; std::getline(trace, line);) {
        if (line.find("\"op\":\"SendDataChannel\"") == std::string::npos)
            continue;
        const std::string key = "\"data\":\"";
        const auto start = line.find(key);
        ASSERT_NE(start, std::string::npos) << line;
        const auto end = line.find('"', start + key.size());
        traced.push_back(line.substr(start + key.size(), end - start - key.size()));
    }
    EXPECT_EQ(traced, expected);
}

// Bytes past a message's length keep an older message's content and are not sent.
TEST(FactoryTest, ShortMessageAfterALongOneSendsOnlyItsOwnBytes)
{
    PrintingRig rig;
    // The exchange sequence is the longest message, at 27 bytes, so it fills the buffer further
    // than the 10-byte FactoryCRHome that follows.
    ASSERT_EQ(rig.factory.FactoryExchangeSequence(), RC_OK);
    const auto before = rig.factory.Buffer();
    ASSERT_EQ(rig.factory.FactoryCRHome(), RC_OK);
    ASSERT_EQ(rig.sends.sends.size(), 2u);
    EXPECT_EQ(rig.sends.sends[1].bytes.size(), 10u);
    // Byte 3 is the length byte, and 5 is what Head(10) puts there.
    EXPECT_EQ(rig.sends.sends[1].bytes[3], 5);
    // From position 10 on, the buffer still matches what the exchange sequence left, yet none of
    // it was sent.
    EXPECT_TRUE(std::equal(before.begin() + 10, before.end(), rig.factory.Buffer().begin() + 10));
}

TEST(FactoryTest, KeyIsInTheBufferFromTheStart)
{
    PrintingRig rig;
    // Positions 5 and 6 already hold the same two bytes that Head places there, before any command
    // has run.
    EXPECT_EQ(rig.factory.Buffer()[5], 0x4D);
    EXPECT_EQ(rig.factory.Buffer()[6], 0x27);
}

// A failure comes back unchanged, with no retry, no wait and no status read.
TEST(FactoryTest, FailureIsReturnedAtOnce)
{
    // Each pair is a code and a detail injected into the first SendDataChannel. D4 errors appear
    // with two different details.
    const std::pair<ResultCode, std::int16_t> rows[] = {
        {RC_D4_ERROR, D4_DETAIL_NOT_TAKEN}, {RC_D4_ERROR, 2}, {RC_NO_RESPONSE, 0}, {RC_LINK_ERROR, 0}};
    for (const auto& [code, detail] : rows) {
        SCOPED_TRACE(ResultCodeName(code));
        PrintingRig rig;
        CallRecorder calls;
        rig.stack.AddInterceptor(calls);
        rig.Faults().FailNthCallOf(LinkOp::SendDataChannel, 1, code, detail);
        EXPECT_EQ(rig.factory.FactoryCleaning(3), code);
        // Exactly one link op was recorded: the failed send, with nothing read or resent after it.
        EXPECT_EQ(calls.ops, std::vector<std::string>({"SendDataChannel"}));
        // The rig's clock counts sleeps, so zero shows the failure came back without any wait.
        EXPECT_EQ(rig.clock.SleepCount(), 0);
    }
}

} // namespace
