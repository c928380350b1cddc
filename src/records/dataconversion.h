#pragma once

#include <cstdint>
#include <string_view>

// Hex text as the EEPROM viewer takes it.
class TPDataConversion {
public:
    // The first two characters, each "0"-"9" or "A"-"F" (capitals only).
    // Anything else returns false and leaves the byte as it was.
    static bool ParseHexByte(std::string_view text, std::uint8_t& byte);
};
