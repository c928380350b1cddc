/*
 * Tests the adjustment window's status messages, which come from PutStatusMessage,
 * HandleResultCode and WaitPrinterReady, on a TestRig with a simulated printer, clock and call
 * trace. Each test checks the memo's lines and colour, whether the window is enabled and whether
 * the cursor is an hourglass. The fixture connects the rig first, and its helpers read the memo
 * and count initialise commands in the trace. The failure table builds a fresh rig for each row,
 * leaves busy text in place, dispatches one result code, and then compares the words, the colour
 * and the availability of all 24 item rows.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

#include "frame/appcursor.h"
#include "frame/formadjust.h"
#include "frame/messagearea.h"
#include "procedures/programrecords.h"
#include "testrig.h"
#include "widgets/radiogroup.h"

namespace {

class MessagesTest : public testing::Test {
protected:
    // Each test begins on a rig whose connection step has already run, so messages reach a live
    // adjustment window.
    MessagesTest() { rig.Connect(); }

    QStringList Lines() const { return main.StatusMemo()->Lines(); }
    QColor Colour() const { return main.StatusMemo()->TextColor(); }
    static std::vector<bool> PrinterErrorRows()
    {
        // The length must equal the number of rows gathered from the four groups, or the vector
        // comparison fails for every row.
        std::vector<bool> rows(24, false);
        rows[0] = true; // Market setting
        rows[13 + 3] = rows[13 + 4] = true; // Waste Ink Pad counter, EEPROM data copy
        rows[21] = rows[22] = rows[23] = true; // Appendix
        return rows;
    }
    // Only exact matches of the recorded two-byte send line count, so a change in length, return
    // code or data in the trace leaves a send uncounted.
    int InitPrinterSends() const
    {
        int sends = 0;
        for (const std::string& line : rig.calls.lines)
            sends += line == R"({"op":"SendDataChannel","len":2,"rc":1,"data":"1B40"})" ? 1 : 0;
        return sends;
    }

    TestRig rig;
    TFormAdjust& main = rig.program.FormAdjust();
};

// One window is used throughout, so each step sees the state the previous one left; reordering the
// steps changes what the expectations test.
TEST_F(MessagesTest, EachKindWritesAndColoursTheWholeArea)
{
    main.PutStatusMessage(MSG_ERROR, "Failed.");
    main.PutStatusMessage(MSG_LINE, "Second line");
    EXPECT_EQ(Lines(), QStringList({"Failed.", "Second line"}));
    // MSG_LINE appends without touching the colour, so the red set by MSG_ERROR stays.
    EXPECT_EQ(Colour(), QColor(255, 0, 0)) << "a line after an error is red too";
    EXPECT_TRUE(main.isEnabled());

    // MSG_INFO replaces every line and resets the colour to black.
    main.PutStatusMessage(MSG_INFO, "Info");
    EXPECT_EQ(Lines(), QStringList({"Info"}));
    EXPECT_EQ(Colour(), QColor(0, 0, 0));

    main.PutStatusMessage(MSG_LINE, "Next: ");
    // MSG_APPEND joins its text onto the last line with no separator: "Next: " + "12" + "%" gives
    // "Next: 12%".
    main.PutStatusMessage(MSG_APPEND, "12");
    main.PutStatusMessage(MSG_APPEND, "%");
    EXPECT_EQ(Lines(), QStringList({"Info", "Next: 12%"}));

    // MSG_BUSY turns the text blue, disables the window and shows the hourglass.
    main.PutStatusMessage(MSG_BUSY, "Writing now...");
    EXPECT_EQ(Colour(), QColor(0, 0, 255));
    EXPECT_FALSE(main.isEnabled());
    EXPECT_TRUE(AppCursor::IsHourglass());

    // MSG_DONE clears the hourglass at once, but the window is enabled again only when
    // DisableTimer fires.
    main.PutStatusMessage(MSG_DONE, "Done.");
    EXPECT_EQ(Lines(), QStringList({"Done."}));
    EXPECT_EQ(Colour(), QColor(0, 0, 0));
    EXPECT_FALSE(AppCursor::IsHourglass());
    EXPECT_FALSE(main.isEnabled()) << "the window comes back 100 ms later";
    EXPECT_TRUE(main.DisableTimer()->isActive());
    EXPECT_EQ(main.DisableTimer()->interval(), 100);
    // Calling the slot directly runs the re-enable without waiting, and the slot also stops the
    // timer.
    main.DisableTimerTimer();
    EXPECT_TRUE(main.isEnabled());
    EXPECT_FALSE(main.DisableTimer()->isActive());

    // An unknown kind such as 99 leaves the memo as it was.
    main.PutStatusMessage(static_cast<MessageKind>(99), "ignored");
    EXPECT_EQ(Lines(), QStringList({"Done."}));
}

// A busy printer keeps the window disabled with the busy words in blue and is
// asked again every second, each pass sending the initialise command; once
// ready the caller's text replaces them.
TEST_F(MessagesTest, BusyWaitShowsBusyWordsThenTheCallersText)
{
    // With the printer busy for 2500 ms, the test expects three sleeps: three passes that find it
    // busy before one finds it ready.
    rig.printer.Printer().ShowStateFor(PRINTER_STATE_BUSY, 2500);
    std::vector<QStringList> seen;
    // The callback runs inside every sleep, so it records what the operator sees in the middle of
    // the wait.
    rig.clock.OnSleep([&](int) {
        seen.push_back(Lines());
        EXPECT_FALSE(main.isEnabled());
        EXPECT_EQ(Colour(), QColor(0, 0, 255));
    });
    rig.calls.Clear();
    const int sleepsBefore = rig.clock.SleepCount();

    EXPECT_EQ(main.PutStatusMessage(MSG_BUSY_CHECKED, "Writing now..."), RC_OK);
    EXPECT_EQ(rig.clock.SleepCount() - sleepsBefore, 3);
    ASSERT_EQ(seen.size(), 3u);
    for (const QStringList& lines : seen)
        EXPECT_EQ(lines, QStringList({"Printer is busy.", "Please wait.."}));
    // The test expects one initialise command for each busy pass, so three passes give three
    // sends.
    EXPECT_EQ(InitPrinterSends(), 3);
    // Once the printer is ready, the caller's text replaces the busy words, but the window stays
    // blue and disabled as with MSG_BUSY.
    EXPECT_EQ(Lines(), QStringList({"Writing now..."}));
    EXPECT_EQ(Colour(), QColor(0, 0, 255));
    EXPECT_FALSE(main.isEnabled());
}

TEST_F(MessagesTest, QuietWaitShowsNothingWhileTheCleaningLasts)
{
    main.PutStatusMessage(MSG_INFO, "Before");
    rig.printer.Printer().ShowStateFor(PRINTER_STATE_CLEANING, 1500);
    // The false argument makes the wait show nothing, so "Before" survives 1500 ms of cleaning.
    EXPECT_EQ(main.WaitPrinterReady(false), RC_OK);
    EXPECT_EQ(Lines(), QStringList({"Before"}));
}

TEST_F(MessagesTest, BusyCheckOnAPrinterErrorReturnsItAndShowsNothing)
{
    main.PutStatusMessage(MSG_INFO, "Before");
    rig.printer.Printer().SetState(PRINTER_STATE_ERROR, 4);
    // The error code comes back without any text being written and without the window being
    // disabled.
    EXPECT_EQ(main.PutStatusMessage(MSG_BUSY_CHECKED, "Writing now..."), RC_PRINTER_ERROR);
    EXPECT_EQ(Lines(), QStringList({"Before"}));
    EXPECT_TRUE(main.isEnabled());
}

// A failing completion wait dispatches the failure itself.
TEST_F(MessagesTest, DoneCheckDispatchesAFailedWait)
{
    rig.printer.Printer().SetCableConnected(false);
    // The unplugged cable makes the completion wait fail with RC_NO_RESPONSE, and the same call
    // writes the red communication words.
    EXPECT_EQ(main.PutStatusMessage(MSG_DONE_CHECKED, "Done."), RC_NO_RESPONSE);
    EXPECT_EQ(Lines().front(), "Communication error occurred.");
    EXPECT_EQ(Colour(), QColor(255, 0, 0));
}

// One row of the failure table: the code to dispatch, an optional setup run on the row's fresh
// rig, the lines expected afterwards, and a word for the expected row availability.
struct DispatchRow {
    const char* name;
    ResultCode code;
    std::function<void(TestRig&)> setup;
    QStringList lines;
    const char* rows; // "all", "error", "none" or "same"
};

TEST_F(MessagesTest, EveryFailureHasItsWordsAndAvailability)
{
    const QString restart = "Restart the printer and click the [Get Status] button.";
    const QString clear = "Clear the error and click the [Get Status] button.";
    // The rows for RC_OK, an unknown code and printer error detail 2 expect the busy text to stay;
    // the row for USB id detail 5 expects an empty memo.
    const DispatchRow table[] = {
        {"no response",
         RC_NO_RESPONSE,
         nullptr,
         {"Communication error occurred.", "Check the I/F cable connection and power of printer.", restart},
         "none"},
        {"port io known",
         RC_PORT_IO_ERROR,
         [](TestRig& r) {
             r.printer.Faults().FailCall(1, RC_PORT_IO_ERROR, -82);
             r.printer.Link().PortOpenByOsSw(0);
         },
         {"Communication error.", restart},
         "none"},
        {"port io other",
         RC_PORT_IO_ERROR,
         [](TestRig& r) {
             r.printer.Faults().FailCall(1, RC_PORT_IO_ERROR, -90);
             r.printer.Link().PortOpenByOsSw(0);
         },
         {"Communication error occurred.", restart},
         "none"},
        {"d4", RC_D4_ERROR, nullptr, {"Communication error occurred.", restart}, "none"},
        {"timeout", RC_COMM_TIMEOUT, nullptr, {"Communication error occurred.", restart}, "none"},
        {"file", RC_FILE_OPEN_ERROR, nullptr, {"Cannot file open."}, "same"},
        {"dll", RC_DLL_MISSING, nullptr, {"Cannot found the DLL files."}, "same"},
        {"memory",
         RC_OUT_OF_MEMORY,
         nullptr,
         {"There is not enough free memory to run this program.", "Quit one or more programs, and then try again."},
         "same"},
        {"paper jam",
         RC_PRINTER_ERROR,
         [](TestRig& r) { r.printer.Printer().SetState(PRINTER_STATE_ERROR, 4); },
         {"Paper jam error.", clear},
         "error"},
        {"maintenance",
         RC_PRINTER_ERROR,
         [](TestRig& r) { r.printer.Printer().SetState(PRINTER_STATE_ERROR, 16); },
         {"Maintenance error."},
         "error"},
        {"printer error without words",
         RC_PRINTER_ERROR,
         [](TestRig& r) { r.printer.Printer().SetState(PRINTER_STATE_ERROR, 2); },
         {"Earlier text"},
         "error"},
        {"head id 37",
         RC_HEAD_ID_ERROR,
         [](TestRig& r) { r.program.Records().headId.HeadIdDetail = 37; },
         {"21th digit is wrong."},
         "same"},
        {"head id 26",
         RC_HEAD_ID_ERROR,
         [](TestRig& r) { r.program.Records().headId.HeadIdDetail = 26; },
         {"Tenth digit is wrong."},
         "same"},
        {"bid 4",
         RC_BID_VALUE_ERROR,
         [](TestRig& r) { r.program.Records().bid.BidValueDetail = 4; },
         {"VSD2' Black value is wrong."},
         "same"},
        {"pw 3",
         RC_PW_RANGE_ERROR,
         [](TestRig& r) { r.program.Records().pwAdjust.PwSensorDetail = 3; },
         {"A range of input value is -16 to 16."},
         "same"},
        {"pixel 6",
         RC_PIXEL_SHIFT_RANGE_ERROR,
         [](TestRig& r) { r.program.Records().colorShiftAdjust.PixelShiftDetail = 6; },
         {"A range of input value is -5 to 5."},
         "same"},
        {"ieee 3",
         RC_IEEE1394_ID_ERROR,
         [](TestRig& r) { r.program.Records().ieee1394.Ieee1394IdDetail = 3; },
         {"The read ID is invalid."},
         "same"},
        {"usb other detail empties",
         RC_USB_ID_ERROR,
         [](TestRig& r) { r.program.Records().usbId.UsbIdDetail = 5; },
         {},
         "same"},
        {"copy 1",
         RC_EEPROM_COPY_ERROR,
         [](TestRig& r) { r.program.Records().eepromCopy.EepromCopyDetail = 1; },
         {"The read data is invalid. ", "Replace the main board with new one."},
         "same"},
        {"copy 4",
         RC_EEPROM_COPY_ERROR,
         [](TestRig& r) { r.program.Records().eepromCopy.EepromCopyDetail = 4; },
         {"The written data could not be verified.", "Click the [EEPROM data restore] button again."},
         "same"},
        {"ok", RC_OK, nullptr, {"Earlier text"}, "same"},
        {"unknown", static_cast<ResultCode>(0x1234), nullptr, {"Earlier text"}, "same"},
    };
    for (const DispatchRow& row : table) {
        SCOPED_TRACE(row.name);
        // A fresh rig per row keeps one row's printer state, records and memo from leaking into
        // the next.
        TestRig local;
        local.Connect();
        TFormAdjust& form = local.program.FormAdjust();
        if (row.setup)
            row.setup(local);
        if (row.code == RC_PRINTER_ERROR) {
            // For printer-error rows, the wait must first report the error; the ASSERT stops the
            // row if the setup did not produce it.
            ASSERT_EQ(form.WaitPrinterReady(false), RC_PRINTER_ERROR);
        }
        form.PutStatusMessage(MSG_BUSY, "Earlier text");
        form.HandleResultCode(row.code);

        EXPECT_EQ(form.StatusMemo()->Lines(), row.lines);
        // The red check is skipped for RC_OK and for rows that keep the earlier text, since that
        // text keeps the blue colour of MSG_BUSY.
        if (row.code != RC_OK && row.lines != QStringList({"Earlier text"})) {
            EXPECT_EQ(form.StatusMemo()->TextColor(), QColor(Qt::red));
        }
        EXPECT_TRUE(form.isEnabled());
        EXPECT_TRUE(form.GetStatusButton()->isEnabled());
        EXPECT_FALSE(AppCursor::IsHourglass());

        std::vector<bool> rows;
        // The four groups are flattened in enum order 0 to 3, and a row counts as enabled only
        // when both its group and the row itself are enabled.
        for (int g = 0; g < 4; ++g) {
            const RadioGroup* group = form.ItemList(static_cast<ItemGroup>(g));
            for (int r = 0; r < group->RowCount(); ++r)
                rows.push_back(group->isEnabled() && group->RowEnabled(r));
        }
        const std::string expected = row.rows;
        if (expected == "none") {
            EXPECT_EQ(rows, std::vector<bool>(24, false));
        } else if (expected == "error") {
            EXPECT_EQ(rows, PrinterErrorRows());
        } else {
            EXPECT_EQ(rows, std::vector<bool>(24, true));
        }
    }
}

} // namespace
