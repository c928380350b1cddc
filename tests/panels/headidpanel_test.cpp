// The head ID item through the real widgets, with its head check print.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include "frame/formadjust.h"
#include "frame/itempanels.h"
#include "frame/messagearea.h"
#include "itempaneltest.h"
#include "items/itempanel.h"

namespace {

// Connected on USB; each test chooses its item.
class HeadIdPanelTest : public ItemPanelTest {
protected:
    HeadIdPanelTest()
        : ItemPanelTest(Connection{.port = "USB001"})
    {
    }
};

TEST_F(HeadIdPanelTest, HeadIdPanelsShowTheirTextsAndControls)
{
    rig.ChooseItem("Head ID");
    for (const char* text :
         {"Click the [Go to print page] button to print the head check pattern.", "Enter the Head ID (25 digits).",
          "Click the [Input] button to write the Head ID value to the EEPROM."})
        EXPECT_TRUE(Texts("HeadIDInputPnl").contains(text)) << text;
    EXPECT_EQ(main.findChild<ItemPanel*>("HeadIDInputPnl")->Title(), "Input the Head ID ");
    EXPECT_FALSE(main.findChild<QLabel*>("HeadIDImage")->pixmap().isNull());
    EXPECT_TRUE(Button("HeadIDInputOKBtn")->isDefault());
    EXPECT_EQ(Button("HeadIDReadBtn")->text(), "Read");
    // Choosing the item puts the focus into the edit.
    EXPECT_EQ(main.focusWidget(), Edit("HeadIDInputEdit"));

    PressAlone("HeadCheckPrintShowBtn");
    EXPECT_EQ(main.Panels().VisibleNames(), QStringList({"HeadCheckPrintPnl"}));
    for (const char* text : {"Click the [Print] button. The printer prints the head check pattern .",
                             "Use Photo Quality Inkjet Paper(A4 Size or Letter Size)"})
        EXPECT_TRUE(Texts("HeadCheckPrintPnl").contains(text)) << text;
    EXPECT_TRUE(Button("HeadCheckPrintBtn")->isDefault());
    EXPECT_EQ(Button("HeadCheckPaperFeedBtn")->text(), "Paper feed");
    PressAlone("HeadIDInputShowBtn");
    EXPECT_EQ(main.Panels().VisibleNames(), QStringList({"HeadIDInputPnl"}));
}

// An ID whose check bytes lie outside 32..71 (most IDs) now reads back as
// written; letters typed small arrive as capitals.
TEST_F(HeadIdPanelTest, HeadIdWrittenAndReadBackThroughTheWidgets)
{
    rig.ChooseItem("Head ID");
    Type("HeadIDInputEdit", "000000000aaaaaaaaaaaaa01v");
    EXPECT_EQ(Edit("HeadIDInputEdit")->text(), "000000000AAAAAAAAAAAAA01V");
    PressAlone("HeadIDInputOKBtn");
    EXPECT_EQ(Lines(), QStringList({"The head ID write function has completed."}));
    EXPECT_EQ(Count("D4WriteEeprom"), 21);
    EXPECT_EQ(Display("ShowHeadIDLbl"), "000000000AAAA AAAAAAAAA01V");

    PressAlone("HeadIDReadBtn");
    EXPECT_EQ(Lines(), QStringList({"Head ID = 000000000AAAAAAAAAAAAA01V"}));
    EXPECT_EQ(Color(), QColor(Qt::black));
    EXPECT_TRUE(main.isEnabled());
}

// A stored record that fails validation is said to be invalid, also after
// a good read in the same run.
TEST_F(HeadIdPanelTest, HeadIdReadOfAnInvalidRecordSaysSo)
{
    rig.ChooseItem("Head ID");
    PressAlone("HeadIDReadBtn");
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(Lines().front().startsWith("Head ID = ")) << "the factory record is valid";

    for (int address = 0x82; address <= 0x96; ++address)
        printer().WriteEeprom(static_cast<std::uint8_t>(address), 0xFF);
    PressAlone("HeadIDReadBtn");
    EXPECT_EQ(Lines(), QStringList({"The head ID in EEPROM is invalid."}));
    EXPECT_EQ(Color(), QColor(Qt::red));
    EXPECT_TRUE(main.isEnabled());
}

// Each rejection shows its words in red, writes nothing and gives the edit
// the focus back.
TEST_F(HeadIdPanelTest, HeadIdRejectionsShowTheirDetailAndFocusTheEdit)
{
    struct Row {
        const char* id;
        const char* message;
    };
    const Row rows[] = {
        {"10A1B2C3DUUUUUU7UUUUUU21", "The number of digit is wrong."},
        {"40A1B2C3DUUUUUU7UUUUUU21Z", "First digit is wrong."},
        {"1C01B2C3DUUUUUU7UUUUUU21Z", "Second and third digit are wrong."},
        {"10AGB2C3DUUUUUU7UUUUUU21Z", "Fourth and fifth digit are wrong."},
        {"10A1BGC3DUUUUUU7UUUUUU21Z", "Sixth and seventh digit are wrong."},
        {"10A1B2CGDUUUUUU7UUUUUU21Z", "Eighth and ninth digit are wrong."},
        {"10A1B2C3DIUUUUU7UUUUUU21Z", "Tenth digit is wrong."},
        {"10A1B2C3DUUUUUU7UUUUOU21Z", "21th digit is wrong."},
        {"10A1B2C3DUUUUUU7UUUUUU31Z", "23th digit is wrong."},
        {"10A1B2C3DUUUUUU7UUUUUU20Z", "24th digit is wrong."},
        {"10A1B2C3DUUUUUU7UUUUUU21-", "25th digit is wrong."},
    };
    rig.ChooseItem("Head ID");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Type("HeadIDInputEdit", row.id);
        Button("HeadIDReadBtn")->setFocus();
        PressAlone("HeadIDInputOKBtn");
        EXPECT_EQ(Lines(), QStringList({row.message}));
        EXPECT_EQ(Color(), QColor(Qt::red));
        EXPECT_EQ(Count("D4WriteEeprom"), 0);
        EXPECT_EQ(main.focusWidget(), Edit("HeadIDInputEdit"));
        EXPECT_TRUE(main.isEnabled());
    }
    EXPECT_EQ(Display("ShowHeadIDLbl"), "");
}

