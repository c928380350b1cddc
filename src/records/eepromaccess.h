#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "link/devicelink.h"

// How every record reaches the EEPROM: one byte per call, the flag byte set
// to 0 before each call, ascending addresses, and the first failure ends
// the sequence with its code (bytes written before it stay written).
class EepromAccess {
public:
    explicit EepromAccess(DeviceLink& link);

    ResultCode EepromByteRead(std::uint8_t address, std::uint8_t& value);
    ResultCode EepromByteWrite(std::uint8_t address, std::uint8_t value);
    // Reads values.size() bytes from address upwards.
    ResultCode ReadBytes(std::uint8_t address, std::span<std::uint8_t> values);
    // Writes the bytes to address upwards.
    ResultCode WriteBytes(std::uint8_t address, std::span<const std::uint8_t> values);

    // Told each byte as soon as it has been read.
    using ByteRead = std::function<void(std::uint8_t address, std::uint8_t value)>;
    // Reads first to last (both included), telling each byte on its way, so
    // a viewer fills in while the read goes on.
    ResultCode ReadRange(std::uint8_t first, std::uint8_t last, const ByteRead& each);

    DeviceLink& Link() { return link_; }

private:
    DeviceLink& link_;
};
