// The link host's protocol without a host: HostClient over a scripted
// process that answers, dies, hangs or garbles. Each failure is a result
// code the program knows, and the next call starts a fresh host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostlink/hostclient.h"
#include "hostlink/hostprocess.h"

namespace {

// A host whose answers the test chooses; it keeps no time, so a hang is
// a read that finds nothing.
class ScriptedHost final : public HostProcess {
public:
    enum class Answer {
        Reply, // the reply the call asks for
        Die, // the process ends in the middle of the call
        Hang, // nothing comes
        Garble, // a frame length out of bounds
        Refuse, // an error frame
        OtherReply, // the reply to another operation
    };

    bool Start(const std::string& program, const std::vector<std::string>& arguments, int, std::string& error) override
    {
        ++starts;
        started = {program};
        started.insert(started.end(), arguments.begin(), arguments.end());
        if (!startable) {
            error = "no such program";
            return false;
        }
        running = true;
        reader = FrameReader();
        return true;
    }
    bool Running() const override { return running; }
    void Write(std::span<const std::uint8_t> bytes) override
    {
        reader.Feed(bytes);
        HostMessage request;
        while (reader.Next(request) == FrameReader::Result::Message)
            Respond(request);
    }
    ReadResult Read(std::vector<std::uint8_t>& bytes, int) override
    {
        if (!pending.empty()) {
            bytes.insert(bytes.end(), pending.begin(), pending.end());
            pending.clear();
            return ReadResult::Data;
        }
        return running ? ReadResult::TimedOut : ReadResult::Ended;
    }
    void Stop(int waitMs) override
    {
        running = false;
        stopWaits.push_back(waitMs);
    }
    std::int64_t ProcessId() const override { return running ? 1 : 0; }

    bool startable = true;
    bool running = false;
    int starts = 0;
    std::vector<std::string> started;
    std::vector<int> stopWaits;
    // How the next call (not the hello) is answered; then Reply again.
    Answer next = Answer::Reply;

private:
    void Respond(const HostMessage& request)
    {
        if (request.kind == HostMessage::Kind::Hello) {
            Put(HostMessage::Hello());
            return;
        }
        const Answer answer = next;
        next = Answer::Reply;
        switch (answer) {
        case Answer::Reply:
            Put(HostMessage::Reply(request.op, RC_OK, 0x42));
            break;
        case Answer::Die:
            running = false;
            break;
        case Answer::Hang:
            break;
        case Answer::Garble:
            pending.insert(pending.end(), {0xFF, 0xFF, 0xFF, 0x7F});
            break;
        case Answer::Refuse:
            Put(HostMessage::Error("no"));
            break;
        case Answer::OtherReply:
            Put(HostMessage::Reply(static_cast<std::uint8_t>(request.op + 1), RC_OK));
            break;
        }
    }
    void Put(const HostMessage& message)
    {
        const std::vector<std::uint8_t> frame = message.Encode();
        pending.insert(pending.end(), frame.begin(), frame.end());
    }

    FrameReader reader;
    std::vector<std::uint8_t> pending;
};

HostClient::Options Options()
{
    return {.hostProgram = "pictava-linkhost.exe",
            .libraryFolder = HostClient::WinePath("/libs"),
            .wine = "wine",
            .deadlineMs = 10,
            .startDeadlineMs = 10,
            .warn = {}};
}

TEST(HostClient, StartsTheHostThroughWineAndReadsItsReply)
{
    ScriptedHost host;
    HostClient client(host, Options());
    std::uint8_t value = 0;
    std::uint8_t flag = 0;
    EXPECT_EQ(client.D4ReadEeprom(0x60, &value, &flag), RC_OK);
    EXPECT_EQ(value, 0x42);
    EXPECT_EQ(host.started, (std::vector<std::string>{"wine", "pictava-linkhost.exe", "Z:\\libs"}));
    EXPECT_EQ(client.LastFault(), "");
    EXPECT_EQ(client.D4ReadEeprom(0x61, &value, &flag), RC_OK);
    EXPECT_EQ(host.starts, 1) << "one host serves call after call";
}

TEST(HostClient, EveryBrokenHostIsNoResponseAndTheNextCallStartsAFreshOne)
{
    struct Case {
        ScriptedHost::Answer answer;
        const char* fault;
        // How long each stop waited: a failed host is not waited for,
        // and one that ended needs no stop.
        std::vector<int> stops;
    };
    for (const Case& c : {Case{ScriptedHost::Answer::Die, "the link host ended", {}},
                          Case{ScriptedHost::Answer::Hang, "the link host did not answer in time", {0}},
                          Case{ScriptedHost::Answer::Garble, "the link host's answer is garbled", {0}},
                          Case{ScriptedHost::Answer::Refuse, "the link host refused a frame: no", {0}},
                          Case{ScriptedHost::Answer::OtherReply, "the link host answered another request", {0}}}) {
        SCOPED_TRACE(c.fault);
        ScriptedHost host;
        std::vector<std::string> warnings;
        HostClient::Options options = Options();
        options.warn = [&](const std::string& text) { warnings.push_back(text); };
        HostClient client(host, options);
        std::uint8_t flag = 0;
        ASSERT_EQ(client.D4Reset(&flag), RC_OK);
        host.next = c.answer;
        EXPECT_EQ(client.D4WriteEeprom(0x60, 5, &flag), RC_NO_RESPONSE);
        EXPECT_EQ(client.LastFault().substr(0, std::string(c.fault).size()), c.fault);
        EXPECT_EQ(warnings, std::vector<std::string>{client.LastFault()});
        EXPECT_FALSE(host.Running());
        EXPECT_EQ(host.stopWaits, c.stops);
        EXPECT_EQ(client.D4WriteEeprom(0x60, 5, &flag), RC_OK);
        EXPECT_EQ(host.starts, 2);
        EXPECT_EQ(client.LastFault(), "");
    }
}

TEST(HostClient, AHostThatCannotStartIsMissingLibraries)
{
    ScriptedHost host;
    host.startable = false;
    HostClient client(host, Options());
    EXPECT_EQ(client.PortCloseByOsSw(), RC_DLL_MISSING);
    EXPECT_EQ(client.LastFault(), "the link host cannot be started: no such program");
}

TEST(HostClient, ASendTooLongForAFrameIsRefusedWithoutTheHost)
{
    ScriptedHost host;
    HostClient client(host, Options());
    const std::vector<std::uint8_t> data(HostMessage::MAX_SEND_BYTES + 1, 0);
    std::uint8_t flag = 0;
    EXPECT_EQ(client.SendDataChannel(data.data(), static_cast<std::uint32_t>(data.size()), &flag), RC_D4_ERROR);
    EXPECT_EQ(client.GetD4ErrorCode(), 7);
    EXPECT_EQ(host.starts, 0);
}

} // namespace
