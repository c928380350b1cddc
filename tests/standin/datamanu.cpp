// The stand-in DATAMANU.DLL of the link host's tests (never shipped as the
// maker's): the hex text conversions as the virtual printer's link does them.
#include "link/hexascii.h"
#include "standinexport.h"

STANDIN_EXPORT void STANDIN_CALL BinaryToHexAscii(std::uint8_t value, char* text)
{
    HexAscii::BinaryToHexAscii(value, text);
}

#ifndef STANDIN_LEAVE_OUT_HEX_READER
STANDIN_EXPORT std::uint8_t STANDIN_CALL HexAsciiToBinary(const char* text, std::uint8_t* value)
{
    return HexAscii::HexAsciiToBinary(text, value);
}
#endif
