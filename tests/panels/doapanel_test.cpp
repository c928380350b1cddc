// "Refurbishment for DOA" on the virtual printer, with the technician at
// its front panel: the exchange sequence, the delivery reset, the power
// switch, the countdown and the end of the connection.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "frame/formadjust.h"
#include "frame/formquit.h"
#include "frame/itempanels.h"
#include "frame/messagearea.h"
#include "itempaneltest.h"
#include "items/itempanel.h"
#include "panels/exchangepanels.h"
#include "virtualprinterwindow/frontpanel.h"

namespace {

const std::string TURN_OFF = "Trun off the printer. Don't disconnect AC cable.";

// Watches what the program asks of the printer after the exchange command.
class ExchangeWatch final : public LinkInterceptor {
public:
    void AfterCall(const LinkCall& call) override
    {
        if (sent)
            after.push_back(call.op);
        else
            sent = call.op == LinkOp::SendDataChannel && call.rc == RC_OK && call.data.size() == 27
                && call.data[7] == 0x82;
    }
    bool sent = false;
    std::vector<LinkOp> after;
};

// Connected on USB; each test starts the refurbishment itself.
class DoaTest : public ItemPanelTest {
protected:
    DoaTest()
        : ItemPanelTest(Connection{.port = "USB001"})
    {
        rig.printer.AddInterceptor(watch);
    }

    // The technician presses the roll-paper switch whenever the printer
    // waits for it, and switches the power off at the given box.
    void TechnicianSwitchesOffAtBox(int box)
    {
        rig.clock.OnSleep([this](int ms) {
            if (printer().InExchangeSequence()) {
                if (presses == 0)
                    duringWait = {main.Panels().VisibleNames(), Lines(), main.StatusMemo()->TextColor()};
                ++presses;
                frontPanel.findChild<QPushButton*>("RollPaperSwitchBtn")->click();
            }
            if (ms == 1000 && !printer().PowerOn())
                afterPowerOff << Lines().join('|');
        });
        rig.dialogs.OnShow([this, box](const DialogRequest& request) {
            boxTimes.push_back(rig.clock.NowMs());
            if (request.text == TURN_OFF && static_cast<int>(rig.dialogs.Shown().size()) == box)
                frontPanel.findChild<QCheckBox*>("PowerCheckBox")->click();
        });
    }
    void Start()
    {
        rig.ChooseItem("Refurbishment for DOA");
        main.findChild<QPushButton*>("ExchangeSequence1Pnl")->click();
    }
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const DialogRequest& box : rig.dialogs.Shown())
            texts.push_back(box.text);
        return texts;
    }

    struct Moment {
        QStringList panels;
        QStringList lines;
        QColor color;
    };

    FrontPanel frontPanel{printer()};
    ExchangeWatch watch;
    int presses = 0;
    Moment duringWait;
    QStringList afterPowerOff;
    std::vector<std::int64_t> boxTimes;
};

TEST_F(DoaTest, PanelsShowTheirTexts)
{
    rig.ChooseItem("Refurbishment for DOA");
    auto* panel = main.findChild<ItemPanel*>("ExchangePnl1");
    EXPECT_EQ(panel->Title(), "Refurbishment for DOA ");
    EXPECT_NE(panel->findChild<QLabel*>("ExchangeStartLbl"), nullptr);
    EXPECT_EQ(panel->findChild<QLabel*>("ExchangeStartLbl")->text(),
              "Click the [Transportation liquid exchange sequence] button to start the Refurbishment for DOA "
              "function.");
    auto* start = panel->findChild<QPushButton*>("ExchangeSequence1Pnl");
    EXPECT_EQ(start->text(), "Transportation liquid exchange sequence");
    EXPECT_EQ(start->toolTip(), "To discharge Ink with Transportation Liquid.");

    main.ShowPanel("ExchangePnl2");
    QStringList texts;
    for (QLabel* label : main.findChild<QWidget*>("ExchangePnl2")->findChildren<QLabel*>())
        texts << label->text();
    for (const char* text :
         {"1st step: ", "Press the roll-paper SW after removing the ink cartridge.",
          "The printer starts the ink discharge.", "2nd step: ", "Press the roll-paper SW after installing the jig.",
          "The printer starts the transportation liquid charge.", "3rd step: ",
          "Press the roll-paper SW after removing the jig.", "The printer starts the transportation liquid discharge."})
        EXPECT_TRUE(texts.contains(text)) << text;
    EXPECT_EQ(main.findChild<QGroupBox*>("ExchangeStepsGrp")->title(),
              "When the carriage stops at I/C exchange position,");
}

