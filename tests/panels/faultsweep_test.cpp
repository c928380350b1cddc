// The reliability net under every top-level handler: each handler runs with
// device-link call k failing, for every k until it completes without
// reaching the fault. Afterwards the program must still stand: the window
// enabled, the words and item availability that the result handler gives
// for that code, and the printer's EEPROM holding exactly the writes that
// completed before the fault. Then, for a sample of k, the printer is put
// right and the same handler runs again: it must send exactly what a clean
// run sends. A new item adds its handlers as rows.
//
// The service history is on: its copy of the EEPROM is taken once a
// connection, before the first write, so each run takes it before the
// handler (Prepare) and the sweep's calls are the handler's own; the
// copy's own faults are the history tests' (tests/history/).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <utility>

#include "frame/formadjust.h"
#include "frame/formboot.h"
#include "frame/formquit.h"
#include "frame/messagearea.h"
#include "history/servicehistory.h"
#include "panels/itemregistry.h"
#include "printfilesfolder.h"
#include "procedures/programrecords.h"
#include "scopedhome.h"
#include "sentbytes.h"
#include "testrig.h"
#include "widgets/radiogroup.h"

namespace {

const QString COMM_ERROR = "Communication error occurred.";
const QString CHECK_CABLE = "Check the I/F cable connection and power of printer.";
const QString RESTART = "Restart the printer and click the [Get Status] button.";
const QString PAPER_JAM = "Paper jam error.";
const QString CLEAR_ERROR = "Clear the error and click the [Get Status] button.";

// What the sweep makes go wrong at step k.
enum class FaultKind {
    NoResponse, // the kth call answers RC_NO_RESPONSE
    ChannelError, // the kth call answers RC_D4_ERROR with a detail other than paper out
    PaperJam, // the kth status read finds the printer in a paper jam
};

// Watches the calls of one run: where the fault struck, which EEPROM writes
// completed, and (for the paper jam) puts the printer into its error.
class SweepWatcher final : public LinkInterceptor {
public:
    SweepWatcher(VirtualPrinter& printer, FaultKind kind, int k)
        : printer_(printer)
        , kind_(kind)
        , k_(k)
    {
    }

    std::optional<InjectedFault> BeforeCall(LinkOp op) override
    {
        if (op == LinkOp::SendDataChannel || op == LinkOp::D4Negotiation)
            eepromBeforeData_ = printer_.EepromImage();
        if (kind_ == FaultKind::PaperJam && op == LinkOp::InquireStatus && ++statusReads_ == k_) {
            printer_.SetState(PRINTER_STATE_ERROR, 4);
            struck_ = true;
            strikeOp_ = op;
            strikeIndex_ = calls_;
        }
        return std::nullopt;
    }

    void AfterCall(const LinkCall& call) override
    {
        if (call.injected) {
            struck_ = true;
            strikeOp_ = call.op;
            strikeIndex_ = calls_;
            struckPutBack_ =
                call.op == LinkOp::D4ReadEeprom || (call.op == LinkOp::SendDataChannel && IsPutBack(call.data));
        }
        // What the printer stores itself while it takes data (its counters,
        // values set by factory commands) is kept like a write.
        if ((call.op == LinkOp::SendDataChannel || call.op == LinkOp::D4Negotiation) && !call.injected) {
            const VirtualPrinter::Eeprom& now = printer_.EepromImage();
            for (std::size_t address = 0; address < now.size(); ++address) {
                if (now[address] != eepromBeforeData_[address])
                    writes.push_back({static_cast<std::uint8_t>(address), now[address]});
            }
        }
        if (!struck_)
            beforeFault = printer_.EepromImage();
        if (call.op == LinkOp::D4WriteEeprom && call.rc == RC_OK) {
            writes.push_back(
                {static_cast<std::uint8_t>(call.args[0].value), static_cast<std::uint8_t>(call.args[1].value)});
            lastWriteIndex = calls_;
        }
        if (call.op == LinkOp::SendDataChannel && call.rc == RC_OK && !call.injected) {
            // Once a pattern has failed, only the stored values it puts back may follow.
            if (struck_ && IsPutBack(call.data))
                ++putBackSends;
            else
                lastSendIndex = calls_;
        }
        ops.push_back(call.op);
        ++calls_;
    }

    // A factory command that puts a stored value back: the Bi-D value, the
    // PF value or command 0x50 that follows it.
    static bool IsPutBack(std::span<const std::uint8_t> data)
    {
        return data.size() > 7 && data[0] == 0x1B && data[1] == 0x7C
            && (data[7] == 0x00 || data[7] == 0x04 || data[7] == 0x50);
    }

    bool Struck() const { return struck_; }
    // The fault struck an EEPROM read or a command that puts a value back.
    bool StruckPutBack() const { return struckPutBack_; }
    LinkOp StrikeOp() const { return strikeOp_; }
    int StrikeIndex() const { return strikeIndex_; }

