/*
 * Checks the main window's Get Status handling against a virtual printer. Each press reconnects,
 * reads the status record and sets the memo lines, their colour and which item rows stay usable.
 * The fixture builds the rig without connecting, so a test sets ink levels before Connect when the
 * first read must see them, and changes the printer's state between presses afterwards. UsableRows
 * and PrinterErrorRows flatten the four item groups into one list of 24 flags, so whole layouts
 * compare in one expectation.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "frame/formadjust.h"
#include "frame/messagearea.h"
#include "testrig.h"
#include "widgets/radiogroup.h"

namespace {

// A row counts as usable only if both its group and the row itself are enabled; rows are listed
// group by group, in ItemGroup order 0 to 3.
std::vector<bool> UsableRows(const TFormAdjust& form)
{
    std::vector<bool> rows;
    for (int g = 0; g < 4; ++g) {
        const RadioGroup* group = form.ItemList(static_cast<ItemGroup>(g));
        for (int r = 0; r < group->RowCount(); ++r)
            rows.push_back(group->isEnabled() && group->RowEnabled(r));
    }
    return rows;
}

std::vector<bool> PrinterErrorRows()
{
    // All 24 rows start off, and only rows 0, 16, 17, 21, 22 and 23 stay usable while the printer
    // reports an error.
    std::vector<bool> rows(24, false);
    for (const int row : {0, 16, 17, 21, 22, 23})
        rows[static_cast<std::size_t>(row)] = true;
    return rows;
}

class GetStatusTest : public testing::Test {
protected:
    void Press() { main.GetStatusButton()->click(); }
    QStringList Lines() const { return main.StatusMemo()->Lines(); }

    TestRig rig;
    TFormAdjust& main = rig.program.FormAdjust();
    VirtualPrinter& printer = rig.printer.Printer();
};

TEST_F(GetStatusTest, OpeningTheMainWindowReportsAReadyPrinterAndItsInk)
{
    const int levels[] = {80, 60, 55, 40, 35, 20, 75}; // record order, Gray last
    for (std::size_t ink = 0; ink < 7; ++ink)
        printer.SetInkLevel(ink, levels[ink]);
    // The levels are set before Connect because opening the main window already runs Get Status;
    // the memo then lists Gray second, not in record order.
    rig.Connect();
    EXPECT_EQ(
        Lines(),
        QStringList({"Printer is ready.", "Ink remaining amount;", " Black: 80%, Gray: 75%, Cyan: 60%, Magenta: 55%",
                     " Yellow: 40%, Light Cyan: 35%, Light Magenta: 20%"}));
    EXPECT_EQ(main.StatusMemo()->TextColor(), QColor(Qt::black));
    EXPECT_EQ(UsableRows(main), std::vector<bool>(24, true));
}

TEST_F(GetStatusTest, EachStateHasItsMessage)
{
    rig.Connect();
    struct Row {
        std::uint8_t state;
        QString text;
        QColor colour;
    };
    const Row rows[] = {
        {PRINTER_STATE_BUSY, "Printer is busy.", Qt::black},
        {PRINTER_STATE_PRINTING, "Printer is printing.", Qt::black},
        {PRINTER_STATE_CLEANING, "Printer is cleaning.", Qt::black},
        {PRINTER_STATE_BEFORE_INK_CHARGE, "Printer is before initial ink charge.", Qt::red},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        // Each state is set before its own press, and none of these states restricts the rows.
        printer.SetState(row.state);
        Press();
        EXPECT_EQ(Lines(), QStringList({row.text}));
        EXPECT_EQ(main.StatusMemo()->TextColor(), row.colour);
        EXPECT_EQ(UsableRows(main), std::vector<bool>(24, true));
    }
}

TEST_F(GetStatusTest, PaperJamShowsTwoRedLinesAndLeavesTheAllowedRows)
{
    rig.Connect();
    // The printer reports error code 4, which the memo shows as a paper jam.
    printer.SetState(PRINTER_STATE_ERROR, 4);
    Press();
    EXPECT_EQ(Lines(), QStringList({"Paper jam error.", "Clear the error and click the [Get Status] button."}));
    EXPECT_EQ(main.StatusMemo()->TextColor(), QColor(Qt::red));
    EXPECT_EQ(UsableRows(main), PrinterErrorRows());

    // Once the printer is back to ready, a single press lifts the restriction.
    printer.SetState(PRINTER_STATE_READY);
    Press();
    EXPECT_EQ(UsableRows(main), std::vector<bool>(24, true));
}

// A marker word in place of the Black level keeps the level of the last read.
TEST_F(GetStatusTest, AMarkerKeepsThePreviousLevel)
{
    // The connection's read takes 64 for Black, the level the marker later keeps.
    printer.SetInkLevel(PrinterStatusRecord::Black, 64);
    rig.Connect();
    printer.SetInkTextWord(PrinterStatusRecord::Black, 0x4349);
    printer.SetInkTextWord(PrinterStatusRecord::Cyan, 0x3067); // lower-case "g": unreadable
    Press();
    ASSERT_EQ(Lines().size(), 4);
    // Black stays at 64 from the connection's read, while the unreadable Cyan word is shown as
    // -1%.
    EXPECT_TRUE(Lines()[2].startsWith(" Black: 64%, Gray: 75%, Cyan: -1%")) << Lines()[2].toStdString();
}

TEST_F(GetStatusTest, PortFailureLeavesAvailabilityAndChannelFailureLocksEverything)
{
    rig.Connect();
    printer.SetState(PRINTER_STATE_ERROR, 4);
    Press();
    printer.SetCableConnected(false); // the USB port no longer opens
    Press();
    EXPECT_EQ(Lines(),
              QStringList({"Communication error occurred.", "Check the I/F cable connection and power of printer."}));
    // A failed open keeps the rows that the last printer error left usable.
    EXPECT_EQ(UsableRows(main), PrinterErrorRows());

    printer.SetCableConnected(true);
    rig.printer.Faults().FailNthCallOf(LinkOp::D4Negotiation, 1, RC_NO_RESPONSE);
    Press();
    EXPECT_EQ(Lines(),
              QStringList({"Communication error occurred.", "Restart the printer and click the [Get Status] button."}));
    // A failed negotiation disables all 24 rows, not just those the error restricted.
    EXPECT_EQ(UsableRows(main), std::vector<bool>(24, false));

    // "Get Status" is the way back.
    printer.SetState(PRINTER_STATE_READY);
    Press();
    EXPECT_EQ(Lines().front(), "Printer is ready.");
    EXPECT_EQ(UsableRows(main), std::vector<bool>(24, true));
}

// The reconnect does not send the factory key again and takes no 0x1001.
TEST_F(GetStatusTest, ReconnectsWithoutTheKeyAndRefusesALinkError)
{
    rig.Connect();
    rig.calls.Clear();
    Press();
    // The reconnect starts at the close with no SetD4CommandRCode, and the status inquiry comes
    // right after the negotiation.
    EXPECT_EQ(std::vector<std::string>(rig.calls.ops.begin(), rig.calls.ops.begin() + 5),
              std::vector<std::string>(
                  {"PortCloseByOsSw", "PortOpenByOsSw", "CheckDeviceIDByOsSw", "D4Negotiation", "InquireStatus"}));

    rig.printer.Faults().FailNthCallOf(LinkOp::CheckDeviceIDByOsSw, 1, RC_LINK_ERROR);
    Press();
    // Unlike in the connection window, a link error from the device check here ends in a
    // communication error.
    EXPECT_EQ(Lines().front(), "Communication error occurred.");
}

} // namespace
