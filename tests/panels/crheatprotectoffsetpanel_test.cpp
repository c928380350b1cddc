/*
 * Tests the panel that registers a CR motor drive dispersion value, using the ItemPanelTest
 * fixture's main window and rig. Each test ticks some of the five replaced-part check boxes and
 * presses OK. It then checks the recorded confirmation dialog, the message area lines, the rig's
 * recorded calls and the factory commands logged by the virtual printer's interpreter. Answers are
 * queued on the rig before pressing. With none queued, the tests expect the sequence to reach the
 * done message.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <vector>

#include "frame/formadjust.h"
#include "frame/messagearea.h"
#include "itempaneltest.h"
#include "panels/crheatprotectoffsetpanel.h"
#include "virtualprinterwindow/frontpanel.h"

namespace {

// Shown alone when the ticked parts need nothing done. It is a QString because it is compared with
// the message area lines.
const QString NOT_NECESSARY = "It's not necessary to execute this function in case when you've not replaced 1.main "
                              "board, 2.PS board, and 3.CR motor with new one.";
// ASK_MEASURE and ASK_DEFAULT are std::string because they are compared with the text field of the
// dialogs the rig records.
const std::string ASK_MEASURE =
    "Once you select OK button, the CR motor drive dispersion measurement sequence will be run.";
const std::string ASK_DEFAULT =
    "Once you select OK button, a value for the CR motor drive dispersion will automatically be registered.";
const QString DONE = "A value for the CR motor drive dispersion has successfully registered.";

// Object names of the five check boxes, in the same order as the captions checked in
// ShowsItsTextsBoxesAndPicture.
const char* const BOXES[] = {"ReplaceMainBoardCheckBox", "ReplacePSBoardCheckBox", "ReplaceCRMotorCheckBox",
                             "ReplaceCRMainShaftCheckBox", "ReplaceCRSubShaftCheckBox"};

class CRHeatProtectTest : public ItemPanelTest {
protected:
    // Selects the item by its list caption on port "USB001", then looks the panel up by object
    // name. It stays null if the lookup fails, which the first test asserts against.
    CRHeatProtectTest()
        : ItemPanelTest("CR motor drive dispersion", {.port = "USB001"})
    {
        panel = main.findChild<CRHeatProtectOffsetPanel*>("CRHeatProtectOffsetPnl");
    }
    // Yields null for a name not in the panel, so callers that dereference the result rely on
    // passing names from BOXES.
    QCheckBox* Box(const char* name) { return panel->findChild<QCheckBox*>(name); }
    void Tick(std::initializer_list<const char*> names)
    {
        // Sets every box, not just the named ones, so ticks from an earlier row are cleared. For
        // example, Tick({"ReplacePSBoardCheckBox"}) leaves only the PS board box checked. The
        // names are wrapped in std::string so they are compared by content rather than by pointer.
        for (const char* name : BOXES)
            Box(name)->setChecked(std::find(names.begin(), names.end(), std::string(name)) != names.end());
    }
    void PressOk()
    {
        // Clearing first means later checks on calls and dialogs see only what this press caused.
        rig.calls.Clear();
        rig.dialogs.ClearShown();
        panel->findChild<QPushButton*>("CRHeatProtectOffsetOKBtn")->click();
        // Lets the click handler's effects finish before any assertion runs.
        rig.Settle();
    }
    // The factory command codes the printer received, in order.
    std::vector<int> FactoryCodes()
    {
        // Returns the whole log, since PressOk does not clear it; callers slice off what was
        // recorded before their press.
        std::vector<int> codes;
        for (const FactoryCommandRecord& record : rig.printer.Printer().Interpreter().FactoryCommands())
            codes.push_back(record.code);
        return codes;
    }

    CRHeatProtectOffsetPanel* panel = nullptr;
};

TEST_F(CRHeatProtectTest, ShowsItsTextsBoxesAndPicture)
{
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    // The expected title keeps its trailing space.
    EXPECT_EQ(panel->Title(), "CR motor drive dispersion sequence ");
    QStringList texts;
    for (QLabel* label : panel->findChildren<QLabel*>())
        texts << label->text();
    // Each text is looked up among all label texts, so label order and extra labels do not matter.
    for (const char* text :
         {"Select and mark your replaced part(s) from followings, then press [OK] button.You can select multiple "
          "items.",
          "Be sure to perform this sequence when you replace a 1.main board, 2.CR motor or 3.PS board with new one. "
          "Excepting its case, do not perform this sequence.",
          "When you replace only the main board, we recommend to perform the EEPROM data copy function.",
          "If the copy function finished properly, this sequence is not necessary.",
          "This function is found under the Maintenance Tab."})
        EXPECT_TRUE(texts.contains(text)) << text;
    EXPECT_EQ(panel->findChild<QGroupBox*>()->title(), "replaced parts");
    const char* captions[] = {"main board", "PS board", "CR motor", "CR guide shaft(main)", "CR guide shaft(sub)"};
    for (std::size_t i = 0; i < std::size(BOXES); ++i) {
        QCheckBox* box = Box(BOXES[i]);
        ASSERT_NE(box, nullptr) << BOXES[i];
        EXPECT_EQ(box->text(), captions[i]);
        EXPECT_EQ(box->accessibleName(), captions[i]);
        // The bottom-right corner is mapped into panel coordinates and must fall inside the
        // panel's rect.
        EXPECT_TRUE(panel->rect().contains(box->mapTo(panel, box->rect().bottomRight()))) << BOXES[i];
    }
    auto* ok = panel->findChild<QPushButton*>("CRHeatProtectOffsetOKBtn");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(panel->rect().contains(ok->mapTo(panel, ok->rect().bottomRight())));
    EXPECT_NE(panel->findChild<QWidget*>("CRHeatProtectOffsetImage"), nullptr);
}

// Choosing the item again starts with nothing ticked.
TEST_F(CRHeatProtectTest, ChoosingTheItemUnticksEveryBox)
{
    // All five boxes are ticked so that switching to another item and back has something to reset.
    Tick({"ReplaceMainBoardCheckBox", "ReplacePSBoardCheckBox", "ReplaceCRMotorCheckBox", "ReplaceCRMainShaftCheckBox",
          "ReplaceCRSubShaftCheckBox"});
    rig.ChooseItem("Market setting");
    rig.ChooseItem("CR motor drive dispersion");
    for (const char* name : BOXES)
        EXPECT_FALSE(Box(name)->isChecked()) << name;
}

// Which parts are ticked decides between nothing, the default and the
// measurement.
TEST_F(CRHeatProtectTest, TickedPartsChooseWhatIsDone)
{
    struct Row {
        const char* name;
        std::initializer_list<const char*> ticked;
        const std::string* question; // null: no question, nothing sent
        bool measures;
    };
    // Shafts alone or nothing ticked ask nothing. CR motor or PS board without the main board take
    // the default. The main board leads to the measurement even with shafts ticked.
    const Row rows[] = {
        {"only the two shafts", {"ReplaceCRMainShaftCheckBox", "ReplaceCRSubShaftCheckBox"}, nullptr, false},
        {"nothing", {}, nullptr, false},
        {"CR motor and the main shaft", {"ReplaceCRMotorCheckBox", "ReplaceCRMainShaftCheckBox"}, &ASK_DEFAULT, false},
        {"PS board alone", {"ReplacePSBoardCheckBox"}, &ASK_DEFAULT, false},
        {"main board and both shafts",
         {"ReplaceMainBoardCheckBox", "ReplaceCRMainShaftCheckBox", "ReplaceCRSubShaftCheckBox"},
         &ASK_MEASURE,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Resets address 0xAC before each row, so the read afterwards shows only what this row
        // wrote.
        rig.printer.Printer().WriteEeprom(0xAC, 0x00);
        const std::size_t commandsBefore = FactoryCodes().size();
        Tick(row.ticked);
        PressOk();
        const std::vector<int> codes = FactoryCodes();
        // For example, with 10 commands logged before and 17 after, sent holds the last 7.
        const std::vector<int> sent(codes.begin() + static_cast<std::ptrdiff_t>(commandsBefore), codes.end());
        if (!row.question) {
            EXPECT_EQ(Lines(), QStringList({NOT_NECESSARY}));
            EXPECT_EQ(main.StatusMemo()->TextColor(), QColor(Qt::black));
            EXPECT_TRUE(rig.calls.ops.empty());
            EXPECT_TRUE(rig.dialogs.Shown().empty());
            continue;
        }
        ASSERT_EQ(rig.dialogs.Shown().size(), 1u);
        EXPECT_EQ(rig.dialogs.Shown()[0].text, *row.question);
        EXPECT_EQ(rig.dialogs.Shown()[0].caption, "Confirm");
        EXPECT_EQ(rig.dialogs.Shown()[0].buttons, DialogButtons::OkCancel);
        EXPECT_EQ(Lines(), QStringList({DONE}));
        EXPECT_TRUE(main.isEnabled());
        // The default and the measurement each end in exactly one recorded D4WriteEeprom call.
        const long writes = std::count(rig.calls.ops.begin(), rig.calls.ops.end(), "D4WriteEeprom");
        EXPECT_EQ(writes, 1);
        if (row.measures) {
            // One 0xCF per measuring drive, six in all.
            EXPECT_EQ(std::count(sent.begin(), sent.end(), 0xCF), 6);
            EXPECT_EQ(sent.back(), 0x81) << "the carriage goes home at the end";
            // This printer's carriage is not the average one.
            EXPECT_NE(rig.printer.Printer().ReadEeprom(0xAC), 0x42);
        } else {
            // The default path sends no factory commands and stores 0x42 at 0xAC.
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(rig.printer.Printer().ReadEeprom(0xAC), 0x42);
        }
    }
}

// Cancel in either question ends the handler silently: the message area
// stays cleared and nothing reaches the printer.
TEST_F(CRHeatProtectTest, CancelEndsSilently)
{
    // The first case reaches the measurement question and the second the default question; Cancel
    // is tested on each.
    const std::initializer_list<const char*> ticks[] = {
        {"ReplaceMainBoardCheckBox"},
        {"ReplaceCRMotorCheckBox", "ReplaceCRMainShaftCheckBox", "ReplaceCRSubShaftCheckBox"},
    };
    for (const auto& ticked : ticks) {
        // Earlier text is put in place so that the empty-lines check below proves the handler
        // cleared the message area.
        main.PutStatusMessage(MSG_INFO, "Earlier text");
        Tick(ticked);
        // Consumed by the only dialog shown for this press.
        rig.dialogs.QueueAnswer(DialogAnswer::Cancel);
        PressOk();
        EXPECT_EQ(rig.dialogs.Shown().size(), 1u);
        EXPECT_TRUE(Lines().join("").isEmpty());
        EXPECT_TRUE(rig.calls.ops.empty());
        EXPECT_TRUE(main.isEnabled());
    }
}

// The measurement moves the carriage 19 times and drives it 6 times to
// measure; the virtual printer's front panel counts them.
TEST_F(CRHeatProtectTest, FrontPanelCountsTheCarriageMoves)
{
    // Built over the same virtual printer, so it reads the moves this press makes.
    FrontPanel front(rig.printer.Printer());
    auto* count = front.findChild<QLabel*>("CarriageMovesLbl");
    ASSERT_NE(count, nullptr);
    // Counted relative to before, since setting up the fixture may already have moved the
    // carriage.
    const std::size_t before = rig.printer.Printer().CarriageMoves();
    Tick({"ReplaceMainBoardCheckBox", "ReplaceCRMainShaftCheckBox", "ReplaceCRSubShaftCheckBox"});
    PressOk();
    front.Refresh();
    // 19 moves plus 6 measuring drives gives before + 25.
    EXPECT_EQ(count->text(), QString("Carriage moves: %1").arg(before + 25));
}

// While the printer measures, the waits keep the busy text of the
// sequence: no "Printer is busy." in between.
TEST_F(CRHeatProtectTest, WaitsDuringTheMeasurementShowNoBusyMessages)
{
    QStringList seen;
    int sleeps = 0;
    // Every sleep taken through the rig's clock records the message area text at that moment.
    rig.clock.OnSleep([&](int) {
        ++sleeps;
        seen << Lines().join(" | ");
    });
    Tick({"ReplaceMainBoardCheckBox", "ReplaceCRMainShaftCheckBox", "ReplaceCRSubShaftCheckBox"});
    PressOk();
    EXPECT_GE(sleeps, 6) << "each measurement drive keeps the printer busy";
    // After removing duplicates only one text may remain, which means no other message appeared
    // during any wait.
    seen.removeDuplicates();
    EXPECT_EQ(seen, QStringList({"Now, CR motor drive dispersion measurement sequence is running."}));
    // Once the measurement ends, the done message replaces the running text.
    EXPECT_EQ(Lines(), QStringList({DONE}));
}

} // namespace