    std::vector<std::pair<std::uint8_t, std::uint8_t>> writes;
    std::vector<LinkOp> ops;
    int lastWriteIndex = -1;
    int lastSendIndex = -1;
    int putBackSends = 0;
    // The EEPROM as the last call before the fault left it (the printer
    // stores some values itself, on a factory command).
    VirtualPrinter::Eeprom beforeFault{};

private:
    VirtualPrinter& printer_;
    FaultKind kind_;
    int k_;
    int statusReads_ = 0;
    int calls_ = 0;
    bool struck_ = false;
    bool struckPutBack_ = false;
    LinkOp strikeOp_{};
    int strikeIndex_ = -1;
    VirtualPrinter::Eeprom eepromBeforeData_{};
};

// What a run must end in.
struct Expected {
    QStringList lines;
    std::optional<ItemAvailability> availability; // absent: as it was before
    QColor color = Qt::red;
};

// How a handler reports a failure.
enum class Reporting {
    ResultHandler, // through the result handler
    GetStatus, // "Get Status" words of its own
    Connection, // the connection window's error boxes, then the main window's "Get Status"
};

// What the technician enters before the click.
struct Fill {
    std::vector<std::pair<const char*, const char*>> edits = {}; // an edit and the text in it
    std::vector<const char*> ticks = {};
    std::vector<const char*> unticks = {};
};

const char* const USB = "USB001";

struct HandlerRow {
    const char* name;
    // The item chosen, by its caption; none for the connection window's OK
    // and "Get Status".
    const char* item;
    // The button or click panel whose click runs the handler.
    const char* button;
    Fill fill = {};
    Reporting reporting = Reporting::ResultHandler;
    // How the program was connected: the model's row and the port.
    int modelRow = 0;
    const char* port = "LPT1:";
    // Steps after choosing the item and before the fill: another page, a
    // parked carriage, the technician's hands at the printer.
    std::function<void(TestRig&)> before = {};
    // Goes on after a printer error in the busy wait (the EEPROM items).
    bool toleratesPrinterError = false;
    // Sends values that the printer stores itself (the Bi-D command).
    bool printerStoresValues = false;
    // For a handler that by its own rules goes on past some faults: checks
    // the end such a run reached and says whether it was one of them.
    std::function<bool(TestRig&, const SweepWatcher&)> wentOnPastFault = {};
    // Sends trials and puts the stored values back after a failure.
    bool putsTrialsBack = false;
    // After a failure and Get Status, the item is chosen again and the steps
    // before the fill repeated, where the carriage's place matters (the PG
    // moves).
    bool backToStart = false;
    // EEPROM bytes that hold what the printer measured, which differs from
    // one drive to the next.
    std::vector<std::uint8_t> measured = {};
    // EEPROM bytes the printer fills itself while it measures; they are put
    // back after the click, so the sweep judges the program's writes.
    std::vector<std::uint8_t> printerMeasures = {};
    // A write of several rows names the rows it stored under the failure's
    // message: each row's caption with its EEPROM address and the byte
    // written there.
    std::map<QString, std::pair<std::uint8_t, std::uint8_t>> rowBytes = {};
    // Reads all 256 bytes one after another: its calls are sampled.
    bool readsWholeEeprom = false;
};

// The lines a multi-row write adds under a failure's message: the rows it
// names as written hold their bytes, and it says where it stopped.
void ExpectRowReportTrue(const QStringList& report, const HandlerRow& row, const VirtualPrinter::Eeprom& eeprom)
{
    ASSERT_EQ(report.size(), 2) << report.join(" | ").toStdString();
    const QString written = "Written before the failure: ";
    ASSERT_TRUE(report[0].startsWith(written) && report[0].endsWith('.')) << report[0].toStdString();
    for (const QString& name : report[0].mid(written.size()).chopped(1).split(", ")) {
        const auto it = row.rowBytes.find(name);
        ASSERT_NE(it, row.rowBytes.end()) << name.toStdString();
        EXPECT_EQ(eeprom[it->second.first], it->second.second) << name.toStdString() << " is not written";
    }
    EXPECT_TRUE(report[1].startsWith("Stopped at ") || report[1] == "The printer has not taken the written values up.")
        << report[1].toStdString();
}

void Click(TestRig& rig, const char* button)
{
    rig.program.FormAdjust().findChild<QAbstractButton*>(button)->click();
}

void ClickAndSettle(TestRig& rig, const char* button)
{
    Click(rig, button);
    rig.Settle();
}

// Another Adjustment item, then this one again: leaving sends a parked
// carriage home.
void ChooseAgain(TestRig& rig, std::string_view item)
{
    rig.ChooseItem(item == "Market setting" ? "Head ID" : "Market setting");
    rig.Settle();
    rig.ChooseItem(item);
    rig.Settle();
}

void ChooseConnection(TestRig& rig)
{
    rig.program.Start();
    TFormBoot& boot = rig.program.FormBoot();
    boot.findChild<QComboBox*>("ModelNameCombo")->setCurrentIndex(0);
    auto* ports = boot.findChild<QComboBox*>("InterfaceCombo");
    ports->setCurrentIndex(ports->findText("LPT1:"));
}

// The technician's three steps at the printer while the DOA refurbishment
// waits, then its power switch.
void PressSwitchThenPowerOff(TestRig& rig)
{
    rig.clock.OnSleep([&rig](int) {
        if (rig.printer.Printer().InExchangeSequence())
            rig.printer.Printer().PressRollPaperSwitch();
    });
    rig.dialogs.OnShow([&rig](const DialogRequest& box) {
        if (box.text.starts_with("Trun off the printer."))
            rig.printer.Printer().SetPowerOn(false);
    });
}

// A status read after "Trun off the printer." that fails or finds the
// printer not ready means it is being switched off: the sequence runs to
// its end.
bool DoaRanToItsEnd(TestRig& rig, const SweepWatcher& watcher)
{
    if (rig.program.FormAdjust().isVisible())
        return false;
    EXPECT_EQ(watcher.StrikeOp(), LinkOp::InquireStatus);
    EXPECT_EQ(std::count(watcher.ops.begin(), watcher.ops.end(), LinkOp::D4WriteEeprom), 80);
    const auto& boxes = rig.dialogs.Shown();
    EXPECT_GE(boxes.size(), 2u);
    if (boxes.size() >= 2) {
        EXPECT_EQ(boxes.front().text, "Trun off the printer. Don't disconnect AC cable.");
        EXPECT_EQ(boxes.back().text, "Disconnect AC cable.");
    }
    EXPECT_TRUE(rig.program.FormQuit().isVisible());
    return true;
}

const std::vector<HandlerRow>& Rows()
{
    static const std::vector<HandlerRow> rows = {
        {.name = "ConnectionOk", .item = nullptr, .button = "PortSelectOKBtn", .reporting = Reporting::Connection},
        {.name = "GetStatus", .item = nullptr, .button = nullptr, .reporting = Reporting::GetStatus, .port = USB},
        {.name = "MarketWrite",
         .item = "Market setting",
         .button = "DefaultSetOKBtn",
         .modelRow = 1,
         .toleratesPrinterError = true},
        {.name = "MarketCheck",
         .item = "Market setting",
         .button = "DestCheckBtn",
         .modelRow = 1,
         .toleratesPrinterError = true},
        {.name = "EepromRead",
         .item = "EEPROM data",
         .button = "EepromCheckOKBtn",
         .fill = {.edits = {{"EepromCheckBeginEdit", "10"}, {"EepromCheckEndEdit", "1F"}}},
         .port = USB,
         .toleratesPrinterError = true},
        {.name = "EepromWrite",
         .item = "EEPROM data",
         .button = "EepromInputOKBtn",
         .fill = {.edits = {{"EepromInputAddrEdit", "6A"}, {"EepromInputDataEdit", "5C"}}},
         .port = USB,
         .toleratesPrinterError = true},
        {.name = "HeadAngularPrint", .item = "Head angular adjustment", .button = "HeadAngularPrintBtn"},
        {.name = "HeadAngularAdjust", .item = "Head angular adjustment", .button = "HeadAngularCRMoveBtn"},
        {.name = "PaperFeed", .item = "Head angular adjustment", .button = "HeadAngularPaperFeedBtn"},
        {.name = "PGFirstMove", .item = "PG adjustment", .button = "PGAdjustMoveMainRightPosPnl", .backToStart = true},
        {.name = "PGParkedMove",
         .item = "PG adjustment",
         .button = "PGAdjustMoveSubLeftPosPnl",
         .before = [](TestRig& rig) { ClickAndSettle(rig, "PGAdjustMoveMainRightPosPnl"); },
         .backToStart = true},
        {.name = "PGFinish",
         .item = "PG adjustment",
         .button = "PGAdjustEndPnl",
         .before = [](TestRig& rig) { ClickAndSettle(rig, "PGAdjustMoveCenterPnl"); },
         .backToStart = true},
        {.name = "PGPrint", .item = "PG adjustment", .button = "PGAdjustPrintBtn"},
        {.name = "BidPrint",
         .item = "Bi-D adjustment",
         .button = "BidPrintOKBtn",
         .fill = {.unticks = {"BidVSD2PrnRequestCheckBox", "BidVSD2DPrnRequestCheckBox", "BidVSD4PrnRequestCheckBox"}},
         .printerStoresValues = true,
         .putsTrialsBack = true},
        {.name = "BidGoToInput", .item = "Bi-D adjustment", .button = "BidPrintShowInputBtn"},
        {.name = "BidInput",
         .item = "Bi-D adjustment",
         .button = "BidInputOKBtn",
         .fill = {.edits = {{"BidVSD1BkInputEdit", "5"}, {"BidVSD2CLInputEdit", "-7"}, {"BidVSD4CLInputEdit", "12"}}},
         .before = [](TestRig& rig) { ClickAndSettle(rig, "BidPrintShowInputBtn"); },
         .printerStoresValues = true,
         .rowBytes = {{"VSD1 Black", {0x60, 5}}, {"VSD2 Color", {0x65, 0xF9}}, {"VSD4 Color", {0x67, 12}}}},
        {.name = "BidRead",
         .item = "Bi-D adjustment",
         .button = "BidInputCheckBtn",
         .before = [](TestRig& rig) { ClickAndSettle(rig, "BidPrintShowInputBtn"); }},
        {.name = "EepromBackup", .item = "EEPROM data copy", .button = "EepDataCopyBackUpStartPnl"},
        {.name = "EepromRestore",
         .item = "EEPROM data copy",
         .button = "EepDataCopyLoadStartPnl",
         .modelRow = 1,
         .before = [](TestRig& rig) { ClickAndSettle(rig, "EepDataCopyBackUpStartPnl"); }},
        {.name = "HistoryShow",
         .item = "Service history",
         .button = "HistoryShowBtn",
         .port = USB,
         .toleratesPrinterError = true},
        {.name = "HistoryRestore",
         .item = "Service history",
         .button = "HistoryRestoreBtn",
         .port = USB,
         // Two bytes to put back, written after the copy.
         .before =
             [](TestRig& rig) {
                 rig.ChooseItem("EEPROM data");
                 for (const char* address : {"6A", "B0"}) {
                     rig.program.FormAdjust().findChild<QLineEdit*>("EepromInputAddrEdit")->setText(address);
                     rig.program.FormAdjust().findChild<QLineEdit*>("EepromInputDataEdit")->setText("5C");
                     ClickAndSettle(rig, "EepromInputOKBtn");
                 }
                 rig.ChooseItem("Service history");
                 rig.Settle();
             },
         .toleratesPrinterError = true,
         .readsWholeEeprom = true},
        {.name = "CRDispersionDefault",
         .item = "CR motor drive dispersion",
         .button = "CRHeatProtectOffsetOKBtn",
         .fill = {.ticks = {"ReplaceCRMotorCheckBox"}},
         .port = USB},
        {.name = "CRDispersionMeasure",
         .item = "CR motor drive dispersion",
         .button = "CRHeatProtectOffsetOKBtn",
         .fill = {.ticks = {"ReplaceMainBoardCheckBox", "ReplaceCRMainShaftCheckBox", "ReplaceCRSubShaftCheckBox"}},
         .port = USB,
         .printerStoresValues = true,
         .measured = {0xAC},
         .printerMeasures = {0x6C, 0x6D}},
        {.name = "HeadIdInput",
         .item = "Head ID",
         .button = "HeadIDInputOKBtn",
         .fill = {.edits = {{"HeadIDInputEdit", "000000000AAAAAAAAAAAAA01V"}}},
         .port = USB,
         .toleratesPrinterError = true},
        {.name = "HeadIdRead",
         .item = "Head ID",
         .button = "HeadIDReadBtn",
         .port = USB,
         .toleratesPrinterError = true},
        {.name = "HeadCheckPrint",
         .item = "Head ID",
         .button = "HeadCheckPrintBtn",
         .port = USB,
         .before = [](TestRig& rig) { Click(rig, "HeadCheckPrintShowBtn"); }},
        {.name = "UsbIdInput",
         .item = "USB ID",
         .button = "USBIDInputOKBtn",
         .fill = {.edits = {{"USBIDInputEdit", "AB12CD34EF"}}},
         .port = USB},
        {.name = "UsbIdRead", .item = "USB ID", .button = "USBIDReadOutBtn", .port = USB},
        {.name = "Ieee1394IdInput",
         .item = "IEEE1394 ID",
         .button = "IEEE1394IDInputOKBtn",
         .fill = {.edits = {{"IEEE1394IDInputEdit", "00000A1234"}}},
         .port = USB},
        {.name = "Ieee1394IdRead", .item = "IEEE1394 ID", .button = "IEEE1394IDReadBtn", .port = USB},
        {.name = "Cleaning", .item = "Head cleaning", .button = "CleaningOKBtn", .port = USB},
        {.name = "InkCharge", .item = "Ink charge", .button = "InkChargeOKBtn", .port = USB},
        {.name = "WasteInkRead",
         .item = "Waste Ink Pad counter",
         .button = "ProCounterCheckBtn",
         .port = USB,
         .toleratesPrinterError = true},
        {.name = "WasteInkReset",
         .item = "Waste Ink Pad counter",
         .button = "ProCounterClearBtn",
         .port = USB,
         .toleratesPrinterError = true},
        {.name = "PrinterInfo",
         .item = "Printer information",
         .button = "PrinterInfoReadOutOKBtn",
         .port = USB,
         .toleratesPrinterError = true},
        {.name = "DoaRefurbishment",
         .item = "Refurbishment for DOA",
         .button = "ExchangeSequence1Pnl",
         .port = USB,
         .before = PressSwitchThenPowerOff,
         .wentOnPastFault = DoaRanToItsEnd},
        {.name = "A4Print", .item = "A4 normal paper print", .button = "A4PrintBtn"},
        // The page's own status read may meet the jam and go on to the form
        // feed; the printer then counts the sheet it lets out itself.
        {.name = "A3PlusCheckPrint",
         .item = "A3+ quality paper print",
         .button = "A3PCheckPrintBtn",
         .printerStoresValues = true},
        {.name = "NozzleCheckPrint", .item = "Nozzle check pattern print", .button = "NozzleCheckPatternPrintBtn"},
        {.name = "PFPrint", .item = "PF adjustment", .button = "PFAdjustPrintBtn", .putsTrialsBack = true},
        {.name = "PFInput",
         .item = "PF adjustment",
         .button = "PFAdjustInputBtn",
         .fill = {.edits = {{"PFAdjustDataEdit", "-3"}}}},
        {.name = "PFRead", .item = "PF adjustment", .button = "PFAdjustCheckBtn"},
        {.name = "FirstDotInput",
         .item = "First dot position adjustment",
         .button = "LandMarginInputBtn",
         .before = [](TestRig& rig) { Click(rig, "SteptoRightBitBtn"); }},
        {.name = "FirstDotRead", .item = "First dot position adjustment", .button = "LandMarginCheckBtn"},
        {.name = "FirstDotPrint", .item = "First dot position adjustment", .button = "LandMarginPrintBtn"},
        {.name = "CutPositionPrint", .item = "Cut position adjustment", .button = "CutPosAdjustPrintBtn"},
        {.name = "CutPositionInput",
         .item = "Cut position adjustment",
         .button = "CutPosAdjustInputBtn",
         .before = [](TestRig& rig) { rig.program.FormAdjust().Flags().CutPatternPrintedFlag = true; }},
        {.name = "PWSensorPrint", .item = "PW sensor adjustment", .button = "PWSensorPrintBtn"},
        {.name = "PWSensorInput",
         .item = "PW sensor adjustment",
         .button = "PWSensorInputBtn",
         .fill = {.edits = {{"PWSensorHMXUEdit", "20"}, {"PWSensorHMYUEdit", "-9"}}},
         .rowBytes = {{"Right", {0x5C, 20}}, {"Top", {0x5D, 0xF7}}}},
        {.name = "PWSensorRead", .item = "PW sensor adjustment", .button = "PWSensorCheckBtn"},
        {.name = "PixelShiftPrint", .item = "Pixel shift adjustment", .button = "ColorShiftPrintBtn"},
        {.name = "PixelShiftInput",
         .item = "Pixel shift adjustment",
         .button = "ColorShiftInputOKBtn",
         .fill = {.edits = {{"ColorShiftBInputEdit", "4"}, {"ColorShiftEInputEdit", "-5"}}},
         .rowBytes = {{"B line", {0x98, 4}}, {"E line", {0x9B, 0xFB}}}},
        {.name = "PixelShiftRead", .item = "Pixel shift adjustment", .button = "ColorShiftReadBtn"},
    };
    return rows;
}

// The steps before the fill, then the fill.
void BeforeAndFill(TestRig& rig, const HandlerRow& row)
{
    if (row.before)
        row.before(rig);
    TFormAdjust& main = rig.program.FormAdjust();
    for (const auto& [edit, text] : row.fill.edits)
        main.findChild<QLineEdit*>(edit)->setText(text);
    for (const char* box : row.fill.ticks)
        main.findChild<QCheckBox*>(box)->setChecked(true);
    for (const char* box : row.fill.unticks)
        main.findChild<QCheckBox*>(box)->setChecked(false);
}

// Brings the program to the moment before the click.
void Prepare(TestRig& rig, const HandlerRow& row)
{
    // The EEPROM copy keeps its file under HOME and the prints read the
    // print files from the working folder: one of each for the sweep.
    static ScopedHome home;
    UsePrintFiles();
    if (row.reporting == Reporting::Connection) {
        rig.program.History().SetLocation(":memory:");
        ChooseConnection(rig);
        return;
    }
    // The second model's rows run on a printer of the first: the
    // technician goes on as the model chosen when asked.
    if (row.modelRow == 1)
        rig.dialogs.QueueAnswer(DialogAnswer::Cancel);
    rig.program.History().SetLocation(":memory:");
    rig.Connect(row.modelRow, row.port);
    rig.program.History().TakeSnapshot();
    if (row.item != nullptr) {
        rig.ChooseItem(row.item);
        BeforeAndFill(rig, row);
    }
}

// The technician's click that runs the handler.
void Act(TestRig& rig, const HandlerRow& row)
{
    switch (row.reporting) {
    case Reporting::Connection:
        rig.program.FormBoot().findChild<QPushButton*>(row.button)->click();
        return;
    case Reporting::GetStatus:
        rig.program.FormAdjust().GetStatusButton()->click();
        return;
    case Reporting::ResultHandler:
        break;
    }
    VirtualPrinter& printer = rig.printer.Printer();
    std::vector<std::uint8_t> kept;
    for (const std::uint8_t address : row.printerMeasures)
        kept.push_back(printer.ReadEeprom(address));
    Click(rig, row.button);
    for (std::size_t i = 0; i < kept.size(); ++i)
        printer.WriteEeprom(row.printerMeasures[i], kept[i]);
}

std::vector<std::size_t> RowIndices()
{
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < Rows().size(); ++i)
        indices.push_back(i);
    return indices;
}

