#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include "frame/formquit.h"
#include "itempaneltest.h"
#include "printfilesfolder.h"

// The feed and margin items: first dot position, PF and cut position.
namespace {

constexpr const char* READ_FIRST_DOT = "The first dot position adjustment value has read properly.";

class FirstDotPanelTest : public ItemPanelTest {
protected:
    FirstDotPanelTest()
        : ItemPanelTest("First dot position adjustment")
    {
    }
    QLineEdit* Edit() { return Get<QLineEdit>("LandMarginInputEdit"); }
    // Edit, left gauge, right gauge and real value, as one text.
    std::string Shown()
    {
        return Edit()->text().toStdString() + " " + std::to_string(Get<QProgressBar>("LeftMarginGauge")->value()) + "/"
            + std::to_string(Get<QProgressBar>("RightMarginGauge")->value()) + " "
            + Get<QLabel>("LandMarginInputRealValuePnl")->text().toStdString();
    }
};

// A stored byte up to 0x80 is the value itself, above it negative; the
// gauges and millimetres show it clamped to -72..72, the edit as it is.
TEST_F(FirstDotPanelTest, ReadShowsTheStoredValueOnGaugesAndInMillimetres)
{
    struct Row {
        std::uint8_t stored;
        const char* shown;
    };
    const Row rows[] = {
        {0x04, "4 52/48 0.0353 mm"},     {0xD8, "-40 23/77 -0.3528 mm"}, {0x47, "71 98/2 0.6262 mm"},
        {0x48, "72 100/0 0.6350 mm"},    {0x00, "0 50/50 0.0000 mm"},    {0x80, "128 100/0 0.6350 mm"},
        {0x81, "-127 0/100 -0.6350 mm"}, {0xB8, "-72 0/100 -0.6350 mm"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.stored));
        printer().WriteEeprom(0x68, row.stored);
        traffic.steps.clear();
        Press("LandMarginCheckBtn");
        EXPECT_EQ(Shown(), row.shown);
        EXPECT_EQ(traffic.steps, std::vector<std::string>({"R68"}));
        EXPECT_EQ(Lines(), QStringList({READ_FIRST_DOT}));
    }
}

// 128 as read is no value to write: the range message, focus on the edit,
// nothing sent.
TEST_F(FirstDotPanelTest, ValueOutsideTheRangeIsNotWritten)
{
    printer().WriteEeprom(0x68, 0x80);
    Press("LandMarginCheckBtn");
    traffic.steps.clear();
    Press("LandMarginInputBtn");
    EXPECT_EQ(Lines(), QStringList({"A range of input value is -72 to 72."}));
    EXPECT_TRUE(Red());
    EXPECT_EQ(Focused(), Edit());
    EXPECT_TRUE(traffic.steps.empty());
}

// The picture buttons only move the display; the printer hears nothing.
TEST_F(FirstDotPanelTest, PictureButtonsMoveTheValueWithoutThePrinter)
{
    struct Row {
        const char* from;
        const char* button;
        const char* shown;
    };
    const Row rows[] = {
        {"70", "SteptoRightBitBtn", "72 100/0 0.6350 mm"},    {"-70", "SteptoLeftBitBtn", "-72 0/100 -0.6350 mm"},
        {"0", "SteptoRightBitBtn", "4 52/48 0.0353 mm"},      {"-36", "SteptoLeftBitBtn", "-40 23/77 -0.3528 mm"},
        {"128", "SteptoLeftBitBtn", "72 100/0 0.6350 mm"},    {"15", "GotoRightEdgeBitBtn", "72 100/0 0.6350 mm"},
        {"15", "GotoLeftEdgeBitBtn", "-72 0/100 -0.6350 mm"}, {"15", "CenteringBitBtn", "0 50/50 0.0000 mm"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.from) + " " + row.button);
        Edit()->setText(row.from);
        Press(row.button);
        EXPECT_EQ(Shown(), row.shown);
    }
    EXPECT_TRUE(traffic.steps.empty());
    for (const auto& [name, hint] : {std::pair{"GotoLeftEdgeBitBtn", "To the edge of left"},
                                     {"SteptoLeftBitBtn", "To the left four points at a time"},
                                     {"CenteringBitBtn", "Centering"},
                                     {"SteptoRightBitBtn", "To the right four points at a time"},
                                     {"GotoRightEdgeBitBtn", "To the edge of right"}}) {
        EXPECT_EQ(Get<QPushButton>(name)->toolTip(), hint);
        EXPECT_EQ(Get<QPushButton>(name)->accessibleName(), hint);
    }
}

