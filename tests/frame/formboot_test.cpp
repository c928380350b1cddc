/*
 * Drives the connection window through a TestRig, whose virtual printer, port list, call log and
 * dialog recorder take the place of the hardware and the user. Each test checks the window's
 * effect on screen, on the recorded link calls and on the boxes it asked to show. FormBootTest
 * starts the program in its constructor, so each test begins with the window open and nothing
 * chosen. Choose picks a model row and a port by its text, and PressOk clears the call log before
 * clicking, so the log holds only what that click caused. Tests that need another printer or
 * several runs build a fresh TestRig.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "frame/aboutbox.h"
#include "frame/appcursor.h"
#include "frame/formadjust.h"
#include "frame/formboot.h"
#include "testrig.h"

namespace {

// Collects the combo's texts in row order, so the tests can compare a whole list in one
// expectation; an empty combo gives an empty list.
QStringList Items(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

class FormBootTest : public testing::Test {
protected:
    // The plain tests use empty options, while subclasses pass their own before Start runs, since
    // the window already lists the machine's ports with no further call, as PortListTest relies
    // on.
    explicit FormBootTest(TestRig::Options options = {})
        : rig(options)
    {
        rig.program.Start();
    }

    QComboBox* Combo(const char* name) { return boot.findChild<QComboBox*>(name); }
    QPushButton* Button(const char* name) { return boot.findChild<QPushButton*>(name); }
    void Choose(int modelRow, const QString& port)
    {
        Combo("ModelNameCombo")->setCurrentIndex(modelRow);
        // findText returns -1 for a port that is not in the list and for an empty text, so an
        // absent port leaves the interface combo with nothing chosen, which the no-choice test
        // depends on.
        Combo("InterfaceCombo")->setCurrentIndex(Combo("InterfaceCombo")->findText(port));
    }
    void PressOk()
    {
        // Clearing first makes positions in the log count from the start of this connection
        // attempt, which is what checks such as ops.at(4) and ops.at(1) rely on.
        rig.calls.Clear();
        QTest::mouseClick(Button("PortSelectOKBtn"), Qt::LeftButton);
    }

    TestRig rig;
    // Initialised after rig because members are built in declaration order; the reference stays
    // valid while the fixture's rig lives.
    TFormBoot& boot = rig.program.FormBoot();
};

TEST_F(FormBootTest, ShowsEveryTextAndControlOfTheWindow)
{
    EXPECT_EQ(boot.windowTitle(), " KORVA printer adjustment program");
    QStringList texts;
    for (QLabel* label : boot.findChildren<QLabel*>())
        texts << label->text();
    for (const char* text : {"KORVA printer adjustment program", "for Windows95 / 98 / Me / 2000 /XP", "Model Name",
                             "Port selection", "Destination",
                             "When you replaced a main board, this program cannot run by USB cable. Please use a "
                             "parallel cable."})
        EXPECT_TRUE(texts.contains(text)) << text;

    EXPECT_EQ(Items(Combo("ModelNameCombo")), QStringList({"Pictava Line 4100", "Pictava Line 4200"}));
    EXPECT_EQ(Combo("ModelNameCombo")->maxVisibleItems(), 3);
    EXPECT_EQ(Combo("InterfaceCombo")->maxVisibleItems(), 6);
    EXPECT_EQ(Items(Combo("DestinationCombo")), QStringList({"Standard", "ZAM/ZKR"}));
    // Destination cannot be picked by hand; it is set from the model, as
    // DestinationFollowsTheModel checks.
    EXPECT_FALSE(Combo("DestinationCombo")->isEnabled());
    EXPECT_EQ(Button("PortSelectOKBtn")->text(), "OK");
    EXPECT_TRUE(Button("PortSelectOKBtn")->isDefault());
    EXPECT_EQ(Button("EndBtn")->text(), "Quit");

    // Nothing is chosen when the window opens.
    for (const char* combo : {"ModelNameCombo", "InterfaceCombo", "DestinationCombo"})
        EXPECT_EQ(Combo(combo)->currentIndex(), -1) << combo;
}

// A screen reader names each control by its caption or the label of its row.
TEST_F(FormBootTest, EveryControlHasAnAccessibleName)
{
    const std::pair<const char*, const char*> names[] = {
        {"ModelNameCombo", "Model Name"},
        {"InterfaceCombo", "Port selection"},
        {"DestinationCombo", "Destination"},
        {"PortSelectOKBtn", "OK"},
        {"EndBtn", "Quit"},
    };
    for (const auto& [object, accessible] : names) {
        auto* widget = boot.findChild<QWidget*>(object);
        // ASSERT stops the loop on a missing widget, because the next line would otherwise
        // dereference null.
        ASSERT_NE(widget, nullptr) << object;
        EXPECT_EQ(widget->accessibleName(), accessible) << object;
    }
}

class PortListTest : public FormBootTest {
protected:
    PortListTest()
        : FormBootTest(MachinePorts())
    {
    }
    static TestRig::Options MachinePorts()
    {
        TestRig::Options options;
        // Five ports are given, but the window lists only three of them, leaving out COM1: and
        // FILE:.
        options.ports = {"USB001", "COM1:", "VXUSB1:", "LPT1:", "FILE:"};
        return options;
    }
};

TEST_F(PortListTest, ListsPrinterPortsSortedAndMapsThemToNumbers)
{
    // The kept ports come out in text order, so LPT1: is row 0 and maps to 1152, while both USB
    // rows map to 1025.
    EXPECT_EQ(Items(Combo("InterfaceCombo")), QStringList({"LPT1:", "USB001", "VXUSB1:"}));
    EXPECT_EQ(boot.PortNameToNumber(0), 1152);
    EXPECT_EQ(boot.PortNameToNumber(1), 1025);
    EXPECT_EQ(boot.PortNameToNumber(2), 1025);
}

TEST_F(PortListTest, AFailedEnumerationLeavesTheListAsItWas)
{
    // nullopt makes the next enumeration fail; the combo must keep the three ports read at start
    // instead of emptying.
    rig.ports.SetPorts(std::nullopt);
    boot.ListPrinterPorts();
    EXPECT_EQ(Items(Combo("InterfaceCombo")), QStringList({"LPT1:", "USB001", "VXUSB1:"}));
}

// However many ports the machine has, every row maps, the last one too.
TEST_F(PortListTest, ALongPortListMapsEveryRow)
{
    std::vector<std::string> many;
    // Three hundred ports, USB1 to USB300, whose numbers run from one to three digits.
    for (int n = 1; n <= 300; ++n)
        many.push_back("USB" + std::to_string(n));
    rig.ports.SetPorts(many);
    boot.ListPrinterPorts();
    auto* combo = Combo("InterfaceCombo");
    ASSERT_EQ(combo->count(), 300);
    // Rows 0 and 299 are the ends, and 139 and 140 sit side by side in the middle. Each item must
    // map to 1024 plus the digits after "USB", so an item "USB140" gives 1164. The expected value
    // is read from the item's own text, so the check holds whatever order the combo sorts them in.
    for (const int row : {0, 139, 140, 299}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(boot.PortNameToNumber(row), 1024 + combo->itemText(row).mid(3).toInt());
    }
}

TEST_F(FormBootTest, DestinationFollowsTheModel)
{
    Combo("ModelNameCombo")->setCurrentIndex(1);
    EXPECT_EQ(Combo("DestinationCombo")->currentText(), "ZAM/ZKR");
    Combo("ModelNameCombo")->setCurrentIndex(0);
    EXPECT_EQ(Combo("DestinationCombo")->currentText(), "Standard");
}

TEST_F(FormBootTest, OkWithoutModelOrPortMakesNoCallAndShowsNothing)
{
    // Three cases: a port but no model, a model but no port (the empty text finds no row), and
    // neither. Each must leave the window up, with no call made, no box and no hourglass.
    const std::pair<int, QString> choices[] = {{-1, "USB001"}, {0, ""}, {-1, ""}};
    for (const auto& [model, port] : choices) {
        SCOPED_TRACE(port.toStdString() + " model " + std::to_string(model));
        Choose(model, port);
        PressOk();
        EXPECT_TRUE(rig.calls.ops.empty());
        EXPECT_TRUE(rig.dialogs.Shown().empty());
        EXPECT_FALSE(AppCursor::IsHourglass());
        EXPECT_TRUE(boot.isVisible());
    }
}

TEST_F(FormBootTest, OkConnectsAndShowsTheMainWindow)
{
    Choose(0, "LPT1:");
    PressOk();
    // The connection, the model check, then the main window's own "Get Status".
    ASSERT_GE(rig.calls.lines.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(rig.calls.lines.begin(), rig.calls.lines.begin() + 6),
              (std::vector<std::string>{
                  R"({"op":"SetD4CommandRCode","key1":77,"key2":39,"rc":1})",
                  R"({"op":"PortCloseByOsSw","rc":1})",
                  R"({"op":"PortOpenByOsSw","port":1152,"rc":1})",
                  R"({"op":"CheckDeviceIDByOsSw","rc":1})",
                  R"({"op":"D4Negotiation","rc":1})",
                  R"({"op":"GetModelNameByOsSw","rc":1,"text":"Pictava Line 4100"})",
              }));
    EXPECT_EQ(rig.calls.ops[6], "PortCloseByOsSw");
    // After success the boot form, though hidden, still reports the chosen model and the port
    // number it opened.
    EXPECT_EQ(boot.GetModelCode(), MODEL_LINE_4100);
    EXPECT_EQ(boot.GetPortNumber(), 1152);
    EXPECT_FALSE(boot.isVisible());
    EXPECT_TRUE(rig.program.FormAdjust().isVisible());
    EXPECT_EQ(rig.program.FormAdjust().findChild<QLabel*>("ModelNameLbl")->text(), "Pictava Line 4100");
    EXPECT_FALSE(AppCursor::IsHourglass());
    EXPECT_TRUE(rig.dialogs.Shown().empty());
}

// Each failing step stops the sequence with its own box and leaves the
// technician in the connection window to try again.
TEST_F(FormBootTest, EachFailingStepShowsItsBox)
{
    const std::string withHint =
        "Communication error occurred.\nPlease confirm the power for printer and I/F cable connection.";
    struct Row {
        const char* name;
        std::function<void(TestRig&)> fault;
        QString port;
        std::string text;
        std::string lastOp;
    };
    const Row rows[] = {
        {"usb cable pulled", [](TestRig& r) { r.printer.Printer().SetCableConnected(false); }, "USB001", withHint,
         "PortOpenByOsSw"},
        {"printer off on lpt", [](TestRig& r) { r.printer.Printer().SetPowerOn(false); }, "LPT1:", withHint,
         "CheckDeviceIDByOsSw"},
        {"negotiation fails",
         [](TestRig& r) { r.printer.Faults().FailNthCallOf(LinkOp::D4Negotiation, 1, RC_NO_RESPONSE); }, "USB001",
         "Communication error occurred.", "D4Negotiation"},
        // The maker's libraries not all there: no cable to check.
        {"libraries missing",
         [](TestRig& r) { r.printer.Faults().FailNthCallOf(LinkOp::PortOpenByOsSw, 1, RC_DLL_MISSING); }, "USB001",
         "Cannot found the DLL files.", "PortOpenByOsSw"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh rig per row keeps one row's fault, log and recorded boxes out of the next row;
        // the fixture's own rig is not used here.
        TestRig local;
        local.program.Start();
        // The fault is applied after Start and before the click, so it hits the connection
        // sequence and not the start-up.
        row.fault(local);
        auto& form = local.program.FormBoot();
        form.findChild<QComboBox*>("ModelNameCombo")->setCurrentIndex(0);
        auto* ports = form.findChild<QComboBox*>("InterfaceCombo");
        ports->setCurrentIndex(ports->findText(row.port));
        form.findChild<QPushButton*>("PortSelectOKBtn")->click();

        // Exactly one box, because a failing step must stop the sequence before any later step
        // shows a box of its own.
        ASSERT_EQ(local.dialogs.Shown().size(), 1u);
        const DialogRequest& box = local.dialogs.Shown().front();
        EXPECT_EQ(box.text, row.text);
        EXPECT_EQ(box.caption, "Error!");
        EXPECT_EQ(box.icon, DialogIcon::Error);
        EXPECT_EQ(box.buttons, DialogButtons::Ok);
        EXPECT_EQ(box.owner, DialogOwner::ConnectionWindow);
        // The last logged op is the step that failed, which proves nothing ran after it. A pulled
        // USB cable stops at the open, while a printer switched off on LPT1: only stops at the
        // device check.
        EXPECT_EQ(local.calls.ops.back(), row.lastOp);
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(local.program.FormAdjust().isVisible());
        EXPECT_FALSE(AppCursor::IsHourglass());
    }
}

// The port library's "link error" still counts as the expected printer here.
TEST_F(FormBootTest, DeviceCheckLinkErrorStillConnects)
{
    // Only the first device check fails, with the link error code.
    rig.printer.Faults().FailNthCallOf(LinkOp::CheckDeviceIDByOsSw, 1, RC_LINK_ERROR);
    Choose(0, "USB001");
    PressOk();
    // Position 4 comes after the key, the close, the open and the device check, so negotiation
    // still ran despite the link error.
    EXPECT_EQ(rig.calls.ops.at(4), "D4Negotiation");
    EXPECT_TRUE(rig.dialogs.Shown().empty());
    EXPECT_TRUE(rig.program.FormAdjust().isVisible());
}

// The model chosen decides what the items write, so a printer that names
// itself otherwise gets a question: going back leaves the technician in
// the connection window with the port closed, to choose again.
TEST(ModelCheckTest, AnotherModelAsksAndGoingBackStaysInTheConnectionWindow)
{
    struct Case {
        ModelCode printer;
        int chosenRow;
        int rightRow;
        const char* reported;
        const char* chosen;
    };
    // Each case first chooses the model the printer does not report, then retries with the row
    // that matches.
    const Case cases[] = {
        {MODEL_LINE_4100, 1, 0, "Pictava Line 4100", "Pictava Line 4200"},
        {MODEL_LINE_4200, 0, 1, "Pictava Line 4200", "Pictava Line 4100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        TestRig::Options options;
        options.printerModel = c.printer;
        TestRig rig(options);
        rig.Connect(c.chosenRow, "USB001");
        ASSERT_EQ(rig.dialogs.Shown().size(), 1u);
        const DialogRequest& box = rig.dialogs.Shown().front();
        EXPECT_EQ(box.owner, DialogOwner::ConnectionWindow);
        EXPECT_EQ(box.icon, DialogIcon::Warning);
        EXPECT_EQ(box.buttons, DialogButtons::OkCancel);
        EXPECT_EQ(box.text,
                  std::string("The printer reports that it is a \"") + c.reported + "\", but \"" + c.chosen
                      + "\" was chosen.\nItems would write the values of the " + c.chosen
                      + ".\n\nGo back and choose the printer's model?");
        EXPECT_EQ(box.okText, "Go back");
        EXPECT_EQ(box.cancelText, std::string("Go on as ") + c.chosen);
        EXPECT_TRUE(rig.program.FormBoot().isVisible());
        EXPECT_TRUE(rig.program.FormBoot().isEnabled());
        EXPECT_FALSE(rig.program.FormAdjust().isVisible());
        // Going back leaves neither the port nor the channel open, so the retry starts from a
        // closed link.
        EXPECT_FALSE(rig.printer.PrinterLink().PortOpen());
        EXPECT_FALSE(rig.printer.PrinterLink().ChannelOpen());
        EXPECT_FALSE(AppCursor::IsHourglass());

        // The recorded boxes are cleared so that the retry's box count starts at zero.
        rig.dialogs.ClearShown();
        rig.Connect(c.rightRow, "USB001");
        EXPECT_TRUE(rig.dialogs.Shown().empty());
        EXPECT_TRUE(rig.program.FormAdjust().isVisible());
        // The main window's label shows the name the printer reported, which now matches the
        // chosen row.
        EXPECT_EQ(rig.program.FormAdjust().findChild<QLabel*>("ModelNameLbl")->text(), c.reported);
    }
}

TEST(ModelCheckTest, GoingOnKeepsTheTechniciansChoice)
{
    TestRig rig;
    rig.dialogs.QueueAnswer(DialogAnswer::Cancel);
    rig.Connect(1, "USB001");
    EXPECT_EQ(rig.dialogs.Shown().size(), 1u);
    EXPECT_FALSE(rig.program.FormBoot().isVisible());
    EXPECT_TRUE(rig.program.FormAdjust().isVisible());
    EXPECT_EQ(rig.program.FormBoot().GetModelCode(), MODEL_LINE_4200);
    EXPECT_EQ(rig.program.FormAdjust().findChild<QLabel*>("ModelNameLbl")->text(), "Pictava Line 4200");
}

// A printer that cannot tell its name is taken at the technician's word.
TEST(ModelCheckTest, AnUnreadableNameConnectsWithoutAQuestion)
{
    TestRig rig;
    // Only the first name read fails, the one made during this connection.
    rig.printer.Faults().FailNthCallOf(LinkOp::GetModelNameByOsSw, 1, RC_NO_RESPONSE);
    rig.Connect(1, "USB001");
    EXPECT_TRUE(rig.dialogs.Shown().empty());
    EXPECT_TRUE(rig.program.FormAdjust().isVisible());
}

TEST_F(FormBootTest, AfterAFailureOkTriesAgainFromAClosedPort)
{
    rig.printer.Printer().SetCableConnected(false);
    Choose(0, "USB001");
    // The first attempt fails at the open and shows one box; the cable is then reconnected for the
    // second press.
    PressOk();
    ASSERT_EQ(rig.dialogs.Shown().size(), 1u);
    rig.printer.Printer().SetCableConnected(true);
    PressOk();
    // PressOk cleared the log, so op 0 is the key and op 1 the close: the retry closes the port
    // before opening it again.
    EXPECT_EQ(rig.calls.ops.at(1), "PortCloseByOsSw");
    EXPECT_TRUE(rig.program.FormAdjust().isVisible());
}

TEST_F(FormBootTest, QuitClosesThePortAndEndsTheProgram)
{
    bool finished = false;
    QObject::connect(&rig.program, &AdjustProgram::Finished, [&] { finished = true; });
    rig.calls.Clear();
    QTest::mouseClick(Button("EndBtn"), Qt::LeftButton);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(boot.isVisible());
    // Quit makes exactly one link call, closing the port.
    EXPECT_EQ(rig.calls.ops, std::vector<std::string>({"PortCloseByOsSw"}));
}

TEST_F(FormBootTest, EnterPressesOkAndEscapePressesQuit)
{
    Choose(0, "USB001");
    // Return reaches the default OK button, so with a model and port chosen the main window opens.
    QTest::keyClick(&boot, Qt::Key_Return);
    EXPECT_TRUE(rig.program.FormAdjust().isVisible());

    // A second rig is needed because the first has already moved on to the main window, and Escape
    // must end the program from the boot window.
    TestRig other;
    other.program.Start();
    bool finished = false;
    QObject::connect(&other.program, &AdjustProgram::Finished, [&] { finished = true; });
    QTest::keyClick(&other.program.FormBoot(), Qt::Key_Escape);
    EXPECT_TRUE(finished);
}

// Enter goes to the button that has the focus: on "Quit" it quits, never
// connects; on a list it is the default OK.
TEST_F(FormBootTest, EnterOnAFocusedButtonPressesThatButton)
{
    Choose(0, "USB001");
    bool finished = false;
    QObject::connect(&rig.program, &AdjustProgram::Finished, [&] { finished = true; });
    rig.calls.Clear();
    // Focus on Quit makes Return press it rather than the default OK, even though a model and port
    // are chosen.
    Button("EndBtn")->setFocus();
    QTest::keyClick(Button("EndBtn"), Qt::Key_Return);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(rig.program.FormAdjust().isVisible());
    EXPECT_EQ(rig.calls.ops, std::vector<std::string>({"PortCloseByOsSw"}));

    TestRig other;
    other.program.Start();
    TFormBoot& otherBoot = other.program.FormBoot();
    otherBoot.findChild<QComboBox*>("ModelNameCombo")->setCurrentIndex(0);
    auto* ports = otherBoot.findChild<QComboBox*>("InterfaceCombo");
    ports->setCurrentIndex(ports->findText("USB001"));
    ports->setFocus();
    // The keypad Enter from the focused port list falls through to the default OK and connects.
    QTest::keyClick(ports, Qt::Key_Enter);
    EXPECT_TRUE(other.program.FormAdjust().isVisible());
}

TEST_F(FormBootTest, RightClickOffersVersionWhichOpensTheAboutBoxModally)
{
    auto* menu = boot.findChild<QMenu*>("VersionMenu");
    ASSERT_NE(menu, nullptr);
    // Left and middle clicks on the form must not open the menu; only the right button does.
    QTest::mouseClick(&boot, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(&boot, Qt::MiddleButton, {}, QPoint(20, 20));
    EXPECT_FALSE(menu->isVisible());

    QTest::mouseClick(&boot, Qt::RightButton, {}, QPoint(20, 20));
    ASSERT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), "Version");
    // Triggering the single Version action opens the about box.
    menu->actions().front()->trigger();
    // The menu is hidden before the about box checks so that it does not stay open over them.
    menu->hide();

    TAboutBox& about = rig.program.AboutBox();
    EXPECT_TRUE(about.isVisible());
    EXPECT_TRUE(about.isModal());
    EXPECT_EQ(about.windowTitle(), "Version");
    QStringList texts;
    for (QLabel* label : about.findChildren<QLabel*>())
        texts << label->text();
    for (const char* text :
         {"Pictava Line 4100/4200 adjustment program", "for Windows 95/98/Me/2000/XP", "Version 1.1"})
        EXPECT_TRUE(texts.contains(text)) << text;
    // The box's OK button closes it.
    about.findChild<QPushButton*>("OKButton")->click();
    EXPECT_FALSE(about.isVisible());
}

} // namespace
