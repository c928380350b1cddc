/*
 * Checks how PrinterStatus fills its status record from the link's inquiry: zeroed at start, ink
 * levels decoded from two hexadecimal text bytes, two-byte markers that keep the previous level
 * and clear the valid flag, and failed inquiries that leave the record as it was. The fixture
 * builds a PrintingRig and reaches its PrinterStatus through a reference, so the tests drive the
 * virtual printer and read back through the real status code. ScribblingLink wraps another link
 * and changes only the inquiry.
 */
#include <gtest/gtest.h>

#include "printingrig.h"

namespace {

// A link whose status inquiry writes over the record and then fails.
class ScribblingLink final : public DeviceLink {
public:
    explicit ScribblingLink(DeviceLink& inner)
        : inner_(inner)
    {
    }
    ResultCode InquireStatus(PrinterStatusRecord* record, std::uint8_t*) override
    {
        // Every byte is spoiled before the failure, so the test can tell whether PrinterStatus
        // copies from the caller's buffer without checking the result; the test expects all zeros
        // afterwards.
        record->bytes.fill(0xEE);
        return RC_COMM_TIMEOUT;
    }

    // Every other call goes straight to the wrapped link, so only the status inquiry misbehaves.
    ResultCode PortCloseByOsSw() override { return inner_.PortCloseByOsSw(); }
    ResultCode PortOpenByOsSw(PortNumber port) override { return inner_.PortOpenByOsSw(port); }
    ResultCode CheckDeviceIDByOsSw() override { return inner_.CheckDeviceIDByOsSw(); }
    ResultCode GetIoErrorCodeByOsSw(std::int16_t* detail) override { return inner_.GetIoErrorCodeByOsSw(detail); }
    ResultCode GetModelNameByOsSw(std::span<char, MODEL_NAME_BUFFER_SIZE> buffer) override
    {
        return inner_.GetModelNameByOsSw(buffer);
    }
    ResultCode SetD4CommandRCode(std::uint8_t a, std::uint8_t b) override { return inner_.SetD4CommandRCode(a, b); }
    ResultCode D4Negotiation(std::uint8_t* flag) override { return inner_.D4Negotiation(flag); }
    ResultCode D4Termination(std::uint8_t* flag) override { return inner_.D4Termination(flag); }
    ResultCode D4Reset(std::uint8_t* flag) override { return inner_.D4Reset(flag); }
    ResultCode D4ReadEeprom(std::uint32_t a, std::uint8_t* v, std::uint8_t* f) override
    {
        return inner_.D4ReadEeprom(a, v, f);
    }
    ResultCode D4WriteEeprom(std::uint32_t a, std::uint8_t v, std::uint8_t* f) override
    {
        return inner_.D4WriteEeprom(a, v, f);
    }
    ResultCode SendDataChannel(const std::uint8_t* d, std::uint32_t n, std::uint8_t* f) override
    {
        return inner_.SendDataChannel(d, n, f);
    }
    std::int16_t GetD4ErrorCode() override { return inner_.GetD4ErrorCode(); }
    void BinaryToHexAscii(std::uint8_t value, char* text) override { inner_.BinaryToHexAscii(value, text); }
    std::uint8_t HexAsciiToBinary(const char* text, std::uint8_t* value) override
    {
        return inner_.HexAsciiToBinary(text, value);
    }

private:
    // Held by reference: the wrapped link must outlive this object, as the rig's link does in the
    // test.
    DeviceLink& inner_;
};

class PrinterStatusTest : public testing::Test {
protected:
    // The ink's two text bytes: the low digit at the lower offset.
    void SetInkBytes(std::size_t ink, std::uint8_t lowByte, std::uint8_t highByte)
    {
        // The low byte lands in bits 0 to 7 and the high byte in bits 8 to 15; '9' and '5' give
        // 0x3539.
        rig.Printer().SetInkTextWord(ink, static_cast<std::uint16_t>(lowByte | (highByte << 8)));
    }

