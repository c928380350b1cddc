/*
 * Encodes and decodes the frame laid out in the header, and bounds each field by kind and
 * operation. Decode first checks the body size and the kind byte, then fills a message and accepts
 * it only if Valid passes. CallData gives how much data a call may carry, and ReplyBuffer gives
 * the one size a reply's buffer may have. The factory functions build the messages both sides
 * send.
 */
#include "hostlink/hostmessage.h"

#include <algorithm>

#include "link/linkop.h"

namespace {

// Little-endian: 0x01020304 is pushed as 04 03 02 01.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(word >> shift));
}

// Needs four bytes from at. Decode reads at 2 and 6 only after checking that the body holds the
// 10-byte header.
std::uint32_t Word(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8
        | static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Longest data a call of op may carry, and whether it may be shorter.
struct DataBound {
    std::size_t max = 0;
    bool exact = false;
};

DataBound CallData(LinkOp op)
{
    switch (op) {
    case LinkOp::SendDataChannel:
        return {HostMessage::MAX_SEND_BYTES, false};
    case LinkOp::HexAsciiToBinary:
        // The text up to its terminator, at most the two digits read.
        return {HostMessage::HEX_TEXT_BYTES, false};
    // Operations not listed carry no data in their call, so their max stays 0.
    default:
        return {};
    }
}

// A reply hands a buffer back whole, or none when the call failed or its
// function is missing.
std::size_t ReplyBuffer(LinkOp op)
{
    switch (op) {
    case LinkOp::GetModelNameByOsSw:
        return HostMessage::MODEL_NAME_BYTES;
    case LinkOp::InquireStatus:
        return HostMessage::STATUS_RECORD_BYTES;
    case LinkOp::BinaryToHexAscii:
        return HostMessage::HEX_TEXT_BYTES;
    default:
        return 0;
    }
}

} // namespace

bool HostMessage::Valid() const
{
    switch (kind) {
    case Kind::Hello:
    case Kind::Error:
        return op == 0 && data.size() <= MAX_TEXT_BYTES;
    case Kind::Ports:
        return op == 0 && a == 0 && b == 0 && data.size() <= MAX_TEXT_BYTES && (data.empty() || data.back() == 0);
    case Kind::Call:
        // Values at or past LINK_OP_COUNT name no operation and are refused before the cast.
        if (op >= LINK_OP_COUNT)
            return false;
        return data.size() <= CallData(static_cast<LinkOp>(op)).max;
    case Kind::Reply:
        if (op >= LINK_OP_COUNT)
            return false;
        // All or nothing: an InquireStatus reply carries either no data or exactly
        // STATUS_RECORD_BYTES, and ops with no buffer carry none.
        return data.empty() || data.size() == ReplyBuffer(static_cast<LinkOp>(op));
    }
    return false;
}

std::vector<std::uint8_t> HostMessage::Encode() const
{
    std::vector<std::uint8_t> out;
    out.reserve(LENGTH_BYTES + HEADER_BYTES + data.size());
    // The length leaves itself out, so a call with no data writes length 10 and makes a 14-byte
    // frame.
    PutWord(out, static_cast<std::uint32_t>(HEADER_BYTES + data.size()));
    out.push_back(static_cast<std::uint8_t>(kind));
    out.push_back(op);
    PutWord(out, a);
    PutWord(out, b);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::optional<HostMessage> HostMessage::Decode(std::span<const std::uint8_t> body)
{
    if (body.size() < HEADER_BYTES || body.size() > MAX_BODY_BYTES)
        return std::nullopt;
    const std::uint8_t kind = body[0];
    // Kinds run from Hello to Error with no gaps, so this range check rejects any byte that has no
    // Kind before the cast.
    if (kind < static_cast<std::uint8_t>(Kind::Hello) || kind > static_cast<std::uint8_t>(Kind::Error))
        return std::nullopt;
    HostMessage message;
    message.kind = static_cast<Kind>(kind);
    message.op = body[1];
    message.a = Word(body, 2);
    message.b = Word(body, 6);
    message.data.assign(body.begin() + HEADER_BYTES, body.end());
    if (!message.Valid())
        return std::nullopt;
    return message;
}

void HostMessage::SetText(std::string_view text)
{
    // Longer text is cut rather than refused, so Hello and Error stay Valid.
    text = text.substr(0, std::min(text.size(), MAX_TEXT_BYTES));
    data.assign(text.begin(), text.end());
}

HostMessage HostMessage::Hello(std::string_view missing)
{
    HostMessage message;
    message.kind = Kind::Hello;
    message.a = MAGIC;
    message.b = VERSION;
    message.SetText(missing);
    return message;
}

HostMessage HostMessage::Call(std::uint8_t op, std::uint32_t a, std::uint32_t b)
{
    HostMessage message;
    message.kind = Kind::Call;
    message.op = op;
    message.a = a;
    message.b = b;
    return message;
}

HostMessage HostMessage::Reply(std::uint8_t op, std::uint32_t a, std::uint32_t b)
{
    HostMessage message = Call(op, a, b);
    message.kind = Kind::Reply;
    return message;
}

HostMessage HostMessage::Ports()
{
    HostMessage message;
    message.kind = Kind::Ports;
    return message;
}

HostMessage HostMessage::Error(std::string_view why)
{
    HostMessage message;
    message.kind = Kind::Error;
    message.SetText(why);
    return message;
}
