/*
 * Tests the adjustment form's carriage panels through the test rig. Each test chooses an item,
 * clicks a panel or button, then checks the hex commands sent, the status lines, the home flag and
 * the virtual printer's carriage state. The first move from home sends two preparing commands
 * before the move itself. "Finish", paper feed, PG print and leaving the item count the carriage
 * as home again, so the next move prepares again. Dialog boxes are answered by queued answers or
 * inspected by OnShow callbacks while they are open.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "frame/formadjust.h"
#include "frame/messagearea.h"
#include "howto/howtoform.h"
#include "itempaneltest.h"
#include "virtualprinterwindow/frontpanel.h"
#include "widgets/clickpanel.h"

namespace {

// The argument bytes of the factory commands the carriage panels send.
const std::string HOME = "1B7C0005004D27817EC0";
// PREPARE_MOVE is the same command that Move() builds, with its own argument tail, so
// Move("14FAFF00") equals PREPARE_MOVE.
const std::string PREPARE_MOVE = "1B7C0009004D27C43B62"
                                 "14FAFF00";
const std::string PREPARE_C5 = "1B7C0009004D27C53AE2"
                               "1800FA00";

class CarriagePanelsTest : public ItemPanelTest {
protected:
    // Clearing the recorded calls after choosing means Sends() later holds only what the test's
    // own clicks sent.
    void Choose(std::string_view item)
    {
        rig.ChooseItem(item);
        rig.calls.Clear();
    }
    void ClickPanelNamed(const char* name)
    {
        // Panels are found by object name. An ASSERT failure here ends only this helper, not the
        // calling test, so the caller goes on with its checks.
        auto* panel = main.findChild<ClickPanel*>(name);
        ASSERT_NE(panel, nullptr) << name;
        QTest::mouseClick(panel, Qt::LeftButton);
        // Settling after the click lets the queued work finish before the caller reads sends,
        // lines or flags.
        rig.Settle();
    }
    static std::string Move(const std::string& arguments) { return "1B7C0009004D27C43B62" + arguments; }
    // Reads the carriage as the printer's interpreter recorded it, not as the form's flags say.
    const CarriageState& Carriage() { return rig.printer.Printer().Interpreter().Carriage(); }
};

// The first move from home readies the carriage; the next one only moves.
TEST_F(CarriagePanelsTest, SecondClickOnAPositionSendsOnlyTheMove)
{
    Choose("PG adjustment");
    ClickPanelNamed("PGAdjustMoveMainLeftPosPnl");
    // Leaving home shows the lever box first. With no queued answer, the moves follow, so the
    // default answer lets the move go on.
    ASSERT_EQ(rig.dialogs.Shown().size(), 1u);
    const DialogRequest& box = rig.dialogs.Shown().front();
    EXPECT_EQ(box.text, "Set the PG lever to \"+\" position.");
    EXPECT_EQ(box.caption, "Information");
    EXPECT_EQ(box.icon, DialogIcon::Information);
    EXPECT_EQ(box.buttons, DialogButtons::OkCancel);
    EXPECT_EQ(Sends(), std::vector<std::string>({PREPARE_MOVE, PREPARE_C5, Move("10140A00")}));
    EXPECT_EQ(Lines(), QStringList({"The carriage has moved to adjustment position of the main shaft left."}));
    EXPECT_FALSE(main.Flags().CarriageHomeFlag);
    EXPECT_FALSE(Carriage().home);
    EXPECT_EQ(Carriage().position, 2580);

    // Clearing here isolates the second click. The carriage is no longer home, so only the move is
    // expected.
    rig.calls.Clear();
    ClickPanelNamed("PGAdjustMoveMainLeftPosPnl");
    EXPECT_EQ(Sends(), std::vector<std::string>({Move("10140A00")}));
}

TEST_F(CarriagePanelsTest, EveryPositionHasItsPlaceAndWords)
{
    struct Case {
        const char* panel;
        const char* caption;
        std::int16_t position;
        const char* message;
    };
    // Each row pairs a panel with its caption, the position the interpreter must record and the
    // status line it must show.
    const Case cases[] = {
        {"PGAdjustMoveMainRightPosPnl", "Right Main Position (1)", 630,
         "The carriage has moved to adjustment position of the main shaft right."},
        {"PGAdjustMoveMainLeftPosPnl", "Left Main Position (2)", 2580,
         "The carriage has moved to adjustment position of the main shaft left."},
        {"PGAdjustMoveSubRightPosPnl", "Right Sub Position (3)", 1020,
         "The carriage has moved to adjustment position of the sub shaft right."},
        {"PGAdjustMoveSubLeftPosPnl", "Left Sub Position (4)", 2180,
         "The carriage has moved to adjustment position of the sub shaft left."},
        {"PGAdjustMoveCenterPnl", "Center Position", 1580, "The carriage has moved to jig setting position."},
    };
    Choose("PG adjustment");
    // The panels are clicked in a row without going home, so only the first click prepares. Every
    // click must still leave mode 16 and its own position.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        EXPECT_EQ(main.findChild<ClickPanel*>(c.panel)->text(), c.caption);
        ClickPanelNamed(c.panel);
        EXPECT_EQ(Carriage().mode, 16);
        EXPECT_EQ(Carriage().position, c.position);
        EXPECT_EQ(Lines(), QStringList({c.message}));
        // The printer names the place as "PG " plus the panel's caption, which the front panel
        // later shows.
        EXPECT_EQ(rig.printer.Printer().CarriagePlace(), std::string("PG ") + c.caption);
    }
    EXPECT_EQ(main.findChild<ClickPanel*>("PGAdjustEndPnl")->text(), "Finish");
}

// "Finish" brings the carriage home; the next position readies it again.
TEST_F(CarriagePanelsTest, FinishThenCenterPreparesAgain)
{
    Choose("PG adjustment");
    ClickPanelNamed("PGAdjustMoveSubRightPosPnl");
    rig.calls.Clear();
    // "Finish" sends the home command alone, with no preparing commands.
    ClickPanelNamed("PGAdjustEndPnl");
    EXPECT_EQ(Sends(), std::vector<std::string>({HOME}));
    EXPECT_EQ(Lines(), QStringList({"The carriage has moved to home position."}));
    EXPECT_TRUE(main.Flags().CarriageHomeFlag);
    EXPECT_TRUE(Carriage().home);

    rig.calls.Clear();
    ClickPanelNamed("PGAdjustMoveCenterPnl");
    // Home has reset the flag, so the center move prepares again, just as the first move did.
    EXPECT_EQ(Sends(), std::vector<std::string>({PREPARE_MOVE, PREPARE_C5, Move("102C0600")}));
    EXPECT_EQ(Lines(), QStringList({"The carriage has moved to jig setting position."}));
}

TEST_F(CarriagePanelsTest, CancelInTheLeverBoxSendsNothingAndKeepsTheWords)
{
    Choose("PG adjustment");
    // A line put up before the click shows whether a cancelled click leaves the status area
    // unchanged.
    main.PutStatusMessage(MSG_INFO, "Before");
    // The queued Cancel answers the lever box, so the click must stop before any command is sent.
    rig.dialogs.QueueAnswer(DialogAnswer::Cancel);
    ClickPanelNamed("PGAdjustMoveMainRightPosPnl");
    EXPECT_TRUE(rig.calls.ops.empty());
    EXPECT_EQ(Lines(), QStringList({"Before"}));
    EXPECT_TRUE(main.Flags().CarriageHomeFlag);
}

// Feeding paper while parked counts the carriage as home, so the next
// position readies it again; leaving the item then sends no home command.
TEST_F(CarriagePanelsTest, PaperFeedWhileParkedMakesTheNextMovePrepare)
{
    Choose("PG adjustment");
    ClickPanelNamed("PGAdjustMoveMainRightPosPnl");
    rig.calls.Clear();
    Press("PGAdjustPaperFeedBtn");
    EXPECT_TRUE(main.Flags().CarriageHomeFlag);
    ASSERT_EQ(Sends().size(), 1u);
    // Paper feed sends five CR LF pairs as one write.
    EXPECT_EQ(Sends().front(), "0D0A0D0A0D0A0D0A0D0A");
    rig.calls.Clear();
    ClickPanelNamed("PGAdjustMoveMainRightPosPnl");
    // Only the first send is checked, which is enough to show that the move prepared again.
    EXPECT_EQ(Sends().front(), PREPARE_MOVE);
}

// A parked carriage goes home when the technician leaves the item.
TEST_F(CarriagePanelsTest, LeavingTheItemWhileParkedSendsTheCarriageHome)
{
    Choose("PG adjustment");
    ClickPanelNamed("PGAdjustMoveMainRightPosPnl");
    rig.calls.Clear();
    // The rig is called directly instead of Choose, so the calls are not cleared and the home
    // command sent on leaving stays recorded.
    rig.ChooseItem("Head angular adjustment");
    EXPECT_EQ(Sends(), std::vector<std::string>({HOME}));
    EXPECT_TRUE(Carriage().home);
}

TEST_F(CarriagePanelsTest, PgPrintPrintsAPageAndCountsTheCarriageHome)
{
    Choose("PG adjustment");
    ClickPanelNamed("PGAdjustMoveMainRightPosPnl");
    // Pages are counted after the move and before the print, so exactly one new page is expected.
    const std::size_t pages = rig.printer.Printer().Tray().Count();
    Press("PGAdjustPrintBtn");
    EXPECT_EQ(Lines(), QStringList({"The PG adjustment pattern print has completed."}));
    EXPECT_EQ(rig.printer.Printer().Tray().Count(), pages + 1);
    EXPECT_TRUE(rig.printer.Printer().ProtocolErrors().empty());
    EXPECT_TRUE(main.Flags().CarriageHomeFlag);
}

// The box that lets the technician adjust opens only once the carriage
// stands at the adjustment position; home follows only after OK.
TEST_F(CarriagePanelsTest, HeadAngularAdjustParksTheCarriageUntilOk)
{
    Choose("Head angular adjustment");
    bool checked = false;
    // The callback runs while the OK box is open. The checks inside see the carriage parked, with
    // no home command yet, and checked proves the box appeared.
    rig.dialogs.OnShow([&](const DialogRequest& box) {
        checked = true;
        EXPECT_EQ(box.text, "After you completed adjustment, click the [OK] button.");
        EXPECT_EQ(box.caption, "Information");
        EXPECT_EQ(box.buttons, DialogButtons::Ok);
        EXPECT_EQ(Lines(), QStringList({"The carriage has moved to adjustment position."}));
        EXPECT_EQ(Sends(), std::vector<std::string>({PREPARE_MOVE, PREPARE_C5, Move("11930000"), Move("03540B00")}));
        EXPECT_EQ(Carriage().position, 2900);
    });
    Press("HeadAngularCRMoveBtn");
    EXPECT_TRUE(checked);
    // Home comes only after the box is answered, as the last send.
    EXPECT_EQ(Sends().back(), HOME);
    EXPECT_EQ(Lines(), QStringList({"The carriage has moved to home position."}));
    EXPECT_TRUE(main.Flags().CarriageHomeFlag);
}

// The virtual printer's front panel tells the trainee where the carriage stands.
TEST_F(CarriagePanelsTest, FrontPanelShowsWhereTheCarriageStands)
{
    // The front panel reads the same printer, but its label changes only when Refresh is called.
    FrontPanel panel(rig.printer.Printer());
    auto* place = panel.findChild<QLabel*>("CarriagePlaceLbl");
    ASSERT_NE(place, nullptr);
    panel.Refresh();
    EXPECT_EQ(place->text(), "Carriage: home");
    Choose("PG adjustment");
    ClickPanelNamed("PGAdjustMoveSubRightPosPnl");
    panel.Refresh();
    EXPECT_EQ(place->text(), "Carriage: PG Right Sub Position (3)");
    // Choosing another item parks the carriage at home before the next reading.
    Choose("Head angular adjustment"); // leaving the item sends it home
    panel.Refresh();
    EXPECT_EQ(place->text(), "Carriage: home");
    // The label is read while the adjust box waits, which is the one moment the carriage stands at
    // the head angular place.
    rig.dialogs.OnShow([&](const DialogRequest&) {
        panel.Refresh();
        EXPECT_EQ(place->text(), "Carriage: head angular adjustment position");
    });
    Press("HeadAngularCRMoveBtn");
}

TEST_F(CarriagePanelsTest, HeadAngularPrintPrintsItsPage)
{
    Choose("Head angular adjustment");
    const std::size_t pages = rig.printer.Printer().Tray().Count();
    Press("HeadAngularPrintBtn");
    EXPECT_EQ(Lines(), QStringList({"The head angular pattern print has completed."}));
    EXPECT_EQ(rig.printer.Printer().Tray().Count(), pages + 1);
    EXPECT_TRUE(rig.printer.Printer().ProtocolErrors().empty());
}

// Every help button opens its own instruction window.
TEST_F(CarriagePanelsTest, HelpButtonsOpenTheirInstructions)
{
    // Each tuple is item, button and form. The PG item appears twice because it has two help
    // buttons.
    const std::tuple<const char*, const char*, const char*> buttons[] = {
        {"Head angular adjustment", "HeadAngularAdjustHowToBtn", "HowToHdAngAdjustForm"},
        {"PG adjustment", "PGHowToAdjustBtn", "FormHowToPGAdjust"},
        {"PG adjustment", "PGAdjustHowToCleanBtn", "FormHowToClean"},
    };
    for (const auto& [item, button, form] : buttons) {
        SCOPED_TRACE(button);
        rig.ChooseItem(item);
        Press(button);
        EXPECT_TRUE(rig.program.FindHowToForm(form)->isVisible());
    }
}

// The position panels act as buttons for the keyboard and for a screen reader too.
TEST_F(CarriagePanelsTest, PositionPanelsAreButtonsForKeyboardAndScreenReader)
{
    Choose("PG adjustment");
    auto* panel = main.findChild<ClickPanel*>("PGAdjustMoveSubLeftPosPnl");
    panel->setFocus();
    // Space on the focused panel must act like a click.
    QTest::keyClick(panel, Qt::Key_Space);
    rig.Settle();
    EXPECT_EQ(Lines(), QStringList({"The carriage has moved to adjustment position of the sub shaft left."}));
    // The accessibility checks need the panel to report the button role, its caption as name, and
    // a press action.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(panel);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), "Left Sub Position (4)");
    EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QTest::keyClick(panel, Qt::Key_Return);
    // Shown() keeps every box, so 2 counts the box from the Space press plus one from the Return
    // press.
    EXPECT_EQ(rig.dialogs.Shown().size(), 2u) << "Enter presses it too";
}

} // namespace
