/*
 * Tests the EEPROM backup and restore panel against a virtual printer and a backup file under a
 * temporary home folder. Open builds a fresh TestRig each time, connects on the given port and
 * model row, opens the item and clears the call log. Counts of printer operations therefore cover
 * only what a test does afterwards. Backup and Restore click the two ClickPanels and let the rig
 * settle. The file helpers read, plant or measure the backup file, which a successful backup
 * leaves at 101 bytes.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "frame/formadjust.h"
#include "frame/messagearea.h"
#include "panels/eepromdatacopypanel.h"
#include "scopedhome.h"
#include "testrig.h"
#include "widgets/clickpanel.h"

namespace {

namespace fs = std::filesystem;

const QString READ_DONE = "The EEPROM data has read properly.";
const QString REPLACE_BOARD = "Replace the main board with new one.";
const QString RESTORE_DONE = "The EEPROM data copy function has finished properly.";
const QString PRINT_CHECKS = "Perform the A3+ check pattern print and the A4 check pattern print.";
// This message comes from the panel when it refuses a USB connection, which differs from the "USB
// connection" wording on the panel's own label.
const QString USB_REFUSED = "This function cannot use by USB cable.";

class EepromDataCopyTest : public testing::Test {
protected:
    // The port defaults to LPT1 because both actions refuse USB. A new rig on every call lets the
    // failure rows loop without state left over from the printer.
    void Open(const QString& port = "LPT1:", int modelRow = 0, ModelCode printerModel = MODEL_LINE_4100)
    {
        TestRig::Options options;
        options.printerModel = printerModel;
        rig = std::make_unique<TestRig>(options);
        rig->Connect(modelRow, port);
        rig->ChooseItem("EEPROM data copy");
        rig->calls.Clear();
    }
    TFormAdjust& main() { return rig->program.FormAdjust(); }
    VirtualPrinter& printer() { return rig->printer.Printer(); }
    ClickPanel* Panel(const char* name) { return main().findChild<ClickPanel*>(name); }
    void Backup() { Click("EepDataCopyBackUpStartPnl"); }
    void Restore() { Click("EepDataCopyLoadStartPnl"); }
    void Click(const char* name)
    {
        QTest::mouseClick(Panel(name), Qt::LeftButton);
        // Settle lets the clicked action run to its end before the test reads lines or files.
        rig->Settle();
    }
    QStringList Lines() { return main().StatusMemo()->Lines(); }

    // The home folder comes from ScopedHome, so the backup lands under a temporary path and not
    // the real user profile.
    fs::path BackupFile() const { return home.Path() / "Adjustment Program" / "QX-7300TK" / "bkupdata.eep"; }
    std::vector<char> FileBytes() const
    {
        std::ifstream in(BackupFile(), std::ios::binary);
        // The whole file is read as raw bytes, and an absent file gives an empty vector.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void PutFile(std::size_t size) const
    {
        fs::create_directories(BackupFile().parent_path());
        // The file is filled with size bytes of 0x11, a known pattern that later checks compare
        // against to prove the file was left untouched.
        std::ofstream(BackupFile(), std::ios::binary | std::ios::trunc) << std::string(size, '\x11');
    }
    // This counts entries by operation name in the rig's call log, which Open and some tests clear
    // first.
    long Count(const char* op) const { return std::count(rig->calls.ops.begin(), rig->calls.ops.end(), op); }

    ScopedHome home;
    std::unique_ptr<TestRig> rig;
};

TEST_F(EepromDataCopyTest, ShowsItsTextsPanelsAndProcedure)
{
    Open();
    auto* panel = main().findChild<EepromDataCopyPanel*>("EepromDataCopyPnl");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->Title(), "EEPROM data copy ");
    QStringList texts;
    for (QLabel* label : panel->findChildren<QLabel*>())
        texts << label->text();
    for (const char* text :
         {"This function copies the EEPROM data from the old main board to the new main board.",
          "This function cannot be used by USB connection.", "1.", "Click the [EEPROM data backup] button.", "2.",
          "Turn off the printer and replace the main board.", "3.",
          "Turn on the printer and click the [Get Status] button.", "4.", "Click the [EEPROM data restore] button.",
          "5.", "Perform the A4 normal paper print and the A3+ Photo Quality Inkjet Paper print.", "6.",
          "Check the printed patterns and perform the necessary adjustment."})
        EXPECT_TRUE(texts.contains(text)) << text;
    EXPECT_EQ(panel->findChild<QGroupBox*>()->title(), "How to use");
    for (const auto& [name, caption] : {std::pair{"EepDataCopyBackUpStartPnl", "EEPROM data backup"},
                                        std::pair{"EepDataCopyLoadStartPnl", "EEPROM data restore"}}) {
        ClickPanel* click = Panel(name);
        ASSERT_NE(click, nullptr) << name;
        EXPECT_EQ(click->text(), caption);
        EXPECT_EQ(click->accessibleName(), caption);
        EXPECT_EQ(click->focusPolicy(), Qt::StrongFocus);
        // The click panel's bottom-right corner, mapped into the main form's coordinates, must
        // fall inside the panel's geometry, so the button lies fully within the panel.
        EXPECT_TRUE(panel->geometry().contains(click->mapTo(&main(), click->rect().bottomRight()))) << name;
    }
}

// The board exchange as the technician does it: backup, a changed byte on
// the "new" board, restore: the original byte is back, the file is 101
// bytes, and the verification after the restore shows nothing.
TEST_F(EepromDataCopyTest, BackupThenRestoreBringsAChangedByteBack)
{
    Open();
    // The byte at 0x77 is read before the backup and serves as the value the restore must bring
    // back.
    const std::uint8_t original = printer().ReadEeprom(0x77);
    Backup();
    EXPECT_EQ(Lines(), QStringList({READ_DONE, REPLACE_BOARD}));
    EXPECT_EQ(main().StatusMemo()->TextColor(), QColor(Qt::black));
    EXPECT_EQ(FileBytes().size(), 101u);
    EXPECT_EQ(Count("D4WriteEeprom"), 0);

    rig->ChooseItem("EEPROM data");
    main().findChild<QLineEdit*>("EepromInputAddrEdit")->setText("77");
    // Picking 5D when the byte is already 5C, and 5C otherwise, guarantees a real change, which
    // the assertion below confirms.
    main().findChild<QLineEdit*>("EepromInputDataEdit")->setText(original == 0x5C ? "5D" : "5C");
    main().findChild<QPushButton*>("EepromInputOKBtn")->click();
    rig->Settle();
    ASSERT_NE(printer().ReadEeprom(0x77), original);

    // The call log is cleared again after returning to the item, so the write count covers the
    // restore alone.
    rig->ChooseItem("EEPROM data copy");
    rig->calls.Clear();
    Restore();
    EXPECT_EQ(Lines(), QStringList({RESTORE_DONE, PRINT_CHECKS}));
    EXPECT_EQ(main().StatusMemo()->TextColor(), QColor(Qt::black));
    EXPECT_EQ(printer().ReadEeprom(0x77), original);
    // The restore's exact number of EEPROM writes is pinned at 105, even though the file holds 101
    // bytes.
    EXPECT_EQ(Count("D4WriteEeprom"), 105);
    // The restore reads the file without changing its size.
    EXPECT_EQ(FileBytes().size(), 101u);
    EXPECT_TRUE(main().isEnabled());
}

// Space and Enter on a focused panel act as a click does.
TEST_F(EepromDataCopyTest, PanelsWorkFromTheKeyboard)
{
    Open();
    Panel("EepDataCopyBackUpStartPnl")->setFocus();
    // Space is sent as a key click to the focused panel and Return as a key press, so both keys
    // alone must start the action.
    QTest::keyClick(Panel("EepDataCopyBackUpStartPnl"), Qt::Key_Space);
    rig->Settle();
    EXPECT_EQ(Lines().value(0), READ_DONE);

    Panel("EepDataCopyLoadStartPnl")->setFocus();
    QTest::keyPress(Panel("EepDataCopyLoadStartPnl"), Qt::Key_Return);
    rig->Settle();
    EXPECT_EQ(Lines().value(0), RESTORE_DONE);
}

// On a USB connection both panels refuse before touching printer or file.
TEST_F(EepromDataCopyTest, BothPanelsRefuseAUsbConnection)
{
    Open("USB001");
    // A valid-sized file is planted first, so the check below proves the refused restore neither
    // changed nor replaced it.
    PutFile(101);
    for (const char* name : {"EepDataCopyBackUpStartPnl", "EepDataCopyLoadStartPnl"}) {
        SCOPED_TRACE(name);
        Click(name);
        EXPECT_EQ(Lines(), QStringList({USB_REFUSED}));
        EXPECT_EQ(main().StatusMemo()->TextColor(), QColor(Qt::red));
        // The call log is empty, so the USB check happens before any printer call.
        EXPECT_TRUE(rig->calls.ops.empty());
        EXPECT_EQ(FileBytes(), std::vector<char>(101, '\x11'));
        EXPECT_TRUE(main().isEnabled());
    }
}

// What the technician reads when the copy cannot be done.
TEST_F(EepromDataCopyTest, FailuresShowTheirWords)
{
    struct Row {
        const char* name;
        std::function<void()> setup;
        bool restore;
        QStringList lines;
        long writes;
    };
    // Each row gives a setup, whether to restore or back up, the exact lines expected, and the
    // writes allowed, which is zero for every row.
    const std::vector<Row> rows = {
        {"broken signature",
         [this] { printer().WriteEeprom(0x01, 0x0E); },
         false,
         {"The read data is invalid. ", REPLACE_BOARD},
         0},
        {"no backup file", nullptr, true, {"Cannot read data from file."}, 0},
        {"file of 100 bytes", [this] { PutFile(100); }, true, {"Cannot read data from file."}, 0},
        {"file of 102 bytes", [this] { PutFile(102); }, true, {"Cannot read data from file."}, 0},
        {"no folder can be made",
         [this] { std::ofstream(home.Path() / "Adjustment Program") << "x"; },
         false,
         {"Cannot file open."},
         0},
        {"a folder where the file goes",
         [this] { fs::create_directories(BackupFile() / "inside"); },
         false,
         {"Cannot create file."},
         0},
        {"a printer error is not tolerated",
         [this] { printer().SetState(PRINTER_STATE_ERROR, 4); },
         false,
         {"Paper jam error.", "Clear the error and click the [Get Status] button."},
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Open();
        std::error_code ec;
        // The home folder outlives the rows because it is a fixture member, so the backup folder
        // is removed before each row. The error_code overload does not throw when there is nothing
        // to remove.
        fs::remove_all(home.Path() / "Adjustment Program", ec);
        if (row.setup)
            row.setup();
        row.restore ? Restore() : Backup();
        EXPECT_EQ(Lines(), row.lines);
        EXPECT_EQ(main().StatusMemo()->TextColor(), QColor(Qt::red));
        EXPECT_EQ(Count("D4WriteEeprom"), row.writes);
        EXPECT_TRUE(main().isEnabled());
    }
}

// A board that does not keep a restored byte is caught by the read-back.
TEST_F(EepromDataCopyTest, RestoreThatDoesNotVerifySaysSo)
{
    class StuckCell final : public LinkInterceptor {
    public:
        explicit StuckCell(VirtualPrinter& printer)
            : printer_(printer)
        {
        }
        void AfterCall(const LinkCall& call) override
        {
            // Every time the restore writes address 0xC2, the interceptor overwrites it with 0xFF,
            // so the restore's read-back finds a different byte.
            if (call.op == LinkOp::D4WriteEeprom && call.args[0].value == 0xC2)
                printer_.WriteEeprom(0xC2, 0xFF);
        }

    private:
        VirtualPrinter& printer_;
    };
    Open();
    Backup();
    StuckCell stuck(printer());
    rig->printer.AddInterceptor(stuck);
    Restore();
    EXPECT_EQ(
        Lines(),
        QStringList({"The written data could not be verified.", "Click the [EEPROM data restore] button again."}));
    EXPECT_EQ(main().StatusMemo()->TextColor(), QColor(Qt::red));
    EXPECT_TRUE(main().isEnabled());
    // The interceptor is a local of this test body, so the rig that was given it is destroyed
    // first, while the interceptor still exists.
    rig.reset(); // before the interceptor goes
}

} // namespace
