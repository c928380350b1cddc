#pragma once

#include <cstdint>

// Ink colour codes of raster blocks and patterns.
enum InkColor : std::uint8_t {
    INK_BLACK = 0,
    INK_CYAN = 2,
    INK_MAGENTA = 3,
    INK_YELLOW = 4,
    INK_GRAY = 10,
    INK_LIGHT_CYAN = 12,
    INK_LIGHT_MAGENTA = 13,
};

// Dot types of the job header and the Bi-D values.
enum BidDotType : std::uint8_t {
    DOT_VSD1 = 10,
    DOT_VSD2 = 11,
    DOT_VSD2D = 12, // VSD2'
    DOT_VSD4 = 13,
};

// The colour byte the printer expects in a raster block header. Codes
// outside the set are never passed; they map to the black byte 0x00.
std::uint8_t InkColorByte(InkColor color);

// The dot-size byte of the job header: 0x00 for 0 and any unknown value.
std::uint8_t DotSizeByte(std::uint8_t dotType);
