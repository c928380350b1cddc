#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QPushButton>

#include "howto/howtoform.h"
#include "itempaneltest.h"
#include "printfilesfolder.h"
#include "printfilewriter.h"

// The Check pattern tab: the A3+ page's panel, the A4 page and the nozzle check.
namespace {

class A4PanelTest : public ItemPanelTest {
protected:
    A4PanelTest()
        : ItemPanelTest("A4 normal paper print")
    {
    }
    PrintFilesFolder files;
};

// One sheet: the PW marks at both sides from "clip.prn" and the PF check.
TEST_F(A4PanelTest, PrintsThePWMarksAndThePFCheckOnOneSheet)
{
    Press("A4PrintBtn");
    EXPECT_EQ(Lines(), QStringList({"The A4 check pattern print has completed."}));
    EXPECT_TRUE(printer().ProtocolErrors().empty());
    ASSERT_EQ(printer().Tray().Count(), 1u);
    std::size_t marks = 0;
    std::size_t bands = 0;
    for (const PrintedBand& band : printer().Tray().Last().Bands()) {
        marks += band.bytesPerLine == 33 ? 1 : 0;
        bands += band.bytesPerLine == 720 ? 1 : 0;
    }
    EXPECT_EQ(marks, 34u);
    EXPECT_EQ(bands, 4u);
    EXPECT_EQ(printer().Tray().Last().BandsOfColor(0x02).size(), 4u) << "the PF check's patches";
    EXPECT_NE(printer().Tray().Last().AllText().find("PF Adjust"), std::string::npos);
}

// The PF block checks the stored value, whatever the printer holds in
// force (a PF pattern leaves its last trial value, 4): the page reads the
// stored value and sends it as the pattern sends its trials, after the PW
// part and before the block.
TEST_F(A4PanelTest, PutsTheStoredPFValueInForceBeforeThePFBlock)
{
    ASSERT_TRUE(printer().WriteEeprom(0x77, 0xFE));
    Press("A4PrintBtn");
    EXPECT_EQ(Lines(), QStringList({"The A4 check pattern print has completed."}));
    EXPECT_TRUE(printer().ProtocolErrors().empty());
    std::vector<std::string> commands;
    for (const FactoryCommandRecord& command : printer().Interpreter().FactoryCommands())
        commands.push_back(ItemTraffic::Hex(command.code)
                           + (command.arguments.empty() ? "" : ":" + ItemTraffic::Hex(command.arguments[0])));
    ASSERT_EQ(commands, (std::vector<std::string>{"04:FE", "50"}));
    const std::vector<std::uint8_t>& received = printer().ReceivedData();
    const std::string caption = "PF Adjust";
    const auto block = std::search(received.begin(), received.end(), caption.begin(), caption.end());
    ASSERT_NE(block, received.end());
    const auto blockOffset = static_cast<std::size_t>(block - received.begin());
    const std::size_t clipSize = PrintFileWriter::Build(PrintFileBuilder::CLIP_FILE).size();
    for (const FactoryCommandRecord& command : printer().Interpreter().FactoryCommands()) {
        EXPECT_GT(command.offset, clipSize);
        EXPECT_LT(command.offset, blockOffset);
    }
    EXPECT_EQ(std::count(traffic.steps.begin(), traffic.steps.end(), "R77"), 1);
}

// A printer slow to take the file gets it all the same: each refused read
// is followed by a repaint, in which virtual time moves on.
TEST_F(A4PanelTest, SlowPrinterTakesTheFileBetweenRepaints)
{
    // A retry in which time stood still would spin for ever: after many
    // refusals the printer takes everything, and the test fails instead.
    constexpr int GIVE_UP = 20000;
    traffic.onRefusal = [this] {
        if (traffic.refusals == GIVE_UP)
            printer().SetInputBufferSize(std::size_t{1} << 24);
    };
    printer().SetInputBufferSize(2000);
    const int repaintsBefore = rig.clock.RepaintCount();
    Press("A4PrintBtn");
    EXPECT_EQ(Lines(), QStringList({"The A4 check pattern print has completed."}));
    EXPECT_GT(rig.clock.RepaintCount(), repaintsBefore);
    EXPECT_GT(traffic.refusals, 0);
    EXPECT_LT(traffic.refusals, GIVE_UP);
    EXPECT_EQ(printer().Tray().Count(), 1u);
    EXPECT_TRUE(printer().ProtocolErrors().empty());
}

TEST_F(A4PanelTest, MissingClipSaysSoAndPrintsNothing)
{
    files.Remove("clip.prn");
    Press("A4PrintBtn");
    EXPECT_EQ(Lines(), QStringList({"Cannot file open."}));
    EXPECT_TRUE(traffic.steps.empty());
    EXPECT_TRUE(printer().Tray().Empty());
}

TEST_F(A4PanelTest, HasItsTexts)
{
    QStringList texts;
    for (QLabel* label : Get<QWidget>("A4CheckPrintPnl")->findChildren<QLabel*>())
        texts << label->text();
    for (const char* text : {"Click the [Print] button to print the A4 normal paper check pattern.",
                             "- PF adjustment check pattern", "- PW sensor adjustment check pattern"})
        EXPECT_TRUE(texts.contains(text)) << text;
    EXPECT_EQ(Get<QPushButton>("HowToCheckA4Pat")->text(), "How to check");
}

class NozzleCheckPanelTest : public ItemPanelTest {
protected:
    NozzleCheckPanelTest()
        : ItemPanelTest("Nozzle check pattern print")
    {
    }
};

// The caption and its zero byte, the remote "NC" command, two new lines,
// sent together; then the form feed on its own.
TEST_F(NozzleCheckPanelTest, PrintSendsTheRemoteCommandThenAFormFeed)
{
    Press("NozzleCheckPatternPrintBtn");
    EXPECT_EQ(Lines(), QStringList({"The nozzle check pattern print has completed."}));
    EXPECT_EQ(traffic.steps,
              std::vector<std::string>({"S4E6F7A7A6C6520636865636B207061747465726E0D0A00"
                                        "1B285208000052454D4F544531"
                                        "4E4302000000"
                                        "1B000000"
                                        "0D0A0D0A",
                                        "S0C"}));
    EXPECT_TRUE(printer().ProtocolErrors().empty());
    ASSERT_EQ(printer().Tray().Count(), 1u);
    EXPECT_EQ(printer().Tray().Last().Bands().front().source, PrintedBand::Source::NozzleCheck);
}

TEST_F(NozzleCheckPanelTest, PaperFeedSendsFiveNewLines)
{
    Press("NozzleCheckPaperFeedBtn");
    EXPECT_EQ(traffic.steps, std::vector<std::string>({"S0D0A0D0A0D0A0D0A0D0A"}));
}

class A3PlusPanelTest : public ItemPanelTest {
protected:
    A3PlusPanelTest()
        : ItemPanelTest("A3+ quality paper print")
    {
    }
};

// The page's contents are listed beside its Print button.
TEST_F(A3PlusPanelTest, ListsThePage)
{
    QStringList texts;
    for (QLabel* label : Get<QWidget>("A3PCheckPrintPnl")->findChildren<QLabel*>())
        texts << label->text();
    for (const char* text : {"1. Waste Ink Pad counter value", "2. Beta pattern (BK-C-M/G-LC-LM/Y) ",
                             "5. Bi-d pattern ", "10. PF measurement value ", "12. Remaining ink amount"})
        EXPECT_TRUE(texts.contains(text)) << text;
    EXPECT_TRUE(Get<QPushButton>("A3PCheckPrintBtn")->isEnabled());
}

// What the sheet says is what the printer holds: records written through
// the printer's own EEPROM, read back by the page.
TEST_F(A3PlusPanelTest, SheetCarriesTheRecordsReadFromThePrinter)
{
    printer().WriteEeprom(0x20, 0x39); // counter 0x3039 = 12345
    printer().WriteEeprom(0x21, 0x30);
    printer().WriteEeprom(185, 200);
    printer().WriteEeprom(186, 7);
    printer().WriteEeprom(224, 2);
    const std::string usbId = "PQ7Z000123K3F8H2A7";
    for (std::size_t i = 0; i < usbId.size(); ++i)
        printer().WriteEeprom(static_cast<std::uint8_t>(0xC2 + i), static_cast<std::uint8_t>(usbId[i]));
    const std::uint8_t ieee[] = {0x00, 0x00, 0x0B, 0x4E, 0xF1};
    for (std::size_t i = 0; i < 5; ++i)
        printer().WriteEeprom(static_cast<std::uint8_t>(0xD4 + i), ieee[i]);
    for (std::size_t ink = 0; ink < 7; ++ink)
        printer().SetInkLevel(ink, static_cast<int>(10 * ink + 5));
    Press("A3PCheckPrintBtn");
    EXPECT_EQ(Lines(), QStringList({"The A3+ check pattern print has completed."}));
    EXPECT_TRUE(printer().ProtocolErrors().empty());
    ASSERT_EQ(printer().Tray().Count(), 1u);
    const std::string text = printer().Tray().Last().AllText();
    for (const std::string& line :
         {std::string("Waste Ink Pad counter value = 12345"), "USB ID = " + usbId,
          std::string("IEEE1394 ID = 00000B4EF1"), std::string("PF Measurement ES3 Data = 200"),
          std::string("PF Measurement ES5 Data = 7"), std::string("Market Destination is ZAM/ZKR"),
          std::string("Black = 5%"), std::string("Gray = 65%")})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_NE(text.find("Head ID = "), std::string::npos);
}

// A stored USB ID the page cannot print stops it before any byte is sent,
// with the ID's own message.
TEST_F(A3PlusPanelTest, BrokenUsbIdStopsThePageBeforeItStarts)
{
    printer().WriteEeprom(0xC2 + 3, 'a');
    Press("A3PCheckPrintBtn");
    for (const std::string& step : traffic.steps)
        EXPECT_NE(step.front(), 'S') << "sent " << step;
    EXPECT_TRUE(printer().Tray().Empty());
    EXPECT_EQ(Lines(), QStringList({"The USB ID is wrong."}));
}

} // namespace

namespace {

// Each new item's help button opens its own instruction window.
TEST(NewItemHelp, HowToButtonsOpenTheirWindows)
{
    struct Row {
        const char* item;
        const char* button;
        const char* form;
    };
    const Row rows[] = {
        {"A4 normal paper print", "HowToCheckA4Pat", "HowToCheckA4PatForm"},
        {"PF adjustment", "PFAdjustHowToBtn", "HowToPFAdjustForm"},
        {"Cut position adjustment", "CutPosHowToAdjustBtn", "HowToCutPosAdjustForm"},
        {"PW sensor adjustment", "PWSensorHowToAdjustBtn", "HowToPWAdjustForm"},
        {"Pixel shift adjustment", "HowToCLShiftAdjustBtn", "HowToCLShiftAdjustForm"},
        {"First dot position adjustment", "LandMarginHowToAdjustBtn", "HowToLandMarginAdjustForm"},
    };
    TestRig rig;
    rig.Connect();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.form);
        rig.ChooseItem(row.item);
        rig.program.FormAdjust().findChild<QPushButton*>(row.button)->click();
        HowToForm* form = rig.program.FindHowToForm(row.form);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->isModal());
        form->close();
    }
}

} // namespace
