/*
 * Round-trips messages through HostMessage::Encode and FrameReader and checks how the reader
 * handles frames that are bad or arrive in pieces. The reader collects bytes through Feed, and
 * each Next yields one message, asks for more bytes, or reports the stream as malformed. Frame
 * builds raw bytes by hand so that headers the encoder would never write can reach the reader,
 * while the other helpers build valid messages at the edges of their bounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostlink/framereader.h"
#include "link/linkop.h"
#include "link/resultcode.h"

namespace {

// Casts the operation to the single byte that HostMessage fields take.
std::uint8_t Op(LinkOp op)
{
    return static_cast<std::uint8_t>(op);
}

// Replaces any data the message carries with `size` copies of `fill`, so a payload can sit exactly
// on a bound or one byte past it.
HostMessage WithData(HostMessage message, std::size_t size, std::uint8_t fill = 0x5A)
{
    message.data.assign(size, fill);
    return message;
}

// Writes the length as four little-endian bytes followed by the body, without checking one against
// the other: Frame(0x0102, body) starts 02 01 00 00.
std::vector<std::uint8_t> Frame(std::uint32_t length, std::vector<std::uint8_t> body)
{
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                                       static_cast<std::uint8_t>(length >> 16),
                                       static_cast<std::uint8_t>(length >> 24)};
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// Every kind of message at the edges of its bounds comes through the
// encoder and the reader unchanged, also when the bytes arrive one at a
// time and several frames come in one piece.
TEST(FrameReaderTest, ReadsBackWhatTheEncoderWrote)
{
    HostMessage status = HostMessage::Reply(Op(LinkOp::InquireStatus), RC_OK);
    status.data.assign(HostMessage::STATUS_RECORD_BYTES, 0x04);
    HostMessage ports = HostMessage::Ports();
    // The length is given so the embedded zeros are kept: "USB001\0" is 7 bytes and "LPT1:\0" is
    // 6, making 13, and the final zero closes the list.
    const std::string names("USB001\0LPT1:\0", 13);
    ports.data.assign(names.begin(), names.end());
    const std::vector<HostMessage> messages = {
        HostMessage::Hello(),
        HostMessage::Hello("D4COMM.DLL: D4Reset"),
        HostMessage::Hello(std::string(HostMessage::MAX_TEXT_BYTES, 'x')),
        HostMessage::Call(Op(LinkOp::D4WriteEeprom), 0x68, 0xFF),
        HostMessage::Call(Op(LinkOp::D4ReadEeprom), 0xFFFFFFFF),
        WithData(HostMessage::Call(Op(LinkOp::SendDataChannel), 0), HostMessage::MAX_SEND_BYTES),
        WithData(HostMessage::Call(Op(LinkOp::HexAsciiToBinary)), 1, '7'),
        HostMessage::Reply(Op(LinkOp::D4ReadEeprom), RC_OK, 0x48),
        HostMessage::Reply(Op(LinkOp::InquireStatus), RC_DLL_MISSING),
        status,
        WithData(HostMessage::Reply(Op(LinkOp::GetModelNameByOsSw), RC_OK), HostMessage::MODEL_NAME_BYTES),
        HostMessage::Ports(),
        ports,
        HostMessage::Error("bad frame"),
    };

    std::vector<std::uint8_t> stream;
    for (const HostMessage& message : messages) {
        ASSERT_TRUE(message.Valid());
        const std::vector<std::uint8_t> frame = message.Encode();
        stream.insert(stream.end(), frame.begin(), frame.end());
    }

    // One reader gets the whole stream at once, so several frames arrive in a single piece.
    FrameReader whole;
    whole.Feed(stream);
    FrameReader bytewise;
    std::vector<HostMessage> read;
    HostMessage message;
    for (std::uint8_t byte : stream) {
        // Feeding one byte at a time makes every frame boundary, including the boundary inside the
        // four-byte length, fall between two Feed calls.
        bytewise.Feed(std::span(&byte, 1));
        // Draining after each byte takes a message as soon as its last byte arrives.
        while (bytewise.Next(message) == FrameReader::Result::Message)
            read.push_back(message);
    }
    EXPECT_EQ(read, messages);
    // Nothing may be left buffered once the final frame has been read.
    EXPECT_EQ(bytewise.Pending(), 0u);
    for (const HostMessage& expected : messages) {
        ASSERT_EQ(whole.Next(message), FrameReader::Result::Message);
        EXPECT_EQ(message, expected);
    }
    // Once all the frames are read, the reader asks for more bytes instead of reporting a fault.
    EXPECT_EQ(whole.Next(message), FrameReader::Result::NeedMore);
}

// A frame out of bounds in any field breaks the stream for good: what
// follows, a valid frame too, is never read as a message.
TEST(FrameReaderTest, RefusesEveryFieldOutOfBounds)
{
    const auto call = [](LinkOp op, std::size_t dataSize) {
        return WithData(HostMessage::Call(Op(op)), dataSize).Encode();
    };
    const auto reply = [](LinkOp op, std::size_t dataSize) {
        return WithData(HostMessage::Reply(Op(op), RC_OK), dataSize).Encode();
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // A ten-byte body is the bare header that the kind and operation cases below use, so a length
    // of 9 is one byte short of it.
    const std::vector<Case> cases = {
        {"length shorter than the header", Frame(9, std::vector<std::uint8_t>(9, 2))},
        {"length of zero", Frame(0, {})},
        // Refused on its four length bytes, before any body arrives.
        {"length past the largest frame", Frame(HostMessage::MAX_BODY_BYTES + 1, {})},
        {"length of four gigabytes", Frame(0xFFFFFFFF, {})},
        {"kind zero", Frame(10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"unknown kind", Frame(10, {6, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"operation past the sixteen", Frame(10, {2, 16, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"reply to an operation past the sixteen", Frame(10, {3, 255, 1, 0, 0, 0, 0, 0, 0, 0})},
        {"hello with an operation", Frame(10, {1, 3, 0x50, 0x4C, 0x4E, 0x4B, 1, 0, 0, 0})},
        {"data on a call that takes none", call(LinkOp::D4ReadEeprom, 1)},
        {"three hex digits", call(LinkOp::HexAsciiToBinary, 3)},
        {"status record a byte short", reply(LinkOp::InquireStatus, HostMessage::STATUS_RECORD_BYTES - 1)},
        {"model name a byte long", reply(LinkOp::GetModelNameByOsSw, HostMessage::MODEL_NAME_BYTES + 1)},
        {"buffer on a reply that hands none back", reply(LinkOp::D4WriteEeprom, 2)},
        {"port names without their last zero", WithData(HostMessage::Ports(), 1, 'U').Encode()},
        {"hello text past its bound", WithData(HostMessage::Hello(), HostMessage::MAX_TEXT_BYTES + 1).Encode()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameReader reader;
        reader.Feed(c.bytes);
        // A valid frame follows the bad one to show that the stream stays broken and the reader
        // does not resynchronise.
        const std::vector<std::uint8_t> good = HostMessage::Hello().Encode();
        reader.Feed(good);
        HostMessage message;
        EXPECT_EQ(reader.Next(message), FrameReader::Result::Malformed);
        EXPECT_FALSE(reader.Fault().empty());
        // After a fault, further bytes are discarded rather than kept, so Pending stays at zero.
        reader.Feed(good);
        EXPECT_EQ(reader.Next(message), FrameReader::Result::Malformed);
        EXPECT_EQ(reader.Pending(), 0u);
    }
}

// A frame cut short waits for the rest and is never half read.
TEST(FrameReaderTest, WaitsForTheRestOfAFrame)
{
    const std::vector<std::uint8_t> frame = HostMessage::Reply(Op(LinkOp::D4ReadEeprom), RC_OK, 7).Encode();
    FrameReader reader;
    HostMessage message;
    // Three bytes do not even complete the length prefix.
    reader.Feed(std::span(frame).first(3));
    EXPECT_EQ(reader.Next(message), FrameReader::Result::NeedMore);
    // Everything except the last byte: the length is now known, but the body is one byte short.
    reader.Feed(std::span(frame).subspan(3, frame.size() - 4));
    EXPECT_EQ(reader.Next(message), FrameReader::Result::NeedMore);
    reader.Feed(std::span(frame).last(1));
    ASSERT_EQ(reader.Next(message), FrameReader::Result::Message);
    // The field b carries the 7 passed to Reply, which shows that the frame was read whole.
    EXPECT_EQ(message.b, 7u);
}

} // namespace
