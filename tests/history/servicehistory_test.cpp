// The service history through the program's own handlers on the virtual
// printer: the copy before the first write of each connection, each change
// kept with the item that made it, the way back, and the report.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

#include "frame/formadjust.h"
#include "frame/formquit.h"
#include "frame/messagearea.h"
#include "history/eepromfields.h"
#include "history/repairsummary.h"
#include "history/servicehistory.h"
#include "historybackend.h"
#include "panels/servicehistorypanel.h"
#include "scopedhome.h"
#include "testrig.h"

namespace {

// Item names as passed to ChooseItem.
const char* const EDITOR = "EEPROM data";
const char* const HISTORY_ITEM = "Service history";

// Each test runs once for every backend HistoryBackends() returns, with GetParam() giving the
// current one.
class ServiceHistoryTest : public testing::TestWithParam<HistoryBackend> {
protected:
    ServiceHistoryTest()
    {
        // The history is pointed at its location before the connection is made, so the
        // connection's repair is recorded there.
        rig.program.History().SetLocation(place.Location());
        rig.Connect(0, "USB001");
    }

    ServiceHistory& History() { return rig.program.History(); }
    TFormAdjust& Main() { return rig.program.FormAdjust(); }
    VirtualPrinter& Printer() { return rig.printer.Printer(); }

    // Looks the control up by object name under the main form; a missing name is reported with
    // that name.
    template <typename T> T* Control(const char* name)
    {
        T* control = Main().findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void Type(const char* edit, const char* text) { Control<QLineEdit>(edit)->setText(text); }
    // The click runs the handler, and Settle lets its work finish before the next step reads any
    // state.
    void Press(const char* button)
    {
        Control<QPushButton>(button)->click();
        rig.Settle();
    }

    // Address and value are typed as hex text, so "B0" and "5C" write 0x5C at 0xB0; the editor
    // item is chosen again on each call.
    void EditorWrite(const char* address, const char* value)
    {
        rig.ChooseItem(EDITOR);
        Type("EepromInputAddrEdit", address);
        Type("EepromInputDataEdit", value);
        Press("EepromInputOKBtn");
    }
    // The input fields are reached through the print/show button first, then filled and confirmed
    // with OK.
    void BidWrite(const char* vsd1Black)
    {
        rig.ChooseItem("Bi-D adjustment");
        Press("BidPrintShowInputBtn");
        Type("BidVSD1BkInputEdit", vsd1Black);
        Press("BidInputOKBtn");
    }

    // Flush first, so changes still pending reach the store; gives an empty list when there is no
    // current repair.
    std::vector<HistoryStore::Change> Changes()
    {
        History().Flush();
        const std::optional<qint64> repair = History().CurrentRepair();
        return repair ? History().Store().Changes(*repair) : std::vector<HistoryStore::Change>{};
    }
    RepairSummary Summary()
    {
        History().Flush();
        const qint64 repair = History().CurrentRepair().value_or(0);
        // With no current repair, value_or(0) asks the store for repair 0.
        return RepairSummary(History().Store().Snapshot(repair), History().Store().Changes(repair));
    }
    // The EEPROM reads since the last Clear, by address.
    std::vector<std::int64_t> Reads() const
    {
        std::vector<std::int64_t> reads;
        for (const std::string& line : rig.calls.lines) {
            // The searched text is 27 characters long, so the substring starts at the address
            // digits, and stoll stops at the first character after them.
            const std::size_t at = line.find("\"op\":\"D4ReadEeprom\",\"addr\":");
            if (at != std::string::npos)
                reads.push_back(std::stoll(line.substr(at + 27)));
        }
        return reads;
    }
    // Counts the recorded calls whose op name equals op.
    long Count(const char* op) const { return std::count(rig.calls.ops.begin(), rig.calls.ops.end(), op); }

    // Members are built in declaration order: the scratch home first, then the place for this
    // test's backend, then the rig. All three exist before the constructor body runs.
    ScopedHome home;
    HistoryPlace place{GetParam()};
    TestRig rig;
};

// The addresses 0 to 255 in ascending order, which is what a full copy reads.
std::vector<std::int64_t> AllAddresses()
{
    std::vector<std::int64_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[static_cast<std::size_t>(i)] = i;
    return all;
}

TEST_P(ServiceHistoryTest, TheCopyIsTakenOnceAConnectionJustBeforeItsFirstWrite)
{
    const VirtualPrinter::Eeprom found = Printer().EepromImage();
    rig.calls.Clear();
    rig.ChooseItem(EDITOR);
    Type("EepromCheckBeginEdit", "10");
    Type("EepromCheckEndEdit", "13");
    Press("EepromCheckOKBtn");
    // "10" to "13" are hex, so exactly 0x10 to 0x13 are read, and no snapshot exists yet.
    EXPECT_EQ(Reads(), std::vector<std::int64_t>({0x10, 0x11, 0x12, 0x13})) << "reading takes no copy";
    EXPECT_FALSE(History().HasSnapshot());

    rig.calls.Clear();
    EditorWrite("B0", "5C");
    // The first write reads all 256 addresses once, in order, and only then writes, as the last
    // recorded op shows.
    EXPECT_EQ(Reads(), AllAddresses()) << "the whole EEPROM, once, before the write";
    EXPECT_EQ(rig.calls.ops.back(), "D4WriteEeprom");
    // The technician saw it go: a progress bar over the 256 bytes, gone once done.
    const auto* progress = Main().findChild<QProgressDialog*>("HistoryCopyProgress");
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->maximum(), 256);
    EXPECT_FALSE(progress->isVisible());
    ASSERT_TRUE(History().Snapshot());
    EXPECT_EQ(*History().Snapshot(), found);

