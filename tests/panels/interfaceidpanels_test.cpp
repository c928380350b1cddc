// The USB ID and IEEE1394 ID items through the real widgets.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include "frame/formadjust.h"
#include "frame/messagearea.h"
#include "itempaneltest.h"
#include "items/itempanel.h"

namespace {

// Connected on USB; each test chooses its item.
class InterfaceIdPanelTest : public ItemPanelTest {
protected:
    // Every test here starts with the rig connected on port USB001, so each USB ID and IEEE1394 ID
    // action talks to the virtual printer over that link.
    InterfaceIdPanelTest()
        : ItemPanelTest(Connection{.port = "USB001"})
    {
    }
};

TEST_F(InterfaceIdPanelTest, UsbIdPanelShowsItsTextsAndControls)
{
    rig.ChooseItem("USB ID");
    // The panel title keeps its trailing space, so the comparison must include it.
    EXPECT_EQ(main.findChild<ItemPanel*>("USBIDInputPnl")->Title(), "USB ID ");
    for (const char* text : {"Enter the Serial No. and click the [Input] button to write USB-ID in EEPROM.",
                             "Click the [Read] button. The present USB ID is read."})
        EXPECT_TRUE(Texts("USBIDInputPnl").contains(text)) << text;
    EXPECT_EQ(Button("USBIDInputOKBtn")->text(), "Input");
    EXPECT_EQ(Button("USBIDReadOutBtn")->text(), "Read");
}

// The serial with today's stamp, in the summary and read back.
TEST_F(InterfaceIdPanelTest, UsbIdWrittenWithTodaysStampAndReadBack)
{
    rig.clock.SetLocalNow({2008, 3, 15, 14, 45, 50});
    rig.ChooseItem("USB ID");
    // The serial is typed in lower case; the summary and the read-back show it in upper case,
    // followed by a stamp taken from the rig's clock.
    Type("USBIDInputEdit", "ab12cd34ef");
    PressAlone("USBIDInputOKBtn");
    EXPECT_EQ(Lines(), QStringList({"The USB ID has been written in EEPROM properly."}));
    EXPECT_EQ(Display("ShowUSBIDPnl"), "AB12CD34EF83FEFK30");
    PressAlone("USBIDReadOutBtn");
    EXPECT_EQ(Lines(), QStringList({"USB ID = AB12CD34EF83FEFK30"}));

    // Another day, another stamp.
    rig.clock.SetLocalNow({2026, 12, 12, 9, 0, 0});
    // The edit still holds the serial, so the second write reuses it; only the clock changed, and
    // only the stamp part of the ID differs.
    PressAlone("USBIDInputOKBtn");
    PressAlone("USBIDReadOutBtn");
    EXPECT_EQ(Lines(), QStringList({"USB ID = AB12CD34EFRCC90000"}));
}

TEST_F(InterfaceIdPanelTest, UsbIdRejectionsWriteNothing)
{
    struct Row {
        const char* serial;
        LocalDateTime now;
        const char* message;
    };
    // The rows cover nine characters instead of ten, a non-alphanumeric character, and clocks just
    // past each end of the 1999 to 2034 range.
    const Row rows[] = {
        {"AB12CD34E", {2026, 1, 1, 0, 0, 0}, "The Number of digit is wrong."},
        {"AB12-D34EF", {2026, 1, 1, 0, 0, 0}, "Parameter is only number & alphabet."},
        {"AB12CD34EF", {2035, 1, 1, 0, 0, 0}, "The PC clock is outside the years 1999 to 2034."},
        {"AB12CD34EF", {1998, 12, 31, 23, 59, 59}, "The PC clock is outside the years 1999 to 2034."},
    };
    rig.ChooseItem("USB ID");
    // A snapshot of the whole EEPROM, compared after every row, shows that no rejection touched
    // any byte.
    const VirtualPrinter::Eeprom before = printer().EepromImage();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.serial);
        rig.clock.SetLocalNow(row.now);
        Type("USBIDInputEdit", row.serial);
        PressAlone("USBIDInputOKBtn");
        EXPECT_EQ(Lines(), QStringList({row.message}));
        EXPECT_EQ(Color(), QColor(Qt::red));
        // No EEPROM write call is made for any rejection; the check comes before anything is sent.
        EXPECT_EQ(Count("D4WriteEeprom"), 0);
        // The window is enabled again after each rejection, so the next row can press the button.
        EXPECT_TRUE(main.isEnabled());
    }
    EXPECT_EQ(printer().EepromImage(), before);
    // The summary stays empty because no write succeeded.
    EXPECT_EQ(Display("ShowUSBIDPnl"), "");
}

