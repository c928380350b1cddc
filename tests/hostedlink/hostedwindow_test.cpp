// The window program through the link host, as at the bench: the same
// clicks on the virtual printer in the program and on the stand-in
// libraries under the host make the same calls; and each way the maker's
// side can fail leaves the window usable with the program's own words.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/adjustprogram.h"
#include "frame/formadjust.h"
#include "frame/formboot.h"
#include "frame/messagearea.h"
#include "hostedlinktest.h"
#include "link/interceptedlink.h"
#include "link/linktracer.h"
#include "platform/fixedportlister.h"
#include "platform/seededrandom.h"
#include "printfilesfolder.h"
#include "recordingfatalstop.h"
#include "scopedhome.h"
#include "scripteddialogservice.h"
#include "steppingclock.h"
#include "testrig.h"
#include "virtualclock.h"
#include "virtualprinter/virtualprinter.h"
#include "virtualprinter/virtualprinterlink.h"

namespace {

namespace fs = std::filesystem;

// The window program on any printer, as main.cpp builds it, with virtual
// time, scripted boxes and every call traced.
class LinkedProgram {
public:
    explicit LinkedProgram(DeviceLink& printer)
        : link_(printer)
        , program({clock, dialogs, ports, random, link_, fatal})
    {
        link_.AddInterceptor(tracer_);
    }

    // Connects through the connection window: the first model, the USB port.
    void Connect()
    {
        program.Start();
        TFormBoot& boot = program.FormBoot();
        boot.findChild<QComboBox*>("ModelNameCombo")->setCurrentIndex(0);
        auto* portList = boot.findChild<QComboBox*>("InterfaceCombo");
        portList->setCurrentIndex(portList->findText("USB001"));
        boot.findChild<QPushButton*>("PortSelectOKBtn")->click();
    }

    void Settle()
    {
        if (Main().DisableTimer()->isActive())
            Main().DisableTimerTimer();
    }

    // Chooses the item, fills its edits and clicks its buttons in turn.
    void Use(const char* item, std::vector<std::pair<const char*, const char*>> fills, std::vector<const char*> clicks)
    {
        if (item != nullptr) {
            ASSERT_TRUE(ChooseItemIn(Main(), item)) << item;
            Settle();
        }
        for (const auto& [edit, text] : fills) {
            auto* field = Main().findChild<QLineEdit*>(edit);
            ASSERT_NE(field, nullptr) << edit;
            field->setText(text);
        }
        for (const char* name : clicks) {
            auto* button = Main().findChild<QAbstractButton*>(name);
            ASSERT_NE(button, nullptr) << name;
            button->click();
            Settle();
        }
    }

    TFormAdjust& Main() { return program.FormAdjust(); }
    QString Message() { return Main().StatusMemo()->Text(); }
    std::string Trace() const { return trace_.str(); }

    VirtualClock clock;
    ScriptedDialogService dialogs;
    FixedPortLister ports{VirtualPrinterLink::PortNames()};
    SeededRandom random{1};
    RecordingFatalStop fatal;

private:
    std::ostringstream trace_;
    LinkTracer tracer_{trace_};
    InterceptedLink link_;

public:
    AdjustProgram program;
};

// A bench session: Get Status, a Bi-D print, a value written and read
// back, the EEPROM backed up and restored, the A3+ check page.
std::string BenchSession(DeviceLink& printer)
{
    LinkedProgram bench(printer);
    bench.Connect();
    EXPECT_TRUE(bench.Main().isVisible());
    bench.Main().GetStatusButton()->click();
    bench.Settle();
    bench.Use("Bi-D adjustment", {}, {"BidPrintOKBtn", "BidPrintShowInputBtn"});
    bench.Use(nullptr, {{"BidVSD1BkInputEdit", "5"}, {"BidVSD2CLInputEdit", "-7"}},
              {"BidInputOKBtn", "BidInputCheckBtn"});
    EXPECT_EQ(bench.Main().findChild<QLineEdit*>("BidVSD2CLInputEdit")->text(), "-7");
    bench.Use("EEPROM data copy", {}, {"EepDataCopyBackUpStartPnl", "EepDataCopyLoadStartPnl"});
    bench.Use("A3+ quality paper print", {}, {"A3PCheckPrintBtn"});
    EXPECT_TRUE(bench.Main().isEnabled());
    return bench.Trace();
}

class HostedWindowTest : public HostedLinkTest {
protected:
    void SetUp() override
    {
        HostedLinkTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        // The stand-in's printer keeps time as the one in process does.
        clock_ = std::make_unique<ScopedVariable>("PICTAVA_STANDIN_CLOCK", "steps");
        home_.emplace();
        UsePrintFiles();
    }