    rig.calls.Clear();
    EditorWrite("B1", "5D");
    BidWrite("3");
    // Twenty is far below the 256 reads of a copy, while leaving room for the handlers' own reads,
    // such as the read that confirms a Bi-D value.
    EXPECT_LT(Reads().size(), 20u) << "no second copy in one connection";

    // A new connection is a new repair with a copy of its own.
    Main().close();
    // Closing the main form and pressing Next on the quit form ends the connection, so the Connect
    // below starts a second repair.
    rig.program.FormQuit().findChild<QPushButton*>("NextBtn")->click();
    rig.Connect(0, "USB001");
    rig.calls.Clear();
    EditorWrite("B2", "01");
    EXPECT_EQ(Reads(), AllAddresses());
    History().Flush();
    ASSERT_TRUE(History().CurrentPrinter());
    EXPECT_EQ(History().Store().Repairs(*History().CurrentPrinter()).size(), 2u);
    // The second repair's copy was taken after the first repair wrote 0x5C at 0xB0, so it holds
    // that value.
    EXPECT_EQ((*History().Snapshot())[0xB0], 0x5C) << "the second repair found the first one's writes";
}

// Bi-D values are stored by a factory command and confirmed by a read;
// the market setting, head ID and editor write bytes. Each is kept with
// its item and told by name.
TEST_P(ServiceHistoryTest, EachHandlersChangesAreKeptByName)
{
    const VirtualPrinter::Eeprom found = Printer().EepromImage();
    // Reads a byte as signed, so a stored 0xF9 gives -7, matching the report's old values.
    const auto Signed = [&](int address) { return static_cast<int>(static_cast<std::int8_t>(found[address])); };
    BidWrite("5");
    rig.ChooseItem("Market setting");
    Press("DefaultSetOKBtn");
    rig.ChooseItem("Head ID");
    Type("HeadIDInputEdit", "000000000AAAAAAAAAAAAA01V");
    Press("HeadIDInputOKBtn");
    rig.ChooseItem("PF adjustment");
    Type("PFAdjustDataEdit", "4");
    Press("PFAdjustInputBtn");
    EditorWrite("B0", "5C");

    const RepairSummary summary = Summary();
    std::vector<QString> items;
    for (const auto& item : summary.Items())
        items.push_back(item.item);
    // One item for each handler used, in the order they were used.
    EXPECT_EQ(items, std::vector<QString>({"Bi-D adjustment", "Market setting", "Head ID", "PF adjustment", EDITOR}));
    const QStringList lines = summary.Lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Bi-D VSD1 Black: %1 -> 5").arg(Signed(0x60))))
        << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("PF: %1 -> 4").arg(Signed(0x77)))) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines.contains("Address 0xB0: " + EepromFields::Hex(found[0xB0]) + " -> 0x5C"))
        << lines.join(" | ").toStdString();
    // Exactly one Head ID line, whatever the old ID was.
    EXPECT_TRUE(lines.filter(QRegularExpression("^Head ID: .* -> 000000000AAAAAAAAAAAAA01V$")).size() == 1)
        << lines.join(" | ").toStdString();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const QString& line) { return line.startsWith("Market setting: Standard"); }));
    // What the history says the repair left is what the printer holds.
    EXPECT_EQ(summary.Left(), Printer().EepromImage());
}