// The arrows step by one; at 72 and -72 the gauges go to full scale.
TEST_F(FirstDotPanelTest, ArrowsStepByOneWithTheEdgesAtFullScale)
{
    EXPECT_TRUE(Edit()->isReadOnly());
    struct Row {
        const char* from;
        const char* arrow;
        const char* shown;
    };
    const Row rows[] = {
        {"71", "LandMarginInputUpDownUp", "72 100/0 0.6350 mm"},
        {"-71", "LandMarginInputUpDownDown", "-72 0/100 -0.6350 mm"},
        {"4", "LandMarginInputUpDownUp", "5 53/47 0.0441 mm"},
        {"72", "LandMarginInputUpDownUp", "72 100/0 0.6350 mm"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.from) + " " + row.arrow);
        Edit()->setText(row.from);
        Get<QToolButton>(row.arrow)->click();
        EXPECT_EQ(Shown(), row.shown);
    }
    EXPECT_TRUE(traffic.steps.empty());
}

// "Input" writes the low byte to 0x68 and then the factory command 0x50.
TEST_F(FirstDotPanelTest, InputWritesTheByteThenCommand50)
{
    for (const auto& [value, byte] : {std::pair{"72", "48"}, {"-72", "B8"}, {"-3", "FD"}}) {
        SCOPED_TRACE(value);
        Edit()->setText(value);
        traffic.steps.clear();
        Press("LandMarginInputBtn");
        EXPECT_EQ(traffic.steps, std::vector<std::string>({std::string("W68:") + byte, COMMAND_50}));
        EXPECT_EQ(Eeprom(0x68), byte);
        EXPECT_EQ(Lines(), QStringList({"The first dot position adjustment value has written properly."}));
    }
}

TEST_F(FirstDotPanelTest, PrintEjectsTheFirstDotPattern)
{
    Press("LandMarginPrintBtn");
    EXPECT_EQ(Lines(), QStringList({"The first dot position pattern print has completed."}));
    ASSERT_EQ(printer().Tray().Count(), 1u);
    EXPECT_TRUE(printer().ProtocolErrors().empty());
    ASSERT_EQ(printer().Tray().Last().Bands().size(), 1u);
    EXPECT_EQ(printer().Tray().Last().Bands()[0].lines, 96);
}

class PFPanelTest : public ItemPanelTest {
protected:
    PFPanelTest()
        : ItemPanelTest("PF adjustment")
    {
    }
    // The factory PF value command with its value byte.
    static std::string PFValueCommand(const char* byte) { return std::string("S1B7C0006004D2704FB02") + byte; }
    QLineEdit* Edit() { return Get<QLineEdit>("PFAdjustDataEdit"); }
};

// -4..4 go to 0x77 as a signed byte and are put in force at once (the PF
// value command, then command 0x50); anything else is refused before the
// printer hears of it.
TEST_F(PFPanelTest, InputRangeAndEncoding)
{
    struct Row {
        const char* text;
        const char* byte; // null: refused
    };
    const Row rows[] = {{"-4", "FC"},   {"4", "04"},     {"0", "00"},    {"-1", "FF"},
                        {"5", nullptr}, {"-5", nullptr}, {"x", nullptr}, {"", nullptr}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        printer().WriteEeprom(0x77, 0x02);
        Edit()->setText(row.text);
        traffic.steps.clear();
        Press("PFAdjustInputBtn");
        if (row.byte == nullptr) {
            EXPECT_EQ(Lines(), QStringList({"The input value is wrong."}));
            EXPECT_TRUE(Red());
            EXPECT_EQ(Focused(), Edit());
            EXPECT_TRUE(traffic.steps.empty());
            EXPECT_EQ(Eeprom(0x77), "02");
        } else {
            EXPECT_EQ(traffic.steps,
                      std::vector<std::string>({std::string("W77:") + row.byte, PFValueCommand(row.byte), COMMAND_50}));
            EXPECT_EQ(Lines(), QStringList({"The PF adjustment value has written properly."}));
            EXPECT_EQ(printer().InForce()[PrinterMechanism::PAPER_FEED], std::stoi(row.text));
            EXPECT_EQ(Display("ShowPFAdjustValuePnl"), row.text);
        }
    }
}

