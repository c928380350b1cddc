/*
 * Carries each device-link call to the host as one request frame and waits for its single reply.
 * Exchange starts the host when none is running, writes the request, and leaves the wait to Await.
 * Start sends a hello and checks the magic and version in its answer. Await feeds the bytes it
 * reads into the FrameReader until it gets a message, a garbled stream, a timeout or the host's
 * end. Every failure goes through Fail, which records fault_ and failure_, warns and stops the
 * host, so the next Exchange starts a fresh one. The public calls map reply field a to the result,
 * and b or data to the values handed back.
 */
#include "hostclient.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

namespace {

// The packet-channel detail of a send the link refused before it left.
constexpr std::int16_t D4_DETAIL_TOO_LONG = 7;
// How long an ended host may take to go.
constexpr int STOP_WAIT_MS = 5000;

std::uint8_t OpNumber(LinkOp op)
{
    return static_cast<std::uint8_t>(op);
}

// Milliseconds left until a point in time, 0 once it has passed.
class Deadline {
public:
    // Negative times count as zero, so a negative deadline has already passed.
    explicit Deadline(int ms)
        : end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(ms, 0)))
    {
    }
    int RemainingMs() const
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now()).count();
        return static_cast<int>(std::max<std::int64_t>(left, 0));
    }

private:
    std::chrono::steady_clock::time_point end_;
};

} // namespace

HostClient::HostClient(HostProcess& process, Options options)
    : process_(process)
    , options_(std::move(options))
{
}

HostClient::~HostClient()
{
    Stop();
}

std::string HostClient::WinePath(const std::string& folder)
{
    std::string path = folder;
    std::replace(path.begin(), path.end(), '/', '\\');
    return "Z:" + path;
}

void HostClient::Warn(const std::string& text) const
{
    if (options_.warn)
        options_.warn(text);
}

bool HostClient::Start()
{
    // A reader left broken by a garbled stream stays broken, so each start needs a new one.
    // missing_ is cleared so that a failed start reports nothing as missing.
    reader_ = FrameReader();
    missing_.clear();
    const bool throughWine = !options_.wine.empty();
    std::vector<std::string> arguments{options_.libraryFolder};
    std::string program = options_.hostProgram;
    // Under wine the host program becomes wine's first argument. For example, wine set to wine and
    // host to h.exe give the program wine with the arguments h.exe and the folder.
    if (throughWine) {
        arguments.insert(arguments.begin(), options_.hostProgram);
        program = options_.wine;
    }
    // One deadline covers both the start and the hello reply, so a slow start leaves less time for
    // the answer.
    const Deadline deadline(options_.startDeadlineMs);
    std::string error;
    if (!process_.Start(program, arguments, deadline.RemainingMs(), error)) {
        Fail(RC_DLL_MISSING, "the link host cannot be started: " + error);
        return false;
    }
    process_.Write(HostMessage::Hello().Encode());
    const std::optional<HostMessage> reply = Await(deadline.RemainingMs());
    if (!reply)
        return false;
    // A hello that got this far is already Valid, but its magic and version must also match this
    // side's, or the host speaks another protocol.
    if (reply->kind != HostMessage::Kind::Hello || reply->a != HostMessage::MAGIC || reply->b != HostMessage::VERSION) {
        Fail(RC_NO_RESPONSE, "the link host answered its hello with something else");
        return false;
    }
    missing_ = std::string(reply->Text());
    if (!missing_.empty())
        Warn(missing_);
    return true;
}

std::optional<HostMessage> HostClient::Await(int deadlineMs)
{
    // A message already in the buffer is taken before anything is read, because one read can bring
    // more than one frame. Each read waits only for what is left of this single deadline, so many
    // small reads cannot stretch it.
    const Deadline deadline(deadlineMs);
    HostMessage message;
    std::vector<std::uint8_t> bytes;
    for (;;) {
        switch (reader_.Next(message)) {
        case FrameReader::Result::Message:
            // An Error message means the host refused our frame and is ending, so it fails the
            // call instead of counting as a reply.
            if (message.kind == HostMessage::Kind::Error) {
                Fail(RC_NO_RESPONSE, "the link host refused a frame: " + std::string(message.Text()));
                return std::nullopt;
            }
            return message;
        case FrameReader::Result::Malformed:
            Fail(RC_NO_RESPONSE, "the link host's answer is garbled: " + reader_.Fault());
            return std::nullopt;
        case FrameReader::Result::NeedMore:
            break;
        }
        bytes.clear();
        switch (process_.Read(bytes, deadline.RemainingMs())) {
        case HostProcess::ReadResult::Data:
            reader_.Feed(bytes);
            break;
        case HostProcess::ReadResult::TimedOut:
            Fail(RC_NO_RESPONSE, "the link host did not answer in time");
            return std::nullopt;
        case HostProcess::ReadResult::Ended:
            Fail(RC_NO_RESPONSE, "the link host ended");
            return std::nullopt;
        }
    }
}