// The whole refurbishment: three presses of the roll-paper switch, the
// delivery reset, the power switch, the countdown from 9, and a close that
// leaves the link alone.
TEST_F(DoaTest, RunsToDisconnectAcCableAndClosesWithoutEndingTheLink)
{
    const auto before = printer().EepromImage();
    TechnicianSwitchesOffAtBox(1);
    Start();

    EXPECT_EQ(presses, VirtualPrinter::EXCHANGE_SWITCH_PRESSES);
    EXPECT_EQ(duringWait.panels, QStringList({"ExchangePnl2"}));
    EXPECT_EQ(duringWait.lines, QStringList({"Performing the transportion liquid exchange function now."}));
    EXPECT_EQ(duringWait.color, QColor(Qt::blue));

    // Reset to the delivery setting; the cut count stays.
    const auto& after = printer().EepromImage();
    EXPECT_EQ(after[0x02], 0x10);
    EXPECT_EQ(after[0x20] + after[0x21], 0);
    EXPECT_EQ(after[0x6E], before[0x6E]);
    EXPECT_EQ(after[0x6F], before[0x6F]);
    EXPECT_EQ(after[0x82], before[0x82]) << "the head ID stays";

    EXPECT_EQ(BoxTexts(), std::vector<std::string>({TURN_OFF, "Disconnect AC cable."}));
    for (const DialogRequest& box : rig.dialogs.Shown()) {
        EXPECT_EQ(box.caption, "Information");
        EXPECT_EQ(box.icon, DialogIcon::Information);
    }
    QStringList countdown;
    for (int digit = 9; digit >= 0; --digit)
        countdown << QString("Please wait...|Don't disconnect AC cable.|%1").arg(digit);
    EXPECT_EQ(afterPowerOff.mid(1), countdown) << "first: the power-off read's wait";
    EXPECT_EQ(boxTimes.back() - boxTimes.front(), 1000 + 10 * 1000);

    EXPECT_FALSE(main.isVisible());
    ASSERT_TRUE(rig.program.FormQuit().isVisible());
    QStringList quitTexts;
    for (QLabel* label : rig.program.FormQuit().findChildren<QLabel*>())
        quitTexts << label->text();
    EXPECT_TRUE(quitTexts.contains("Do you continue?"));
    // After the exchange command: status reads and the printer's own wait,
    // never an end of the link.
    ASSERT_TRUE(watch.sent);
    for (const LinkOp op : {LinkOp::D4Termination, LinkOp::PortCloseByOsSw})
        EXPECT_EQ(std::count(watch.after.begin(), watch.after.end(), op), 0) << LinkOpNames::Name(op);
    EXPECT_FALSE(main.Flags().SkipLinkCloseFlag) << "the close used the flag up";
}

// A printer that stays on gets the box again once a second.
TEST_F(DoaTest, APrinterThatStaysOnBringsTheBoxBack)
{
    TechnicianSwitchesOffAtBox(3);
    Start();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>({TURN_OFF, TURN_OFF, TURN_OFF, "Disconnect AC cable."}));
    EXPECT_EQ(boxTimes[1] - boxTimes[0], 1000);
    EXPECT_EQ(boxTimes[2] - boxTimes[1], 1000);
}

// A printer that answers but is no longer ready is on its way off: a
// longer wait, then the countdown.
TEST_F(DoaTest, APrinterGoingOffWaitsFiveSecondsBeforeTheCountdown)
{
    rig.dialogs.OnShow([this](const DialogRequest& request) {
        boxTimes.push_back(rig.clock.NowMs());
        if (request.text == TURN_OFF)
            printer().ShowStateFor(PRINTER_STATE_BUSY, 60000);
    });
    std::vector<QStringList> seen;
    rig.clock.OnSleep([&](int ms) {
        if (printer().InExchangeSequence())
            printer().PressRollPaperSwitch();
        if (ms == 5000)
            seen.push_back(Lines());
    });
    Start();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], QStringList({"Please wait...", "Don't disconnect AC cable."}));
    EXPECT_EQ(boxTimes.back() - boxTimes.front(), 1000 + 5000 + 10 * 1000);
    EXPECT_FALSE(main.isVisible());
}

// A printer that never reports the sequence gives up after five reads,
// about four seconds; the flag stays set, since the command was sent.
TEST_F(DoaTest, APrinterThatNeverEntersTheSequenceTimesOut)
{
    class StaysBusy final : public LinkInterceptor {
    public:
        explicit StaysBusy(VirtualPrinter& printer)
            : printer_(printer)
        {
        }
        void AfterCall(const LinkCall& call) override
        {
            if (call.op == LinkOp::SendDataChannel)
                printer_.ShowStateFor(PRINTER_STATE_BUSY, 60000);
            if (call.op == LinkOp::InquireStatus && printer_.State() == PRINTER_STATE_BUSY)
                ++reads;
        }
        int reads = 0;

    private:
        VirtualPrinter& printer_;
    } staysBusy(printer());
    rig.printer.AddInterceptor(staysBusy);
    const std::int64_t slept = rig.clock.SleptMs();
    Start();
    rig.Settle();
    EXPECT_EQ(staysBusy.reads, ExchangePanel1::STATE_READS);
    EXPECT_EQ(rig.clock.SleptMs() - slept, 4000);
    EXPECT_EQ(Lines(),
              QStringList({"Communication error occurred.", "Restart the printer and click the [Get Status] button."}));
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.isEnabled());
    EXPECT_TRUE(main.Flags().SkipLinkCloseFlag);
    EXPECT_TRUE(rig.dialogs.Shown().empty());
}

// After "Quit", "Continue" and a new connection, the countdown starts from 9 again.
TEST_F(DoaTest, ASecondRefurbishmentCountsFromNineAgain)
{
    TechnicianSwitchesOffAtBox(1);
    Start();
    rig.Settle();
    ASSERT_TRUE(rig.program.FormQuit().isVisible());
    rig.program.FormQuit().findChild<QPushButton*>("NextBtn")->click();
    frontPanel.findChild<QCheckBox*>("PowerCheckBox")->click();
    rig.clock.Advance(VirtualPrinter::POWER_ON_BUSY_MS);
    rig.Connect();
    rig.dialogs.ClearShown();
    afterPowerOff.clear();
    presses = 0;

    Start();
    EXPECT_EQ(presses, VirtualPrinter::EXCHANGE_SWITCH_PRESSES);
    ASSERT_EQ(afterPowerOff.size(), 11);
    EXPECT_TRUE(afterPowerOff[1].endsWith("|9"));
    EXPECT_TRUE(afterPowerOff[10].endsWith("|0"));
    EXPECT_TRUE(rig.program.FormQuit().isVisible());
}

} // namespace
