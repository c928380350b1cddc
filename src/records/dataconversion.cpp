/*
 * Reads one byte from the first two capital hex characters. Shorter text fails without touching
 * the byte.
 */
#include "dataconversion.h"

#include "link/hexascii.h"

bool TPDataConversion::ParseHexByte(std::string_view text, std::uint8_t& byte)
{
    if (text.size() < 2)
        return false;
    const auto value = HexAscii::PairValue(text[0], text[1], HexAscii::Letters::CapitalsOnly);
    if (!value)
        return false;
    byte = *value;
    return true;
}