    PrintingRig rig;
    // Bound to the rig's own status object; rig is declared first, so it is built before this
    // reference is taken.
    PrinterStatus& status = rig.status;
};

TEST_F(PrinterStatusTest, RecordStartsZeroed)
{
    // No read has happened yet, so every byte must still be zero.
    for (const std::uint8_t byte : status.Record().bytes)
        EXPECT_EQ(byte, 0);
}

// Two upper-case hexadecimal digits, high digit at the higher offset; above
// 100 or anything else is unreadable, which does not clear the valid flag.
TEST_F(PrinterStatusTest, InkLevelTextDecodes)
{
    struct Row {
        const char* name;
        std::uint8_t low, high;
        std::int16_t level;
    };
    // Each row's text reads as one hexadecimal number: low '9' and high '5' read as 0x59, which is
    // 89; 0x64 (100) is the highest level accepted.
    const Row rows[] = {
        {"64 is 100", 0x34, 0x36, 100},
        {"65 is 101, too high", 0x35, 0x36, -1},
        {"00", '0', '0', 0},
        {"59", '9', '5', 89},
        {"3A", 'A', '3', 58},
        {"0F", 'F', '0', 15},
        {"FF is too high", 'F', 'F', -1},
        {"lower-case low digit", 'a', '3', -1},
        {"lower-case high digit", '0', 'b', -1},
        {"G is no digit", 'G', '0', -1},
        {"colon is no digit", ':', '0', -1},
        {"at sign is no digit", '0', '@', -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetInkBytes(PrinterStatusRecord::Black, row.low, row.high);
        ASSERT_EQ(status.ReadPrinterStatus(), RC_OK);
        EXPECT_EQ(status.Record().InkLevel(PrinterStatusRecord::Black), row.level);
        // The rows run in turn on one rig, and the flag stays 1 even after unreadable text,
        // because only a marker clears it.
        EXPECT_EQ(status.Record().InkValidFlag(), 1);
    }
}

// Every ink of the record is decoded in its own place.
TEST_F(PrinterStatusTest, EachInkHasItsOwnLevel)
{
    // Ink i gets level 10i+3, so every ink has a distinct value and a swapped offset would show.
    for (std::size_t ink = 0; ink < PrinterStatusRecord::INK_COUNT; ++ink)
        rig.Printer().SetInkLevel(ink, static_cast<int>(10 * ink + 3));
    ASSERT_EQ(status.ReadPrinterStatus(), RC_OK);
    for (std::size_t ink = 0; ink < PrinterStatusRecord::INK_COUNT; ++ink)
        EXPECT_EQ(status.Record().InkLevel(ink), static_cast<int>(10 * ink + 3)) << ink;
    // Byte 38 must hold 3, ink 0's level, and byte 50 must hold 63, ink 6's level.
    EXPECT_EQ(status.Record().bytes[38], 3);
    EXPECT_EQ(status.Record().bytes[50], 63);
}

// A marker keeps the previous level and clears the flag; the other inks
// are still decoded in the same read.
TEST_F(PrinterStatusTest, MarkerKeepsThePreviousLevelAndClearsTheFlag)
{
    // Each pair is one two-byte marker; the trace names the pair by its two characters.
    const std::pair<std::uint8_t, std::uint8_t> markers[] = {{0x49, 0x43}, {0x41, 0x4E}, {0x45, 0x52}, {0x45, 0x57}};
    for (const auto& [low, high] : markers) {
        SCOPED_TRACE((std::string{static_cast<char>(low), static_cast<char>(high)}));
        // A normal read first, so there is a previous level (45) for the marker to keep.
        rig.Printer().SetInkLevel(PrinterStatusRecord::Black, 45);
        rig.Printer().SetInkLevel(PrinterStatusRecord::Gray, 30);
        ASSERT_EQ(status.ReadPrinterStatus(), RC_OK);
        ASSERT_EQ(status.Record().InkLevel(PrinterStatusRecord::Black), 45);

        SetInkBytes(PrinterStatusRecord::Black, low, high);
        // Gray changes in the same read as the marker, showing the other inks are still decoded.
        rig.Printer().SetInkLevel(PrinterStatusRecord::Gray, 31);
        ASSERT_EQ(status.ReadPrinterStatus(), RC_OK);
        EXPECT_EQ(status.Record().InkLevel(PrinterStatusRecord::Black), 45);
        EXPECT_EQ(status.Record().InkLevel(PrinterStatusRecord::Gray), 31);
        EXPECT_EQ(status.Record().InkValidFlag(), 0);
    }
}

TEST_F(PrinterStatusTest, MarkerBeforeAnyReadLeavesZero)
{
    // With no earlier read, the level kept is the zero the record started with.
    SetInkBytes(PrinterStatusRecord::Cyan, 0x49, 0x43);
    ASSERT_EQ(status.ReadPrinterStatus(), RC_OK);
    EXPECT_EQ(status.Record().InkLevel(PrinterStatusRecord::Cyan), 0);
    EXPECT_EQ(status.Record().InkValidFlag(), 0);
}

// A failed inquiry returns its code and leaves the whole record as it was.
TEST_F(PrinterStatusTest, FailedReadLeavesTheRecordUntouched)
{
    // A first good read stores error state with code 4 and Yellow at 12, which the failed read
    // must not disturb.
    rig.Printer().SetState(PRINTER_STATE_ERROR, 4);
    rig.Printer().SetInkLevel(PrinterStatusRecord::Yellow, 12);
    ASSERT_EQ(status.ReadPrinterStatus(), RC_OK);
    const PrinterStatusRecord before = status.Record();

    // Printer state and Yellow's bytes change, so a read that wrongly went through would show in
    // the record.
    rig.Printer().SetState(PRINTER_STATE_READY);
    rig.Printer().SetInkTextWord(PrinterStatusRecord::Yellow, 0x4349);
    // Only the first inquiry after this call fails, returning RC_NO_RESPONSE.
    rig.Faults().FailNthCallOf(LinkOp::InquireStatus, 1, RC_NO_RESPONSE);
    EXPECT_EQ(status.ReadPrinterStatus(), RC_NO_RESPONSE);
    EXPECT_EQ(status.Record().bytes, before.bytes);
    EXPECT_EQ(status.PrinterState(), PRINTER_STATE_ERROR);
    EXPECT_EQ(status.PrinterErrorCode(), 4);
}

TEST(PrinterStatusScribbleTest, LinkThatWritesAndFailsLeavesTheRecordUntouched)
{
    PrintingRig rig;
    // Wraps the rig's own link, so everything but the inquiry still reaches the virtual printer.
    ScribblingLink link(rig.stack.Link());
    PrinterStatus status(link);
    EXPECT_EQ(status.ReadPrinterStatus(), RC_COMM_TIMEOUT);
    for (const std::uint8_t byte : status.Record().bytes)
        EXPECT_EQ(byte, 0);
}

} // namespace