// The words the result handler gives for a fault of this kind.
Expected ResultHandlerWords(FaultKind kind)
{
    switch (kind) {
    case FaultKind::NoResponse:
        return {{COMM_ERROR, CHECK_CABLE, RESTART}, AVAIL_LINK_LOST};
    case FaultKind::ChannelError:
        return {{COMM_ERROR, RESTART}, AVAIL_LINK_LOST};
    case FaultKind::PaperJam:
        return {{PAPER_JAM, CLEAR_ERROR}, AVAIL_PRINTER_ERROR};
    }
    return {};
}

// Which rows of the lists a mode leaves usable.
void ExpectAvailability(TFormAdjust& main, ItemAvailability mode)
{
    for (int group = 0; group < 4; ++group) {
        RadioGroup* rows = main.ItemList(static_cast<ItemGroup>(group));
        for (const ItemEntry* entry : ItemRows(static_cast<ItemGroup>(group))) {
            const bool usable = mode == AVAIL_ALL || (mode == AVAIL_PRINTER_ERROR && entry->usableOnPrinterError);
            const bool enabled = rows->isEnabled() && rows->RowEnabled(entry->row);
            EXPECT_EQ(enabled, usable) << entry->caption;
        }
    }
}

// The link calls of a clean run that a fault can strike, and of them the
// status reads. The error detail and the hex conversions answer locally
// and never fail.
class CallCounter final : public LinkInterceptor {
public:
    void AfterCall(const LinkCall& call) override
    {
        if (call.op == LinkOp::GetD4ErrorCode || call.op == LinkOp::BinaryToHexAscii
            || call.op == LinkOp::HexAsciiToBinary)
            return;
        ++calls;
        if (call.op == LinkOp::InquireStatus)
            ++statusReads;
    }
    int calls = 0;
    int statusReads = 0;
};