// A technician's round: -2 written, the item chosen afresh (the edit
// empties), read back.
TEST_F(PFPanelTest, WrittenValueReadsBack)
{
    Edit()->setText("-2");
    Press("PFAdjustInputBtn");
    EXPECT_EQ(Eeprom(0x77), "FE");
    ChooseAgain();
    EXPECT_TRUE(Edit()->text().isEmpty());
    Press("PFAdjustCheckBtn");
    EXPECT_EQ(Edit()->text(), "-2");
    EXPECT_EQ(traffic.steps, std::vector<std::string>({"R77"}));
    EXPECT_EQ(Lines(), QStringList({"The PF adjustment value has read properly."}));
    EXPECT_EQ(Display("ShowPFAdjustValuePnl"), "-2");
}

// Nine trial values, each followed by command 0x50, then a form feed; then
// the stored value is put back in force.
TEST_F(PFPanelTest, PrintSendsTheTrialValuesAndEjectsOneSheet)
{
    printer().WriteEeprom(0x77, 0xFE);
    Press("PFAdjustPrintBtn");
    EXPECT_EQ(Lines(), QStringList({"The PF adjustment pattern print has completed."}));
    EXPECT_TRUE(printer().ProtocolErrors().empty());
    EXPECT_EQ(printer().Tray().Count(), 1u);
    std::vector<std::string> commands;
    for (const FactoryCommandRecord& command : printer().Interpreter().FactoryCommands()) {
        commands.push_back(ItemTraffic::Hex(command.code)
                           + (command.arguments.empty() ? "" : ":" + ItemTraffic::Hex(command.arguments[0])));
    }
    std::vector<std::string> expected;
    for (int value = -4; value <= 4; ++value) {
        expected.push_back("04:" + ItemTraffic::Hex(value & 0xFF));
        expected.push_back("50");
    }
    expected.push_back("04:FE");
    expected.push_back("50");
    EXPECT_EQ(commands, expected);
    EXPECT_EQ(printer().InForce()[PrinterMechanism::PAPER_FEED], -2);
}

// After the PF pattern the written value is in force, not the last trial:
// the next print feeds with it.
TEST_F(PFPanelTest, AWrittenValueIsInForceAfterThePattern)
{
    Press("PFAdjustPrintBtn");
    Edit()->setText("-3");
    Press("PFAdjustInputBtn");
    EXPECT_EQ(Lines(), QStringList({"The PF adjustment value has written properly."}));
    EXPECT_EQ(printer().InForce()[PrinterMechanism::PAPER_FEED], -3);
}

class CutPositionPanelTest : public ItemPanelTest {
protected:
    CutPositionPanelTest()
        : ItemPanelTest("Cut position adjustment")
    {
    }
    QComboBox* List() { return Get<QComboBox>("CutPosAdjustInputComboBox"); }
    bool Printed() { return main.Flags().CutPatternPrintedFlag; }
    std::optional<std::int8_t> Saved() { return printer().Interpreter().CutPosition(); }

    PrintFilesFolder files;
};

constexpr const char* PRINT_FIRST = "Please try this function after perform the pattern print.";

