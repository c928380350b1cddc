// Every write of pictava-service sends the printer what the window's
// handler sends for the same values, call for call, and says what the
// window says. Both run in this process on a virtual printer of their own
// with virtual time, from the same factory EEPROM.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "callrecorder.h"
#include "itempaneltest.h"
#include "scopedhome.h"
#include "servicetool/servicecommands.h"
#include "servicetool/serviceprinter.h"
#include "virtualclock.h"
#include "virtualprinter/virtualprinterstack.h"
#include "widgets/clickpanel.h"

namespace {

// The tool's printer: the window's kind of virtual printer, every call recorded.
class RecordedPrinter {
public:
    // The constructor body runs after every member is built, so the recorder is attached to a
    // finished stack and sees each call made through its link from the first one on.
    RecordedPrinter() { stack.AddInterceptor(calls); }

    // Declared before the stack because the stack is built with it; swapping the two would hand
    // the stack a clock not yet constructed.
    VirtualClock clock;
    VirtualPrinterStack stack{clock, VirtualPrinterStack::Options{}};
    CallRecorder calls;
};

// Hands the tool the recorded printer's link and clock without owning them, so the RecordedPrinter
// must outlive every BorrowedPrinter made from it.
class BorrowedPrinter final : public ServicePrinter {
public:
    explicit BorrowedPrinter(RecordedPrinter& printer)
        : printer_(printer)
    {
    }
    DeviceLink& Link() override { return printer_.stack.Link(); }
    Clock& PrinterClock() override { return printer_.clock; }

private:
    RecordedPrinter& printer_;
};

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::vector<std::string> calls;
};

// The tool has written to the file, leaving its position at the end; rewinding first is what lets
// the byte-by-byte loop see the text.
std::string ReadAll(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    return text;
}

// One command line of the tool, in this process, on a fresh printer.
ToolRun RunTool(std::vector<const char*> arguments)
{
    // Declared before the commands, so it is destroyed after them and after any BorrowedPrinter
    // their factory returned.
    RecordedPrinter printer;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // The factory ignores the settings and always lends this one printer; standard error goes to a
    // file that is never read, so only standard output is compared.
    ServiceCommands commands(
        {.out = out, .err = err, .in = stdin, .inputTerminal = false, .errorTerminal = false},
        [&](const ServiceCommands::Settings&) { return std::make_unique<BorrowedPrinter>(printer); }, {});
    // Main takes an argv-style list, so the program name goes in front of the arguments.
    arguments.insert(arguments.begin(), "pictava-service");
    ToolRun run;
    run.exitCode = commands.Main(static_cast<int>(arguments.size()), arguments.data());
    run.out = ReadAll(out);
    std::fclose(out);
    std::fclose(err);
    // Copied out while the printer, and so its recorder, still exists.
    run.calls = printer.calls.lines;
    return run;
}

// The calls of the command's own work: those after the connection and
// "Get Status" every command starts with, before the port's close.
std::vector<std::string> WorkCalls(const std::vector<std::string>& calls)
{
    // A status run on a fresh printer gives the baseline: the opening calls every command shares,
    // then the port's close as its last call.
    const std::vector<std::string> status = RunTool({"status"}).calls;
    EXPECT_GE(calls.size(), status.size());
    // Without this guard the iterator arithmetic below would run past the ends of a trace shorter
    // than the baseline.
    if (calls.size() < status.size())
        return {};
    // Example: a 5-call baseline gives opened = 4; a 9-call trace then keeps indices 4 to 7, the 4
    // calls between the shared opening and the final close.
    const std::size_t opened = status.size() - 1;
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + static_cast<long>(opened)),
              std::vector<std::string>(status.begin(), status.end() - 1));
    EXPECT_EQ(calls.back(), status.back()) << "the port closed last";
    return {calls.begin() + static_cast<long>(opened), calls.end() - 1};
}

// A single write as both sides do it: the name becomes the test's name, the arguments are the
// tool's command line, and the item is the window's panel to choose.
struct WriteCase {
    const char* name;
    std::vector<const char*> arguments;
    const char* item;
    // What the technician does in the window, on its panel.
    std::function<void(ItemPanelTest&)> handler;
};

