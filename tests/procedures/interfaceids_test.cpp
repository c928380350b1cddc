/*
 * Checks how the USB ID and the IEEE 1394 ID are written to and read from the virtual printer's
 * EEPROM. The fixture opens the port and negotiates over the stack's link. A WriteLog attached
 * before that records the addresses the procedures write, and the tests compare against them. The
 * USB ID is a 10-character serial followed by an 8-character stamp of the clock's local time,
 * stored at 0xC2 to 0xD3. The IEEE 1394 ID is 10 hex digits stored as 5 bytes at 0xD4 to 0xD8.
 * Refused input sets the detail field and writes nothing, and a stored ID that breaks the rules is
 * refused on read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "procedures/ieee1394id.h"
#include "procedures/usbid.h"
#include "records/eepromaccess.h"
#include "virtualclock.h"
#include "virtualprinter/virtualprinterstack.h"
#include "writelog.h"

namespace {

class InterfaceIdTest : public testing::Test {
protected:
    InterfaceIdTest()
    {
        stack.AddInterceptor(log);
        std::uint8_t flag = 0;
        stack.Link().PortOpenByOsSw(1152);
        stack.Link().D4Negotiation(&flag);
    }
    // Returns count raw bytes starting at first, zero bytes included, so the IEEE 1394 bytes 0x00
    // compare as data. first plus count must stay within the image.
    std::string Stored(std::uint8_t first, std::size_t count) const
    {
        const auto& e = printer.EepromImage();
        return {e.begin() + first, e.begin() + first + static_cast<std::ptrdiff_t>(count)};
    }

    VirtualClock clock;
    VirtualPrinterStack stack{clock, {}};
    WriteLog log;
    EepromAccess eeprom{stack.Link()};
    TPUsbId usbId{eeprom, clock};
    TPIEEE1394 ieee1394{eeprom};
    VirtualPrinter& printer = stack.Printer();
};

// Both ends are pinned. 1999-01-01 00:00:00 and 2034-12-31 23:59:59 still get a stamp, while the
// second before the first and the moment after the last get nullopt. The last two rows lie a
// second either side of 12:30, and their stamps differ in more than one character.
TEST(UsbIdDateStamp, EncodesEachPartOfTheMoment)
{
    struct Row {
        LocalDateTime when;
        const char* stamp;
    };
    const Row rows[] = {
        {{2008, 3, 15, 14, 45, 50}, "83FEFK30"},  {{1999, 1, 1, 0, 0, 0}, "91100000"},
        {{2000, 9, 9, 9, 9, 9}, "09999900"},      {{2009, 10, 10, 10, 10, 10}, "AAAAAA00"},
        {{2034, 12, 31, 23, 59, 59}, "ZCVNTT30"}, {{2026, 6, 30, 12, 29, 30}, "R6UCT010"},
        {{2026, 6, 30, 12, 30, 29}, "R6UC0T20"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stamp);
        EXPECT_EQ(TPUsbId::UsbIdDateStamp(row.when), std::optional<std::string>(row.stamp));
    }
    EXPECT_EQ(TPUsbId::UsbIdDateStamp({1998, 12, 31, 23, 59, 59}), std::nullopt);
    EXPECT_EQ(TPUsbId::UsbIdDateStamp({2035, 1, 1, 0, 0, 0}), std::nullopt);
}

// The serial and the stamp of the clock's moment, 18 writes in order.
TEST_F(InterfaceIdTest, UsbIdIsWrittenWithTheClocksStampAndReadsBack)
{
    clock.SetLocalNow({2008, 3, 15, 14, 45, 50});
    std::string stamp;
    // The stamp comes back through the out parameter and matches what UsbIdDateStamp gives for the
    // same moment.
    ASSERT_EQ(usbId.WriteUsbId("AB12CD34EF", stamp), RC_OK);
    EXPECT_EQ(stamp, "83FEFK30");
    EXPECT_EQ(Stored(0xC2, 18), "AB12CD34EF83FEFK30");
    std::vector<int> ascending;
    // One write per byte, 18 in all, in ascending address order from 0xC2 to 0xD3.
    for (int address = 0xC2; address <= 0xD3; ++address)
        ascending.push_back(address);
    EXPECT_EQ(log.addresses, ascending);

    std::string id;
    ASSERT_EQ(usbId.ReadUsbId(id), RC_OK);
    EXPECT_EQ(id, "AB12CD34EF83FEFK30");
}

// Input and clock faults are found before anything is written.
TEST_F(InterfaceIdTest, UsbIdRejectionsWriteNothing)
{
    struct Row {
        const char* serial;
        LocalDateTime when;
        std::int16_t detail;
    };
    const LocalDateTime now{2026, 5, 4, 3, 2, 1};
    // The serial must be exactly 10 characters, each a capital or a digit. Lowercase, a hyphen or
    // a trailing space is a character error, while 9, 11 or 0 characters is a length error.
    const Row rows[] = {
        {"AB12CD34E", now, TPUsbId::DETAIL_LENGTH},
        {"AB12CD34EF0", now, TPUsbId::DETAIL_LENGTH},
        {"", now, TPUsbId::DETAIL_LENGTH},
        {"AB12-D34EF", now, TPUsbId::DETAIL_CHARACTER},
        {"ab12cd34ef", now, TPUsbId::DETAIL_CHARACTER},
        {"AB12CD34E ", now, TPUsbId::DETAIL_CHARACTER},
        // The serial is checked first, then the clock.
        {"AB12-D34EF", {2040, 1, 1, 0, 0, 0}, TPUsbId::DETAIL_CHARACTER},
        {"AB12CD34EF", {2035, 1, 1, 0, 0, 0}, TPUsbId::DETAIL_CLOCK},
        {"AB12CD34EF", {1998, 12, 31, 23, 59, 59}, TPUsbId::DETAIL_CLOCK},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.serial);
        clock.SetLocalNow(row.when);
        // Preset so a refused write is seen to leave the stamp untouched.
        std::string stamp = "kept";
        EXPECT_EQ(usbId.WriteUsbId(row.serial, stamp), RC_USB_ID_ERROR);
        EXPECT_EQ(usbId.UsbIdDetail, row.detail);
        EXPECT_EQ(stamp, "kept");
    }
    // Checked once after every row, so no refusal wrote any byte.
    EXPECT_TRUE(log.addresses.empty());
}

// The read stops at the first byte that is no capital or digit.
TEST_F(InterfaceIdTest, StoredUsbIdWithAStrayByteIsWrong)
{
    // All 18 bytes are 'A', so the stored ID is valid apart from the single stray byte placed
    // below.
    for (int address = 0xC2; address <= 0xD3; ++address)
        printer.WriteEeprom(static_cast<std::uint8_t>(address), 'A');
    // Tries the first byte, the serial's last byte (0xC2 + 9) and the stamp's last byte, each with
    // 0xFF, a lowercase letter and a space.
    for (const std::uint8_t address : {0xC2, 0xCB, 0xD3}) {
        SCOPED_TRACE(address);
        for (const int stray : {0xFF, int('a'), int(' ')}) {
            printer.WriteEeprom(address, static_cast<std::uint8_t>(stray));
            std::string id = "kept";
            EXPECT_EQ(usbId.ReadUsbId(id), RC_USB_ID_ERROR);
            EXPECT_EQ(usbId.UsbIdDetail, TPUsbId::DETAIL_STORED_ID);
            EXPECT_EQ(id, "kept");
        }
        // Restored before the next address, so only one stray byte is ever present.
        printer.WriteEeprom(address, 'A');
    }
}

TEST_F(InterfaceIdTest, Ieee1394IdIsWrittenAsFiveBytesAndReadBack)
{
    ASSERT_EQ(ieee1394.WriteIeee1394Id("00000A1234"), RC_OK);
    // Each pair of hex digits becomes one byte. The length is given because the text holds zero
    // bytes.
    EXPECT_EQ(Stored(0xD4, 5), std::string("\x00\x00\x0A\x12\x34", 5));
    EXPECT_EQ(log.addresses, std::vector<int>({0xD4, 0xD5, 0xD6, 0xD7, 0xD8}));
    std::string text;
    ASSERT_EQ(ieee1394.ReadIeee1394Id(text), RC_OK);
    EXPECT_EQ(text, "00000A1234");
    // The last two bytes may hold anything; the text comes as the library gives it.
    ASSERT_EQ(ieee1394.WriteIeee1394Id("00000dffab"), RC_OK);
    ASSERT_EQ(ieee1394.ReadIeee1394Id(text), RC_OK);
    EXPECT_EQ(text, "00000DFFAB");
}

TEST_F(InterfaceIdTest, Ieee1394RejectionsWriteNothing)
{
    struct Row {
        const char* text;
        std::int16_t detail;
    };
    // Besides length and hex digits, the rows bear out a rule on the leading bytes. The first two
    // must be 0x00. For the third, 0x06 and 0x0E are refused, while 0x07, 0x0A and 0x0D are taken.
    const Row rows[] = {
        {"00000A123", TPIEEE1394::DETAIL_LENGTH},    {"00000A12345", TPIEEE1394::DETAIL_LENGTH},
        {"00000A12G4", TPIEEE1394::DETAIL_WRONG_ID}, {"00000E1234", TPIEEE1394::DETAIL_WRONG_ID},
        {"0000061234", TPIEEE1394::DETAIL_WRONG_ID}, {"01000A1234", TPIEEE1394::DETAIL_WRONG_ID},
        {"00010A1234", TPIEEE1394::DETAIL_WRONG_ID}, {"00 00A1234", TPIEEE1394::DETAIL_WRONG_ID},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ieee1394.WriteIeee1394Id(row.text), RC_IEEE1394_ID_ERROR);
        EXPECT_EQ(ieee1394.Ieee1394IdDetail, row.detail);
    }
    EXPECT_TRUE(log.addresses.empty());
    // The third byte's bounds, 0x07 and 0x0D, are accepted. These writes run after the log check.
    EXPECT_EQ(ieee1394.WriteIeee1394Id("0000070000"), RC_OK);
    EXPECT_EQ(ieee1394.WriteIeee1394Id("00000DFFFF"), RC_OK);
}

TEST_F(InterfaceIdTest, StoredIeee1394IdBreakingTheRuleIsInvalid)
{
    ASSERT_EQ(ieee1394.WriteIeee1394Id("00000A1234"), RC_OK);
    for (const auto& [address, value] :
         std::vector<std::pair<std::uint8_t, std::uint8_t>>{{0xD6, 0x06}, {0xD6, 0x0E}, {0xD5, 0x01}, {0xD4, 0xFF}}) {
        SCOPED_TRACE(testing::Message() << std::hex << int(address) << "=" << int(value));
        // Saved here and written back after the check, so each row starts from the valid ID
        // written above.
        const std::uint8_t before = printer.ReadEeprom(address);
        printer.WriteEeprom(address, value);
        std::string text = "kept";
        EXPECT_EQ(ieee1394.ReadIeee1394Id(text), RC_IEEE1394_ID_ERROR);
        EXPECT_EQ(ieee1394.Ieee1394IdDetail, TPIEEE1394::DETAIL_STORED_ID);
        EXPECT_EQ(text, "kept");
        printer.WriteEeprom(address, before);
    }
}

} // namespace
