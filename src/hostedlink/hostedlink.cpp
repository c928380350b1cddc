#include "hostedlink.h"

#include <QDeadlineTimer>
#include <QDir>

#include <algorithm>
#include <cstring>

namespace {

// The packet-channel detail of a send the link refused before it left.
constexpr std::int16_t D4_DETAIL_TOO_LONG = 7;
// How long an ended host may take to go.
constexpr int STOP_WAIT_MS = 5000;

std::uint8_t OpNumber(LinkOp op)
{
    return static_cast<std::uint8_t>(op);
}

// The folder as the host sees it: under wine the root of the Linux file
// system is drive Z:.
QString HostPath(const QString& folder, bool throughWine)
{
    if (!throughWine)
        return QDir::toNativeSeparators(folder);
    QString path = QDir(folder).absolutePath();
    path.replace('/', '\\');
    return "Z:" + path;
}

} // namespace

HostedLink::HostedLink(Options options)
    : options_(std::move(options))
{
    // The host's and wine's own words go where the program's go.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

HostedLink::~HostedLink()
{
    Stop();
}

bool HostedLink::Start()
{
    reader_ = FrameReader();
    missing_.clear();
    const bool throughWine = !options_.wine.isEmpty();
    QStringList arguments{HostPath(options_.libraryFolder, throughWine)};
    if (throughWine) {
        arguments.prepend(options_.hostProgram);
        process_.start(options_.wine, arguments);
    } else {
        process_.start(options_.hostProgram, arguments);
    }
    const QDeadlineTimer deadline(options_.startDeadlineMs);
    if (!process_.waitForStarted(static_cast<int>(deadline.remainingTime()))) {
        Fail(RC_DLL_MISSING, "the link host cannot be started: " + process_.errorString());
        return false;
    }
    const std::vector<std::uint8_t> hello = HostMessage::Hello().Encode();
    process_.write(reinterpret_cast<const char*>(hello.data()), static_cast<qint64>(hello.size()));
    const std::optional<HostMessage> reply = Await(static_cast<int>(deadline.remainingTime()));
    if (!reply)
        return false;
    if (reply->kind != HostMessage::Kind::Hello || reply->a != HostMessage::MAGIC || reply->b != HostMessage::VERSION) {
        Fail(RC_NO_RESPONSE, "the link host answered its hello with something else");
        return false;
    }
    missing_ = QString::fromLatin1(reply->Text());
    if (!missing_.isEmpty())
        qWarning("Link host: %s", qPrintable(missing_));
    return true;
}

std::optional<HostMessage> HostedLink::Await(int deadlineMs)
{
    const QDeadlineTimer deadline(std::max(deadlineMs, 0));
    HostMessage message;
    for (;;) {
        switch (reader_.Next(message)) {
        case FrameReader::Result::Message:
            if (message.kind == HostMessage::Kind::Error) {
                Fail(RC_NO_RESPONSE, "the link host refused a frame: " + QString::fromLatin1(message.Text()));
                return std::nullopt;
            }
            return message;
        case FrameReader::Result::Malformed:
            Fail(RC_NO_RESPONSE, "the link host's answer is garbled: " + QString::fromStdString(reader_.Fault()));
            return std::nullopt;
        case FrameReader::Result::NeedMore:
            break;
        }
        if (process_.bytesAvailable() == 0) {
            if (deadline.hasExpired()) {
                Fail(RC_NO_RESPONSE, "the link host did not answer in time");
                return std::nullopt;
            }
            if (!process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))
                && process_.bytesAvailable() == 0) {
                Fail(RC_NO_RESPONSE,
                     process_.state() == QProcess::NotRunning ? "the link host ended"
                                                              : "the link host did not answer in time");
                return std::nullopt;
            }
        }
        const QByteArray bytes = process_.readAll();
        reader_.Feed(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size())));
    }
}

std::optional<HostMessage> HostedLink::Exchange(const HostMessage& request)
{
    fault_.clear();
    localD4Detail_.reset();
    if (process_.state() == QProcess::NotRunning && !Start())
        return std::nullopt;
    const std::vector<std::uint8_t> frame = request.Encode();
    process_.write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
    std::optional<HostMessage> reply = Await(options_.deadlineMs);
    if (!reply)
        return std::nullopt;
    const HostMessage::Kind expected =
        request.kind == HostMessage::Kind::Call ? HostMessage::Kind::Reply : request.kind;
    if (reply->kind != expected || reply->op != request.op) {
        Fail(RC_NO_RESPONSE, "the link host answered another request");
        return std::nullopt;
    }
    return reply;
}

void HostedLink::Fail(ResultCode code, const QString& why)
{
    failure_ = code;
    fault_ = why;
    qWarning("Link host: %s", qPrintable(why));
    Stop();
}

void HostedLink::Stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // End of input ends a healthy host; a hung one is killed.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(fault_.isEmpty() ? STOP_WAIT_MS : 0)) {
        process_.kill();
        process_.waitForFinished(STOP_WAIT_MS);
    }
}

std::optional<HostMessage> HostedLink::Call(LinkOp op, std::uint32_t a, std::uint32_t b)
{
    return Exchange(HostMessage::Call(OpNumber(op), a, b));
}