    // The printer's EEPROM byte as the stand-in keeps it in its file.
    std::uint8_t StandInByte(std::uint8_t address) const
    {
        std::ifstream in(files_.Path() / "standin.eep", std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return bytes.size() > address ? static_cast<std::uint8_t>(bytes[address]) : 0;
    }

    std::unique_ptr<ScopedVariable> clock_;
    std::optional<ScopedHome> home_;
};

// Clicks through the host make the calls, byte for byte, that the same
// clicks make on the virtual printer in the program, in both conventions.
TEST_F(HostedWindowTest, ABenchSessionSendsWhatTheVirtualPrinterGets)
{
    SteppingClock printerClock;
    VirtualPrinter printer(printerClock, MODEL_LINE_4100);
    VirtualPrinterLink inProcess(printer);
    const std::string expected = BenchSession(inProcess);
    ASSERT_NE(expected.find("\"op\":\"SendDataChannel\""), std::string::npos);

    for (const fs::path& folder : {STANDIN, STANDIN_CDECL}) {
        SCOPED_TRACE(folder.filename().string());
        fs::remove(files_.Path() / "standin.eep");
        HostedLink hosted(Options(folder));
        const std::string trace = BenchSession(hosted);
        EXPECT_TRUE(hosted.LastFault().isEmpty()) << hosted.LastFault().toStdString();
        ExpectSameLines(trace, expected);
    }
}

// What the technician meets when the maker's side fails: the right words,
// a window that answers, and the EEPROM write made at most once.
TEST_F(HostedWindowTest, EachFaultOfTheMakersSideLeavesTheWindowUsable)
{
    constexpr std::uint8_t ADDRESS = 0x6A;
    constexpr std::uint8_t VALUE = 0x5C;
    const std::string cableHint =
        "Communication error occurred.\nPlease confirm the power for printer and I/F cable connection.";
    struct Case {
        const char* name;
        std::vector<fs::path> libraries;
        const char* fault; // PICTAVA_STANDIN_FAULT, or null
        int deadlineMs;
        const char* wine; // null: the installed one
        // Refused at the connection window with this box, or, when empty,
        // connected; then the editor's write shows `message` first.
        std::string box;
        const char* message;
        // Whether the printer kept the failed write: a host killed after
        // the library wrote takes the stand-in's unsaved EEPROM with it.
        std::optional<bool> written;
    };
    const auto full = std::vector<fs::path>{STANDIN / "OSSWITCH.DLL", STANDIN / "D4COMM.DLL", STANDIN / "DATAMANU.DLL"};
    const auto cdecl = std::vector<fs::path>{STANDIN_CDECL / "OSSWITCH.DLL", STANDIN_CDECL / "D4COMM.DLL",
                                             STANDIN_CDECL / "DATAMANU.DLL"};
    const Case cases[] = {
        {"port library missing",
         {STANDIN / "D4COMM.DLL", STANDIN / "DATAMANU.DLL"},
         nullptr,
         HostedLink::DEFAULT_DEADLINE_MS,
         nullptr,
         "Cannot found the DLL files.",
         "",
         false},
        {"channel library missing",
         {STANDIN / "OSSWITCH.DLL", STANDIN / "DATAMANU.DLL"},
         nullptr,
         HostedLink::DEFAULT_DEADLINE_MS,
         nullptr,
         "Cannot found the DLL files.",
         "",
         false},
        {"conversion library missing",
         {STANDIN / "OSSWITCH.DLL", STANDIN / "D4COMM.DLL"},
         nullptr,
         HostedLink::DEFAULT_DEADLINE_MS,
         nullptr,
         "Cannot found the DLL files.",
         "",
         false},
        {"one function missing",
         {STANDIN / "OSSWITCH.DLL", STANDIN / "D4COMM.DLL", STANDIN_PARTIAL / "DATAMANU.DLL"},
         nullptr,
         HostedLink::DEFAULT_DEADLINE_MS,
         nullptr,
         "Cannot found the DLL files.",
         "",
         false},
        {"wine missing", full, nullptr, HostedLink::DEFAULT_DEADLINE_MS, "/nonexistent/wine",
         "Cannot found the DLL files.", "", false},
        {"the other convention", cdecl, nullptr, HostedLink::DEFAULT_DEADLINE_MS, nullptr, "", "", true},
        {"host killed in the write", full, "die@D4WriteEeprom", HostedLink::DEFAULT_DEADLINE_MS, nullptr, "",
         "Communication error occurred.", false},
        // The test's only real wait: a deadline of half a second.
        {"host never answers", full, "hang@D4WriteEeprom", 500, nullptr, "", "Communication error occurred.", false},
        {"frame out of bounds", full, "garble@D4WriteEeprom", HostedLink::DEFAULT_DEADLINE_MS, nullptr, "",
         "Communication error occurred.", std::nullopt},
        {"frame of no kind", full, "junk@D4WriteEeprom", HostedLink::DEFAULT_DEADLINE_MS, nullptr, "",
         "Communication error occurred.", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(files_.Path() / "standin.eep");
        std::optional<ScopedVariable> fault;
        if (c.fault != nullptr)
            fault.emplace("PICTAVA_STANDIN_FAULT", c.fault);
        HostedLink::Options options = Options(Folder(std::initializer_list<fs::path>{}), c.deadlineMs);
        const fs::path folder = fs::path(options.libraryFolder.toStdString());
        for (const fs::path& library : c.libraries)
            fs::copy_file(library, folder / library.filename());
        if (c.wine != nullptr)
            options.wine = c.wine;
        HostedLink hosted(options);
        LinkedProgram bench(hosted);
        bench.Connect();
        if (!c.box.empty()) {
            ASSERT_EQ(bench.dialogs.Shown().size(), 1u);
            EXPECT_EQ(bench.dialogs.Shown().front().text, c.box);
            EXPECT_TRUE(bench.program.FormBoot().isVisible());
            EXPECT_TRUE(bench.program.FormBoot().isEnabled());
            EXPECT_FALSE(bench.Main().isVisible());
            continue;
        }
        ASSERT_TRUE(bench.Main().isVisible()) << hosted.LastFault().toStdString();
        const std::uint8_t before = StandInByte(ADDRESS);
        ASSERT_NE(before, VALUE);
        const auto writes = [&bench] {
            const std::string trace = bench.Trace();
            std::size_t count = 0;
            for (auto at = trace.find("\"D4WriteEeprom\""); at != std::string::npos;
                 at = trace.find("\"D4WriteEeprom\"", at + 1))
                ++count;
            return count;
        };
        // A host that keeps the program waiting does not freeze the window:
        // its events go on (a timer's here) while the call waits.
        bool eventsWentOn = false;
        QTimer::singleShot(100, [&eventsWentOn] { eventsWentOn = true; });
        bench.Use("EEPROM data", {{"EepromInputAddrEdit", "6A"}, {"EepromInputDataEdit", "5C"}}, {"EepromInputOKBtn"});
        EXPECT_EQ(writes(), 1u);
        if (c.deadlineMs < HostedLink::DEFAULT_DEADLINE_MS) {
            EXPECT_TRUE(eventsWentOn);
        }
        EXPECT_TRUE(bench.Main().isEnabled());
        EXPECT_TRUE(bench.Main().GetStatusButton()->isEnabled());
        EXPECT_TRUE(bench.Message().startsWith(c.message)) << bench.Message().toStdString();
        // The write happened once or not at all; after Get Status the
        // technician's second try reaches a fresh host and stores it.
        if (c.written.has_value()) {
            EXPECT_EQ(StandInByte(ADDRESS), *c.written ? VALUE : before);
        }
        fault.reset();
        bench.Main().GetStatusButton()->click();
        bench.Settle();
        bench.Use(nullptr, {}, {"EepromInputOKBtn"});
        EXPECT_EQ(StandInByte(ADDRESS), VALUE) << bench.Message().toStdString();
    }
}

} // namespace
