#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// One message between the program and the link host, the 32-bit process
// that loads the maker's libraries. Requests and replies go one at a time
// over the host's standard input and output, each in a frame:
//
//   u32 body length | u8 kind | u8 op | u32 a | u32 b | data
//
// little-endian, the length counting kind to data. What a and b carry and
// how long data may be depend on the kind and the operation (Valid()), so
// every field is bounded before anything is read into it.
struct HostMessage {
    enum class Kind : std::uint8_t {
        Hello = 1, // first request and its reply: a = magic, b = version; reply data = what is missing
        Call = 2, // one device-link call: op = LinkOp, arguments in a, b, data
        Reply = 3, // its answer: a = result, b = the value handed back, data = the buffer handed back
        Ports = 4, // the printer port list: request empty, reply data = names, each ended by a zero byte
        Error = 5, // the host refused a frame and ends: data = why
    };

    static constexpr std::uint32_t MAGIC = 0x4B4E4C50; // "PLNK"
    static constexpr std::uint32_t VERSION = 1;
    static constexpr std::size_t LENGTH_BYTES = 4;
    static constexpr std::size_t HEADER_BYTES = 10; // kind, op, a, b
    // The job writer sends 1000 bytes at a time; larger sends are refused
    // by the program before they reach a frame.
    static constexpr std::size_t MAX_SEND_BYTES = 65536;
    static constexpr std::size_t MAX_TEXT_BYTES = 4096;
    static constexpr std::size_t MAX_BODY_BYTES = HEADER_BYTES + MAX_SEND_BYTES;
    static constexpr std::size_t STATUS_RECORD_BYTES = 52;
    static constexpr std::size_t MODEL_NAME_BYTES = 30;
    static constexpr std::size_t HEX_TEXT_BYTES = 2;

    Kind kind = Kind::Hello;
    std::uint8_t op = 0;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::vector<std::uint8_t> data;

    // Whether the fields are within the bounds of the kind and operation.
    bool Valid() const;
    // The whole frame, length first. Only for a valid message.
    std::vector<std::uint8_t> Encode() const;
    // The body of one frame (without its length); nullopt unless it is a
    // valid message.
    static std::optional<HostMessage> Decode(std::span<const std::uint8_t> body);

    std::string_view Text() const { return {reinterpret_cast<const char*>(data.data()), data.size()}; }
    void SetText(std::string_view text);

    static HostMessage Hello(std::string_view missing = {});
    static HostMessage Call(std::uint8_t op, std::uint32_t a = 0, std::uint32_t b = 0);
    static HostMessage Reply(std::uint8_t op, std::uint32_t a = 0, std::uint32_t b = 0);
    static HostMessage Ports();
    static HostMessage Error(std::string_view why);

    bool operator==(const HostMessage&) const = default;
};
