// Head cleaning, ink charge, the waste ink pad counter and the printer
// information through the real widgets.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <optional>

#include "frame/formadjust.h"
#include "frame/formquit.h"
#include "frame/itempanels.h"
#include "frame/messagearea.h"
#include "itempaneltest.h"
#include "items/itempanel.h"
#include "virtualprinter/streaminterpreter.h"

namespace {

// Connected on USB; each test chooses its item.
class MaintenancePanelTest : public ItemPanelTest {
protected:
    MaintenancePanelTest()
        : ItemPanelTest(Connection{.port = "USB001"})
    {
    }
    void Put(std::uint8_t address, std::initializer_list<std::uint8_t> bytes)
    {
        for (const std::uint8_t byte : bytes)
            printer().WriteEeprom(address++, byte);
    }
};

// Cleaning and ink charge: the command, then a wait until the printer is
// ready again, a second at a time on the program's clock.
TEST_F(MaintenancePanelTest, CleaningAndInkChargeWaitForTheirWork)
{
    struct Row {
        const char* item;
        const char* panel;
        const char* button;
        QStringList texts;
        std::uint8_t kind;
        std::int64_t workMs;
        const char* done;
    };
    const Row rows[] = {
        {"Head cleaning",
         "CleaningPnl",
         "CleaningOKBtn",
         {"Click the [OK] button. The printer performs the head cleaning.", "This function takes about 60 seconds.",
          "About 4% of bland-new I/C is consumed in this function.(each color)"},
         3,
         StreamInterpreter::CLEANING_MS,
         "The head cleaning has completed."},
        {"Ink charge",
         "InkChargePnl",
         "InkChargeOKBtn",
         {"Click the [OK] button. The printer performs ink charge.",
          "About 14% of bland-new I/C is consumed in this function.", "The function takes about 90 seconds."},
         12,
         StreamInterpreter::INK_CHARGE_MS,
         "The ink charge has completed."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.panel);
        rig.ChooseItem(row.item);
        EXPECT_EQ(main.findChild<ItemPanel*>(row.panel)->Title(), QString(row.item) + " ");
        for (const QString& text : row.texts)
            EXPECT_TRUE(Texts(row.panel).contains(text)) << text.toStdString();
        EXPECT_TRUE(Button(row.button)->isDefault());

        const std::size_t commands = printer().Interpreter().FactoryCommands().size();
        const std::int64_t start = rig.clock.NowMs();
        PressAlone(row.button);
        EXPECT_EQ(Lines(), QStringList({row.done}));
        ASSERT_EQ(printer().Interpreter().FactoryCommands().size(), commands + 1);
        const FactoryCommandRecord& command = printer().Interpreter().FactoryCommands().back();
        EXPECT_EQ(command.code, 0x84);
        EXPECT_EQ(command.arguments, std::vector<std::uint8_t>({row.kind}));
        EXPECT_GE(rig.clock.NowMs() - start, row.workMs);
        EXPECT_LT(rig.clock.NowMs() - start, row.workMs + 2000);
        EXPECT_EQ(printer().State(), PRINTER_STATE_READY);
        EXPECT_TRUE(main.isEnabled());
    }
}

// Cleaning needs a ready printer: a printer error stops it before the command.
TEST_F(MaintenancePanelTest, CleaningOnAPrinterErrorSendsNothing)
{
    rig.ChooseItem("Head cleaning");
    printer().SetState(PRINTER_STATE_ERROR, 5);
    PressAlone("CleaningOKBtn");
    EXPECT_EQ(Lines(), QStringList({"Ink out error.", "Clear the error and click the [Get Status] button."}));
    EXPECT_EQ(Count("SendDataChannel"), 0);
}

TEST_F(MaintenancePanelTest, WasteInkPadCounterPanelShowsItsTexts)
{
    rig.ChooseItem("Waste Ink Pad counter");
    EXPECT_EQ(main.findChild<ItemPanel*>("ProCounterMaintePnl")->Title(),
              "Waste Ink Pad counter value : read & reset.");
    for (const char* text :
         {"Click the [Read] button. The present value is read from EEPROM.", "The maximum value is 60,352 points.",
          "If it is over 42,200 points, please replace the waste ink pad.",
          "Click the [Reset] button. The Waste Ink Pad counter value is initialized.",
          "Replace the Waste Ink Pad after performing this function."})
        EXPECT_TRUE(Texts("ProCounterMaintePnl").contains(text)) << text;
    EXPECT_EQ(Button("ProCounterCheckBtn")->text(), "Read");
    EXPECT_EQ(Button("ProCounterClearBtn")->text(), "Reset");
}

// Read, reset to 0 (the summary shows 0 without a read), read 0.
TEST_F(MaintenancePanelTest, WasteInkPadCounterReadsResetsAndReadsZero)
{
    rig.ChooseItem("Waste Ink Pad counter");
    Put(0x20, {0x40, 0xEB});
    PressAlone("ProCounterCheckBtn");
    EXPECT_EQ(Lines(), QStringList({"Waste Ink Pad counter value = 60224"}));
    EXPECT_EQ(main.AdjustedItem("ShowProCounterPnl"), "") << "a read leaves the summary alone";

    PressAlone("ProCounterClearBtn");
    EXPECT_EQ(Lines(), QStringList({"The Waste Ink Pad counter has initialized properly."}));
    EXPECT_EQ(Count("D4ReadEeprom"), 0);
    EXPECT_EQ(main.AdjustedItem("ShowProCounterPnl"), "0");
    EXPECT_EQ(printer().ReadEeprom(0x20), 0);
    EXPECT_EQ(printer().ReadEeprom(0x21), 0);

    PressAlone("ProCounterCheckBtn");
    EXPECT_EQ(Lines(), QStringList({"Waste Ink Pad counter value = 0"}));
}

// A full pad stops the printer with a maintenance error; its counter can
// still be read and reset.
TEST_F(MaintenancePanelTest, WasteInkPadCounterWorksOnAPrinterInAnErrorState)
{
    rig.ChooseItem("Waste Ink Pad counter");
    Put(0x20, {0xC0, 0xEB});
    printer().SetState(PRINTER_STATE_ERROR, 16);
    PressAlone("ProCounterCheckBtn");
    EXPECT_EQ(Lines(), QStringList({"Waste Ink Pad counter value = 60352"}));
    PressAlone("ProCounterClearBtn");
    EXPECT_EQ(Lines(), QStringList({"The Waste Ink Pad counter has initialized properly."}));
    EXPECT_EQ(printer().ReadEeprom(0x20), 0);
}

TEST_F(MaintenancePanelTest, PrinterInformationPanelShowsItsList)
{
    rig.ChooseItem("Printer information");
    EXPECT_EQ(main.findChild<ItemPanel*>("PrinterInfoReadOutPnl")->Title(), "Printer information ");
    for (const char* text :
         {"Click the [OK] button. You can see the printer information.", "The following items are printer information.",
          "- Total print page count", "- Total print pass count", "- CL1 count", "- CL2 count", "- CL3/CL4 count",
          "- Timer CL count", "- Exchange CL count", "- Replace CL count", "- Initial ink charge count", "- Cut count"})
        EXPECT_TRUE(Texts("PrinterInfoReadOutPnl").contains(text)) << text;
}

// Every counter in its place, 32-bit counters unsigned; the message area
// fills the page below "Previous", and "Previous" puts everything back.
TEST_F(MaintenancePanelTest, PrinterInformationListsEveryCounter)
{
    Put(0x78, {0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0x27, 0x00, 0x00});
    Put(0x2E, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0x00, 0x01, 200});
    Put(0x6E, {0x39, 0x30});
    rig.ChooseItem("Printer information");
    PressAlone("PrinterInfoReadOutOKBtn");
    EXPECT_EQ(Count("D4ReadEeprom"), 23);
    EXPECT_EQ(main.Panels().VisibleNames(), QStringList({"PrinterInfoReadOut2Pnl"}));
    EXPECT_EQ(main.StatusMemo()->geometry(), QRect(253, 145, 413, 316));
    EXPECT_EQ(Lines(),
              QStringList({" ", "    Total print page\t\t= 4294967295", "    Total print pass\t\t= 10000",
                           "    CL1 count\t\t= 1", "    CL2 count\t\t= 2", "    CL3/CL4 count\t\t= 3",
                           "    Timer CL count\t\t= 4", "    Exchange CL count\t= 5", "    Replace CL count\t\t= 256",
                           "    Initial ink charge count\t= 200", "    Cut count\t\t= 12345"}));
    // The list stands above the page it fills.
    QWidget* atCentre = main.childAt(main.StatusMemo()->geometry().center());
    EXPECT_TRUE(atCentre == main.StatusMemo() || main.StatusMemo()->isAncestorOf(atCentre));
    EXPECT_TRUE(Button("PrinterInfoReadOut2PreviousBtn")->isDefault());

