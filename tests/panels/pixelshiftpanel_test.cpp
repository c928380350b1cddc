#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "itempaneltest.h"
#include "printfilesfolder.h"
#include "printfilewriter.h"

// The pixel shift item: lines A to F.
namespace {

class PixelShiftPanelTest : public ItemPanelTest {
protected:
    PixelShiftPanelTest()
        : ItemPanelTest("Pixel shift adjustment")
    {
    }
    QLineEdit* Edit(char line) { return Get<QLineEdit>(QString("ColorShift%1InputEdit").arg(line)); }
    QCheckBox* Box(char line) { return Get<QCheckBox>(QString("ColorShift%1InputCheckBox").arg(line)); }
    void Untick()
    {
        for (char line = 'A'; line <= 'F'; ++line)
            Box(line)->setChecked(false);
    }

    PrintFilesFolder files;
};

constexpr const char* RANGE = "A range of input value is -5 to 5.";

// -5..5 as a signed byte from 0x97 on, no factory command after; anything
// else names the line's edit.
TEST_F(PixelShiftPanelTest, EachLineHasItsByte)
{
    struct Row {
        char line;
        const char* text;
        const char* write; // null: refused
    };
    const Row rows[] = {{'A', "5", "W97:05"},  {'A', "-5", "W97:FB"}, {'A', "6", nullptr},
                        {'F', "-2", "W9C:FE"}, {'D', "-6", nullptr},  {'B', "x", nullptr}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(1, row.line) + " " + row.text);
        Untick();
        Edit(row.line)->setText(row.text);
        traffic.steps.clear();
        Press("ColorShiftInputOKBtn");
        if (row.write == nullptr) {
            EXPECT_EQ(Lines(), QStringList({RANGE}));
            EXPECT_EQ(Focused(), Edit(row.line));
            EXPECT_TRUE(traffic.steps.empty());
        } else {
            EXPECT_EQ(traffic.steps, std::vector<std::string>({row.write}));
            EXPECT_EQ(Lines(), QStringList({"The pixel shift adjustment value has written properly."}));
            EXPECT_EQ(Display(QString("ShowColorShift%1Pnl").arg(row.line)), row.text);
        }
    }
}

// C = 2 and E = 9: C is written, E is refused with the focus on its edit;
// the message and the summary show C as written.
TEST_F(PixelShiftPanelTest, LaterLineOutOfRangeKeepsEarlierOnes)
{
    Edit('C')->setText("2");
    Edit('E')->setText("9");
    Press("ColorShiftInputOKBtn");
    EXPECT_EQ(traffic.steps, std::vector<std::string>({"W99:02"}));
    EXPECT_EQ(Lines(), QStringList({RANGE, "Written before the failure: C line.", "Stopped at E line."}));
    EXPECT_EQ(Focused(), Edit('E'));
    EXPECT_EQ(Display("ShowColorShiftCPnl"), "2");
    EXPECT_TRUE(Display("ShowColorShiftEPnl").isEmpty());
}

TEST_F(PixelShiftPanelTest, NothingTickedAsksForAnItem)
{
    Press("ColorShiftInputOKBtn");
    EXPECT_EQ(Lines(), QStringList({"Please select item."}));
    EXPECT_TRUE(traffic.steps.empty());
}

// F -2 written, the item chosen afresh (six edits empty), all six read back
// in order, nothing ticked afterwards.
TEST_F(PixelShiftPanelTest, WrittenValueReadsBack)
{
    Edit('F')->setText("-2");
    Press("ColorShiftInputOKBtn");
    printer().WriteEeprom(0x97, 0x03);
    ChooseAgain();
    for (char line = 'A'; line <= 'F'; ++line)
        EXPECT_TRUE(Edit(line)->text().isEmpty()) << line;
    Press("ColorShiftReadBtn");
    EXPECT_EQ(traffic.steps, std::vector<std::string>({"R97", "R98", "R99", "R9A", "R9B", "R9C"}));
    EXPECT_EQ(Edit('F')->text(), "-2");
    EXPECT_EQ(Edit('A')->text(), "3");
    for (char line = 'A'; line <= 'F'; ++line)
        EXPECT_FALSE(Box(line)->isChecked()) << line;
    EXPECT_EQ(Lines(), QStringList({"The pixel shift adjustment value has read properly."}));
}

// "gzksen2.tmp" as it is, then a form feed: lines A to F on one sheet.
TEST_F(PixelShiftPanelTest, PrintSendsThePatternFileOnOneSheet)
{
    Press("ColorShiftPrintBtn");
    EXPECT_EQ(Lines(), QStringList({"The pixel shift pattern print has completed."}));
    EXPECT_TRUE(printer().ProtocolErrors().empty());
    ASSERT_EQ(printer().Tray().Count(), 1u);
    EXPECT_EQ(printer().Tray().Last().Bands().size(), 6u * 11u * 2u);
    const std::vector<std::uint8_t> file = PrintFileWriter::Build(PrintFileBuilder::PIXEL_SHIFT_FILE);
    const std::vector<std::uint8_t>& received = printer().ReceivedData();
    EXPECT_NE(std::search(received.begin(), received.end(), file.begin(), file.end()), received.end());
}

TEST_F(PixelShiftPanelTest, MissingPatternFileSaysSo)
{
    files.Remove("gzksen2.tmp");
    Press("ColorShiftPrintBtn");
    EXPECT_EQ(Lines(), QStringList({"Cannot file open."}));
    EXPECT_TRUE(Red());
    EXPECT_TRUE(printer().Tray().Empty());
}

} // namespace
