#include "hexascii.h"

namespace {

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

void HexAscii::BinaryToHexAscii(std::uint8_t value, char* text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    text[0] = digits[value >> 4];
    text[1] = digits[value & 0x0F];
}

std::uint8_t HexAscii::HexAsciiToBinary(const char* text, std::uint8_t* value)
{
    *value = 0xFF;
    if (text == nullptr)
        return 0;
    const int high = DigitValue(text[0]);
    if (high < 0)
        return 0;
    const int low = DigitValue(text[1]);
    if (low < 0)
        return 0;
    *value = static_cast<std::uint8_t>(high * 16 + low);
    return 1;
}
