/*
 * Runs one table of edits over several items, each entered by typing or by pasting. Each row then
 * presses the item's button and expects the item's own red message, with no EEPROM write and no
 * data-channel command sent.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include "itempaneltest.h"

// What the technician types or pastes reaches the item's checks whole: a
// text too long for its edit, or no number at all, is refused with the
// item's own message and nothing is written, instead of being cut short
// or read as some other number.
namespace {

// The two entry modes can behave differently: typing goes key by key through the edit's input
// handling, while pasting inserts the whole text at once.
enum class Entry {
    Typed,
    Pasted
};

// Each row names the item to open, the edit, the text to enter and how, the button to press, and
// the exact status lines expected.
struct EditCase {
    const char* name;
    const char* item;
    const char* page; // a button that shows the edit's page first, or none
    const char* edit;
    const char* text;
    Entry entry;
    const char* button;
    QStringList lines;
};

// Default connection options are used; every row opens its own item.
class EditTextTest : public ItemPanelTest {
protected:
    EditTextTest()
        : ItemPanelTest(Connection())
    {
    }
};

// These messages are shared by several rows, so each one is written only once.
const QString RANGE_SHIFT = "A range of input value is -5 to 5.";
const QString WRONG = "The input value is wrong.";

TEST_F(EditTextTest, TooLongOrNoNumberIsRefusedWithTheItemsMessage)
{
    // Some rows use numbers that would wrap modulo 256. For example, 261 - 256 = 5 lies inside
    // -5..5, and 260 - 256 = 4 would be accepted by a byte-sized reading, so these values must be
    // refused as whole text.
    const EditCase cases[] = {
        {"head ID pasted 35 long",
         "Head ID",
         nullptr,
         "HeadIDInputEdit",
         "2A1B2C3D4E5F6G7H8J9K0L1M20123456789",
         Entry::Pasted,
         "HeadIDInputOKBtn",
         {"The number of digit is wrong."}},
        {"USB ID pasted 14 long",
         "USB ID",
         nullptr,
         "USBIDInputEdit",
         "AB12345678CDEF",
         Entry::Pasted,
         "USBIDInputOKBtn",
         {"The Number of digit is wrong."}},
        {"IEEE1394 ID typed 14 long",
         "IEEE1394 ID",
         nullptr,
         "IEEE1394IDInputEdit",
         "0000091234ABCD",
         Entry::Typed,
         "IEEE1394IDInputOKBtn",
         {"The Number of digit is wrong."}},
        {"Bi-D typed -100",
         "Bi-D adjustment",
         "BidPrintShowInputBtn",
         "BidVSD1BkInputEdit",
         "-100",
         Entry::Typed,
         "BidInputOKBtn",
         {"VSD1 Black value is wrong."}},
        {"Bi-D plus then minus",
         "Bi-D adjustment",
         "BidPrintShowInputBtn",
         "BidVSD1BkInputEdit",
         "+-5",
         Entry::Typed,
         "BidInputOKBtn",
         {"VSD1 Black value is wrong."}},
        {"PW typed -100",
         "PW sensor adjustment",
         nullptr,
         "PWSensorHMXUEdit",
         "-100",
         Entry::Typed,
         "PWSensorInputBtn",
         {"A range of input value is -8 to 24."}},
        {"pixel shift that would wrap to 5",
         "Pixel shift adjustment",
         nullptr,
         "ColorShiftAInputEdit",
         "261",
         Entry::Pasted,
         "ColorShiftInputOKBtn",
         {RANGE_SHIFT}},
        {"pixel shift plus then minus",
         "Pixel shift adjustment",
         nullptr,
         "ColorShiftAInputEdit",
         "+-5",
         Entry::Typed,
         "ColorShiftInputOKBtn",
         {RANGE_SHIFT}},
        {"PF that would wrap to 4",
         "PF adjustment",
         nullptr,
         "PFAdjustDataEdit",
         "260",
         Entry::Typed,
         "PFAdjustInputBtn",
         {WRONG}},
        {"PF plus then minus",
         "PF adjustment",
         nullptr,
         "PFAdjustDataEdit",
         "+-3",
         Entry::Typed,
         "PFAdjustInputBtn",
         {WRONG}},
        {"EEPROM address of three digits",
         "EEPROM data",
         nullptr,
         "EepromInputAddrEdit",
         "0A0",
         Entry::Typed,
         "EepromInputOKBtn",
         {WRONG}},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Passing through another item first makes each row open its item anew, even when
        // consecutive rows share one.
        rig.ChooseItem("Printer information");
        rig.ChooseItem(c.item);
        if (c.page != nullptr)
            Press(c.page);
        // For the address row, the data edit gets a valid value, so the three-digit address is the
        // only thing left to refuse.
        if (QString(c.edit) == "EepromInputAddrEdit")
            Type("EepromInputDataEdit", "12");
        QLineEdit* edit = Edit(c.edit);
        edit->clear();
        if (c.entry == Entry::Typed) {
            QTest::keyClicks(edit, c.text);
        } else {
            QGuiApplication::clipboard()->setText(c.text);
            edit->paste();
        }
        // This precondition makes the refusal meaningful: the edit must still hold the full text,
        // not one shortened by a length limit or a validator.
        EXPECT_EQ(edit->text(), c.text) << "the edit changed the text";
        // Clearing the call log here makes the counts below cover only the button press.
        rig.calls.Clear();

        Press(c.button);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_TRUE(Red());
        EXPECT_EQ(Count("D4WriteEeprom"), 0);
        EXPECT_EQ(Count("SendDataChannel"), 0);
        // A refusal must leave the technician's text in the edit for correction.
        EXPECT_EQ(edit->text(), c.text);
    }
}

} // namespace