TEST_F(CutPositionPanelTest, ListHoldsSeventeenEntriesWithTheNinthChosen)
{
    ASSERT_EQ(List()->count(), 17);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(List()->itemText(i), QString::number(i + 1));
    EXPECT_EQ(List()->currentText(), "9");
    // Every new connection starts at "9" again.
    List()->setCurrentIndex(2);
    main.QuitButton()->click();
    rig.program.FormQuit().findChild<QPushButton*>("NextBtn")->click();
    rig.Connect(0, "LPT1:");
    EXPECT_EQ(List()->currentText(), "9");
}

// Each value needs a print of its own: an input without one, or a second
// input after one, is refused with nothing sent.
TEST_F(CutPositionPanelTest, EachInputNeedsAPrintBeforeIt)
{
    Press("CutPosAdjustInputBtn");
    EXPECT_EQ(Lines(), QStringList({PRINT_FIRST}));
    EXPECT_TRUE(traffic.steps.empty());

    Press("CutPosAdjustPrintBtn");
    EXPECT_EQ(Lines(), QStringList({"The cut position adjustment pattern print has completed."}));
    EXPECT_TRUE(Printed());
    ASSERT_EQ(printer().Tray().Count(), 1u);
    EXPECT_EQ(printer().Tray().Last().Bands().size(), 17u);
    EXPECT_TRUE(printer().ProtocolErrors().empty());

    List()->setCurrentIndex(0);
    traffic.steps.clear();
    Press("CutPosAdjustInputBtn");
    EXPECT_EQ(Lines(), QStringList({"The cut position adjustment value has written properly."}));
    EXPECT_EQ(traffic.steps,
              std::vector<std::string>({"S1B285208000052454D4F54453144440500001000400253560000"
                                        "1B000000"}));
    EXPECT_EQ(Saved(), std::optional<std::int8_t>(64));
    EXPECT_FALSE(Printed());

    traffic.steps.clear();
    Press("CutPosAdjustInputBtn");
    EXPECT_EQ(Lines(), QStringList({PRINT_FIRST}));
    EXPECT_TRUE(traffic.steps.empty());
}

// Entry k of the list cuts at 64 - 8 (k - 1).
TEST_F(CutPositionPanelTest, EntriesGiveTheirPositions)
{
    for (const auto& [entry, value] : {std::pair{1, 64}, {2, 56}, {9, 0}, {16, -56}, {17, -64}}) {
        SCOPED_TRACE(entry);
        main.Flags().CutPatternPrintedFlag = true;
        List()->setCurrentIndex(entry - 1);
        Press("CutPosAdjustInputBtn");
        EXPECT_EQ(Saved(), std::optional<std::int8_t>(static_cast<std::int8_t>(value)));
    }
}

// A failed write keeps the print good for another try; a failed print
// makes none.
TEST_F(CutPositionPanelTest, FailuresLeaveTheFlagAsTheyFoundIt)
{
    main.Flags().CutPatternPrintedFlag = true;
    rig.printer.Faults().FailNthCallOf(LinkOp::SendDataChannel, 1, RC_NO_RESPONSE);
    Press("CutPosAdjustInputBtn");
    EXPECT_EQ(Lines().value(0), "Communication error occurred.");
    EXPECT_TRUE(Printed());
    EXPECT_FALSE(Saved().has_value());
    Press("CutPosAdjustInputBtn");
    EXPECT_EQ(Saved(), std::optional<std::int8_t>(0));

    files.Remove("cutpos.prn");
    Press("CutPosAdjustPrintBtn");
    EXPECT_EQ(Lines(), QStringList({"Cannot file open."}));
    EXPECT_FALSE(Printed());
}

// With no entry chosen the value would be 72, beyond the list: refused.
TEST_F(CutPositionPanelTest, NoEntryChosenSendsNothing)
{
    main.Flags().CutPatternPrintedFlag = true;
    List()->setCurrentIndex(-1);
    Press("CutPosAdjustInputBtn");
    EXPECT_EQ(Lines(), QStringList({"Please select item."}));
    EXPECT_TRUE(Red());
    EXPECT_TRUE(traffic.steps.empty());
    EXPECT_TRUE(Printed());
}

} // namespace