// Re-exposes ItemPanelTest's protected helpers so the free handler lambdas can drive the panel;
// TestBody is empty because this object only serves as a window, not as a test of its own.
class WindowTraceFixture : public ItemPanelTest {
public:
    void TestBody() override { }
    using ItemPanelTest::Button;
    using ItemPanelTest::Edit;
    using ItemPanelTest::Press;
    using ItemPanelTest::Type;
    // Sets the box directly, with no settle.
    void Tick(const char* name, bool on) { main.findChild<QCheckBox*>(name)->setChecked(on); }
    void ClickOn(const char* name)
    {
        QTest::mouseClick(main.findChild<ClickPanel*>(name), Qt::LeftButton);
        // Settling lets the panel's handler finish before its calls are read.
        rig.Settle();
    }
    QStringList Lines() const { return ItemPanelTest::Lines(); }
    using ItemPanelTest::rig;
};

// Clears all five replacement boxes, then ticks the main board and, only when measuring, both
// shafts; true matches the tool's --measure case and false its --default case.
void Measure(WindowTraceFixture& window, bool measure)
{
    for (const char* box : {"ReplaceMainBoardCheckBox", "ReplacePSBoardCheckBox", "ReplaceCRMotorCheckBox",
                            "ReplaceCRMainShaftCheckBox", "ReplaceCRSubShaftCheckBox"})
        window.Tick(box, false);
    window.Tick("ReplaceMainBoardCheckBox", true);
    window.Tick("ReplaceCRMainShaftCheckBox", measure);
    window.Tick("ReplaceCRSubShaftCheckBox", measure);
    // Cleared just before the press, so only the press's own calls are compared.
    window.rig.calls.Clear();
    window.Press("CRHeatProtectOffsetOKBtn");
}

const std::vector<WriteCase>& Cases()
{
    // Built once and shared by the test body and the name generator, which both index it.
    static const std::vector<WriteCase> cases = {
        {"HeadId",
         {"-y", "head-id", "--set", "000000000AAAAAAAAAAAAA01V"},
         "Head ID",
         [](ItemPanelTest& w) {
             // The cast holds because the test only ever passes a WindowTraceFixture.
             auto& window = static_cast<WindowTraceFixture&>(w);
             window.Type("HeadIDInputEdit", "000000000AAAAAAAAAAAAA01V");
             // Each handler clears the recorder after filling the fields and right before the
             // button press, so typing is not part of the compared trace.
             window.rig.calls.Clear();
             window.Press("HeadIDInputOKBtn");
         }},
        {"UsbId",
         {"-y", "usb-id", "--set", "4100J00777"},
         "USB ID",
         [](ItemPanelTest& w) {
             auto& window = static_cast<WindowTraceFixture&>(w);
             window.Type("USBIDInputEdit", "4100J00777");
             window.rig.calls.Clear();
             window.Press("USBIDInputOKBtn");
         }},
        {"Ieee1394Id",
         {"-y", "ieee1394-id", "--set", "00000B1234"},
         "IEEE1394 ID",
         [](ItemPanelTest& w) {
             auto& window = static_cast<WindowTraceFixture&>(w);
             window.Type("IEEE1394IDInputEdit", "00000B1234");
             window.rig.calls.Clear();
             window.Press("IEEE1394IDInputOKBtn");
         }},
        {"MarketSetting",
         {"-y", "market", "--set"},
         "Market setting",
         [](ItemPanelTest& w) {
             auto& window = static_cast<WindowTraceFixture&>(w);
             window.rig.calls.Clear();
             window.Press("DefaultSetOKBtn");
         }},
        {"WasteInkReset",
         {"-y", "waste-ink", "--reset"},
         "Waste Ink Pad counter",
         [](ItemPanelTest& w) {
             auto& window = static_cast<WindowTraceFixture&>(w);
             window.rig.calls.Clear();
             window.Press("ProCounterClearBtn");
         }},
        {"Bid",
         {"-y", "bid", "--set", "vsd1-black=5", "--set", "vsd4-color=-3"},
         "Bi-D adjustment",
         [](ItemPanelTest& w) {
             auto& window = static_cast<WindowTraceFixture&>(w);
             // The Bi-D input fields are filled only after this button has been pressed.
             window.Press("BidPrintShowInputBtn");
             window.Edit("BidVSD1BkInputEdit")->setText("5");
             window.Edit("BidVSD4CLInputEdit")->setText("-3");
             window.rig.calls.Clear();
             window.Press("BidInputOKBtn");
         }},
        {"Pf",
         {"-y", "pf", "--set", "-2"},
         "PF adjustment",
         [](ItemPanelTest& w) {
             auto& window = static_cast<WindowTraceFixture&>(w);
             window.Type("PFAdjustDataEdit", "-2");
             window.rig.calls.Clear();
             window.Press("PFAdjustInputBtn");
         }},
        {"FirstDot",
         {"-y", "first-dot", "--set", "5"},
         "First dot position adjustment",
         [](ItemPanelTest& w) {
             auto& window = static_cast<WindowTraceFixture&>(w);
             window.Edit("LandMarginInputEdit")->setText("5");
             window.rig.calls.Clear();
             window.Press("LandMarginInputBtn");
         }},
        {"PwSensor",
         {"-y", "pw", "--set", "top=2", "--set", "right=-4"},
         "PW sensor adjustment",
         [](ItemPanelTest& w) {
             auto& window = static_cast<WindowTraceFixture&>(w);
             window.Edit("PWSensorHMYUEdit")->setText("2");
             window.Edit("PWSensorHMXUEdit")->setText("-4");
             window.rig.calls.Clear();
             window.Press("PWSensorInputBtn");
         }},
        {"PixelShift",
         {"-y", "pixel-shift", "--set", "c=-1"},
         "Pixel shift adjustment",
         [](ItemPanelTest& w) {
             auto& window = static_cast<WindowTraceFixture&>(w);
             window.Edit("ColorShiftCInputEdit")->setText("-1");
             window.rig.calls.Clear();
             window.Press("ColorShiftInputOKBtn");
         }},
        {"CrDispersionMeasured",
         {"-y", "cr-dispersion", "--measure"},
         "CR motor drive dispersion",
         [](ItemPanelTest& w) { Measure(static_cast<WindowTraceFixture&>(w), true); }},
        {"CrDispersionDefault",
         {"-y", "cr-dispersion", "--default"},
         "CR motor drive dispersion",
         [](ItemPanelTest& w) { Measure(static_cast<WindowTraceFixture&>(w), false); }},
        {"Restore",
         {"-y", "restore"},
         "EEPROM data copy",
         [](ItemPanelTest& w) {
             // The restore has no file argument here; it loads the backup the test wrote into the
             // fresh home first.
             auto& window = static_cast<WindowTraceFixture&>(w);
             window.rig.calls.Clear();
             window.ClickOn("EepDataCopyLoadStartPnl");
         }},
    };
    return cases;
}

