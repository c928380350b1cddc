#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <fstream>
#include <memory>

#include "procedures/programrecords.h"
#include "tempdir.h"
#include "testrig.h"
#include "virtualprinterwindow/frontpanel.h"
#include "virtualprinterwindow/trainerpanel.h"
#include "virtualprinterwindow/virtualprinterwindow.h"

// The trainer's controls on the virtual printer's window, driven by name.
namespace {

using M = PrinterMechanism;

class TrainerPanelTest : public testing::Test {
protected:
    TrainerPanelTest()
    {
        window->Trainer().SetSeedSource([this] { return nextSeed++; });
        rig.Connect();
    }

    template <typename T> T* Control(const QString& name)
    {
        T* control = window->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    QSpinBox* Edit(M::Value value) { return Control<QSpinBox>(TrainerPanel::EditName(value)); }
    QString OffBy(M::Value value) { return Control<QLabel>(TrainerPanel::ResidualName(value))->text(); }
    void Click(const char* button) { Control<QPushButton>(button)->click(); }

    TestRig rig;
    VirtualPrinter& printer = rig.printer.Printer();
    std::unique_ptr<VirtualPrinterWindow> window = std::make_unique<VirtualPrinterWindow>(printer);
    std::uint32_t nextSeed = 500;
};

// A trainee at the printer sees none of the truth until the trainer shows it.
TEST_F(TrainerPanelTest, TrueValuesAreHiddenUntilShown)
{
    auto* values = Control<QWidget>("TrainerValuesPnl");
    auto* show = Control<QCheckBox>("TrainerShowValuesCheckBox");
    EXPECT_FALSE(show->isChecked());
    EXPECT_FALSE(values->isVisibleTo(window.get()));
    show->click();
    EXPECT_TRUE(values->isVisibleTo(window.get()));
    show->click();
    EXPECT_FALSE(values->isVisibleTo(window.get()));
    // The printer's buttons stay in reach either way.
    EXPECT_TRUE(Control<QPushButton>("TrainerNewPrinterBtn")->isVisibleTo(window.get()));
}

// Every value has its control with the value's range, showing the printer's
// value and what is off; a value set there is the printer's at once.
TEST_F(TrainerPanelTest, EachValueIsShownAndSetByItsControl)
{
    for (std::size_t i = 0; i < M::COUNT; ++i) {
        const auto value = static_cast<M::Value>(i);
        SCOPED_TRACE(std::string(M::FieldOf(value).key));
        QSpinBox* edit = Edit(value);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->minimum(), M::FieldOf(value).minimum);
        EXPECT_EQ(edit->maximum(), M::FieldOf(value).maximum);
        EXPECT_EQ(edit->value(), printer.Mechanism().Get(value));
        EXPECT_FALSE(edit->accessibleName().isEmpty());
    }
    EXPECT_EQ(OffBy(M::BID_VSD2D_COLOR), "0");
    Edit(M::BID_VSD2D_COLOR)->setValue(printer.Mechanism().Get(M::BID_VSD2D_COLOR) + 6);
    EXPECT_EQ(printer.Residuals()[M::BID_VSD2D_COLOR], 6);
    EXPECT_EQ(OffBy(M::BID_VSD2D_COLOR), "6");
    Edit(M::HEAD_ANGLE)->setValue(-3);
    EXPECT_EQ(printer.Mechanism().Get(M::HEAD_ANGLE), -3);
    EXPECT_EQ(OffBy(M::HEAD_ANGLE), "-3");
}

// "New printer" draws fresh values from the next seed, "Perfect printer"
// makes every value 0, "As adjusted" makes the values in force the true
// ones; the controls show each at once.
TEST_F(TrainerPanelTest, PrinterButtonsReplaceTheMechanism)
{
    Click("TrainerNewPrinterBtn");
    EXPECT_EQ(printer.Mechanism(), M::Drawn(500, printer.InForce()));
    EXPECT_EQ(Edit(M::CUT_OFFSET)->value(), M::Drawn(500, printer.InForce()).Get(M::CUT_OFFSET));
    Click("TrainerNewPrinterBtn");
    EXPECT_EQ(printer.Mechanism(), M::Drawn(501, printer.InForce()));

    Click("TrainerPerfectPrinterBtn");
    EXPECT_EQ(printer.Mechanism(), M::Perfect());
    EXPECT_EQ(Edit(M::PAPER_FEED)->value(), 0);
    // The factory EEPROM's VSD1 Black value 4 is now off by -4.
    EXPECT_EQ(OffBy(M::BID_VSD1_BLACK), "-4");

    Edit(M::CR_DRIVE_DISPERSION)->setValue(17);
    Click("TrainerAdjustedPrinterBtn");
    for (std::size_t i = 0; i < M::COUNT; ++i) {
        if (i != M::CR_DRIVE_DISPERSION) {
            EXPECT_EQ(printer.Residuals()[i], 0) << M::Fields()[i].key;
        }
    }
    EXPECT_EQ(printer.Mechanism().Get(M::CR_DRIVE_DISPERSION), 17);
    EXPECT_EQ(OffBy(M::BID_VSD1_BLACK), "0");
}

// What is off follows the program's writes as the window refreshes.
TEST_F(TrainerPanelTest, OffByFollowsTheEeprom)
{
    ASSERT_EQ(rig.program.Records().eeprom.EepromByteWrite(0x77, 3), RC_OK);
    window->Refresh();
    EXPECT_EQ(OffBy(M::PAPER_FEED), QString::number(printer.Mechanism().Get(M::PAPER_FEED) - 3));
}

// Roll paper on the front panel makes the printer cut; the head angular
// lever is out of reach until the carriage stands at its position, then
// turns the head a notch a click.
TEST_F(TrainerPanelTest, FrontPanelLoadsRollPaperAndTurnsTheLever)
{
    auto* roll = Control<QCheckBox>("RollPaperCheckBox");
    EXPECT_FALSE(roll->isChecked());
    roll->click();
    EXPECT_TRUE(printer.RollPaper());

    auto* left = Control<QPushButton>("HeadAngleLeverLeftBtn");
    auto* right = Control<QPushButton>("HeadAngleLeverRightBtn");
    EXPECT_FALSE(left->isEnabled());
    ASSERT_EQ(rig.program.Records().factory.FactoryCRMove(3, 2900, 0), RC_OK);
    window->Refresh();
    ASSERT_TRUE(right->isEnabled());
    right->click();
    right->click();
    left->click();
    // The lever's notch is the head angle in force: the truth stays, what is off changes.
    EXPECT_EQ(printer.HeadAngleLever(), 1);
    EXPECT_EQ(printer.Mechanism().Get(M::HEAD_ANGLE), 0);
    EXPECT_EQ(Edit(M::HEAD_ANGLE)->value(), 0);
    EXPECT_EQ(OffBy(M::HEAD_ANGLE), "-1");
    const QString notch = Control<QLabel>("HeadAngleLeverNotchLbl")->text();
    EXPECT_TRUE(notch.startsWith("Lever at notch +1 of -8 to +8.")) << notch.toStdString();
    EXPECT_TRUE(notch.contains("A notch right (>)")) << notch.toStdString();
    ASSERT_EQ(rig.program.Records().factory.FactoryCRHome(), RC_OK);
    window->Refresh();
    EXPECT_FALSE(right->isEnabled());
}

// A mechanism file with lines the printer cannot use is spoken of in the
// window, beside the EEPROM's notes.
TEST(TrainerWindowTest, AMechanismFileThatWasSetAsideIsSaid)
{
    TempDir dir;
    std::ofstream(dir.File("printer-mechanism.txt")) << "paper_feed = 2\nhead_angle = many\n";
    VirtualClock clock;
    VirtualPrinter printer(clock, MODEL_LINE_4100, dir.File("printer.eep"));
    VirtualPrinterWindow window(printer);
    auto* note = window.findChild<QLabel*>("EepromStateLbl");
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isHidden());
    EXPECT_TRUE(note->text().contains("line 2: head_angle = \"many\" is no whole number"))
        << note->text().toStdString();
    EXPECT_TRUE(note->text().contains("It was kept as ")) << note->text().toStdString();
    EXPECT_EQ(printer.Mechanism().Get(M::PAPER_FEED), 2);
}

} // namespace
