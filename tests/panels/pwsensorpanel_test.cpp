/*
 * Drives the PW sensor item's panel through its widgets and checks the link traffic it causes.
 * Typing a side's value ticks that side's box. The input button checks each ticked side against
 * its range and writes it to its EEPROM address, then sends COMMAND_50 once; the check button
 * reads all four sides back, and the print button prints a pattern. Each test fills edits, presses
 * buttons by object name, then compares traffic.steps, the message lines, focus and the summary
 * panels. traffic.steps keeps growing across presses, so a test clears it before the press it
 * checks.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "itempaneltest.h"

// The PW sensor item: four values, one for each side of the sheet.
namespace {

class PWSensorPanelTest : public ItemPanelTest {
protected:
    PWSensorPanelTest()
        : ItemPanelTest("PW sensor adjustment")
    {
    }
    // Both helpers build the widget's object name from a key in KEYS, for example
    // "PWSensorHMXUEdit".
    QLineEdit* Edit(const char* key) { return Get<QLineEdit>(QString("PWSensor%1Edit").arg(key)); }
    QCheckBox* Box(const char* key) { return Get<QCheckBox>(QString("PWSensor%1CheckBox").arg(key)); }
    // Lets each table row start with only its own side ticked, since typing into an edit ticks its
    // box again.
    void Untick()
    {
        for (const char* key : KEYS)
            Box(key)->setChecked(false);
    }

    // Page order only. The panel writes HMXU (Right), HMXD (Left), HMYD (Bottom), HMYU (Top) and
    // reads Right, Left, Top, Bottom.
    static constexpr const char* KEYS[] = {"HMYU", "HMYD", "HMXD", "HMXU"};
};

constexpr const char* WRITTEN = "The PW adjustment value has written properly.";

// One side at a time: its byte and the command 0x50 after it, or its range
// message with the focus on its edit and nothing sent.
TEST_F(PWSensorPanelTest, EachSideHasItsRangeAndByte)
{
    struct Row {
        const char* key;
        const char* text;
        const char* write; // null: refused
        const char* message;
        const char* display;
    };
    // Each value goes out as a two's-complement byte: 24 is 0x18, -8 is 0xF8, -16 is 0xF0 and 16
    // is 0x10. Right and Left take -8 to 24, Bottom and Top take -16 to 16. One step past either
    // end is refused, and so is a non-number like "x", with the same range message.
    const Row rows[] = {
        {"HMXU", "24", "W5C:18", WRITTEN, "ShowPWHMXUPnl"},
        {"HMXU", "25", nullptr, "A range of input value is -8 to 24.", nullptr},
        {"HMXD", "-8", "W5E:F8", WRITTEN, "ShowPWHMXDPnl"},
        {"HMXD", "-9", nullptr, "A range of input value is -8 to 24.", nullptr},
        {"HMYU", "-16", "W5D:F0", WRITTEN, "ShowPWHMYUPnl"},
        {"HMYU", "x", nullptr, "A range of input value is -16 to 16.", nullptr},
        {"HMYD", "16", "W5F:10", WRITTEN, "ShowPWHMYDPnl"},
        {"HMYD", "17", nullptr, "A range of input value is -16 to 16.", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + row.text);
        Untick();
        Edit(row.key)->setText(row.text);
        EXPECT_TRUE(Box(row.key)->isChecked()) << "typing ticks the row";
        // Clears the traffic so that only this press is compared, not earlier rows of the table.
        traffic.steps.clear();
        Press("PWSensorInputBtn");
        EXPECT_EQ(Lines(), QStringList({row.message}));
        if (row.write == nullptr) {
            EXPECT_TRUE(traffic.steps.empty());
            EXPECT_TRUE(Red());
            EXPECT_EQ(Focused(), Edit(row.key));
        } else {
            EXPECT_EQ(traffic.steps, std::vector<std::string>({row.write, COMMAND_50}));
            EXPECT_EQ(Display(row.display), row.text);
            EXPECT_TRUE(Box(row.key)->isChecked()) << "the boxes stay ticked";
        }
    }
}

// Right, Left, Bottom, Top, whatever the page's order; then one 0x50.
TEST_F(PWSensorPanelTest, RowsAreWrittenRightLeftBottomTop)
{
    Edit("HMYU")->setText("1");
    Edit("HMXD")->setText("2");
    Press("PWSensorInputBtn");
    // Left (0x5E) goes before Top (0x5D), even though Top's edit comes first on the page.
    EXPECT_EQ(traffic.steps, std::vector<std::string>({"W5E:02", "W5D:01", COMMAND_50}));

    for (const char* key : KEYS)
        Edit(key)->setText("3");
    traffic.steps.clear();
    Press("PWSensorInputBtn");
    EXPECT_EQ(traffic.steps, std::vector<std::string>({"W5C:03", "W5E:03", "W5F:03", "W5D:03", COMMAND_50}));
}

// A refused row ends the write there: earlier rows stay written (named
// under the range message and shown in the summary), no 0x50.
TEST_F(PWSensorPanelTest, RefusedRowStopsTheRest)
{
    Edit("HMXU")->setText("3");
    Edit("HMYD")->setText("17");
    Edit("HMYU")->setText("2");
    Press("PWSensorInputBtn");
    // Right goes out, Bottom's 17 is refused, and Top is never sent even though its 2 is within
    // range.
    EXPECT_EQ(traffic.steps, std::vector<std::string>({"W5C:03"}));
    EXPECT_EQ(Lines(),
              QStringList({"A range of input value is -16 to 16.", "Written before the failure: Right.",
                           "Stopped at Bottom. Not written: Top."}));
    EXPECT_EQ(Focused(), Edit("HMYD"));
    EXPECT_EQ(Display("ShowPWHMXUPnl"), "3");
    EXPECT_TRUE(Display("ShowPWHMYUPnl").isEmpty());
}

// A link failure late in the write: the message names what the printer
// holds, and the summary shows it.
TEST_F(PWSensorPanelTest, ALateFailureNamesTheSidesWritten)
{
    struct Case {
        const char* name;
        LinkOp op;
        QStringList report;
        QStringList summary; // Right, Left, Bottom, Top
    };
    const Case cases[] = {
        {"the last side",
         LinkOp::D4WriteEeprom,
         {"Written before the failure: Right, Left, Bottom.", "Stopped at Top."},
         {"4", "-3", "5", ""}},
        {"the command after the sides",
         LinkOp::SendDataChannel,
         {"Written before the failure: Right, Left, Bottom, Top.", "The printer has not taken the written values up."},
         {"4", "-3", "5", "6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the edits and ticks left by the previous case.
        ChooseAgain();
        Edit("HMXU")->setText("4");
        Edit("HMXD")->setText("-3");
        Edit("HMYD")->setText("5");
        Edit("HMYU")->setText("6");
        // With all four sides ticked, the fourth EEPROM write is Top, the last side. The first
        // data-channel send is the command that follows the four writes.
        rig.printer.Faults().FailNthCallOf(c.op, c.op == LinkOp::D4WriteEeprom ? 4 : 1, RC_NO_RESPONSE);
        Press("PWSensorInputBtn");
        EXPECT_EQ(Lines(),
                  QStringList({"Communication error occurred.", "Check the I/F cable connection and power of printer.",
                               "Restart the printer and click the [Get Status] button."})
                      + c.report);
        EXPECT_EQ(QStringList({Display("ShowPWHMXUPnl"), Display("ShowPWHMXDPnl"), Display("ShowPWHMYDPnl"),
                               Display("ShowPWHMYUPnl")}),
                  c.summary);
        // Disarms the fault and presses Get Status, as the message asks, so the next case starts
        // on a working link.
        rig.printer.Faults().Clear();
        Press("GetStatusBtn");
    }
}

TEST_F(PWSensorPanelTest, NothingTickedAsksForAnItem)
{
    Press("PWSensorInputBtn");
    EXPECT_EQ(Lines(), QStringList({"Please select item."}));
    EXPECT_TRUE(traffic.steps.empty());
}

// Right 24 written, the item chosen afresh (edits empty, nothing ticked),
// read back: every side from its address, nothing ticked after it.
TEST_F(PWSensorPanelTest, WrittenValueReadsBackUnticked)
{
    Edit("HMXU")->setText("24");
    Press("PWSensorInputBtn");
    printer().WriteEeprom(0x5F, 0xFC);
    ChooseAgain();
    for (const char* key : KEYS) {
        EXPECT_TRUE(Edit(key)->text().isEmpty()) << key;
        EXPECT_FALSE(Box(key)->isChecked()) << key;
    }
    Press("PWSensorCheckBtn");
    // Top (0x5D) is read before Bottom (0x5F), which is the reverse of the write order.
    EXPECT_EQ(traffic.steps, std::vector<std::string>({"R5C", "R5E", "R5D", "R5F"}));
    EXPECT_EQ(Edit("HMXU")->text(), "24");
    EXPECT_EQ(Edit("HMYD")->text(), "-4");
    for (const char* key : KEYS)
        EXPECT_FALSE(Box(key)->isChecked()) << key;
    EXPECT_EQ(Lines(), QStringList({"The PW adjustment value has read properly."}));
    EXPECT_TRUE(Display("ShowPWHMYDPnl").isEmpty()) << "a read fills no display";
}

TEST_F(PWSensorPanelTest, FailedReadLeavesTheEditsEmpty)
{
    // Fails the third read, which is Top's. The edits stay empty, so a partial read fills no side
    // at all.
    rig.printer.Faults().FailNthCallOf(LinkOp::D4ReadEeprom, 3, RC_NO_RESPONSE);
    Press("PWSensorCheckBtn");
    for (const char* key : KEYS)
        EXPECT_TRUE(Edit(key)->text().isEmpty()) << key;
    EXPECT_EQ(Lines().value(0), "Communication error occurred.");
}

TEST_F(PWSensorPanelTest, PrintEjectsThePatternWithoutAFault)
{
    Press("PWSensorPrintBtn");
    EXPECT_EQ(Lines(), QStringList({"The PW adjustment pattern print has completed."}));
    EXPECT_TRUE(printer().ProtocolErrors().empty());
    ASSERT_EQ(printer().Tray().Count(), 1u);
    // Checks that exactly one sheet came out and that it carries the pattern's expected band
    // count.
    EXPECT_EQ(printer().Tray().Last().Bands().size(), 2u + 34u + 2u);
}

} // namespace