std::optional<HostMessage> HostClient::Exchange(const HostMessage& request)
{
    // Both are cleared at each exchange, so LastFault and GetD4ErrorCode speak only of the latest
    // call.
    fault_.clear();
    localD4Detail_.reset();
    if (!process_.Running() && !Start())
        return std::nullopt;
    process_.Write(request.Encode());
    std::optional<HostMessage> reply = Await(options_.deadlineMs);
    if (!reply)
        return std::nullopt;
    // A Call is answered by a Reply, while Hello and Ports are answered by their own kind. The op
    // must match as well, so a reply meant for another request is caught.
    const HostMessage::Kind expected =
        request.kind == HostMessage::Kind::Call ? HostMessage::Kind::Reply : request.kind;
    if (reply->kind != expected || reply->op != request.op) {
        Fail(RC_NO_RESPONSE, "the link host answered another request");
        return std::nullopt;
    }
    return reply;
}

void HostClient::Fail(ResultCode code, const std::string& why)
{
    failure_ = code;
    fault_ = why;
    Warn(why);
    // Stop runs after fault_ is set, so the host is stopped with no wait instead of the healthy
    // one.
    Stop();
}

void HostClient::Stop()
{
    if (!process_.Running())
        return;
    // End of input ends a healthy host; a hung one is killed.
    process_.Stop(fault_.empty() ? STOP_WAIT_MS : 0);
}

std::optional<HostMessage> HostClient::Call(LinkOp op, std::uint32_t a, std::uint32_t b)
{
    return Exchange(HostMessage::Call(OpNumber(op), a, b));
}

ResultCode HostClient::Result(LinkOp op, std::uint32_t a, std::uint32_t b)
{
    const std::optional<HostMessage> reply = Call(op, a, b);
    // On failure this returns the code Fail recorded: RC_DLL_MISSING when the host could not
    // start, otherwise RC_NO_RESPONSE.
    return reply ? static_cast<ResultCode>(reply->a) : failure_;
}

std::string HostClient::Missing()
{
    // Cleared here because Start, unlike Exchange, does not clear it. A host that is already
    // running returns the list from its last hello.
    fault_.clear();
    if (!process_.Running())
        Start();
    return missing_;
}