    PressAlone("PrinterInfoReadOut2PreviousBtn");
    EXPECT_EQ(main.Panels().VisibleNames(), QStringList({"PrinterInfoReadOutPnl"}));
    EXPECT_EQ(main.StatusMemo()->geometry(), QRect(253, 365, 413, 96));
    EXPECT_TRUE(Lines().isEmpty());
}

// The read-out's rows have one tab or two before "= ", as the system
// writes them; its tab stops line every "=" and every value up at one x,
// each row on one line of the list.
TEST_F(MaintenancePanelTest, PrinterInformationValuesStandInOneColumn)
{
    Put(0x78, {0xFF, 0xFF, 0xFF, 0xFF});
    rig.ChooseItem("Printer information");
    PressAlone("PrinterInfoReadOutOKBtn");
    MessageArea* list = main.StatusMemo();
    QApplication::processEvents();
    const QTextDocument* document = list->document();
    ASSERT_EQ(document->blockCount(), 11);
    std::optional<int> equalsX;
    std::optional<int> valueX;
    int widestLabel = 0;
    for (QTextBlock block = document->begin().next(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        SCOPED_TRACE(text.toStdString());
        const qsizetype equals = text.lastIndexOf('\t') + 1;
        ASSERT_GT(equals, 0);
        ASSERT_EQ(text.mid(equals, 2), "= ");
        const auto xOf = [&](qsizetype at) {
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + static_cast<int>(at));
            return list->cursorRect(cursor).x();
        };
        widestLabel = std::max(widestLabel, xOf(text.indexOf('\t')));
        if (!equalsX) {
            equalsX = xOf(equals);
            valueX = xOf(equals + 2);
        }
        EXPECT_EQ(xOf(equals), *equalsX);
        EXPECT_EQ(xOf(equals + 2), *valueX);
        ASSERT_NE(block.layout(), nullptr);
        EXPECT_EQ(block.layout()->lineCount(), 1);
    }
    // Clear of the longest label, and the longest value within the list.
    EXPECT_GT(*equalsX, widestLabel);
    EXPECT_LT(*equalsX + list->fontMetrics().horizontalAdvance("= 4294967295"), list->viewport()->width());
}

