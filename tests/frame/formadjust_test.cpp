/*
 * Tests the main adjustment window on a TestRig connected to the virtual printer. The checks cover
 * its fixed geometry, the four tabbed item lists and the panel each row shows, and what tab
 * changes and repeat choices do to the message area and the adjusted-items column. They also cover
 * carriage homing before a switch, what survives Quit and going on, and how tabs and controls read
 * to screen readers. Rows are chosen by mouse clicks through ClickRow, as a technician chooses
 * them. MarkedRows counts the lists holding a checked row.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include "frame/adjusteditemspanel.h"
#include "frame/formadjust.h"
#include "frame/formquit.h"
#include "frame/itempanels.h"
#include "frame/messagearea.h"
#include "items/itempanel.h"
#include "panels/itemregistry.h"
#include "testrig.h"
#include "widgets/radiogroup.h"

namespace {

class FormAdjustTest : public testing::Test {
protected:
    // Each test gets a fresh rig, connected with the default arguments.
    FormAdjustTest() { rig.Connect(); }

    RadioGroup* Group(ItemGroup group) { return main.ItemList(group); }
    // A mouse click on a row of one list, its tab shown first.
    void ClickRow(ItemGroup group, int row)
    {
        // The tab is shown before the click, because a tab change clears the marked rows and would
        // undo a choice made first.
        main.AdjustmentTab()->setCurrentIndex(static_cast<int>(group));
        // The point (5, 5) lies inside the row's top-left corner, so the click lands on the radio
        // button itself.
        QTest::mouseClick(Group(group)->Row(row), Qt::LeftButton, {}, QPoint(5, 5));
    }
    // The item of that caption, clicked with the mouse.
    void Choose(std::string_view caption)
    {
        const ItemEntry* item = FindItem(caption);
        // An unknown caption fails the test and prints the caption.
        ASSERT_NE(item, nullptr) << caption;
        ClickRow(item->group, item->row);
    }
    int MarkedRows()
    {
        int marked = 0;
        // Groups 0 to 3 are the four lists, in the tab order the next tests check.
        for (int g = 0; g < 4; ++g)
            marked += Group(static_cast<ItemGroup>(g))->ItemIndex() >= 0 ? 1 : 0;
        return marked;
    }

    TestRig rig;
    TFormAdjust& main = rig.program.FormAdjust();
};

TEST_F(FormAdjustTest, RegionsStandWhereTheFrameSaysAtTheFixedSize)
{
    // The window has a fixed size, and each rect below is x, y, width and height in its
    // coordinates.
    EXPECT_EQ(main.size(), QSize(846, 464));
    // Market setting is chosen first so that its panel exists. It then shares the canvas's rect,
    // the one panel area.
    Choose("Market setting");
    const std::pair<const char*, QRect> regions[] = {
        {"TabPanel", {5, 5, 240, 356}},        {"CanvasPnl", {253, 5, 413, 356}},
        {"DefaultSetPnl", {253, 5, 413, 356}}, {"StatusMemo", {253, 365, 413, 96}},
        {"ReturnPnl", {6, 365, 240, 96}},      {"AdjustedItemsPnl", {672, 5, 169, 456}},
    };
    for (const auto& [name, rect] : regions) {
        auto* widget = main.findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(widget->geometry(), rect) << name;
    }
    // pos() is relative to each button's parent widget.
    EXPECT_EQ(main.QuitButton()->pos(), QPoint(29, 425));
    EXPECT_EQ(main.GetStatusButton()->pos(), QPoint(130, 425));
    EXPECT_EQ(main.QuitButton()->text(), "Quit");
    EXPECT_EQ(main.GetStatusButton()->text(), "Get Status");
}

TEST_F(FormAdjustTest, TabsCarryTheirGroupsAndRows)
{
    QTabWidget* tabs = main.AdjustmentTab();
    ASSERT_EQ(tabs->count(), 4);
    const char* tabNames[] = {"Adjustment", "Maintenance", "Check pattern", "Appendix"};
    const char* captions[] = {"Adjustment", "Maintenance", "Check pattern items", "Appendix items"};
    // These counts must match the panel lists in EveryItemShowsItsPanelAlone.
    const int rows[] = {13, 5, 3, 3};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(tabNames[i]);
        EXPECT_EQ(tabs->tabText(i), tabNames[i]);
        EXPECT_EQ(Group(static_cast<ItemGroup>(i))->title(), captions[i]);
        EXPECT_EQ(Group(static_cast<ItemGroup>(i))->RowCount(), rows[i]);
    }
    // Row 12 is the last of the 13 adjustment rows.
    EXPECT_EQ(Group(ItemGroup::Adjustment)->Row(12)->text(), "First dot position adjustment");
    EXPECT_EQ(Group(ItemGroup::Maintenance)->Row(3)->text(), "Waste Ink Pad counter");
    EXPECT_EQ(Group(ItemGroup::Appendix)->Row(1)->accessibleName(), "Service history");
    EXPECT_EQ(Group(ItemGroup::Appendix)->Row(2)->accessibleName(), "Printer information");
}

// Each row shows its own panel and nothing else, and leaves one marked row
// in the whole window.
TEST_F(FormAdjustTest, EveryItemShowsItsPanelAlone)
{
    const std::vector<std::pair<ItemGroup, std::vector<const char*>>> items = {
        {ItemGroup::Adjustment,
         {"DefaultSetPnl", "HeadIDInputPnl", "CRHeatProtectOffsetPnl", "PGAdjustPnl", "HeadAngAdjustPnl", "PFAdjustPnl",
          "PWSensorAdjustPnl", "BidPrintPnl", "ColorShiftAdjustPnl", "CutPosAdjustPanel", "USBIDInputPnl",
          "IEEE1394IDPnl", "LandMarginAdjustPnl"}},
        {ItemGroup::Maintenance,
         {"CleaningPnl", "InkChargePnl", "ExchangePnl1", "ProCounterMaintePnl", "EepromDataCopyPnl"}},
        {ItemGroup::CheckPattern, {"A3PCheckPrintPnl", "A4CheckPrintPnl", "NozzleCheckPatternPrintPnl"}},
        {ItemGroup::Appendix, {"EepromGridPnl", "ServiceHistoryPnl", "PrinterInfoReadOutPnl"}},
    };
    for (const auto& [group, panels] : items) {
        for (std::size_t row = 0; row < panels.size(); ++row) {
            SCOPED_TRACE(panels[row]);
            // A mark in the Appendix list comes first, so a count of 1 afterwards shows the new
            // click cleared it.
            Choose("Printer information"); // something marked in another group first
            ClickRow(group, static_cast<int>(row));
            // Exactly one visible name means no earlier panel or the canvas is left showing.
            EXPECT_EQ(main.Panels().VisibleNames(), QStringList({panels[row]}));
            EXPECT_EQ(MarkedRows(), 1);
            EXPECT_EQ(Group(group)->ItemIndex(), static_cast<int>(row));
        }
    }
}

TEST_F(FormAdjustTest, EepromDataWidensTheMessageAreaUntilAnotherChoice)
{
    Choose("EEPROM data");
    // At 588 the area also covers the adjusted-items column, which is hidden; 413 is its normal
    // width.
    EXPECT_EQ(main.StatusMemo()->width(), 588);
    EXPECT_FALSE(main.AdjustedItems()->isVisible());

    Choose("Printer information");
    EXPECT_EQ(main.StatusMemo()->width(), 413);
    EXPECT_TRUE(main.AdjustedItems()->isVisible());

    Choose("EEPROM data");
    // A tab change alone undoes the widening.
    main.AdjustmentTab()->setCurrentIndex(static_cast<int>(ItemGroup::Maintenance));
    EXPECT_EQ(main.StatusMemo()->width(), 413);
    EXPECT_TRUE(main.AdjustedItems()->isVisible());
}

TEST_F(FormAdjustTest, ChangingTabsEmptiesTheAreaAndShowsTheCanvas)
{
    Choose("CR motor drive dispersion");
    // A red error message is left, to be cleared by the tab change.
    main.PutStatusMessage(MSG_ERROR, "Something went wrong.");
    main.AdjustmentTab()->setCurrentIndex(static_cast<int>(ItemGroup::CheckPattern));
    EXPECT_TRUE(main.StatusMemo()->Text().isEmpty());
    // The colour goes back to black along with the text.
    EXPECT_EQ(main.StatusMemo()->TextColor(), QColor(Qt::black));
    EXPECT_EQ(main.Panels().VisibleNames(), QStringList({"CanvasPnl"}));
    EXPECT_EQ(MarkedRows(), 0);
}

// A carriage left parked by the PG adjustment goes home before the switch.
TEST_F(FormAdjustTest, ParkedCarriageGoesHomeBeforeAnySwitch)
{
    // Clearing the flag stands for a carriage left parked.
    main.Flags().CarriageHomeFlag = false;
    rig.calls.Clear();
    Choose("Market setting");
    ASSERT_FALSE(rig.calls.lines.empty());
    // The home command must be the first call recorded, matched as this exact line, before
    // anything the new panel sends.
    EXPECT_EQ(rig.calls.lines.front(), R"({"op":"SendDataChannel","len":10,"rc":1,"data":"1B7C0005004D27817EC0"})");
    EXPECT_TRUE(main.Flags().CarriageHomeFlag);

    rig.calls.Clear();
    Choose("Head ID");
    // The flag is now set, so the next switch sends nothing.
    EXPECT_TRUE(rig.calls.lines.empty()) << "home already";
}

TEST_F(FormAdjustTest, AfterQuitAndContinueSomeDisplaysStartEmptyAndOthersKeepTheirText)
{
    AdjustedItemsPanel& items = *main.AdjustedItems();
    items.SetDisplay("ShowBid1BkPnl", "12");
    items.SetDisplay("ShowUSBIDPnl", "ABC");
    items.SetDisplay("ShowProCounterPnl", "1500");
    items.SetDisplay("ShowPFAdjustValuePnl", "-2");
    items.SetDisplay("ShowHeadIDLbl", "0123");
    items.SetDisplay("ShowIEEE1394IDPnl", "00000A1234");
    Choose("PG adjustment");

    main.QuitButton()->click();
    ASSERT_TRUE(rig.program.FormQuit().isVisible());
    // Quitting clears the mark and goes back to the first tab.
    EXPECT_EQ(Group(ItemGroup::Adjustment)->ItemIndex(), -1);
    EXPECT_EQ(main.AdjustmentTab()->currentIndex(), 0);
    // NextBtn goes on. The queued Cancel answers the dialog that Connect(1) raises, so the program
    // keeps the model it had.
    rig.program.FormQuit().findChild<QPushButton*>("NextBtn")->click();
    // The printer is a 4100: the technician goes on as the 4200 all the same.
    rig.dialogs.QueueAnswer(DialogAnswer::Cancel);
    rig.Connect(1, "LPT1:");

    EXPECT_EQ(main.findChild<QLabel*>("ModelNameLbl")->text(), "Pictava Line 4200");
    // These three displays start empty after going on, while the next three keep their text.
    for (const char* name : {"ShowBid1BkPnl", "ShowUSBIDPnl", "ShowProCounterPnl"})
        EXPECT_TRUE(items.Display(name)->text().isEmpty()) << name;
    EXPECT_EQ(items.Display("ShowPFAdjustValuePnl")->text(), "-2");
    EXPECT_EQ(items.Display("ShowHeadIDLbl")->text(), "0123");
    EXPECT_EQ(items.Display("ShowIEEE1394IDPnl")->text(), "00000A1234");
}

TEST_F(FormAdjustTest, AdjustedItemsHasEveryCaptionAndDisplay)
{
    QStringList captions;
    // Every label text is collected, so order and extra labels do not matter.
    for (QLabel* label : main.AdjustedItems()->findChildren<QLabel*>())
        captions << label->text();
    for (const char* caption : {"Adjusted items",
                                "Head ID",
                                "PF adjustment",
                                "PW sensor adjustment",
                                "Top",
                                "Bottom",
                                "Left",
                                "Right",
                                "Bi-D",
                                "Black",
                                "Color",
                                "VSD1",
                                "VSD2",
                                "VSD2'",
                                "VSD4",
                                "Pixel shift adjustment",
                                "A",
                                "F",
                                "USB ID",
                                "IEEE1394 ID",
                                "Waste Ink Pad Counter"})
        EXPECT_TRUE(captions.contains(caption)) << caption;
    for (const char* display :
         {"ShowHeadIDLbl", "ShowPFAdjustValuePnl", "ShowPWHMYUPnl", "ShowPWHMYDPnl", "ShowPWHMXDPnl", "ShowPWHMXUPnl",
          "ShowBid1BkPnl", "ShowBid1ClPnl", "ShowBid2BkPnl", "ShowBid2ClPnl", "ShowBid2dBkPnl", "ShowBid2dClPnl",
          "ShowBid4BkPnl", "ShowBid4ClPnl", "ShowColorShiftAPnl", "ShowColorShiftFPnl", "ShowUSBIDPnl",
          "ShowIEEE1394IDPnl", "ShowProCounterPnl"}) {
        QLabel* label = main.AdjustedItems()->Display(display);
        ASSERT_NE(label, nullptr) << display;
        // Each display must have a name that a screen reader can read.
        EXPECT_FALSE(label->accessibleName().isEmpty()) << display;
    }
}

TEST_F(FormAdjustTest, OpensCentredOnTheScreen)
{
    const QRect screen = main.screen()->availableGeometry();
    // A distance of up to 2 pixels allows for rounding when centring an odd size.
    EXPECT_LE((main.frameGeometry().center() - screen.center()).manhattanLength(), 2);
}

// "Quit" is the cancel button: Escape closes the window as it does, unless
// an operation has disabled the window.
TEST_F(FormAdjustTest, EscapePressesQuit)
{
    Choose("EEPROM data");
    auto* edit = main.findChild<QWidget*>("EepromCheckBeginEdit");
    edit->setFocus();
    // The key is sent to an edit inside the panel and still reaches the window, which hides and
    // opens the quit form.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(rig.program.FormQuit().isVisible());
}

// A second click on the row whose panel is showing keeps the panel as the
// technician left it: typed values, the message area and the carriage.
TEST_F(FormAdjustTest, ClickOnTheChosenRowChangesNothing)
{
    Choose("EEPROM data");
    auto* edit = main.findChild<QLineEdit*>("EepromCheckBeginEdit");
    edit->setText("1F");
    main.PutStatusMessage(MSG_ERROR, "The input value is wrong.");
    main.Flags().CarriageHomeFlag = false;
    rig.calls.Clear();

    Choose("EEPROM data");
    EXPECT_EQ(edit->text(), "1F");
    EXPECT_EQ(main.StatusMemo()->Lines(), QStringList({"The input value is wrong."}));
    // No call at all is recorded, so the carriage is not sent home even though the flag is clear.
    EXPECT_TRUE(rig.calls.ops.empty()) << "no carriage home";
    EXPECT_EQ(main.StatusMemo()->width(), 588);

    // After a tab change the same row is a new choice again.
    main.AdjustmentTab()->setCurrentIndex(static_cast<int>(ItemGroup::Maintenance));
    // After the tab change the same caption is a new choice and shows its panel again.
    Choose("EEPROM data");
    EXPECT_EQ(main.Panels().VisibleNames(), QStringList({"EepromGridPnl"}));
}

// The two rows of tab buttons read as page tabs, the current one selected.
TEST_F(FormAdjustTest, TabButtonsReadAsPageTabs)
{
    for (int i = 0; i < 4; ++i) {
        auto* button = main.findChild<QAbstractButton*>(QString("AdjustmentTabButton%1").arg(i));
        ASSERT_NE(button, nullptr);
        QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name), button->text());
        // At first only the first tab is selected.
        EXPECT_EQ(tab->state().selected, i == 0);
        EXPECT_FALSE(tab->state().checkable);
    }
    auto* third = main.findChild<QAbstractButton*>("AdjustmentTabButton2");
    // The press goes through the accessibility interface, as a screen reader would send it.
    QAccessible::queryAccessibleInterface(third)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_EQ(main.AdjustmentTab()->currentIndex(), 2);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(third)->state().selected);
    // The tab that was selected before is no longer reported as selected.
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(main.findChild<QAbstractButton*>("AdjustmentTabButton0"))
                     ->state()
                     .selected);
}

// Each list row comes from the item registry: its caption, and a panel with
// the registry's name and title once it is chosen.
TEST_F(FormAdjustTest, ListsAndPanelsFollowTheRegistry)
{
    QStringList names;
    for (const ItemEntry& entry : ItemRegistry()) {
        SCOPED_TRACE(entry.name);
        // Names must be unique across the whole registry, even for ItemGroup::None entries, which
        // have no row and are skipped after this check.
        EXPECT_FALSE(names.contains(entry.name)) << "one panel per name";
        names << entry.name;
        if (entry.group == ItemGroup::None)
            continue;
        const auto group = static_cast<ItemGroup>(entry.group);
        EXPECT_EQ(Group(group)->Row(entry.row)->text(), entry.caption);
        ClickRow(group, entry.row);
        auto* panel = main.findChild<ItemPanel*>(entry.name);
        ASSERT_NE(panel, nullptr);
        // The title is trimmed before the comparison, so blanks around it in the registry do not
        // matter.
        EXPECT_EQ(panel->accessibleName(), QString(entry.title).trimmed());
        // Every panel fills the same fixed area of the window.
        EXPECT_EQ(panel->geometry(), TFormAdjust::PANEL_AREA);
    }
}

// Every control a technician can reach has a name a screen reader reads.
TEST_F(FormAdjustTest, EveryControlHasAnAccessibleName)
{
    for (QWidget* widget : main.findChildren<QWidget*>()) {
        // inherits() matches class names, so subclasses of these controls count as well.
        const bool control = qobject_cast<QAbstractButton*>(widget) != nullptr || widget->inherits("QLineEdit")
            || widget->inherits("QComboBox") || widget->inherits("QPlainTextEdit");
        // Qt's own parts of a composite control (scroll arrows, a table's
        // corner) are named by the control they belong to.
        if (control && !widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_")) {
            EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
        }
    }
}

} // namespace
