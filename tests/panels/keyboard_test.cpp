#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>

#include "itempaneltest.h"
#include "panels/eepromgridpanel.h"

// Every item done from the keyboard alone: arrows and Space choose a row,
// Tab goes down the item column, into the panel and on to Quit and Get
// Status, Enter presses the focused button or, from an edit, the panel's
// default button; the keyboard stays where it was across printer work.
namespace {

class KeyboardTest : public ItemPanelTest {
protected:
    KeyboardTest()
    {
        rig.Settle();
        main.activateWindow();
        QApplication::setActiveWindow(&main);
    }

    QString FocusName() const
    {
        const QWidget* focused = QApplication::focusWidget();
        return focused == nullptr ? QString("(none)") : focused->objectName();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "no keyboard focus";
        QTest::keyClick(focused, key, modifiers);
        rig.Settle();
    }
    void Keys(const QString& text)
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "no keyboard focus";
        QTest::keyClicks(focused, text);
    }
    // Tab until the named control has the focus, as a technician would.
    void TabTo(const QString& name)
    {
        for (int i = 0; i < 40 && FocusName() != name; ++i)
            Key(Qt::Key_Tab);
        ASSERT_EQ(FocusName(), name);
    }
    // From the item list to the tab row above it, then to another tab.
    void NextTab()
    {
        Key(Qt::Key_Backtab);
        ASSERT_TRUE(FocusName().startsWith("AdjustmentTabButton")) << FocusName().toStdString();
        Key(Qt::Key_Right);
        Key(Qt::Key_Tab);
    }
};

TEST_F(KeyboardTest, TheMainWindowStartsOnTheItemList)
{
    EXPECT_EQ(FocusName(), "AdjustRdoGrpRow0");
    // Tab order: the lists, Quit, Get Status, the tab rows, back to the list.
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        Key(Qt::Key_Tab);
        order << FocusName();
    }
    EXPECT_EQ(order, QStringList({"AdjustQuitBtn", "GetStatusBtn", "AdjustmentTabButton0", "AdjustRdoGrpRow0"}));

    // Enter presses Get Status: the status is read again.
    TabTo("GetStatusBtn");
    rig.calls.Clear();
    Key(Qt::Key_Return);
    EXPECT_GT(Count("InquireStatus"), 0);
    EXPECT_EQ(Lines().front(), "Printer is ready.");
    EXPECT_EQ(FocusName(), "GetStatusBtn") << "the keyboard stays after the printer work";
}

TEST_F(KeyboardTest, AdjustmentHeadIdThenBiDByKeyboardAlone)
{
    Key(Qt::Key_Down);
    Key(Qt::Key_Space);
    EXPECT_EQ(FocusName(), "HeadIDInputEdit");
    Keys("10a1b2c3duuuuuu7uuuuuu21z");
    Key(Qt::Key_Return);
    EXPECT_EQ(Lines(), QStringList({"The head ID write function has completed."}));
    EXPECT_EQ(FocusName(), "HeadIDInputEdit");

    // Back up to the list and down to Bi-D: each row passed is chosen.
    TabTo("AdjustRdoGrpRow1");
    for (int i = 0; i < 6; ++i)
        Key(Qt::Key_Down);
    EXPECT_EQ(FocusName(), "AdjustRdoGrpRow7");
    EXPECT_TRUE(Get<QWidget>("BidPrintPnl")->isVisible());
    TabTo("BidPrintShowInputBtn");
    Key(Qt::Key_Return);
    EXPECT_TRUE(Get<QWidget>("BidInputPnl")->isVisible());
    EXPECT_EQ(FocusName(), "BidVSD1BkInputEdit") << "the input page starts on its first edit";
    Keys("3");
    Key(Qt::Key_Return);
    EXPECT_EQ(Lines(), QStringList({"The Bi-D adjustment value has written properly."}));
    EXPECT_EQ(printer().ReadEeprom(0x60), 3);
}

TEST_F(KeyboardTest, MaintenanceHeadCleaningByKeyboardAlone)
{
    NextTab();
    EXPECT_EQ(FocusName(), "MainteRdoGrpRow0");
    Key(Qt::Key_Space);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Return);
    EXPECT_EQ(Lines(), QStringList({"The head cleaning has completed."}));
}

TEST_F(KeyboardTest, CheckPatternNozzleCheckByKeyboardAlone)
{
    NextTab();
    NextTab();
    EXPECT_EQ(FocusName(), "CheckPatternPrnRdoGrpRow0");
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Space);
    TabTo("NozzleCheckPatternPrintBtn");
    Key(Qt::Key_Return);
    EXPECT_EQ(Lines(), QStringList({"The nozzle check pattern print has completed."}));
    EXPECT_EQ(printer().Tray().Added(), 1u);
}

TEST_F(KeyboardTest, AppendixEepromReadAndWriteByKeyboardAlone)
{
    NextTab();
    NextTab();
    NextTab();
    EXPECT_EQ(FocusName(), "AppendixRdoGrpRow0");
    Key(Qt::Key_Space);
    TabTo("EepromCheckBeginEdit");
    Keys("10");
    Key(Qt::Key_Tab);
    Keys("1f");
    Key(Qt::Key_Return);
    auto* panel = Get<EepromGridPanel>("EepromGridPnl");
    EXPECT_FALSE(panel->CellText(0x10).isEmpty());
    EXPECT_FALSE(panel->CellText(0x1F).isEmpty());
    EXPECT_TRUE(panel->CellText(0x20).isEmpty());

    // Enter in the address or data edit writes the byte.
    TabTo("EepromInputAddrEdit");
    Keys("a0");
    Key(Qt::Key_Tab);
    Keys("5c");
    Key(Qt::Key_Return);
    EXPECT_EQ(printer().ReadEeprom(0xA0), 0x5C);
}

} // namespace