// Escape on the read-out page is "Previous", not the window's "Quit".
TEST_F(MaintenancePanelTest, EscapeOnTheReadOutPageGoesBack)
{
    rig.ChooseItem("Printer information");
    PressAlone("PrinterInfoReadOutOKBtn");
    main.activateWindow();
    QApplication::setActiveWindow(&main);
    QTest::keyClick(&main, Qt::Key_Escape);
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(rig.program.FormQuit().isVisible());
    EXPECT_EQ(main.Panels().VisibleNames(), QStringList({"PrinterInfoReadOutPnl"}));
}

// Nothing at all is shown when the last read fails, and the page stays.
TEST_F(MaintenancePanelTest, PrinterInformationShowsNothingWhenALateReadFails)
{
    rig.ChooseItem("Printer information");
    rig.printer.Faults().FailNthCallOf(LinkOp::D4ReadEeprom, 23, RC_NO_RESPONSE);
    PressAlone("PrinterInfoReadOutOKBtn");
    EXPECT_EQ(Lines(),
              QStringList({"Communication error occurred.", "Check the I/F cable connection and power of printer.",
                           "Restart the printer and click the [Get Status] button."}));
    EXPECT_EQ(main.Panels().VisibleNames(), QStringList({"PrinterInfoReadOutPnl"}));
    EXPECT_EQ(main.StatusMemo()->geometry(), QRect(253, 365, 413, 96));
}

TEST_F(MaintenancePanelTest, PrinterInformationWorksOnAPrinterInAnErrorState)
{
    rig.ChooseItem("Printer information");
    printer().SetState(PRINTER_STATE_ERROR, 16);
    PressAlone("PrinterInfoReadOutOKBtn");
    EXPECT_EQ(Lines().size(), 11);
    EXPECT_EQ(main.Panels().VisibleNames(), QStringList({"PrinterInfoReadOut2Pnl"}));
}

// The virtual printer counts its cleanings, ink charges and sheets as a
// printer does; the waste ink pad counter and the read-out show them.
TEST_F(MaintenancePanelTest, ThePrintersOwnCountsShowInTheReadOut)
{
    Put(0x20, {0, 0});
    Put(0x2E, {0, 0});
    Put(0x3A, {0});
    Put(0x78, {0, 0, 0, 0, 0, 0, 0, 0});
    rig.ChooseItem("Head cleaning");
    PressAlone("CleaningOKBtn");
    rig.ChooseItem("Ink charge");
    PressAlone("InkChargeOKBtn");
    rig.ChooseItem("Head ID");
    PressAlone("HeadCheckPrintShowBtn");
    PressAlone("HeadCheckPrintBtn");

    rig.ChooseItem("Waste Ink Pad counter");
    PressAlone("ProCounterCheckBtn");
    EXPECT_EQ(Lines(), QStringList({"Waste Ink Pad counter value = 770"}));
    rig.ChooseItem("Printer information");
    PressAlone("PrinterInfoReadOutOKBtn");
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[1], "    Total print page\t\t= 1");
    // Horizontal alignment 8 rows of one pass, nozzle rows and Uni-D two
    // sweeps in each of their two passes.
    EXPECT_EQ(lines[2], "    Total print pass\t\t= 16");
    EXPECT_EQ(lines[3], "    CL1 count\t\t= 1");
    EXPECT_EQ(lines[9], "    Initial ink charge count\t= 1");
}

} // namespace
