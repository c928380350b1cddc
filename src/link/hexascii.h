#pragma once

#include <cstdint>

// Hex text conversions as the hex text library does them; shared by every
// DeviceLink implementation.
class HexAscii {
public:
    // Writes two upper-case hex digits, no terminator.
    static void BinaryToHexAscii(std::uint8_t value, char* text);
    // Reads exactly two hex digits (either case). Anything else returns 0 and
    // leaves 0xFF in *value, which the callers' range checks reject.
    static std::uint8_t HexAsciiToBinary(const char* text, std::uint8_t* value);
};