// Which calls of a clean run of n calls to fail, plus n + 1, which the
// handler must finish without meeting. Every call of the handlers that
// make up to 120; of a longer one (a print sends hundreds of blocks, each
// failing alike) the first calls, the last ones and an even spread between.
// The sanitizer build runs several times slower and samples from the 20th
// call on, as does a handler that reads the whole EEPROM one byte after
// another (each read fails alike).
std::vector<int> CallsToSweep(int n, bool readsWholeEeprom)
{
#ifdef PICTAVA_SWEEP_SAMPLED
    constexpr int EVERY_CALL_UP_TO = 20;
    constexpr int LAST = 4;
    constexpr int BETWEEN = 12;
#else
    constexpr int EVERY_CALL_UP_TO = 120;
    constexpr int LAST = 20;
    constexpr int BETWEEN = 40;
#endif
    const int everyCallUpTo = readsWholeEeprom ? std::min(EVERY_CALL_UP_TO, 20) : EVERY_CALL_UP_TO;
    std::vector<int> ks;
    const int stride = std::max(1, (n - everyCallUpTo - LAST) / BETWEEN);
    for (int k = 1; k <= n; ++k) {
        if (k <= everyCallUpTo || k > n - LAST || (k - everyCallUpTo) % stride == 0)
            ks.push_back(k);
    }
    ks.push_back(n + 1);
    return ks;
}

