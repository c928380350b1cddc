/*
 * Converts bytes to and from two-character hex text. DigitValue underlies PairValue, which
 * HexAsciiToBinary uses.
 */
#include "hexascii.h"

int HexAscii::DigitValue(char c, Letters letters)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (letters == Letters::AnyCase && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::uint8_t> HexAscii::PairValue(char high, char low, Letters letters)
{
    const int h = DigitValue(high, letters);
    const int l = DigitValue(low, letters);
    if (h < 0 || l < 0)
        return std::nullopt;
    // For example '3', 'F' gives 3 * 16 + 15 = 63.
    return static_cast<std::uint8_t>(h * 16 + l);
}

void HexAscii::BinaryToHexAscii(std::uint8_t value, char* text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    // The high nibble comes first: 0xA5 gives 'A', '5'.
    text[0] = digits[value >> 4];
    text[1] = digits[value & 0x0F];
}

std::uint8_t HexAscii::HexAsciiToBinary(const char* text, std::uint8_t* value)
{
    *value = 0xFF;
    // A text that ends at once has no second character to look at.
    if (text == nullptr || text[0] == '\0')
        return 0;
    // text[1] is read only after text[0] was found not to end the text. A terminator there is not
    // a digit, so a one-character text fails.
    const auto byte = PairValue(text[0], text[1]);
    if (!byte)
        return 0;
    *value = *byte;
    return 1;
}
