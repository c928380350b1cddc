/*
 * Tests the EEPROM viewer panel. Its table is 17 by 17: the first row and column hold hex
 * headings, and the other 256 cells each show one byte, reached through CellText. Read and Write
 * fill the begin/end or address/data edits, clear the call log, press the matching OK button and
 * settle, so each test sees only the calls of that press. FilledCells lists the addresses whose
 * cell is not empty, showing what a read, a refused range, a single write or a failing read leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "frame/formadjust.h"
#include "frame/messagearea.h"
#include "itempaneltest.h"
#include "panels/eepromgridpanel.h"
#include "widgets/radiogroup.h"

namespace {

class EepromGridTest : public ItemPanelTest {
protected:
    EepromGridTest()
        : ItemPanelTest("EEPROM data", {.port = "USB001"})
    {
        panel = main.findChild<EepromGridPanel*>("EepromGridPnl");
    }
    QLineEdit* Edit(const char* name) { return panel->findChild<QLineEdit*>(name); }
    void Read(const QString& begin, const QString& end)
    {
        Edit("EepromCheckBeginEdit")->setText(begin);
        Edit("EepromCheckEndEdit")->setText(end);
        rig.calls.Clear();
        panel->findChild<QPushButton*>("EepromCheckOKBtn")->click();
        rig.Settle();
    }
    void Write(const QString& address, const QString& data)
    {
        Edit("EepromInputAddrEdit")->setText(address);
        Edit("EepromInputDataEdit")->setText(data);
        rig.calls.Clear();
        panel->findChild<QPushButton*>("EepromInputOKBtn")->click();
        rig.Settle();
    }
    std::vector<int> FilledCells()
    {
        std::vector<int> filled;
        // Every address from 0 to 255 is checked, covering all 16 x 16 data cells.
        for (int address = 0; address < 256; ++address) {
            if (!panel->CellText(address).isEmpty())
                filled.push_back(address);
        }
        return filled;
    }
    EepromGridPanel* panel = nullptr;
};

TEST_F(EepromGridTest, GridHasItsHeadingsFromTheStart)
{
    auto* grid = panel->findChild<QTableWidget*>("EepromStrGrid");
    // The one extra row and column over 16 x 16 hold the headings 0 to F.
    ASSERT_EQ(grid->rowCount(), 17);
    ASSERT_EQ(grid->columnCount(), 17);
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(grid->item(0, i)->text(), QString::number(i - 1, 16).toUpper());
        EXPECT_EQ(grid->item(i, 0)->text(), QString::number(i - 1, 16).toUpper());
    }
    QStringList low;
    for (const char* name : {"EepromLowLLbl", "EepromLowoLbl", "EepromLowwLbl"})
        low << panel->findChild<QLabel*>(name)->text();
    EXPECT_EQ(low, QStringList({"L", "o", "w"}));
    EXPECT_TRUE(FilledCells().empty());
}

// A third letter stays for "OK" to refuse (edittext_test.cpp).
TEST_F(EepromGridTest, TypedLettersBecomeCapitals)
{
    QLineEdit* edit = Edit("EepromInputAddrEdit");
    edit->setFocus();
    // The edit takes all three typed characters and turns them into capitals, so it has no
    // two-character limit.
    QTest::keyClicks(edit, "a7f");
    EXPECT_EQ(edit->text(), "A7F");
}

TEST_F(EepromGridTest, ReadsTheWholeEepromRowByRow)
{
    Read("00", "FF");
    EXPECT_EQ(FilledCells().size(), 256u);
    // Reading 00 to FF costs exactly one D4ReadEeprom per address, which is 256 calls.
    EXPECT_EQ(std::count(rig.calls.ops.begin(), rig.calls.ops.end(), "D4ReadEeprom"), 256);
    // Row by row: addresses in ascending order.
    std::vector<std::string> reads;
    for (const std::string& line : rig.calls.lines) {
        if (line.find("D4ReadEeprom") != std::string::npos)
            reads.push_back(line);
    }
    // The call log lines carry their arguments as text, so the first and last reads are identified
    // by the addr field they contain.
    EXPECT_NE(reads.front().find("\"addr\":0,"), std::string::npos);
    EXPECT_NE(reads.back().find("\"addr\":255,"), std::string::npos);
    // These two values come from the virtual printer's default EEPROM image.
    EXPECT_EQ(panel->CellText(0x00), "5A");
    EXPECT_EQ(panel->CellText(0xA7), "98");
    EXPECT_EQ(Lines(), QStringList({"The EEPROM data read function has finished properly."}));
}

TEST_F(EepromGridTest, RangeRulesRefuseBadInputWithoutTouchingTheGrid)
{
    Read("20", "2F");
    const struct {
        const char* begin;
        const char* end;
    } wrong[] = {{"10", "0F"}, {"5", "05"}, {"05", "5"}, {"0G", "10"}, {"", "10"}};
    for (const auto& row : wrong) {
        SCOPED_TRACE(std::string(row.begin) + "~" + row.end);
        // The end edit is focused first, so the later check shows that a refusal moves focus to
        // the begin edit.
        main.findChild<QWidget*>("EepromCheckEndEdit")->setFocus();
        Read(row.begin, row.end);
        EXPECT_EQ(Lines(), QStringList({"The input value is wrong."}));
        EXPECT_EQ(main.StatusMemo()->TextColor(), QColor(Qt::red));
        EXPECT_TRUE(rig.calls.ops.empty());
        EXPECT_EQ(FilledCells().size(), 16u) << "the earlier read stays";
        EXPECT_EQ(main.focusWidget(), Edit("EepromCheckBeginEdit"));
    }
    // A begin equal to the end is allowed. The cells from the earlier 20 to 2F read are cleared,
    // so only 0x0F remains filled.
    Read("0F", "0F");
    EXPECT_EQ(FilledCells(), std::vector<int>({0x0F}));
}

TEST_F(EepromGridTest, AWriteUpdatesOnlyItsOwnCell)
{
    Read("20", "2F");
    // A write adds its own cell to the grid and keeps the cells of the earlier read.
    Write("80", "C3");
    EXPECT_EQ(rig.printer.Printer().ReadEeprom(0x80), 0xC3);
    std::vector<int> expected;
    for (int a = 0x20; a <= 0x2F; ++a)
        expected.push_back(a);
    expected.push_back(0x80);
    EXPECT_EQ(FilledCells(), expected);
    EXPECT_EQ(panel->CellText(0x80), "C3");
    EXPECT_EQ(Lines(), QStringList({"The data has been written in EEPROM."}));

    // A single-digit address is refused before any printer call, just as single-digit range edits
    // are.
    Write("8", "00");
    EXPECT_EQ(Lines(), QStringList({"The input value is wrong."}));
    EXPECT_TRUE(rig.calls.ops.empty());
}

// A failing read keeps what was read so far.
TEST_F(EepromGridTest, AFailingReadKeepsTheCellsReadSoFar)
{
    // The fifth read fails, so only the first four addresses, 0x40 to 0x43, get a cell.
    rig.printer.Faults().FailNthCallOf(LinkOp::D4ReadEeprom, 5, RC_NO_RESPONSE);
    Read("40", "4F");
    EXPECT_EQ(FilledCells(), std::vector<int>({0x40, 0x41, 0x42, 0x43}));
    EXPECT_EQ(Lines().front(), "Communication error occurred.");
}

TEST_F(EepromGridTest, ReadsAndWritesOnAPrinterInAnErrorState)
{
    // An error state blocks neither reading nor writing the EEPROM.
    rig.printer.Printer().SetState(PRINTER_STATE_ERROR, 16);
    Read("E0", "E0");
    EXPECT_EQ(FilledCells(), std::vector<int>({0xE0}));
    Write("E0", "02");
    EXPECT_EQ(rig.printer.Printer().ReadEeprom(0xE0), 2);
}

} // namespace