class FaultSweep : public testing::TestWithParam<std::tuple<std::size_t, FaultKind>> {
protected:
    // One run with the fault at k; false when the handler completed
    // without reaching it.
    bool RunOnce(const HandlerRow& row, FaultKind kind, int k, const QStringList& cleanLines)
    {
        SCOPED_TRACE(testing::Message() << row.name << " k=" << k);
        TestRig rig(Options());
        Prepare(rig, row);
        SweepWatcher watcher(rig.printer.Printer(), kind, k);
        watcher.beforeFault = rig.printer.Printer().EepromImage();
        rig.printer.AddInterceptor(watcher);
        if (kind == FaultKind::NoResponse)
            rig.printer.Faults().FailCall(k, RC_NO_RESPONSE);
        else if (kind == FaultKind::ChannelError)
            rig.printer.Faults().FailCall(k, RC_D4_ERROR, 7);
        const VirtualPrinter::Eeprom before = rig.printer.Printer().EepromImage();

        Act(rig, row);
        rig.Settle();

        if (!watcher.Struck())
            return false;
        EXPECT_TRUE(rig.fatal.lastMessage.empty()) << rig.fatal.lastMessage;

        // Exactly the writes completed before the fault are kept, and none
        // follows it.
        VirtualPrinter::Eeprom expected = before;
        for (const auto& [address, value] : watcher.writes)
            expected[address] = value;
        if (kind != FaultKind::PaperJam || !row.toleratesPrinterError) {
            EXPECT_LT(watcher.lastWriteIndex, watcher.StrikeIndex()) << "a write after the fault";
            // A printer error is a state some sequences wait through; a
            // failed call ends every one.
            if (kind != FaultKind::PaperJam) {
                EXPECT_LT(watcher.lastSendIndex, watcher.StrikeIndex()) << "data sent after the fault";
            }
            // The printer works off received data as time passes, so a
            // value it stores itself may land after the fault.
            // A put-back after the fault renews the channel, which lets out
            // the sheet the fault cut short.
            if (!row.printerStoresValues && !row.putsTrialsBack) {
                EXPECT_EQ(rig.printer.Printer().EepromImage(), watcher.beforeFault)
                    << "the EEPROM changed after the fault";
            }
        }
        if (!row.printerStoresValues) {
            EXPECT_EQ(rig.printer.Printer().EepromImage(), expected);
        }
        if (!row.putsTrialsBack) {
            EXPECT_EQ(watcher.putBackSends, 0);
        }
        // A fault at one call, or a jam, leaves the link for the put-back
        // after a failed pattern: the stored values are in force again and
        // nothing waits for Get Status. Only a fault in the put-back that
        // follows a whole page leaves something for it.
        const bool outstanding = rig.program.Records().trials.Outstanding();
        if (outstanding) {
            EXPECT_TRUE(watcher.StruckPutBack());
        }
        if (row.putsTrialsBack && !outstanding) {
            const VirtualPrinter::Eeprom& now = rig.printer.Printer().EepromImage();
            for (std::uint8_t address = 0x60; address <= 0x67; ++address)
                EXPECT_EQ(now[address], before[address]) << "Bi-D byte " << int{address};
            EXPECT_EQ(rig.printer.Printer().InForce()[PrinterMechanism::PAPER_FEED],
                      static_cast<std::int8_t>(now[0x77]));
        }

        if (row.wentOnPastFault && row.wentOnPastFault(rig, watcher))
            return true;

        TFormAdjust& main = rig.program.FormAdjust();
        // Closing a port that may not be open and setting the factory key
        // report nothing by design; nor does a model name the printer cannot
        // tell after connecting (the technician's choice stands).
        const bool ignoredByDesign = watcher.StrikeOp() == LinkOp::PortCloseByOsSw
            || watcher.StrikeOp() == LinkOp::SetD4CommandRCode
            || (row.reporting == Reporting::Connection && watcher.StrikeOp() == LinkOp::GetModelNameByOsSw);
        std::optional<Expected> want;
        if (!ignoredByDesign)
            want = Expect(row, kind, watcher, rig);
        if (row.reporting == Reporting::Connection && StruckBeforeMainWindow(watcher)) {
            TFormBoot& boot = rig.program.FormBoot();
            EXPECT_TRUE(boot.isVisible());
            EXPECT_TRUE(boot.isEnabled());
            EXPECT_TRUE(boot.findChild<QPushButton*>("PortSelectOKBtn")->isEnabled());
            EXPECT_FALSE(main.isVisible());
            EXPECT_FALSE(rig.dialogs.Shown().empty());
            if (!rig.dialogs.Shown().empty()) {
                const std::string text = rig.dialogs.Shown().back().text;
                EXPECT_EQ(text.rfind(COMM_ERROR.toStdString(), 0), 0u) << text;
            }
            return true;
        }
        EXPECT_TRUE(main.isVisible());
        EXPECT_TRUE(main.isEnabled());
        EXPECT_TRUE(main.AdjustmentTab()->isEnabled());
        EXPECT_TRUE(main.QuitButton()->isEnabled());
        EXPECT_TRUE(main.GetStatusButton()->isEnabled());
        if (!want) {
            EXPECT_EQ(main.StatusMemo()->Lines(), cleanLines);
            return true;
        }
        if (outstanding)
            want->lines << TRIAL_OUTSTANDING_TEXT;
        QStringList lines = main.StatusMemo()->Lines();
        if (!row.rowBytes.empty() && lines.size() > want->lines.size()) {
            ExpectRowReportTrue(lines.mid(want->lines.size()), row, rig.printer.Printer().EepromImage());
            lines = lines.mid(0, want->lines.size());
        }
        EXPECT_EQ(lines, want->lines);
        EXPECT_EQ(main.StatusMemo()->TextColor(), want->color);
        ExpectAvailability(main, want->availability.value_or(AVAIL_ALL));
        return true;
    }