std::vector<std::string> HostClient::PortNames()
{
    std::vector<std::string> names;
    const std::optional<HostMessage> reply = Exchange(HostMessage::Ports());
    if (!reply)
        return names;
    const std::string_view text = reply->Text();
    // Names are split at each zero byte, and Valid makes a non-empty list end with one, so find
    // always stops within the text. Example: LPT1, zero, USB1, zero gives LPT1 and USB1.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\0', at);
        names.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

ResultCode HostClient::PortCloseByOsSw()
{
    return Result(LinkOp::PortCloseByOsSw);
}

ResultCode HostClient::PortOpenByOsSw(PortNumber port)
{
    return Result(LinkOp::PortOpenByOsSw, port);
}

ResultCode HostClient::CheckDeviceIDByOsSw()
{
    return Result(LinkOp::CheckDeviceIDByOsSw);
}

ResultCode HostClient::GetIoErrorCodeByOsSw(std::int16_t* detail)
{
    // *detail is left untouched when the call gets no reply.
    const std::optional<HostMessage> reply = Call(LinkOp::GetIoErrorCodeByOsSw);
    if (!reply)
        return failure_;
    *detail = static_cast<std::int16_t>(reply->b);
    return static_cast<ResultCode>(reply->a);
}

ResultCode HostClient::GetModelNameByOsSw(std::span<char, MODEL_NAME_BUFFER_SIZE> buffer)
{
    const std::optional<HostMessage> reply = Call(LinkOp::GetModelNameByOsSw);
    if (!reply)
        return failure_;
    // The name is copied only when the host handed back the whole buffer. A reply with no data
    // leaves buffer as it was.
    if (reply->data.size() == buffer.size())
        std::memcpy(buffer.data(), reply->data.data(), buffer.size());
    return static_cast<ResultCode>(reply->a);
}

ResultCode HostClient::SetD4CommandRCode(std::uint8_t key1, std::uint8_t key2)
{
    return Result(LinkOp::SetD4CommandRCode, key1, key2);
}

ResultCode HostClient::D4Negotiation(std::uint8_t* /*flag*/)
{
    return Result(LinkOp::D4Negotiation);
}

ResultCode HostClient::D4Termination(std::uint8_t* /*flag*/)
{
    return Result(LinkOp::D4Termination);
}

ResultCode HostClient::D4Reset(std::uint8_t* /*flag*/)
{
    return Result(LinkOp::D4Reset);
}

ResultCode HostClient::D4ReadEeprom(std::uint32_t address, std::uint8_t* value, std::uint8_t* /*flag*/)
{
    const std::optional<HostMessage> reply = Call(LinkOp::D4ReadEeprom, address);
    if (!reply)
        return failure_;
    *value = static_cast<std::uint8_t>(reply->b);
    return static_cast<ResultCode>(reply->a);
}

ResultCode HostClient::D4WriteEeprom(std::uint32_t address, std::uint8_t value, std::uint8_t* /*flag*/)
{
    return Result(LinkOp::D4WriteEeprom, address, value);
}

ResultCode HostClient::InquireStatus(PrinterStatusRecord* record, std::uint8_t* /*flag*/)
{
    const std::optional<HostMessage> reply = Call(LinkOp::InquireStatus);
    if (!reply)
        return failure_;
    if (reply->data.size() == record->bytes.size())
        std::copy(reply->data.begin(), reply->data.end(), record->bytes.begin());
    return static_cast<ResultCode>(reply->a);
}

ResultCode HostClient::SendDataChannel(const std::uint8_t* data, std::uint32_t length, std::uint8_t* /*flag*/)
{
    // Refused before any frame is built. The detail is kept here for GetD4ErrorCode, because the
    // host never saw this send.
    if (length > HostMessage::MAX_SEND_BYTES) {
        localD4Detail_ = D4_DETAIL_TOO_LONG;
        return RC_D4_ERROR;
    }
    HostMessage request = HostMessage::Call(OpNumber(LinkOp::SendDataChannel));
    request.data.assign(data, data + length);
    const std::optional<HostMessage> reply = Exchange(request);
    return reply ? static_cast<ResultCode>(reply->a) : failure_;
}

std::int16_t HostClient::GetD4ErrorCode()
{
    // Only a refused send sets this, and the next exchange clears it, so it answers only the calls
    // made right after that refusal.
    if (localD4Detail_)
        return *localD4Detail_;
    const std::optional<HostMessage> reply = Call(LinkOp::GetD4ErrorCode);
    // Gives 0 when the host could not be asked.
    return reply ? static_cast<std::int16_t>(reply->b) : 0;
}

void HostClient::BinaryToHexAscii(std::uint8_t value, char* text)
{
    const std::optional<HostMessage> reply = Call(LinkOp::BinaryToHexAscii, value);
    // text is written only when the reply carries both digits; otherwise it keeps what it held.
    if (reply && reply->data.size() == HostMessage::HEX_TEXT_BYTES)
        std::memcpy(text, reply->data.data(), HostMessage::HEX_TEXT_BYTES);
}

std::uint8_t HostClient::HexAsciiToBinary(const char* text, std::uint8_t* value)
{
    *value = 0xFF;
    // With no reply, *value stays 0xFF and 0 is returned.
    HostMessage request = HostMessage::Call(OpNumber(LinkOp::HexAsciiToBinary));
    // The text up to its terminator, at most the two digits read.
    const std::size_t length = text == nullptr ? 0 : strnlen(text, HostMessage::HEX_TEXT_BYTES);
    request.data.assign(text, text + length);
    const std::optional<HostMessage> reply = Exchange(request);
    if (!reply)
        return 0;
    *value = static_cast<std::uint8_t>(reply->b);
    return static_cast<std::uint8_t>(reply->a);
}
