/*
 * Drives the Bi-D adjustment item through ItemPanelTest. It has a print page with four VSD type
 * boxes and an input page of eight rows, each an edit, a check box and an up-down, for Black and
 * Color of VSD1, VSD2, VSD2' and VSD4. Tests press buttons by object name and then check the link
 * calls logged in rig.calls, the frames sent, the virtual printer's memory and the status lines.
 * Printing reads all eight stored bytes and sends trial commands only for the ticked types. The
 * input page reads on entry and writes the ticked rows in row order, each by one factory command.
 * It stops at the first bad value, link failure or byte that did not store, names the rows written
 * before it and the rows left unwritten, and the adjusted-items summary shows only the values
 * written.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "frame/adjusteditemspanel.h"
#include "frame/formadjust.h"
#include "frame/messagearea.h"
#include "howto/howtoform.h"
#include "itempaneltest.h"
#include "widgets/updown.h"

namespace {

// The eight rows of the input page in their write order.
const char* const STEMS[] = {"BidVSD1BkInput",  "BidVSD1CLInput",  "BidVSD2BkInput", "BidVSD2CLInput",
                             "BidVSD2DBkInput", "BidVSD2DCLInput", "BidVSD4BkInput", "BidVSD4CLInput"};
// ADDRESSES[i] is where STEMS[i] is stored. Black rows use 0x60..0x63 and Color rows 0x64..0x67,
// each in VSD1, VSD2, VSD2', VSD4 order, so reading in row order alternates between the two
// blocks.
const std::uint8_t ADDRESSES[] = {0x60, 0x64, 0x61, 0x65, 0x62, 0x66, 0x63, 0x67};

class BidPanelsTest : public ItemPanelTest {
protected:
    BidPanelsTest()
        : ItemPanelTest("Bi-D adjustment")
    {
    }
    QLineEdit* Edit(int row) { return Get<QLineEdit>(QString(STEMS[row]) + "Edit"); }
    QCheckBox* Box(int row) { return Get<QCheckBox>(QString(STEMS[row]) + "CheckBox"); }
    // Showing the input page reads the printer, so the call log is cleared afterwards and later
    // checks see only the test's own calls.
    void GoToInput()
    {
        Press("BidPrintShowInputBtn");
        rig.calls.Clear();
    }
};

TEST_F(BidPanelsTest, PrintPageHasItsTextsAndAllFourTypesTicked)
{
    QStringList texts;
    for (QLabel* label : Get<QWidget>("BidPrintPnl")->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Click the [Print] button to print the Bi-D adjustment pattern of checked items."));
    EXPECT_TRUE(texts.contains("Use Photo Quality Inkjet paper (A4 size or Letter size)"));
    const std::pair<const char*, const char*> boxes[] = {{"BidVSD1PrnRequestCheckBox", "VSD1"},
                                                         {"BidVSD2PrnRequestCheckBox", "VSD2"},
                                                         {"BidVSD2DPrnRequestCheckBox", "VSD2'"},
                                                         {"BidVSD4PrnRequestCheckBox", "VSD4"}};
    for (const auto& [name, caption] : boxes) {
        EXPECT_TRUE(Get<QCheckBox>(name)->isChecked()) << name;
        EXPECT_EQ(Get<QCheckBox>(name)->text(), caption);
    }
    EXPECT_TRUE(Get<QPushButton>("BidPrintOKBtn")->isDefault());
    EXPECT_EQ(Get<QPushButton>("BidPrintPaperFeedBtn")->text(), "Paper feed");
}

// Only VSD4 ticked: every stored value is still read, in the printer's
// address order, and the page carries the VSD4 trials around the stored
// VSD4 values only.
TEST_F(BidPanelsTest, PrintWithOnlyVsd4ReadsAllEightAndPrintsVsd4)
{
    for (const char* name : {"BidVSD1PrnRequestCheckBox", "BidVSD2PrnRequestCheckBox", "BidVSD2DPrnRequestCheckBox"})
        Get<QCheckBox>(name)->setChecked(false);
    // 0x63 and 0x67 are the VSD4 Black and Color bytes; 0xFE is -2 as a signed byte.
    printer().WriteEeprom(0x63, 0x03);
    printer().WriteEeprom(0x67, 0xFE);
    const std::size_t pagesBefore = printer().Tray().Count();
    Press("BidPrintOKBtn");

    std::vector<std::int64_t> reads;
    for (const std::string& line : rig.calls.lines) {
        // The address is parsed from each traced read; the offset 7 is the length of "addr": with
        // its quotes and colon.
        if (line.find("D4ReadEeprom") != std::string::npos)
            reads.push_back(std::stoll(line.substr(line.find("\"addr\":") + 7)));
    }
    EXPECT_EQ(reads, std::vector<std::int64_t>({0x60, 0x64, 0x61, 0x65, 0x62, 0x66, 0x63, 0x67}));
    EXPECT_EQ(Lines(), QStringList({"The Bi-D pattern print has completed."}));
    ASSERT_EQ(printer().Tray().Count(), pagesBefore + 1);
    EXPECT_TRUE(printer().ProtocolErrors().empty());
    EXPECT_NE(printer().Tray().Last().AllText().find("Bi-D Check pattern"), std::string::npos);
    // Every Bi-D trial the printer received was for VSD4 (command byte 3),
    // and the stored values were sent back last.
    std::vector<std::vector<std::uint8_t>> trials;
    for (const FactoryCommandRecord& command : printer().Interpreter().FactoryCommands()) {
        // Code 0x00 is the Bi-D trial. Its arguments are the type byte, the row byte (1 Black, 2
        // Color) and the value as two little-endian bytes, so 0x03 gives 03 00 and -2 gives FE FF.
        if (command.code == 0x00)
            trials.push_back(command.arguments);
    }
    ASSERT_FALSE(trials.empty());
    for (const auto& trial : trials)
        EXPECT_EQ(trial[0], 3);
    EXPECT_EQ(trials[trials.size() - 2], std::vector<std::uint8_t>({3, 1, 0x03, 0x00}));
    EXPECT_EQ(trials.back(), std::vector<std::uint8_t>({3, 2, 0xFE, 0xFF}));
}

TEST_F(BidPanelsTest, PrintWithNothingTickedAsksForAnItemAndSendsNothing)
{
    for (const char* name : {"BidVSD1PrnRequestCheckBox", "BidVSD2PrnRequestCheckBox", "BidVSD2DPrnRequestCheckBox",
                             "BidVSD4PrnRequestCheckBox"})
        Get<QCheckBox>(name)->setChecked(false);
    Press("BidPrintOKBtn");
    EXPECT_EQ(Lines(), QStringList({"Please select item."}));
    EXPECT_EQ(main.StatusMemo()->TextColor(), QColor(Qt::red));
    // With no type ticked the refusal comes before any link call, so not even the stored values
    // are read.
    EXPECT_TRUE(rig.calls.ops.empty());
}

// The round a technician makes: to the input page (which reads), type a
// value, write it, read it back, and find it in the summary.
TEST_F(BidPanelsTest, TypedValueIsWrittenByTheFactoryCommandAndReadsBack)
{
    // 0xB8 read as a signed byte is -72, which the edit shows as "-72".
    printer().WriteEeprom(0x64, 0xB8); // VSD1 Color -72
    GoToInput();
    // The page was read on the way in: stored values, nothing ticked.
    EXPECT_EQ(Edit(1)->text(), "-72");
    for (int row = 0; row < 8; ++row) {
        EXPECT_FALSE(Box(row)->isChecked()) << STEMS[row];
        EXPECT_EQ(Edit(row)->text(), QString::number(static_cast<std::int8_t>(printer().ReadEeprom(ADDRESSES[row]))));
    }
    EXPECT_EQ(Lines(), QStringList({"The Bi-D adjustment value has read properly."}));

    Edit(0)->setText("5");
    EXPECT_TRUE(Box(0)->isChecked()) << "typing ticks the row";
    Press("BidInputOKBtn");
    // The frame ends with the type byte, row byte and value: 01 01 05 00 is VSD1, Black, 5.
    EXPECT_EQ(Sends(), std::vector<std::string>({"1B7C0009004D2700FF0001010500"}));
    // The distance from the first D4WriteEeprom to the end is zero only when none was logged, so
    // the value went solely through the factory command.
    EXPECT_EQ(rig.calls.ops.end() - std::find(rig.calls.ops.begin(), rig.calls.ops.end(), "D4WriteEeprom"), 0)
        << "never written byte by byte";
    EXPECT_EQ(printer().ReadEeprom(0x60), 5);
    EXPECT_EQ(Lines(), QStringList({"The Bi-D adjustment value has written properly."}));
    EXPECT_TRUE(Box(0)->isChecked()) << "the boxes stay ticked";

    Edit(0)->setText("9");
    // The read replaces the typed 9 with the stored 5 and unticks the row. The summary keeps the 5
    // from the earlier write, while the Color display stays empty because a read fills no display.
    Press("BidInputCheckBtn");
    EXPECT_EQ(Edit(0)->text(), "5");
    EXPECT_FALSE(Box(0)->isChecked());
    EXPECT_EQ(main.AdjustedItems()->Display("ShowBid1BkPnl")->text(), "5");
    EXPECT_TRUE(main.AdjustedItems()->Display("ShowBid1ClPnl")->text().isEmpty()) << "a read fills no display";
}

// Each value goes out as a 16-bit little-endian number; outside -72..72
// (or no number at all) the row's own message names it and nothing is sent.
TEST_F(BidPanelsTest, RangeAndEncodingOfEachRow)
{
    struct Case {
        const char* name;
        int row;
        const char* text;
        const char* frame; // empty: refused
        const char* message;
    };
    // -72 encodes as B8 FF, 72 as 48 00 and -1 as FF FF. Spaces in a frame are only for reading
    // and are stripped before the comparison.
    const Case cases[] = {
        {"lowest", 0, "-72", "1B7C0009004D2700FF0001 01B8FF", ""},
        {"highest", 1, "72", "1B7C0009004D2700FF000102 4800", ""},
        {"minus one", 6, "-1", "1B7C0009004D2700FF000301FFFF", ""},
        {"VSD2' uses dot byte 4", 5, "3", "1B7C0009004D2700FF0004020300", ""},
        {"above", 0, "73", "", "VSD1 Black value is wrong."},
        {"below", 0, "-73", "", "VSD1 Black value is wrong."},
        {"no number", 7, "1a", "", "VSD4 Color value is wrong."},
        {"VSD4 Black detail", 6, "99", "", "VSD4 Black value is wrong."},
        {"VSD2' Color detail", 5, "-80", "", "VSD2' Color value is wrong."},
        {"two signs", 2, "+-5", "", "VSD2 Black value is wrong."},
        {"plus sign", 2, "+5", "1B7C0009004D2700FF0002010500", ""},
    };
    GoToInput();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row is unticked first because earlier cases leave their rows ticked, so each case
        // writes only its own row.
        for (int row = 0; row < 8; ++row)
            Box(row)->setChecked(false);
        Edit(c.row)->setText(c.text);
        rig.calls.Clear();
        Press("BidInputOKBtn");
        if (std::string(c.frame).empty()) {
            EXPECT_TRUE(Sends().empty());
            EXPECT_EQ(Lines(), QStringList({c.message}));
            EXPECT_EQ(main.StatusMemo()->TextColor(), QColor(Qt::red));
            // The application's focus widget can be null when the window is not active, so the
            // main window's own focus widget is compared instead.
            EXPECT_EQ(QApplication::focusWidget() == nullptr ? main.focusWidget() : QApplication::focusWidget(),
                      Edit(c.row));
        } else {
            std::string frame = c.frame;
            frame.erase(std::remove(frame.begin(), frame.end(), ' '), frame.end());
            EXPECT_EQ(Sends(), std::vector<std::string>({frame}));
        }
    }
}

// The second checked row is out of range: the first stays written, and
// the message and the summary say so.
TEST_F(BidPanelsTest, FailureInTheMiddleSaysWhichRowsAreWritten)
{
    // Typing ticks rows 0, 3 and 5, which are written in that order. Row 3's 80 is out of range,
    // so row 0 is already written and row 5 is reported as not written.
    GoToInput();
    Edit(0)->setText("5");
    Edit(3)->setText("80");
    Edit(5)->setText("2");
    Press("BidInputOKBtn");
    EXPECT_EQ(printer().ReadEeprom(0x60), 5);
    EXPECT_EQ(Sends().size(), 1u);
    EXPECT_EQ(Lines(),
              QStringList({"VSD2 Color value is wrong.", "Written before the failure: VSD1 Black.",
                           "Stopped at VSD2 Color. Not written: VSD2' Color."}));
    EXPECT_EQ(main.AdjustedItems()->Display("ShowBid1BkPnl")->text(), "5");
    EXPECT_TRUE(main.AdjustedItems()->Display("ShowBid2ClPnl")->text().isEmpty());
    EXPECT_TRUE(main.AdjustedItems()->Display("ShowBid2dClPnl")->text().isEmpty());
    EXPECT_EQ(Focused(), Edit(3));
    // After a refusal the window is enabled again, so the technician can correct the focused row.
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(BidPanelsTest, EmptiedRowIsNotWrittenAndAHandTickedEmptyRowIsRefused)
{
    GoToInput();
    Edit(2)->setText("4");
    // Clearing the edit unticks the row, so nothing is selected. A row ticked by hand while empty
    // is refused as a wrong value.
    Edit(2)->clear();
    EXPECT_FALSE(Box(2)->isChecked());
    Press("BidInputOKBtn");
    EXPECT_EQ(Lines(), QStringList({"Please select item."}));

    Box(2)->setChecked(true);
    Press("BidInputOKBtn");
    EXPECT_EQ(Lines(), QStringList({"VSD2 Black value is wrong."}));
    EXPECT_TRUE(Sends().empty());
}

// A link failure while writing the third row leaves the first two written,
// named under the failure and shown in the summary.
TEST_F(BidPanelsTest, LinkFailureMidWayStopsTheRowsAfterIt)
{
    GoToInput();
    for (int row : {0, 2, 4, 6})
        Edit(row)->setText(QString::number(row + 1));
    // The ticked rows 0, 2, 4 and 6 are sent in that order, so the third send, row 4 (VSD2'
    // Black), fails and row 6 is never sent.
    rig.printer.Faults().FailNthCallOf(LinkOp::SendDataChannel, 3, RC_NO_RESPONSE);
    Press("BidInputOKBtn");
    EXPECT_EQ(printer().ReadEeprom(0x60), 1);
    EXPECT_EQ(printer().ReadEeprom(0x61), 3);
    EXPECT_NE(printer().ReadEeprom(0x62), 5);
    EXPECT_NE(printer().ReadEeprom(0x63), 7);
    EXPECT_EQ(Lines(),
              QStringList({"Communication error occurred.", "Check the I/F cable connection and power of printer.",
                           "Restart the printer and click the [Get Status] button.",
                           "Written before the failure: VSD1 Black, VSD2 Black.",
                           "Stopped at VSD2' Black. Not written: VSD4 Black."}));
    EXPECT_EQ(main.AdjustedItems()->Display("ShowBid1BkPnl")->text(), "1");
    EXPECT_EQ(main.AdjustedItems()->Display("ShowBid2BkPnl")->text(), "3");
    EXPECT_TRUE(main.AdjustedItems()->Display("ShowBid2dBkPnl")->text().isEmpty());
}

// A command the printer never got, though the link said it was sent, is
// caught by reading the byte back: the row is named, the rows after it are
// not sent and the summary shows the row stored before it.
TEST_F(BidPanelsTest, AValueThePrinterDidNotStoreIsNotWrittenProperly)
{
    GoToInput();
    const std::uint8_t before = printer().ReadEeprom(0x65);
    Edit(0)->setText("6");
    Edit(3)->setText("-9");
    Edit(6)->setText("12");
    // A dropped call reports success but never reaches the printer. The second send is row 3 (VSD2
    // Color, 0x65), and only the read-back reveals that it was lost.
    rig.printer.Faults().DropNthCallOf(LinkOp::SendDataChannel, 2);
    Press("BidInputOKBtn");
    EXPECT_EQ(printer().ReadEeprom(0x60), 6);
    EXPECT_EQ(printer().ReadEeprom(0x65), before);
    EXPECT_NE(printer().ReadEeprom(0x63), 12) << "the rows after it are not sent";
    EXPECT_EQ(
        Lines(),
        QStringList({"The printer did not store the VSD2 Color value.", "Click the [Read] button, then write it again.",
                     "Written before the failure: VSD1 Black.", "Stopped at VSD2 Color. Not written: VSD4 Black."}));
    EXPECT_EQ(main.StatusMemo()->TextColor(), QColor(Qt::red));
    EXPECT_EQ(main.focusWidget(), Edit(3));
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(main.AdjustedItems()->Display("ShowBid1BkPnl")->text(), "6");
    EXPECT_TRUE(main.AdjustedItems()->Display("ShowBid2ClPnl")->text().isEmpty());
}

TEST_F(BidPanelsTest, FailedReadLeavesEveryEditEmptyAndUnticked)
{
    GoToInput();
    Edit(0)->setText("5");
    // The fourth of the eight reads fails, and the whole page is cleared and unticked, including
    // rows already read and the typed value.
    rig.printer.Faults().FailNthCallOf(LinkOp::D4ReadEeprom, 4, RC_NO_RESPONSE);
    Press("BidInputCheckBtn");
    for (int row = 0; row < 8; ++row) {
        EXPECT_TRUE(Edit(row)->text().isEmpty()) << STEMS[row];
        EXPECT_FALSE(Box(row)->isChecked()) << STEMS[row];
    }
    EXPECT_EQ(Lines().front(), "Communication error occurred.");
}

// The edits start at "0" with 3 characters at most; the check boxes are no
// tab stops; each up-down runs from -72 to 72 without wrapping.
TEST_F(BidPanelsTest, InputRowsAreBuiltAsTheTechnicianExpects)
{
    // Another item is chosen and the panel is shown directly, so the input page has never been
    // read and shows its built-in defaults.
    rig.ChooseItem("PW sensor adjustment"); // before the page has ever been read
    main.ShowPanel("BidInputPnl");
    auto* panel = Get<QWidget>("BidInputPnl");
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(STEMS[row]);
        auto* edit = panel->findChild<QLineEdit*>(QString(STEMS[row]) + "Edit");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "0");
        auto* box = panel->findChild<QCheckBox*>(QString(STEMS[row]) + "CheckBox");
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus);
        auto* upDown = panel->findChild<UpDown*>(QString(STEMS[row]) + "UpDown");
        ASSERT_NE(upDown, nullptr);
        EXPECT_EQ(upDown->Minimum(), -72);
        EXPECT_EQ(upDown->Maximum(), 72);
    }
    auto* edit = panel->findChild<QLineEdit*>("BidVSD1BkInputEdit");
    auto* upDown = panel->findChild<UpDown*>("BidVSD1BkInputUpDown");
    edit->setText("71");
    // The second step would go past 72, so the value stays at 72. The Down key in the edit steps
    // down one, and stepping below -72 leaves -72.
    upDown->StepBy(1);
    upDown->StepBy(1);
    EXPECT_EQ(edit->text(), "72");
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), "71");
    edit->setText("-72");
    upDown->StepBy(-1);
    EXPECT_EQ(edit->text(), "-72");
}

TEST_F(BidPanelsTest, PagesSwitchBothWaysAndHowToOpensTheBidInstructions)
{
    GoToInput();
    EXPECT_TRUE(Get<QWidget>("BidInputPnl")->isVisible());
    EXPECT_FALSE(Get<QWidget>("BidPrintPnl")->isVisible());
    Press("BidInputShowPrintBtn");
    EXPECT_TRUE(Get<QWidget>("BidPrintPnl")->isVisible());
    EXPECT_FALSE(Get<QWidget>("BidInputPnl")->isVisible());

    for (const char* button : {"BidPrintHowToAdjustBtn", "BidInputHowToAdjustBtn"}) {
        // The form is hidden first, so the visibility check proves that this button opened it.
        rig.program.FindHowToForm("HowToBidAdjustForm")->hide();
        Get<QPushButton>(button)->click();
        EXPECT_TRUE(rig.program.FindHowToForm("HowToBidAdjustForm")->isVisible()) << button;
    }
}

} // namespace