    static TestRig::Options Options() { return {}; }

    // The connection window's own steps come before the first status read.
    static bool StruckBeforeMainWindow(const SweepWatcher& watcher)
    {
        int negotiations = 0;
        for (int i = 0; i <= watcher.StrikeIndex() && i < static_cast<int>(watcher.ops.size()); ++i)
            negotiations += watcher.ops[static_cast<std::size_t>(i)] == LinkOp::D4Negotiation ? 1 : 0;
        const LinkOp op = watcher.StrikeOp();
        const bool connectStep =
            op == LinkOp::PortOpenByOsSw || op == LinkOp::CheckDeviceIDByOsSw || op == LinkOp::D4Negotiation;
        return connectStep && negotiations <= 1 && !SeenGetStatus(watcher);
    }
    // "Get Status" begins with the second port close of the run.
    static bool SeenGetStatus(const SweepWatcher& watcher)
    {
        int closes = 0;
        for (int i = 0; i < watcher.StrikeIndex() && i < static_cast<int>(watcher.ops.size()); ++i)
            closes += watcher.ops[static_cast<std::size_t>(i)] == LinkOp::PortCloseByOsSw ? 1 : 0;
        return closes >= 2;
    }

    std::optional<Expected> Expect(const HandlerRow& row, FaultKind kind, const SweepWatcher& watcher, TestRig& rig)
    {
        const LinkOp op = watcher.StrikeOp();
        const bool getStatus = row.reporting == Reporting::GetStatus || row.reporting == Reporting::Connection;
        if (getStatus) {
            if (kind == FaultKind::PaperJam)
                return Expected{{PAPER_JAM, CLEAR_ERROR}, AVAIL_PRINTER_ERROR};
            if (op == LinkOp::PortOpenByOsSw || op == LinkOp::CheckDeviceIDByOsSw)
                return Expected{{COMM_ERROR, CHECK_CABLE}, std::nullopt};
            return Expected{{COMM_ERROR, RESTART}, AVAIL_LINK_LOST};
        }
        if (kind == FaultKind::PaperJam && row.toleratesPrinterError) {
            // The EEPROM items go on past a printer error in their busy
            // wait; a later wait reports it.
            (void)rig;
            return std::nullopt;
        }
        return ResultHandlerWords(kind);
    }
};

