/*
 * Collects fed bytes in one buffer and hands out whole messages from its front. Feed appends the
 * bytes, and Next reads the little-endian length at start_, checks it against the header and body
 * bounds, and decodes once the whole frame has arrived. start_ marks how far messages have been
 * taken, and Feed drops those taken bytes before appending. A refused frame records its reason and
 * empties the buffer, and every later Feed and Next then does nothing but report Malformed.
 */
#include "hostlink/framereader.h"

#include <utility>

void FrameReader::Feed(std::span<const std::uint8_t> bytes)
{
    if (Broken())
        return;
    // Taken frames leave the front only when more comes, so a reply read
    // in one piece costs no move.
    if (start_ > 0) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

FrameReader::Result FrameReader::Next(HostMessage& message)
{
    if (Broken())
        return Result::Malformed;
    const std::span<const std::uint8_t> pending = std::span(buffer_).subspan(start_);
    if (pending.size() < HostMessage::LENGTH_BYTES)
        return Result::NeedMore;
    // The length is little-endian: bytes 0A 00 00 00 give 10, which is a header with no data.
    const std::size_t length = static_cast<std::size_t>(pending[0]) | static_cast<std::size_t>(pending[1]) << 8
        | static_cast<std::size_t>(pending[2]) << 16 | static_cast<std::size_t>(pending[3]) << 24;
    if (length < HostMessage::HEADER_BYTES || length > HostMessage::MAX_BODY_BYTES)
        return Refuse("frame length " + std::to_string(length) + " out of bounds");
    if (pending.size() < HostMessage::LENGTH_BYTES + length)
        return Result::NeedMore;
    std::optional<HostMessage> decoded = HostMessage::Decode(pending.subspan(HostMessage::LENGTH_BYTES, length));
    if (!decoded)
        return Refuse("frame of kind " + std::to_string(pending[4]) + ", op " + std::to_string(pending[5]) + ", "
                      + std::to_string(length) + " bytes: fields out of bounds");
    start_ += HostMessage::LENGTH_BYTES + length;
    message = std::move(*decoded);
    return Result::Message;
}

FrameReader::Result FrameReader::Refuse(std::string why)
{
    fault_ = std::move(why);
    buffer_.clear();
    buffer_.shrink_to_fit();
    start_ = 0;
    return Result::Malformed;
}
