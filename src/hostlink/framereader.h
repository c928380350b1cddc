#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hostlink/hostmessage.h"

// Reads host messages from bytes as they arrive, in pieces of any size. A
// length out of bounds is refused as soon as its four bytes are in, so a
// garbled stream never makes the reader wait for, or keep, more than one
// frame's worth. Once refused, the stream stays refused: after a bad frame
// nothing that follows can be trusted to start on a frame's boundary.
class FrameReader {
public:
    enum class Result {
        NeedMore, // no whole frame yet
        Message, // one message taken off the front
        Malformed, // the stream is broken; see Fault()
    };

    void Feed(std::span<const std::uint8_t> bytes);
    Result Next(HostMessage& message);

    const std::string& Fault() const { return fault_; }
    bool Broken() const { return !fault_.empty(); }
    // Bytes fed and not yet taken.
    std::size_t Pending() const { return buffer_.size() - start_; }

private:
    Result Refuse(std::string why);

    std::vector<std::uint8_t> buffer_;
    std::size_t start_ = 0;
    std::string fault_;
};
