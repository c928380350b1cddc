#include <gtest/gtest.h>

#include <vector>

#include "virtualprinter/streaminterpreter.h"

namespace {

// Keeps what the stream asked the mechanism to do.
class RecordingMechanics final : public PrinterActions {
public:
    void StoreEeprom(std::uint8_t address, std::uint8_t value) override { stored.push_back({address, value}); }
    void HoldState(std::uint8_t state, std::int64_t ms) override { held.push_back({state, ms}); }
    void StartExchangeSequence() override { ++exchanges; }
    void EjectPage(PrintedPage page) override { pages.push_back(std::move(page)); }
    std::uint16_t MeasureCarriageDrive(std::uint8_t mode, std::int16_t distance) override
    {
        drives.push_back({mode, distance});
        return measurement;
    }

    std::vector<std::pair<std::uint8_t, std::uint8_t>> stored;
    std::vector<std::pair<std::uint8_t, std::int64_t>> held;
    int exchanges = 0;
    std::vector<PrintedPage> pages;
    std::vector<std::pair<std::uint8_t, std::int16_t>> drives;
    std::uint16_t measurement = 0;
};

class StreamInterpreterTest : public testing::Test {
protected:
    void Feed(std::vector<std::uint8_t> bytes) { interpreter.Feed(bytes); }

    RecordingMechanics mechanics;
    StreamInterpreter interpreter{mechanics};
};

// Counters 0x01-0x7F copy that many bytes plus one, as PackBits does.
TEST_F(StreamInterpreterTest, LiteralRunsCopyCounterPlusOneBytes)
{
    Feed({0x1B, 0x69, 0x00, 0x01, 0x02, 0x04, 0x00, 0x02, 0x00, // 4 bytes x 2 lines
          0x02, 0xAA, 0xBB, 0xCC, 0xFE, 0x11, 0x00, 0x22, 0x00, 0x33, 0x0C});
    EXPECT_TRUE(interpreter.Errors().empty());
    ASSERT_EQ(mechanics.pages.size(), 1u);
    ASSERT_EQ(mechanics.pages[0].Bands().size(), 1u);
    EXPECT_EQ(mechanics.pages[0].Bands()[0].Data(),
              std::vector<std::uint8_t>({0xAA, 0xBB, 0xCC, 0x11, 0x11, 0x11, 0x22, 0x33}));
    // One line short: the run of two ends past the block.
    Feed({0x1B, 0x69, 0x00, 0x01, 0x02, 0x01, 0x00, 0x01, 0x00, 0x01, 0xAA, 0xBB});
    ASSERT_EQ(interpreter.Errors().size(), 1u);
    EXPECT_EQ(interpreter.Errors()[0].offset, 20u);
}

// Offsets count every byte fed so far, across messages, and a command split
// over messages is read once it is whole.
TEST_F(StreamInterpreterTest, OffsetsRunOnAcrossMessages)
{
    Feed({'a', 'b', 0x1B});
    EXPECT_EQ(interpreter.Offset(), 2u);
    Feed({0x28});
    Feed({0x76, 0x02, 0x00, 0x0A});
    EXPECT_TRUE(interpreter.Errors().empty());
    Feed({0x00, 0x1B, 0x21});
    ASSERT_EQ(interpreter.Errors().size(), 1u);
    EXPECT_EQ(interpreter.Errors()[0].offset, 9u);
    EXPECT_EQ(interpreter.Position().y, 10 * 40);
}

// A factory frame cut over messages works the same; its effect comes once.
TEST_F(StreamInterpreterTest, FactoryFrameSplitOverMessagesActsOnce)
{
    const std::vector<std::uint8_t> frame = {0x1B, 0x7C, 0x00, 0x06, 0x00, 0x4D, 0x27, 0x84, 0x7B, 0x42, 0x03};
    for (const std::uint8_t byte : frame)
        Feed({byte});
    EXPECT_TRUE(interpreter.Errors().empty());
    ASSERT_EQ(mechanics.held.size(), 1u);
    EXPECT_EQ(mechanics.held[0], (std::pair<std::uint8_t, std::int64_t>{7, StreamInterpreter::CLEANING_MS}));
    ASSERT_EQ(interpreter.FactoryCommands().size(), 1u);
    EXPECT_EQ(interpreter.FactoryCommands()[0].arguments, std::vector<std::uint8_t>({0x03}));
}

// A restart drops a half-read command and remote mode without calling it a
// fault; the sheet in progress stays.
TEST_F(StreamInterpreterTest, ResetDropsThePartialCommandQuietly)
{
    Feed({'k', 'e', 'p', 't', 0x1B, 0x28, 0x52, 0x08, 0x00, 0x00, 'R', 'E', 'M', 'O', 'T', 'E', '1', 'D', 'D'});
    EXPECT_TRUE(interpreter.InRemoteMode());
    interpreter.Reset();
    EXPECT_FALSE(interpreter.InRemoteMode());
    Feed({0x0C});
    interpreter.Finish();
    EXPECT_TRUE(interpreter.Errors().empty());
    ASSERT_EQ(mechanics.pages.size(), 1u);
    EXPECT_EQ(mechanics.pages[0].AllText(), "kept\n");
}

// A measurement drive asks the mechanism for its result and leaves it at
// 0x6C-0x6D, low byte first.
TEST_F(StreamInterpreterTest, MeasurementDriveStoresTheMechanismsResult)
{
    mechanics.measurement = 0x1234;
    // 0xCF: kind 4, sub 0, distance 1097 (0x0449).
    Feed({0x1B, 0x7C, 0x00, 0x09, 0x00, 0x4D, 0x27, 0xCF, 0x30, 0xE7, 0x04, 0x00, 0x49, 0x04});
    EXPECT_TRUE(interpreter.Errors().empty());
    EXPECT_EQ(mechanics.drives, (std::vector<std::pair<std::uint8_t, std::int16_t>>{{4, 1097}}));
    EXPECT_EQ(mechanics.stored, (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{0x6C, 0x34}, {0x6D, 0x12}}));
}