TEST_P(ServiceHistoryTest, AWriteThePrinterRefusedIsKeptAsRefused)
{
    // The first write call answers RC_NO_RESPONSE; the change is still stored, with ok false and
    // the code's name as its result.
    rig.printer.Faults().FailNthCallOf(LinkOp::D4WriteEeprom, 1, RC_NO_RESPONSE);
    EditorWrite("B0", "5C");
    const std::vector<HistoryStore::Change> changes = Changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0].ok);
    EXPECT_EQ(changes[0].result, "RC_NO_RESPONSE");
    EXPECT_EQ(changes[0].address, 0xB0);
    EXPECT_TRUE(Summary().Lines().contains("Address 0xB0: write of 0x5C refused (RC_NO_RESPONSE)"))
        << Summary().Lines().join(" | ").toStdString();
}

// The restore writes only what differs, in address order, reads every
// byte back, and is a step of the repair itself.
TEST_P(ServiceHistoryTest, RestoreWritesOnlyTheDifferingBytesAndReturnsTheEepromByteForByte)
{
    const VirtualPrinter::Eeprom found = Printer().EepromImage();
    EditorWrite("B0", "5C");
    EditorWrite("20", "99");
    BidWrite("-7");
    // Three bytes now differ from the found image: 0xB0 and 0x20 from the editor, and the byte the
    // Bi-D write changed.
    ASSERT_NE(Printer().EepromImage(), found);

    rig.ChooseItem(HISTORY_ITEM);
    auto* repairs = Control<QListWidget>("HistoryRepairList");
    ASSERT_EQ(repairs->count(), 1);
    // The list holds only this connection's repair, marked as such.
    EXPECT_TRUE(repairs->item(0)->text().endsWith("(this connection)"));
    EXPECT_GE(Control<QListWidget>("HistoryChangeList")->count(), 3);
    rig.calls.Clear();
    Press("HistoryRestoreBtn");

    EXPECT_EQ(Printer().EepromImage(), found);
    std::vector<std::int64_t> written;
    for (const std::string& line : rig.calls.lines) {
        const std::size_t at = line.find("\"op\":\"D4WriteEeprom\",\"addr\":");
        if (at != std::string::npos)
            written.push_back(std::stoll(line.substr(at + 28)));
    }
    // Ascending address order, although the writes were made as 0xB0, 0x20, then Bi-D.
    EXPECT_EQ(written, std::vector<std::int64_t>({0x20, 0x60, 0xB0}));
    // 512 is two passes over all 256 addresses, as the message says.
    EXPECT_EQ(Count("D4ReadEeprom"), 512) << "what differs, then every byte back";
    EXPECT_EQ(Main().StatusMemo()->Lines().join(' '), "The EEPROM is as the repair found it (3 byte(s) written).");
    const std::vector<HistoryStore::Change> changes = Changes();
    // The three restore writes are stored as changes of this repair under the history item.
    EXPECT_EQ(std::count_if(changes.begin(), changes.end(),
                            [](const HistoryStore::Change& change) { return change.item == HISTORY_ITEM; }),
              3);
}

TEST_P(ServiceHistoryTest, RestoreNamesAByteThatDidNotTake)
{
    EditorWrite("B0", "5C");
    EditorWrite("B4", "11");
    rig.ChooseItem(HISTORY_ITEM);
    // The second write is lost on the way, though the link says it went.
    rig.printer.Faults().DropNthCallOf(LinkOp::D4WriteEeprom, 2);
    Press("HistoryRestoreBtn");
    const QStringList lines = Main().StatusMemo()->Lines();
    EXPECT_EQ(lines.join(' '), "These bytes did not take: 0xB4.");
    EXPECT_EQ(Printer().EepromImage()[0xB4], 0x11);
}

