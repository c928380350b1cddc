// A print the technician breaks off at the printer (paper out and a jam,
// the cable pulled, the power switched off) leaves nothing behind: the next
// print starts clean, trial values go back, every write is stored. Each
// case works the virtual printer's front panel as a technician would while
// the program is busy.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <utility>

#include "itempaneltest.h"
#include "procedures/programrecords.h"
#include "virtualprinterwindow/virtualprinterwindow.h"

namespace {

// Does something at the printer once, right after the nth print data send
// the printer took.
class AtSend final : public LinkInterceptor {
public:
    void Arm(int n, std::function<void()> act)
    {
        left_ = n;
        act_ = std::move(act);
    }
    void AfterCall(const LinkCall& call) override
    {
        if (call.op != LinkOp::SendDataChannel || call.injected || call.rc != RC_OK || left_ <= 0)
            return;
        if (--left_ == 0) {
            const std::function<void()> act = std::move(act_);
            act_ = {};
            act();
        }
    }

private:
    int left_ = 0;
    std::function<void()> act_;
};

// Outlives the rig, whose link reports to it until the end.
struct AtSendHolder {
    AtSend atSend;
};

constexpr const char* READY = "Printer is ready.";
constexpr const char* WRITTEN = "The Bi-D adjustment value has written properly.";

class InterruptedPrintTest : protected AtSendHolder, public ItemPanelTest {
protected:
    InterruptedPrintTest()
        : ItemPanelTest("Bi-D adjustment")
    {
        rig.printer.AddInterceptor(atSend);
        // Stored Bi-D values of VSD1 and VSD4 the trials are printed around.
        printer().WriteEeprom(0x60, 13);
        printer().WriteEeprom(0x64, 4);
        printer().WriteEeprom(0x63, 7);
        printer().WriteEeprom(0x67, 7);
    }