// The EEPROM items work on a printer standing in an error.
TEST_F(HeadIdPanelTest, HeadIdWorksOnAPrinterInAnErrorState)
{
    rig.ChooseItem("Head ID");
    printer().SetState(PRINTER_STATE_ERROR, 16);
    Type("HeadIDInputEdit", "10A1B2C3DUUUUUU7UUUUUU21Z");
    PressAlone("HeadIDInputOKBtn");
    EXPECT_EQ(Lines(), QStringList({"The head ID write function has completed."}));
    PressAlone("HeadIDReadBtn");
    EXPECT_EQ(Lines(), QStringList({"Head ID = 10A1B2C3DUUUUUU7UUUUUU21Z"}));
}

TEST_F(HeadIdPanelTest, HeadCheckPrintPrintsThreePatternsOnOneSheet)
{
    rig.ChooseItem("Head ID");
    PressAlone("HeadCheckPrintShowBtn");
    PressAlone("HeadCheckPrintBtn");
    // Its own item's words, not the head angular pattern's.
    EXPECT_EQ(Lines(), QStringList({"The head check pattern print has completed."}));
    ASSERT_EQ(printer().Tray().Count(), 1u);
    const std::string text = printer().Tray().Pages().back().AllText();
    for (const char* caption : {"Horizontal Alignment", "Retsukanzure", "Uni-D"})
        EXPECT_NE(text.find(caption), std::string::npos) << caption;
    EXPECT_TRUE(printer().ProtocolErrors().empty());

    // The shared paper feed: new lines only, no sheet, no message.
    PressAlone("HeadCheckPaperFeedBtn");
    EXPECT_EQ(printer().Tray().Count(), 1u);
    EXPECT_EQ(Count("SendDataChannel"), 1);
    EXPECT_EQ(Lines(), QStringList({"The head check pattern print has completed."}));
}

// Not an EEPROM item: a printer error stops the print.
TEST_F(HeadIdPanelTest, HeadCheckPrintStopsOnAPrinterError)
{
    rig.ChooseItem("Head ID");
    PressAlone("HeadCheckPrintShowBtn");
    printer().SetState(PRINTER_STATE_ERROR, 4);
    PressAlone("HeadCheckPrintBtn");
    EXPECT_EQ(Lines(), QStringList({"Paper jam error.", "Clear the error and click the [Get Status] button."}));
    EXPECT_EQ(Count("SendDataChannel"), 0);
}

} // namespace