// Cleaning kinds other than head cleaning and ink charge are refused.
TEST_F(StreamInterpreterTest, UnknownCleaningKindIsAFault)
{
    Feed({0x1B, 0x7C, 0x00, 0x06, 0x00, 0x4D, 0x27, 0x84, 0x7B, 0x42, 0x05});
    ASSERT_EQ(interpreter.Errors().size(), 1u);
    EXPECT_TRUE(mechanics.held.empty());
    EXPECT_TRUE(interpreter.FactoryCommands().empty());
}

// A new channel drops what it cut off, counts it as an interruption and no
// protocol error, lets out the sheet printed so far and reads the next
// stream from a clean start; at a command boundary it drops nothing and a
// blank sheet stays.
TEST_F(StreamInterpreterTest, ANewChannelStartsAFreshStream)
{
    const std::vector<std::uint8_t> block = {0x1B, 0x69, 0x00, 0x01, 0x02, 0x04, 0x00, 0x02, 0x00};
    interpreter.NewChannel();
    EXPECT_EQ(interpreter.InterruptionCount(), 0u);
    EXPECT_TRUE(mechanics.pages.empty());

    Feed({'A', '\r', '\n'});
    Feed(block);
    Feed({0xFA, 0x00}); // 8 bytes asked for, 7 given
    interpreter.NewChannel();
    EXPECT_EQ(interpreter.InterruptionCount(), 1u);
    ASSERT_EQ(interpreter.Interruptions().size(), 1u);
    EXPECT_EQ(interpreter.Interruptions()[0].offset, 3u);
    EXPECT_EQ(interpreter.Interruptions()[0].message, "raster block cut off by a new channel with 1 bytes missing");
    EXPECT_TRUE(interpreter.Errors().empty());
    ASSERT_EQ(mechanics.pages.size(), 1u) << "the sheet printed so far came out";
    EXPECT_EQ(mechanics.pages[0].AllText(), "A\n");

    // The byte that would have ended the old block begins the new one.
    Feed(block);
    Feed({0x00, 0x11, 0xFA, 0x00, 0x0C});
    EXPECT_TRUE(interpreter.Errors().empty());
    ASSERT_EQ(mechanics.pages.size(), 2u);
    ASSERT_EQ(mechanics.pages[1].Bands().size(), 1u);

    // Half a command.
    Feed({0x1B, 0x28, 0x55});
    interpreter.NewChannel();
    EXPECT_EQ(interpreter.InterruptionCount(), 2u);
    EXPECT_EQ(interpreter.Interruptions()[1].message, "command cut off by a new channel after 3 bytes");
    EXPECT_EQ(mechanics.pages.size(), 2u) << "nothing printed, nothing let out";
    EXPECT_TRUE(interpreter.Errors().empty());
}

} // namespace