    template <typename T> T* Front(const char* name)
    {
        T* control = window.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void SetError(int code)
    {
        auto* errors = Front<QComboBox>("ErrorCombo");
        errors->setCurrentIndex(errors->findData(code));
    }
    // A minute later, as a technician at the printer takes it: what the
    // printer had received is printed by then.
    void GetStatus()
    {
        rig.clock.Advance(60000);
        main.GetStatusButton()->click();
        rig.Settle();
    }
    // Only VSD1 on the Bi-D print page.
    void PrintVsd1Only()
    {
        for (const char* box : {"BidVSD2PrnRequestCheckBox", "BidVSD2DPrnRequestCheckBox", "BidVSD4PrnRequestCheckBox"})
            Get<QCheckBox>(box)->setChecked(false);
    }
    // Writes one Bi-D value from the input page and reads the page back.
    void WriteAndRead(const char* edit, const char* value)
    {
        rig.ChooseItem("Bi-D adjustment");
        Press("BidPrintShowInputBtn");
        Get<QLineEdit>(edit)->setText(value);
        Press("BidInputOKBtn");
        EXPECT_EQ(Lines(), QStringList({WRITTEN}));
        Press("BidInputCheckBtn");
        EXPECT_EQ(Get<QLineEdit>(edit)->text(), value) << "Read shows what was written";
    }
    // A nozzle check gives a sheet of its own, read without a fault.
    void NozzleCheckGivesASheet()
    {
        rig.ChooseItem("Nozzle check pattern print");
        const std::size_t sheets = printer().Tray().Count();
        const std::size_t errors = printer().ProtocolErrorCount();
        Press("NozzleCheckPatternPrintBtn");
        EXPECT_EQ(Lines(), QStringList({"The nozzle check pattern print has completed."}));
        EXPECT_EQ(printer().Tray().Count(), sheets + 1);
        EXPECT_FALSE(printer().Tray().Last().Bands().empty());
        EXPECT_EQ(printer().ProtocolErrorCount(), errors);
    }

    VirtualPrinterWindow window{printer(), &rig.printer.Faults()};
};

// The paper taken out in the middle of the Bi-D print, a jam set while the
// paper box is up, OK pressed: the print ends on the jam. After the error is
// cleared, the stored values are in force, a value written is stored, and a
// nozzle check prints.
TEST_F(InterruptedPrintTest, PaperOutAndAJamInTheBidPrint)
{
    PrintVsd1Only();
    atSend.Arm(4, [this] { Front<QCheckBox>("PaperCheckBox")->click(); });
    rig.dialogs.OnShow([this](const DialogRequest& box) {
        if (box.text.starts_with("Paper not loaded"))
            SetError(4);
    });
    Press("BidPrintOKBtn");
    ASSERT_FALSE(Lines().isEmpty());
    EXPECT_EQ(Lines().front(), "Paper jam error.");
    EXPECT_TRUE(main.isEnabled());

    Front<QPushButton>("ClearErrorBtn")->click();
    if (!Front<QCheckBox>("PaperCheckBox")->isChecked())
        Front<QCheckBox>("PaperCheckBox")->click();
    GetStatus();
    ASSERT_FALSE(Lines().isEmpty());
    EXPECT_EQ(Lines().front(), READY);
    EXPECT_EQ(printer().ReadEeprom(0x60), 13) << "the trial went back";
    EXPECT_EQ(printer().ReadEeprom(0x64), 4);

    WriteAndRead("BidVSD1BkInputEdit", "9");
    EXPECT_EQ(printer().ReadEeprom(0x60), 9);
    NozzleCheckGivesASheet();
    EXPECT_EQ(printer().ProtocolErrorCount(), 0u);
}

// The cable pulled in the middle of the A3+ check page: the half-sent block
// is dropped when Get Status opens a new channel, the half-printed sheet
// comes out, a later write is stored and the next page is whole.
TEST_F(InterruptedPrintTest, CablePulledInTheA3PlusPage)
{
    // A whole page from a printer nothing happened to, to hold the next one against.
    std::size_t wholeBands = 0;
    {
        TestRig clean;
        clean.Connect(0, "LPT1:");
        clean.ChooseItem("A3+ quality paper print");
        clean.program.FormAdjust().findChild<QPushButton*>("A3PCheckPrintBtn")->click();
        ASSERT_EQ(clean.printer.Printer().Tray().Count(), 1u);
        wholeBands = clean.printer.Printer().Tray().Last().Bands().size();
    }
    rig.ChooseItem("A3+ quality paper print");
    // Cut in the middle of a raster block.
    atSend.Arm(20, [this] { Front<QCheckBox>("CableCheckBox")->click(); });
    Press("A3PCheckPrintBtn");
    ASSERT_FALSE(Lines().isEmpty());
    EXPECT_EQ(Lines().front(), "Communication error occurred.");
    EXPECT_EQ(printer().Tray().Count(), 0u);

    Front<QCheckBox>("CableCheckBox")->click();
    GetStatus();
    ASSERT_FALSE(Lines().isEmpty());
    EXPECT_EQ(Lines().front(), READY);
    EXPECT_EQ(printer().InterruptionCount(), 1u) << "the block the cable cut off";
    EXPECT_EQ(printer().Tray().Count(), 1u) << "the half-printed sheet came out";
    window.Refresh();
    EXPECT_EQ(Front<QLabel>("DataStreamLbl")->text(), "Data stream: 1 command cut off by a new channel");

    WriteAndRead("BidVSD4CLInputEdit", "8");
    EXPECT_EQ(printer().ReadEeprom(0x67), 8);

    rig.ChooseItem("A3+ quality paper print");
    Press("A3PCheckPrintBtn");
    EXPECT_EQ(Lines(), QStringList({"The A3+ check pattern print has completed."}));
    ASSERT_EQ(printer().Tray().Count(), 2u);
    EXPECT_EQ(printer().Tray().Last().Bands().size(), wholeBands);
    EXPECT_EQ(printer().ProtocolErrorCount(), 0u);
    NozzleCheckGivesASheet();
}

// The power switched off after the first trial of the Bi-D print: the trial
// cannot go back at once, the technician is told, and Get Status after the
// power comes back puts it back before anything else.
TEST_F(InterruptedPrintTest, PowerOffInTheBidPrintLeavesTheTrialForGetStatus)
{
    PrintVsd1Only();
    atSend.Arm(5, [this] { Front<QCheckBox>("PowerCheckBox")->click(); });
    Press("BidPrintOKBtn");
    EXPECT_EQ(Lines(),
              QStringList({"Communication error occurred.", "Check the I/F cable connection and power of printer.",
                           "Restart the printer and click the [Get Status] button.", TRIAL_OUTSTANDING_TEXT}));
    EXPECT_EQ(printer().ReadEeprom(0x60), 11) << "the printer stored the first trial";
    EXPECT_TRUE(rig.program.Records().trials.Outstanding());

    Front<QCheckBox>("PowerCheckBox")->click();
    traffic.steps.clear();
    GetStatus();
    ASSERT_FALSE(Lines().isEmpty());
    EXPECT_EQ(Lines().back(), TRIAL_PUT_BACK_TEXT);
    EXPECT_FALSE(rig.program.Records().trials.Outstanding());
    EXPECT_EQ(printer().ReadEeprom(0x60), 13);
    EXPECT_EQ(printer().ReadEeprom(0x64), 4);
    // Nothing but the put-back: two values, each read back.
    ASSERT_EQ(traffic.steps.size(), 4u);
    EXPECT_EQ(traffic.steps[1], "R60");
    EXPECT_EQ(traffic.steps[3], "R64");

    WriteAndRead("BidVSD1CLInputEdit", "-3");
    NozzleCheckGivesASheet();
}

// The cable pulled in the PF print: the trial in force stays until Get
// Status, which puts the stored value back in force.
TEST_F(InterruptedPrintTest, CablePulledInThePFPrint)
{
    printer().WriteEeprom(0x77, 0xFE);
    rig.ChooseItem("PF adjustment");
    atSend.Arm(8, [this] { Front<QCheckBox>("CableCheckBox")->click(); });
    Press("PFAdjustPrintBtn");
    ASSERT_FALSE(Lines().isEmpty());
    EXPECT_EQ(Lines().back(), TRIAL_OUTSTANDING_TEXT);
    EXPECT_NE(printer().InForce()[PrinterMechanism::PAPER_FEED], -2) << "a trial is in force";

    Front<QCheckBox>("CableCheckBox")->click();
    GetStatus();
    EXPECT_EQ(Lines().back(), TRIAL_PUT_BACK_TEXT);
    EXPECT_EQ(printer().InForce()[PrinterMechanism::PAPER_FEED], -2);
}

// A printer still in its error at Get Status keeps the trial until a later
// one finds it well.
TEST_F(InterruptedPrintTest, APrinterInErrorKeepsTheTrialUntilItIsWell)
{
    PrintVsd1Only();
    atSend.Arm(5, [this] { Front<QCheckBox>("CableCheckBox")->click(); });
    Press("BidPrintOKBtn");
    ASSERT_TRUE(rig.program.Records().trials.Outstanding());
    Front<QCheckBox>("CableCheckBox")->click();
    SetError(4);
    GetStatus();
    EXPECT_EQ(Lines(),
              QStringList(
                  {"Paper jam error.", "Clear the error and click the [Get Status] button.", TRIAL_OUTSTANDING_TEXT}));
    EXPECT_EQ(printer().ReadEeprom(0x60), 11);

    Front<QPushButton>("ClearErrorBtn")->click();
    GetStatus();
    EXPECT_EQ(Lines().back(), TRIAL_PUT_BACK_TEXT);
    EXPECT_EQ(printer().ReadEeprom(0x60), 13);
}

} // namespace