ResultCode HostedLink::Result(LinkOp op, std::uint32_t a, std::uint32_t b)
{
    const std::optional<HostMessage> reply = Call(op, a, b);
    return reply ? static_cast<ResultCode>(reply->a) : failure_;
}

QString HostedLink::Missing()
{
    fault_.clear();
    if (process_.state() == QProcess::NotRunning)
        Start();
    return missing_;
}

QStringList HostedLink::PortNames()
{
    QStringList names;
    const std::optional<HostMessage> reply = Exchange(HostMessage::Ports());
    if (!reply)
        return names;
    const std::string_view text = reply->Text();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\0', at);
        names.append(QString::fromLatin1(text.substr(at, end - at)));
        at = end + 1;
    }
    return names;
}

ResultCode HostedLink::PortCloseByOsSw()
{
    return Result(LinkOp::PortCloseByOsSw);
}

ResultCode HostedLink::PortOpenByOsSw(PortNumber port)
{
    return Result(LinkOp::PortOpenByOsSw, port);
}

ResultCode HostedLink::CheckDeviceIDByOsSw()
{
    return Result(LinkOp::CheckDeviceIDByOsSw);
}

ResultCode HostedLink::GetIoErrorCodeByOsSw(std::int16_t* detail)
{
    const std::optional<HostMessage> reply = Call(LinkOp::GetIoErrorCodeByOsSw);
    if (!reply)
        return failure_;
    *detail = static_cast<std::int16_t>(reply->b);
    return static_cast<ResultCode>(reply->a);
}

ResultCode HostedLink::GetModelNameByOsSw(std::span<char, MODEL_NAME_BUFFER_SIZE> buffer)
{
    const std::optional<HostMessage> reply = Call(LinkOp::GetModelNameByOsSw);
    if (!reply)
        return failure_;
    if (reply->data.size() == buffer.size())
        std::memcpy(buffer.data(), reply->data.data(), buffer.size());
    return static_cast<ResultCode>(reply->a);
}

ResultCode HostedLink::SetD4CommandRCode(std::uint8_t key1, std::uint8_t key2)
{
    return Result(LinkOp::SetD4CommandRCode, key1, key2);
}

ResultCode HostedLink::D4Negotiation(std::uint8_t* /*flag*/)
{
    return Result(LinkOp::D4Negotiation);
}

ResultCode HostedLink::D4Termination(std::uint8_t* /*flag*/)
{
    return Result(LinkOp::D4Termination);
}

ResultCode HostedLink::D4Reset(std::uint8_t* /*flag*/)
{
    return Result(LinkOp::D4Reset);
}

ResultCode HostedLink::D4ReadEeprom(std::uint32_t address, std::uint8_t* value, std::uint8_t* /*flag*/)
{
    const std::optional<HostMessage> reply = Call(LinkOp::D4ReadEeprom, address);
    if (!reply)
        return failure_;
    *value = static_cast<std::uint8_t>(reply->b);
    return static_cast<ResultCode>(reply->a);
}

ResultCode HostedLink::D4WriteEeprom(std::uint32_t address, std::uint8_t value, std::uint8_t* /*flag*/)
{
    return Result(LinkOp::D4WriteEeprom, address, value);
}

ResultCode HostedLink::InquireStatus(PrinterStatusRecord* record, std::uint8_t* /*flag*/)
{
    const std::optional<HostMessage> reply = Call(LinkOp::InquireStatus);
    if (!reply)
        return failure_;
    if (reply->data.size() == record->bytes.size())
        std::copy(reply->data.begin(), reply->data.end(), record->bytes.begin());
    return static_cast<ResultCode>(reply->a);
}

ResultCode HostedLink::SendDataChannel(const std::uint8_t* data, std::uint32_t length, std::uint8_t* /*flag*/)
{
    if (length > HostMessage::MAX_SEND_BYTES) {
        localD4Detail_ = D4_DETAIL_TOO_LONG;
        return RC_D4_ERROR;
    }
    HostMessage request = HostMessage::Call(OpNumber(LinkOp::SendDataChannel));
    request.data.assign(data, data + length);
    const std::optional<HostMessage> reply = Exchange(request);
    return reply ? static_cast<ResultCode>(reply->a) : failure_;
}

std::int16_t HostedLink::GetD4ErrorCode()
{
    if (localD4Detail_)
        return *localD4Detail_;
    const std::optional<HostMessage> reply = Call(LinkOp::GetD4ErrorCode);
    return reply ? static_cast<std::int16_t>(reply->b) : 0;
}

void HostedLink::BinaryToHexAscii(std::uint8_t value, char* text)
{
    const std::optional<HostMessage> reply = Call(LinkOp::BinaryToHexAscii, value);
    if (reply && reply->data.size() == HostMessage::HEX_TEXT_BYTES)
        std::memcpy(text, reply->data.data(), HostMessage::HEX_TEXT_BYTES);
}

std::uint8_t HostedLink::HexAsciiToBinary(const char* text, std::uint8_t* value)
{
    *value = 0xFF;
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
