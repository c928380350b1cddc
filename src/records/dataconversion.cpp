#include "dataconversion.h"

namespace {

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool TPDataConversion::ParseHexByte(std::string_view text, std::uint8_t& byte)
{
    if (text.size() < 2)
        return false;
    const int high = DigitValue(text[0]);
    const int low = DigitValue(text[1]);
    if (high < 0 || low < 0)
        return false;
    byte = static_cast<std::uint8_t>(high * 16 + low);
    return true;
}