TEST_P(FaultSweep, EveryFailingCallLeavesTheProgramStanding)
{
    const auto [index, kind] = GetParam();
    const HandlerRow& row = Rows()[index];

    QStringList cleanLines;
    CallCounter counted;
    {
        TestRig rig(Options());
        Prepare(rig, row);
        rig.printer.AddInterceptor(counted);
        Act(rig, row);
        rig.Settle();
        cleanLines = rig.program.FormAdjust().StatusMemo()->Lines();
    }
    // The jam strikes at a status read, the other faults at any call.
    const int calls = kind == FaultKind::PaperJam ? counted.statusReads : counted.calls;
    for (const int k : CallsToSweep(calls, row.readsWholeEeprom)) {
        const bool struck = RunOnce(row, kind, k, cleanLines);
        EXPECT_EQ(struck, k <= calls) << "fault at call " << k << " of the clean run's " << calls;
    }
    // A handler without a status read never meets the paper jam.
    if (kind != FaultKind::PaperJam) {
        EXPECT_GT(calls, 0) << "the handler made no call";
    }
}

// The EEPROM without the counts the printer keeps itself as it works
// (sheets, passes, cuts, cleanings, waste ink): a failed run may have let
// out a sheet or cleaned the head before it stopped.
VirtualPrinter::Eeprom WithoutCounters(VirtualPrinter::Eeprom eeprom)
{
    for (const auto& [from, to] : {std::pair{0x20, 0x21}, {0x2E, 0x2F}, {0x3A, 0x3B}, {0x6E, 0x6F}, {0x78, 0x7F}}) {
        for (int address = from; address <= to; ++address)
            eeprom[static_cast<std::size_t>(address)] = 0;
    }
    return eeprom;
}