TEST_F(InterfaceIdPanelTest, ErasedUsbIdReadsAsWrong)
{
    rig.ChooseItem("USB ID");
    // Putting 0xFF into one byte of the stored ID makes the stored value invalid.
    printer().WriteEeprom(0xC5, 0xFF);
    PressAlone("USBIDReadOutBtn");
    EXPECT_EQ(Lines(), QStringList({"The USB ID is wrong."}));
    EXPECT_EQ(Count("D4ReadEeprom"), 4) << "the read stops at the stray byte";
}

TEST_F(InterfaceIdPanelTest, Ieee1394IdPanelShowsItsTextsAndControls)
{
    rig.ChooseItem("IEEE1394 ID");
    EXPECT_EQ(main.findChild<ItemPanel*>("IEEE1394IDPnl")->Title(), "Input the IEEE1394 ID ");
    for (const char* text : {"Input the IEEE1394 ID to edit- box and click the [OK] button. Then the IEEE1394 ID "
                             "is written in EEPROM.",
                             "Click the [Read ID] button to read present IEEE1394 ID."})
        EXPECT_TRUE(Texts("IEEE1394IDPnl").contains(text)) << text;
    // The panel's picture label must have a pixmap loaded, not an empty image.
    EXPECT_FALSE(main.findChild<QLabel*>("IEEE1394IDImage")->pixmap().isNull());
    EXPECT_EQ(Button("IEEE1394IDInputOKBtn")->text(), "OK");
    EXPECT_EQ(Button("IEEE1394IDReadBtn")->text(), "Read ID");
}

TEST_F(InterfaceIdPanelTest, Ieee1394IdWrittenAndReadBack)
{
    rig.ChooseItem("IEEE1394 ID");
    // The ten hex digits are stored as five bytes, two digits to a byte, so "0A" lands at 0xD6 and
    // "34" at 0xD8.
    Type("IEEE1394IDInputEdit", "00000a1234");
    PressAlone("IEEE1394IDInputOKBtn");
    EXPECT_EQ(Lines(), QStringList({"The IEEE 1394 ID has written properly."}));
    EXPECT_EQ(Display("ShowIEEE1394IDPnl"), "00000A1234");
    EXPECT_EQ(printer().ReadEeprom(0xD6), 0x0A);
    EXPECT_EQ(printer().ReadEeprom(0xD8), 0x34);

    // The edit is cleared first, so the check that follows shows that the read does not copy the
    // ID into it.
    Type("IEEE1394IDInputEdit", "");
    PressAlone("IEEE1394IDReadBtn");
    EXPECT_EQ(Lines(), QStringList({"IEEE1394 ID = 00000A1234"}));
    EXPECT_EQ(Edit("IEEE1394IDInputEdit")->text(), "") << "a read leaves the edit alone";
}

// Input faults focus the edit; a stored ID that breaks the rule does not.
TEST_F(InterfaceIdPanelTest, Ieee1394IdFaultsShowTheirWordsAndFocus)
{
    struct Row {
        const char* text;
        const char* message;
    };
    // One row has nine digits; the others break the ID's rule with a different character, a
    // nonzero leading digit, or a non-hex letter.
    const Row rows[] = {
        {"00000A123", "The Number of digit is wrong."},
        {"00000E1234", "The IEEE 1394 ID is wrong."},
        {"01000A1234", "The IEEE 1394 ID is wrong."},
        {"00000A12G4", "The IEEE 1394 ID is wrong."},
    };
    rig.ChooseItem("IEEE1394 ID");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        Type("IEEE1394IDInputEdit", row.text);
        // Focus is moved away first, so the check below proves that the fault moved focus back to
        // the edit.
        Button("IEEE1394IDReadBtn")->setFocus();
        PressAlone("IEEE1394IDInputOKBtn");
        EXPECT_EQ(Lines(), QStringList({row.message}));
        EXPECT_EQ(Count("D4WriteEeprom"), 0);
        EXPECT_EQ(main.focusWidget(), Edit("IEEE1394IDInputEdit"));
    }

    // A stored byte that breaks the rule is caught when the ID is read, but the fault is not in
    // the edit, so focus stays where it was.
    printer().WriteEeprom(0xD6, 0x06);
    PressAlone("IEEE1394IDReadBtn");
    EXPECT_EQ(Lines(), QStringList({"The read ID is invalid."}));
    EXPECT_NE(main.focusWidget(), Edit("IEEE1394IDInputEdit"));
}

} // namespace
