/*
 * Turns ink colour and dot type codes into the bytes the raster block header and the job header
 * carry.
 */
#include "printtypes.h"

std::uint8_t InkColorByte(InkColor color)
{
    switch (color) {
    case INK_BLACK: return 0x00;
    case INK_CYAN: return 0x02;
    case INK_MAGENTA: return 0x01;
    case INK_YELLOW: return 0x04;
    case INK_GRAY: return 0x10;
    case INK_LIGHT_CYAN: return 0x12;
    case INK_LIGHT_MAGENTA: return 0x11;
    }
    // Reached only by a value cast into InkColor that matches none of the cases.
    return 0x00;
}

std::uint8_t DotSizeByte(std::uint8_t dotType)
{
    switch (dotType) {
    case DOT_VSD1: return 0x12;
    case DOT_VSD2: return 0x11;
    case DOT_VSD2D: return 0x13;
    case DOT_VSD4: return 0x10;
    default: return 0x00;
    }
}
