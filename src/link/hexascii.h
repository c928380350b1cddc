#pragma once

#include <cstdint>
#include <optional>

// Hex text: the one reader of hex digit pairs in the program, and the
// conversions as the hex text library does them, shared by every
// DeviceLink implementation.
class HexAscii {
public:
    enum class Letters {
        AnyCase,
        CapitalsOnly
    };

    // The value of one hex digit, or -1.
    static int DigitValue(char c, Letters letters = Letters::AnyCase);
    // The byte two hex digits spell, high digit first.
    static std::optional<std::uint8_t> PairValue(char high, char low, Letters letters = Letters::AnyCase);

    // Writes two upper-case hex digits, no terminator.
    static void BinaryToHexAscii(std::uint8_t value, char* text);
    // Reads exactly two hex digits (either case). Anything else returns 0 and
    // leaves 0xFF in *value, which the callers' range checks reject.
    static std::uint8_t HexAsciiToBinary(const char* text, std::uint8_t* value);
};
