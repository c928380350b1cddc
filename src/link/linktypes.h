#pragma once

#include <cstdint>

// Printer model chosen in the connection window.
using ModelCode = std::uint8_t;
inline constexpr ModelCode MODEL_LINE_4100 = 1;
inline constexpr ModelCode MODEL_LINE_4200 = 2;
inline constexpr ModelCode MODEL_NONE = 255;

// Port of the connection: USB port n is 1024 + n, parallel port n is 1151 + n.
using PortNumber = std::uint16_t;
inline constexpr PortNumber FIRST_PARALLEL_PORT = 1152;

inline constexpr bool IsUsbPort(PortNumber port)
{
    return port < FIRST_PARALLEL_PORT;
}

// The two bytes of the factory key, the same for both models.
inline constexpr std::uint8_t FACTORY_KEY_1 = 0x4D;
inline constexpr std::uint8_t FACTORY_KEY_2 = 0x27;

// Size of the buffer GetModelNameByOsSw fills, terminator included.
inline constexpr std::size_t MODEL_NAME_BUFFER_SIZE = 30;

// D4 detail meaning "data not taken yet, try again".
inline constexpr std::int16_t D4_DETAIL_NOT_TAKEN = 51;
