/*
 * Tests the program's windows as a whole: the order they are created in, which one the start
 * shows, the printer label, the instruction windows' captions, the main window's fixed frame, and
 * the quit flow that follows closing the main window. Each test builds its own TestRig. The later
 * tests call rig.Connect to reach the adjustment window, then click buttons found by object name
 * and check the port calls and window visibility.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "frame/formadjust.h"
#include "frame/formboot.h"
#include "frame/formquit.h"
#include "howto/howtoform.h"
#include "testrig.h"

namespace {

TEST(ProgramTest, CreatesEveryWindowInOrderAndShowsOnlyTheConnectionWindow)
{
    TestRig rig;
    // Fourteen names: the connection and adjustment windows, the about box and the quit window,
    // then ten instruction windows.
    EXPECT_EQ(
        rig.program.CreationOrder(),
        QStringList({"FormBoot", "FormAdjust", "AboutBox", "FormQuit", "HowToHdAngAdjustForm", "HowToPFAdjustForm",
                     "HowToCLShiftAdjustForm", "HowToBidAdjustForm", "HowToPWAdjustForm", "HowToCutPosAdjustForm",
                     "FormHowToPGAdjust", "HowToCheckA4PatForm", "FormHowToClean", "HowToLandMarginAdjustForm"}));
    // Before Start nothing is checked for visibility; after it only the connection window is
    // shown.
    rig.program.Start();
    EXPECT_TRUE(rig.program.FormBoot().isVisible());
    EXPECT_FALSE(rig.program.FormAdjust().isVisible());
    EXPECT_FALSE(rig.program.FormQuit().isVisible());
    for (const auto& form : rig.program.HowToForms())
        EXPECT_FALSE(form->isVisible()) << form->objectName().toStdString();
}

// Both windows say which printer the program talks to: the virtual one
// unless the program was started for the maker's libraries, whose folder
// the connection window shows.
TEST(ProgramTest, BothWindowsNameThePrinter)
{
    const auto printer = [](QWidget& window) { return window.findChild<QLabel*>("PrinterLbl")->text(); };
    TestRig rig;
    // The adjustment window's label is read only after EnsureBuilt has run.
    rig.program.FormAdjust().EnsureBuilt();
    EXPECT_EQ(printer(rig.program.FormBoot()), "Virtual printer");
    EXPECT_EQ(printer(rig.program.FormAdjust()), "Virtual printer");

    // The connection window joins the text and the folder with a newline, while the adjustment
    // window shows only the text.
    rig.program.SetPrinterText("Maker's libraries", "/opt/pictava-libs");
    EXPECT_EQ(printer(rig.program.FormBoot()), "Maker's libraries\n/opt/pictava-libs");
    EXPECT_EQ(printer(rig.program.FormAdjust()), "Maker's libraries");
}

TEST(ProgramTest, InstructionWindowsCarryTheirCaptions)
{
    TestRig rig;
    const std::pair<const char*, const char*> captions[] = {
        {"HowToHdAngAdjustForm", "How to the head angular adjustment"},
        {"HowToPFAdjustForm", "How to PF adjustment"},
        {"HowToCLShiftAdjustForm", "How to pixel shift adjustment"},
        {"HowToBidAdjustForm", "How to Bi-D adjustment"},
        {"HowToPWAdjustForm", "How to the PW adjustment"},
        {"HowToCutPosAdjustForm", "How to the cut position adjustment"},
        {"FormHowToPGAdjust", "How to PG adjustment"},
        {"HowToCheckA4PatForm", "How to check the A4 normal check pattern"},
        {"FormHowToClean", "How to Clean"},
        {"HowToLandMarginAdjustForm", "How to the first dot position adjustment"},
    };
    // Each instruction window is looked up by object name and must be non-modal.
    for (const auto& [name, caption] : captions) {
        HowToForm* form = rig.program.FindHowToForm(name);
        ASSERT_NE(form, nullptr) << name;
        EXPECT_EQ(form->windowTitle(), caption);
        EXPECT_FALSE(form->isModal()) << name;
    }
}

TEST(ProgramTest, MainWindowHasItsFixedFrame)
{
    TestRig rig;
    TFormAdjust& main = rig.program.FormAdjust();
    EXPECT_EQ(main.windowTitle(), "Adjustment program");
    // Equal minimum and maximum sizes fix the window at 846 by 464, so it cannot be resized.
    EXPECT_EQ(main.size(), QSize(846, 464));
    EXPECT_EQ(main.minimumSize(), main.maximumSize());
}

// Closing the main window ends the link and asks whether to go on; the
// quit window answers only to its two buttons.
TEST(ProgramTest, ClosingTheMainWindowEndsTheLinkAndAsksToContinue)
{
    TestRig rig;
    rig.Connect(0, "USB001");
    ASSERT_TRUE(rig.program.FormAdjust().isVisible());
    // Clearing here leaves in ops only what closing does, and the order D4Termination then
    // PortCloseByOsSw is part of the check.
    rig.calls.Clear();
    rig.program.FormAdjust().findChild<QPushButton*>("AdjustQuitBtn")->click();
    EXPECT_FALSE(rig.program.FormAdjust().isVisible());
    EXPECT_EQ(rig.calls.ops, std::vector<std::string>({"D4Termination", "PortCloseByOsSw"}));

    TFormQuit& quit = rig.program.FormQuit();
    ASSERT_TRUE(quit.isVisible());
    EXPECT_EQ(quit.windowTitle(), " Adjustment program");
    EXPECT_FALSE(quit.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_NE(quit.findChild<QLabel*>()->text().indexOf("Do you continue?"), -1);
    quit.close();
    EXPECT_TRUE(quit.isVisible());
}

TEST(ProgramTest, ContinueStartsANewConnectionWithAFreshWindow)
{
    TestRig rig;
    // The answer is queued before Connect so that it is waiting when the connection asks.
    rig.dialogs.QueueAnswer(DialogAnswer::Cancel); // go on as the 4200
    rig.Connect(1, "USB001");
    rig.program.FormAdjust().close();
    rig.ports.SetPorts(std::vector<std::string>{"LPT1:", "LPT2:", "USB001"});
    rig.program.FormQuit().findChild<QPushButton*>("NextBtn")->click();

    TFormBoot& boot = rig.program.FormBoot();
    EXPECT_FALSE(rig.program.FormQuit().isVisible());
    ASSERT_TRUE(boot.isVisible());
    auto* ports = boot.findChild<QComboBox*>("InterfaceCombo");
    EXPECT_EQ(ports->count(), 3);
    // Every combo is back at -1, so nothing is carried over from the earlier connection.
    EXPECT_EQ(ports->currentIndex(), -1);
    EXPECT_EQ(boot.findChild<QComboBox*>("ModelNameCombo")->currentIndex(), -1);
    EXPECT_EQ(boot.findChild<QComboBox*>("DestinationCombo")->currentIndex(), -1);

    // Model index 0 with LPT1 is expected to open the adjustment window labelled with the first
    // model.
    boot.findChild<QComboBox*>("ModelNameCombo")->setCurrentIndex(0);
    ports->setCurrentIndex(ports->findText("LPT1:"));
    boot.findChild<QPushButton*>("PortSelectOKBtn")->click();
    EXPECT_EQ(rig.program.FormAdjust().findChild<QLabel*>("ModelNameLbl")->text(), "Pictava Line 4100");
}

TEST(ProgramTest, QuitInTheQuitWindowEndsTheProgram)
{
    TestRig rig;
    bool finished = false;
    // The slot is connected before anything runs, so an emission of Finished at any point sets the
    // flag.
    QObject::connect(&rig.program, &AdjustProgram::Finished, [&] { finished = true; });
    rig.Connect();
    rig.program.FormAdjust().close();
    rig.program.FormQuit().findChild<QPushButton*>("QuitBtn")->click();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(rig.program.FormQuit().isVisible());
    EXPECT_FALSE(rig.program.FormBoot().isVisible());
}

} // namespace
