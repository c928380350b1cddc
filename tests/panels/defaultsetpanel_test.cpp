/*
 * Tests the market destination panel against a connected virtual printer. The three fixtures
 * differ only in which model row is chosen and which model the printer is. That lets a test write
 * the setting, restart and check it, or check a setting that does not match the printer. Each test
 * presses the panel's OK or Check button, then judges the status lines, their colour, the boxes
 * shown and the order of printer calls kept in rig.calls.ops. Faults set on the nth call of a link
 * operation show how a failed write or check ends.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frame/formadjust.h"
#include "frame/messagearea.h"
#include "itempaneltest.h"
#include "panels/defaultsetpanel.h"
#include "panels/eepromgridpanel.h"
#include "widgets/radiogroup.h"

namespace {

// The market setting, connected on USB as the first model, on a printer of
// that model.
class DefaultSetPanelTest : public ItemPanelTest {
protected:
    // Model row 0 is chosen on the default printer, so the chosen model and the printer agree.
    DefaultSetPanelTest()
        : ItemPanelTest("Market setting", {.modelRow = 0, .port = "USB001"})
    {
    }
};

// The second model chosen in the connection window, on a printer of the first.
class DefaultSetSecondModelChosenTest : public ItemPanelTest {
protected:
    // Model row 1 is chosen on the default printer, so the stored setting does not match the
    // chosen model until OK writes it.
    DefaultSetSecondModelChosenTest()
        : ItemPanelTest("Market setting", {.modelRow = 1, .port = "USB001"})
    {
    }
};

// The second model chosen, on a printer of that model.
class DefaultSetSecondModelTest : public ItemPanelTest {
protected:
    // Model row 1 is chosen on a printer built as that model, so a write followed by Check reads
    // back a matching destination and name.
    DefaultSetSecondModelTest()
        : ItemPanelTest("Market setting", {.printer = MODEL_LINE_4200, .modelRow = 1, .port = "USB001"})
    {
    }
};

TEST_F(DefaultSetPanelTest, ShowsItsTextsAndButtons)
{
    // The panel is found by its object name, so renaming it in the form breaks every test here.
    auto* panel = main.findChild<DefaultSetPanel*>("DefaultSetPnl");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->Title(), "Market destination setting ");
    QStringList texts;
    for (QLabel* label : panel->findChildren<QLabel*>())
        texts << label->text();
    for (const char* text : {"Click the [OK] button. The market destination setting is written in EEPROM.",
                             "Click the [Check] button. You can see the market destination and the model name of "
                             "the printer.",
                             "Make sure to perform this function when you replaced the main board."})
        EXPECT_TRUE(texts.contains(text)) << text;
    // Being the default button, OK is what Enter triggers on this panel.
    EXPECT_TRUE(panel->findChild<QPushButton*>("DefaultSetOKBtn")->isDefault());
    EXPECT_EQ(panel->findChild<QPushButton*>("DestCheckBtn")->text(), "Check");
}

// The whole round: write for the second model, restart, check.
TEST_F(DefaultSetSecondModelTest, WriteRestartAndCheckTheSecondModel)
{
    // Clearing the byte at 0xE0 first means the later reads can only pass if the OK press really
    // wrote it.
    rig.printer.Printer().WriteEeprom(0xE0, 0);
    bool resetBeforeBox = false;
    // The hook runs while the restart box is up. At that moment it records whether a reset was
    // already sent and checks that all 29 EEPROM writes happened before the box.
    rig.dialogs.OnShow([&](const DialogRequest&) {
        resetBeforeBox = std::find(rig.calls.ops.begin(), rig.calls.ops.end(), "D4Reset") != rig.calls.ops.end();
        EXPECT_EQ(std::count(rig.calls.ops.begin(), rig.calls.ops.end(), "D4WriteEeprom"), 29);
    });
    Press("DefaultSetOKBtn");

    ASSERT_EQ(rig.dialogs.Shown().size(), 1u);
    const DialogRequest& box = rig.dialogs.Shown().front();
    EXPECT_EQ(box.text, "Click the [OK] button to restart the printer.");
    EXPECT_EQ(box.caption, "Information");
    EXPECT_EQ(box.icon, DialogIcon::Information);
    // The restart is sent only after the technician closes the box, and it is the very last
    // printer call.
    EXPECT_FALSE(resetBeforeBox) << "the restart waits for the box";
    EXPECT_EQ(rig.calls.ops.back(), "D4Reset");
    EXPECT_EQ(Lines(),
              QStringList({"The market destination setting value has written properly.",
                           "After a printer finished the initialize operation of printer, click the [Check] "
                           "button."}));

    // The printer restarts; "Check" waits for it, then judges.
    Press("DestCheckBtn");
    // Black text here marks a passed check, as opposed to the red of a wrong setting.
    EXPECT_EQ(Lines(),
              QStringList({"The market destination is ZAM/ZKR.", "The present model name is Pictava Line 4200"}));
    EXPECT_EQ(main.StatusMemo()->TextColor(), QColor(Qt::black));

    // The EEPROM viewer shows the name field as hex.
    rig.ChooseItem("EEPROM data");
    // The range E2 to F8 covers 0xF8 - 0xE2 + 1 = 23 bytes, exactly the length of the expected
    // 23-character text.
    main.findChild<QLineEdit*>("EepromCheckBeginEdit")->setText("E2");
    main.findChild<QLineEdit*>("EepromCheckEndEdit")->setText("F8");
    Press("EepromCheckOKBtn");
    auto* grid = main.findChild<EepromGridPanel*>("EepromGridPnl");
    QString hex;
    for (int address = 0xE2; address <= 0xF8; ++address)
        hex += grid->CellText(address);
    // toHex gives two digits per byte and toUpper matches the grid's capitals, so the 23 cells
    // joined give a 46-character string.
    EXPECT_EQ(hex, QString("KORVA,Pictava Line 4200").toLatin1().toHex().toUpper());
}

// The printer holds a setting for the first model while the second is chosen, so Check reports it
// as wrong in red and still names the model the printer reports.
TEST_F(DefaultSetSecondModelChosenTest, CheckOfAWrongSettingSaysSoAndStillNamesTheModel)
{
    Press("DestCheckBtn");
    EXPECT_EQ(Lines(),
              QStringList({"The present market destination setting value is wrong.",
                           "Click the [OK] button to write the market destination setting value in EEPROM.",
                           "The present model name is Pictava Line 4100"}));
    EXPECT_EQ(main.StatusMemo()->TextColor(), QColor(Qt::red));
}

// Only the first status line is compared, so the model-name line after it is not pinned here.
TEST_F(DefaultSetPanelTest, FirstModelIsWorldStandard)
{
    Press("DestCheckBtn");
    EXPECT_EQ(Lines().front(), "The market destination is world standard.");
}

// A printer standing in an error (a full waste ink pad, say) can still be set.
TEST_F(DefaultSetSecondModelChosenTest, WorksOnAPrinterInAnErrorState)
{
    // An error state must not block either the write or the check.
    rig.printer.Printer().SetState(PRINTER_STATE_ERROR, 16);
    Press("DefaultSetOKBtn");
    // After a write for model row 1, the byte at 0xE0 reads 2.
    EXPECT_EQ(rig.printer.Printer().ReadEeprom(0xE0), 2);
    EXPECT_EQ(rig.calls.ops.back(), "D4Reset");
    Press("DestCheckBtn");
    EXPECT_EQ(Lines().front(), "The market destination is ZAM/ZKR.");
}

TEST_F(DefaultSetSecondModelChosenTest, AFailedWriteShowsNoBoxAndNoRestart)
{
    // The fifth EEPROM write fails, so the write stops partway. There is no restart box and no
    // reset, and the main form is enabled again.
    rig.printer.Faults().FailNthCallOf(LinkOp::D4WriteEeprom, 5, RC_NO_RESPONSE);
    Press("DefaultSetOKBtn");
    EXPECT_TRUE(rig.dialogs.Shown().empty());
    EXPECT_EQ(std::count(rig.calls.ops.begin(), rig.calls.ops.end(), "D4Reset"), 0);
    EXPECT_EQ(Lines().front(), "Communication error occurred.");
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(DefaultSetPanelTest, AFailedModelNameRequestEndsTheCheckWithoutVerdict)
{
    // When the model name request fails, the check stops before giving any verdict, so no line
    // mentions the market destination.
    rig.printer.Faults().FailNthCallOf(LinkOp::GetModelNameByOsSw, 1, RC_NO_RESPONSE);
    Press("DestCheckBtn");
    EXPECT_EQ(Lines().front(), "Communication error occurred.");
    EXPECT_FALSE(Lines().join(' ').contains("market destination"));
}

} // namespace