class WindowTraceTest : public testing::TestWithParam<std::size_t> { };

TEST_P(WindowTraceTest, ToolSendsWhatTheWindowSends)
{
    // A fresh home per case keeps one case's backup file from reaching another.
    const WriteCase& c = Cases()[GetParam()];
    // The restore reads the program's own backup, written here first.
    const ScopedHome home;
    // The backup runs on its own fresh printer, built like every other from the same factory
    // EEPROM.
    ASSERT_EQ(RunTool({"backup"}).exitCode, 0);

    const ToolRun tool = RunTool(c.arguments);
    EXPECT_EQ(tool.exitCode, 0) << tool.out;
    const std::vector<std::string> toolWork = WorkCalls(tool.calls);
    ASSERT_FALSE(toolWork.empty());

    // The window works on a printer of its own, so nothing the tool wrote reaches it.
    WindowTraceFixture window;
    window.rig.ChooseItem(c.item);
    c.handler(window);
    // The tool's work calls, stripped of the shared opening and close, must equal the window's
    // calls from the press on.
    EXPECT_EQ(toolWork, window.rig.calls.lines);
    // Blank lines are dropped from the tool's output before it is compared line by line with the
    // window's text.
    EXPECT_EQ(QString::fromStdString(tool.out).split('\n', Qt::SkipEmptyParts), window.Lines());
}

// The range's upper bound must equal the number of cases, thirteen; adding a case without raising
// it leaves that case unrun.
INSTANTIATE_TEST_SUITE_P(Writes, WindowTraceTest, testing::Range<std::size_t>(0, 13),
                         [](const testing::TestParamInfo<std::size_t>& param) {
                             return std::string(Cases()[param.param].name);
                         });

} // namespace