// About a dozen calls of the clean run's n (half that in the sanitizer
// build), and n + 1: the first ones, the last ones and a spread between.
// Each case runs the handler twice, so the sweep above, which tries every
// call, carries the weight; this one samples.
std::vector<int> CallsToRerun(int n)
{
#ifdef PICTAVA_SWEEP_SAMPLED
    constexpr int FIRST = 2;
    constexpr int LAST = 1;
    constexpr int BETWEEN = 3;
#else
    constexpr int FIRST = 4;
    constexpr int LAST = 3;
    constexpr int BETWEEN = 6;
#endif
    std::set<int> ks;
    for (int k = 1; k <= std::min(n, FIRST); ++k)
        ks.insert(k);
    for (int k = std::max(1, n - LAST + 1); k <= n; ++k)
        ks.insert(k);
    for (int i = 1; i <= BETWEEN; ++i)
        ks.insert(std::max(1, n * i / (BETWEEN + 1)));
    ks.insert(n + 1);
    return {ks.begin(), ks.end()};
}

class FaultThenRerun : public FaultSweep { };

// A fault at call k, the printer put right and Get Status, then the same
// handler run clean: the printer takes exactly the clean run's stream, with
// no byte of the failed run in it, and the EEPROM ends as the clean run
// left it.
TEST_P(FaultThenRerun, AFaultLeavesNothingForTheNextRun)
{
    const auto [index, kind] = GetParam();
    const HandlerRow& row = Rows()[index];

    CallCounter counted;
    SentBytes cleanStream;
    cleanStream.skipReadyWaitInitialise = true;
    VirtualPrinter::Eeprom cleanEeprom{};
    {
        TestRig rig(Options());
        Prepare(rig, row);
        rig.printer.AddInterceptor(counted);
        rig.printer.AddInterceptor(cleanStream);
        rig.random.Seed(1);
        Act(rig, row);
        rig.Settle();
        cleanEeprom = WithoutCounters(rig.printer.Printer().EepromImage());
    }
    const int calls = kind == FaultKind::PaperJam ? counted.statusReads : counted.calls;
    for (const int k : CallsToRerun(calls)) {
        SCOPED_TRACE(testing::Message() << row.name << " k=" << k);
        // Records the run after the fault only.
        SentBytes rerun;
        rerun.recording = false;
        rerun.skipReadyWaitInitialise = true;
        TestRig rig(Options());
        Prepare(rig, row);
        SweepWatcher watcher(rig.printer.Printer(), kind, k);
        rig.printer.AddInterceptor(watcher);
        rig.printer.AddInterceptor(rerun);
        if (kind == FaultKind::NoResponse)
            rig.printer.Faults().FailCall(k, RC_NO_RESPONSE);
        Act(rig, row);
        rig.Settle();
        if (!watcher.Struck()) {
            EXPECT_GT(k, calls);
            continue;
        }

        // The printer put right, a minute later: the technician clears the
        // error and asks for the status.
        rig.printer.Faults().Clear();
        VirtualPrinter& printer = rig.printer.Printer();
        if (printer.State() == PRINTER_STATE_ERROR)
            printer.SetState(PRINTER_STATE_READY);
        rig.clock.Advance(60000);
        TFormAdjust& main = rig.program.FormAdjust();
        if (!main.isVisible()) {
            // Only the connection window's own failure leaves it to try again;
            // a sequence that ran on to the quit window has nothing to rerun.
            if (!rig.program.FormBoot().isVisible())
                continue;
        } else {
            // A connection that went through has nothing to rerun.
            if (row.reporting == Reporting::Connection)
                continue;
            main.GetStatusButton()->click();
            rig.Settle();
            EXPECT_FALSE(rig.program.Records().trials.Outstanding());
            if (row.backToStart) {
                ChooseAgain(rig, row.item);
                BeforeAndFill(rig, row);
            }
        }

        const std::size_t errors = printer.ProtocolErrorCount();
        rig.random.Seed(1);
        rerun.recording = true;
        Act(rig, row);
        rig.Settle();
        EXPECT_TRUE(rerun.bytes == cleanStream.bytes)
            << "the rerun sent " << rerun.bytes.size() << " bytes, the clean run " << cleanStream.bytes.size();
        EXPECT_EQ(printer.ProtocolErrorCount(), errors);
        const VirtualPrinter::Eeprom now = WithoutCounters(printer.EepromImage());
        for (std::size_t address = 0; address < now.size(); ++address) {
            if (std::find(row.measured.begin(), row.measured.end(), address) == row.measured.end()) {
                EXPECT_EQ(int{now[address]}, int{cleanEeprom[address]}) << "EEPROM byte " << address;
            }
        }
        if (HasFailure())
            return;
    }
}

std::string RowName(const testing::TestParamInfo<FaultSweep::ParamType>& info)
{
    const auto [index, kind] = info.param;
    const char* kinds[] = {"NoResponse", "ChannelError", "PaperJam"};
    return std::string(Rows()[index].name) + "_" + kinds[static_cast<int>(kind)];
}

INSTANTIATE_TEST_SUITE_P(Handlers, FaultThenRerun,
                         testing::Combine(testing::ValuesIn(RowIndices()),
                                          testing::Values(FaultKind::NoResponse, FaultKind::PaperJam)),
                         RowName);

INSTANTIATE_TEST_SUITE_P(Handlers, FaultSweep,
                         testing::Combine(testing::ValuesIn(RowIndices()),
                                          testing::Values(FaultKind::NoResponse, FaultKind::ChannelError,
                                                          FaultKind::PaperJam)),
                         RowName);

} // namespace
