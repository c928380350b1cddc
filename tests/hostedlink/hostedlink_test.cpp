// The link host under wine with the stand-in libraries, through HostedLink.
// Skipped where the host or wine cannot run (the sanitizer build, a machine
// without wine32), unless PICTAVA_REQUIRE_WINE is set, as the test command
// does where it installed wine.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "hostedlink/hostportlister.h"
#include "hostedlinktest.h"
#include "link/interceptedlink.h"
#include "link/linktracer.h"
#include "platform/fixedportlister.h"
#include "platform/seededrandom.h"
#include "procedures/programrecords.h"
#include "recordingfatalstop.h"
#include "scopedhome.h"
#include "scripteddialogservice.h"
#include "tempdir.h"
#include "virtualclock.h"
#include "virtualprinter/virtualprinter.h"
#include "virtualprinter/virtualprinterlink.h"

namespace {

namespace fs = std::filesystem;

// What the program's own objects do at the bench, each call traced: connect,
// Get Status, a Bi-D value written and read back, the EEPROM backup.
std::string BenchTrace(DeviceLink& inner)
{
    std::ostringstream trace;
    LinkTracer tracer(trace);
    InterceptedLink link(inner);
    link.AddInterceptor(tracer);
    VirtualClock clock;
    ScriptedDialogService dialogs;
    FixedPortLister ports(VirtualPrinterLink::PortNames());
    SeededRandom random(1);
    RecordingFatalStop fatal;
    ProgramServices services{clock, dialogs, ports, random, link, fatal};
    ProgramRecords records(services, PrintFileFolders());
    const ScopedHome home;

    records.connection.SetFactoryKey();
    EXPECT_TRUE(records.connection.Connect(VirtualPrinterLink::USB_PORT, false).Ok());
    EXPECT_EQ(records.status.ReadPrinterStatus(), RC_OK);
    EXPECT_EQ(records.status.PrinterState(), PRINTER_STATE_READY);
    EXPECT_EQ(records.bid.WriteBidValue(true, DOT_VSD1, "12"), RC_OK);
    std::string text;
    EXPECT_EQ(records.bid.ReadBidValue(true, DOT_VSD1, text), RC_OK);
    EXPECT_EQ(text, "12");
    EXPECT_EQ(records.eepromCopy.BackupEeprom(), RC_OK);
    char hex[2] = {};
    link.BinaryToHexAscii(0x3C, hex);
    std::uint8_t value = 0;
    EXPECT_EQ(link.HexAsciiToBinary("a5", &value), 1);
    records.connection.Disconnect();
    return trace.str();
}

// Through the host, both conventions, the bench's calls are those of the
// virtual printer in the program, call for call and byte for byte.
TEST_F(HostedLinkTest, TracesTheSameCallsAsTheVirtualPrinterInProcess)
{
    VirtualClock clock;
    VirtualPrinter printer(clock, MODEL_LINE_4100);
    VirtualPrinterLink inProcess(printer);
    const std::string expected = BenchTrace(inProcess);
    ASSERT_NE(expected.find("\"op\":\"D4ReadEeprom\""), std::string::npos);

    for (const fs::path& folder : {STANDIN, STANDIN_CDECL}) {
        SCOPED_TRACE(folder.filename().string());
        fs::remove(files_.Path() / "standin.eep");
        HostedLink hosted(Options(folder));
        EXPECT_EQ(hosted.Missing(), "");
        const std::string trace = BenchTrace(hosted);
        EXPECT_TRUE(hosted.LastFault().isEmpty()) << hosted.LastFault().toStdString();
        ExpectSameLines(trace, expected);
    }
}

// The connection window's ports come from the host's system, filtered as
// the connection window filters them (wine's spooler lists LPT1: to LPT3:
// beside its COM ports).
TEST_F(HostedLinkTest, ListsThePrinterPortsOfTheHostsSystem)
{
    HostedLink hosted(Options(STANDIN));
    HostPortLister lister(hosted);
    const std::optional<std::vector<std::string>> ports = lister.PrinterPorts();
    ASSERT_TRUE(ports.has_value()) << hosted.LastFault().toStdString();
    EXPECT_NE(std::find(ports->begin(), ports->end(), "LPT1:"), ports->end());
    for (const std::string& port : *ports)
        EXPECT_TRUE(port.starts_with("LPT") || port.starts_with("USB") || port.starts_with("VXUSB")) << port;
}

// Each fault leaves a code the program shows as it would for that fault,
// and the next call after a broken host starts a fresh one.
TEST_F(HostedLinkTest, TurnsEveryFaultIntoAResultCode)
{
    // A library or one function left out: the host names it, and every
    // operation answers RC_DLL_MISSING, the hex conversions too.
    {
        HostedLink hosted(Options(Folder({STANDIN / "D4COMM.DLL", STANDIN / "DATAMANU.DLL"})));
        EXPECT_EQ(hosted.Missing(), "OSSWITCH.DLL missing");
        EXPECT_EQ(hosted.PortOpenByOsSw(VirtualPrinterLink::USB_PORT), RC_DLL_MISSING);
        EXPECT_EQ(hosted.SetD4CommandRCode(FACTORY_KEY_1, FACTORY_KEY_2), RC_DLL_MISSING);
        EXPECT_TRUE(hosted.HostRunning());
    }
    {
        HostedLink hosted(
            Options(Folder({STANDIN / "OSSWITCH.DLL", STANDIN / "D4COMM.DLL", STANDIN_PARTIAL / "DATAMANU.DLL"})));
        EXPECT_EQ(hosted.Missing(), "DATAMANU.DLL: HexAsciiToBinary missing");
        EXPECT_EQ(hosted.PortOpenByOsSw(VirtualPrinterLink::USB_PORT), RC_DLL_MISSING);
        std::uint8_t value = 0;
        EXPECT_EQ(hosted.HexAsciiToBinary("A5", &value), 0);
    }

    struct Case {
        const char* fault;
        int deadlineMs;
        const char* said;
    };
    const Case cases[] = {
        {"die", HostedLink::DEFAULT_DEADLINE_MS, "ended"},
        // The only real wait: the deadline of a host that never answers.
        {"hang", 500, "did not answer in time"},
        {"garble", HostedLink::DEFAULT_DEADLINE_MS, "garbled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // The host's library reads the variable the host started with.
        auto fault = std::make_unique<ScopedVariable>("PICTAVA_STANDIN_FAULT", c.fault);
        HostedLink hosted(Options(STANDIN, c.deadlineMs));
        std::uint8_t flag = 0;
        ASSERT_EQ(hosted.PortOpenByOsSw(VirtualPrinterLink::USB_PORT), RC_OK);
        ASSERT_EQ(hosted.D4Negotiation(&flag), RC_OK);
        QElapsedTimer waited;
        waited.start();
        EXPECT_EQ(hosted.D4Reset(&flag), RC_NO_RESPONSE);
        EXPECT_GE(waited.elapsed(), c.deadlineMs == HostedLink::DEFAULT_DEADLINE_MS ? 0 : c.deadlineMs);
        EXPECT_LT(waited.elapsed(), 10000);
        EXPECT_NE(hosted.LastFault().toStdString().find(c.said), std::string::npos) << hosted.LastFault().toStdString();
        EXPECT_FALSE(hosted.HostRunning());
        // The program's reconnect reaches a fresh host.
        fault.reset();
        EXPECT_EQ(hosted.PortOpenByOsSw(VirtualPrinterLink::USB_PORT), RC_OK);
        EXPECT_EQ(hosted.D4Negotiation(&flag), RC_OK);
        EXPECT_TRUE(hosted.HostRunning());
    }
}

// The host itself, spoken to without HostedLink: a frame out of bounds is
// answered with an error frame and ends the host (exit code 3), the end of
// its input ends it cleanly, and a call before the hello is refused.
TEST_F(HostedLinkTest, TheHostRefusesBadFramesAndEndsWithItsInput)
{
    const auto run = [&](const std::vector<std::uint8_t>& input, bool closeInput) {
        QProcess host;
        host.start(Wine(), {HOST, QString::fromStdString(WinePath(STANDIN))});
        EXPECT_TRUE(host.waitForStarted());
        host.write(reinterpret_cast<const char*>(input.data()), static_cast<qint64>(input.size()));
        if (closeInput)
            host.closeWriteChannel();
        EXPECT_TRUE(host.waitForFinished(HostedLink::DEFAULT_DEADLINE_MS));
        const QByteArray output = host.readAllStandardOutput();
        FrameReader reader;
        reader.Feed(std::span(reinterpret_cast<const std::uint8_t*>(output.constData()),
                              static_cast<std::size_t>(output.size())));
        std::vector<HostMessage> replies;
        HostMessage message;
        while (reader.Next(message) == FrameReader::Result::Message)
            replies.push_back(message);
        EXPECT_EQ(reader.Pending(), 0u);
        return std::pair(host.exitCode(), replies);
    };
    const std::vector<std::uint8_t> hello = HostMessage::Hello().Encode();
    std::vector<std::uint8_t> helloThenGarbage = hello;
    helloThenGarbage.insert(helloThenGarbage.end(), {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3});

    const auto [cleanExit, cleanReplies] = run(hello, true);
    EXPECT_EQ(cleanExit, 0);
    ASSERT_EQ(cleanReplies.size(), 1u);
    EXPECT_EQ(cleanReplies[0].kind, HostMessage::Kind::Hello);

    const auto [badExit, badReplies] = run(helloThenGarbage, false);
    EXPECT_EQ(badExit, 3);
    ASSERT_EQ(badReplies.size(), 2u);
    EXPECT_EQ(badReplies[1].kind, HostMessage::Kind::Error);
    EXPECT_NE(badReplies[1].Text().find("out of bounds"), std::string_view::npos);

    const auto [earlyExit, earlyReplies] =
        run(HostMessage::Call(static_cast<std::uint8_t>(LinkOp::D4Reset)).Encode(), false);
    EXPECT_EQ(earlyExit, 3);
    ASSERT_EQ(earlyReplies.size(), 1u);
    EXPECT_EQ(earlyReplies[0].kind, HostMessage::Kind::Error);
}

// Without wine there is no host: every call says the libraries cannot be
// used, never a hang.
TEST(HostedLinkWithoutWineTest, AnswersDllMissingWhenTheHostCannotStart)
{
    HostedLink hosted({.hostProgram = "pictava-linkhost.exe",
                       .libraryFolder = "/nowhere",
                       .wine = "/nonexistent/wine",
                       .deadlineMs = HostedLink::DEFAULT_DEADLINE_MS});
    EXPECT_EQ(hosted.PortOpenByOsSw(VirtualPrinterLink::USB_PORT), RC_DLL_MISSING);
    EXPECT_FALSE(hosted.LastFault().isEmpty());
    std::uint8_t value = 0;
    EXPECT_EQ(hosted.HexAsciiToBinary("A5", &value), 0);
    EXPECT_EQ(value, 0xFF);
}

} // namespace