// A copy that cannot be read is said once; the technician stops (the
// write is not made) or goes on without it.
TEST_P(ServiceHistoryTest, ACopyThatCannotBeReadIsSaidAndTheTechnicianChooses)
{
    const VirtualPrinter::Eeprom found = Printer().EepromImage();
    // The 40th read of the copy fails partway through; the queued Cancel answers the dialog that
    // follows.
    rig.printer.Faults().FailNthCallOf(LinkOp::D4ReadEeprom, 40, RC_NO_RESPONSE);
    rig.dialogs.QueueAnswer(DialogAnswer::Cancel);
    EditorWrite("B0", "5C");
    ASSERT_EQ(rig.dialogs.Shown().size(), 1u);
    EXPECT_EQ(rig.dialogs.Shown()[0].okText, "Go on without a copy");
    EXPECT_EQ(Printer().EepromImage(), found) << "stopped before the write";
    EXPECT_EQ(Main().StatusMemo()->Lines().value(0), "Communication error occurred.");

    rig.Settle();
    Main().GetStatusButton()->click();
    rig.Settle();
    rig.dialogs.ClearShown();
    // The copy's first read fails this time. No answer is queued, and the checks below show the
    // write still being made.
    rig.printer.Faults().FailNthCallOf(LinkOp::D4ReadEeprom, 1, RC_NO_RESPONSE);
    EditorWrite("B0", "5C");
    EXPECT_EQ(rig.dialogs.Shown().size(), 1u);
    EXPECT_EQ(Printer().EepromImage()[0xB0], 0x5C) << "went on without a copy";
    rig.dialogs.ClearShown();
    EditorWrite("B1", "5C");
    // Later writes in the same connection show no dialog and take no copy.
    EXPECT_TRUE(rig.dialogs.Shown().empty()) << "said once";
    EXPECT_FALSE(History().HasSnapshot());
}

// Without a mouse: the item opens on its repairs, Tab goes as the panel
// reads, the arrows choose a repair and Space restores it.
TEST_P(ServiceHistoryTest, TheItemIsUsedFromTheKeyboard)
{
    const VirtualPrinter::Eeprom found = Printer().EepromImage();
    EditorWrite("B0", "5C");
    rig.ChooseItem(HISTORY_ITEM);
    rig.Settle();
    Main().activateWindow();
    // The window is made active so that focusWidget reports the focus that the Tab presses move.
    QApplication::setActiveWindow(&Main());
    const auto focusName = [] {
        const QWidget* focused = QApplication::focusWidget();
        return focused == nullptr ? QString("(none)") : focused->objectName();
    };
    // Opening the item puts the focus on the repair list.
    EXPECT_EQ(focusName(), "HistoryRepairList");
    Control<QLineEdit>("HistoryTechnicianEdit")->setFocus();
    QStringList order;
    // Six Tabs from the technician edit are enough to pass each remaining control once.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << focusName();
    }
    EXPECT_EQ(order,
              QStringList({"HistoryPrinterNameEdit", "HistoryShowBtn", "HistoryRepairList", "HistoryChangeList",
                           "HistoryRestoreBtn", "HistoryReportBtn"}));
    Control<QPushButton>("HistoryRestoreBtn")->setFocus();
    // Space on the focused restore button presses it, restoring the one repair to the found image.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    rig.Settle();
    EXPECT_EQ(Printer().EepromImage(), found);
    // A name for the printer stays with it.
    auto* printerName = Control<QLineEdit>("HistoryPrinterNameEdit");
    EXPECT_TRUE(printerName->isEnabled());
    printerName->setText("Front desk");
    emit printerName->editingFinished();
    // The name is stored for the current printer.
    EXPECT_EQ(History().Store().PrinterName(*History().CurrentPrinter()), "Front desk");
    // Every control of the panel has an accessible name.
    for (const char* name : {"HistoryRepairList", "HistoryChangeList", "HistoryTechnicianEdit",
                             "HistoryPrinterNameEdit", "HistoryShowBtn", "HistoryRestoreBtn", "HistoryReportBtn"})
        EXPECT_FALSE(Main().findChild<QWidget*>(name)->accessibleName().isEmpty()) << name;
}

// Each instance is named with BackendName of its backend.
INSTANTIATE_TEST_SUITE_P(Backends, ServiceHistoryTest, testing::ValuesIn(HistoryBackends()),
                         [](const testing::TestParamInfo<HistoryBackend>& param) { return BackendName(param.param); });

} // namespace
