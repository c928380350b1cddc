#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "printer/rgbimage.h"

// Writes an RGB picture as a PNG file: 8 bits per sample, no interlace,
// no row filter, the resolution recorded so viewers can show true size.
class PngWriter {
public:
    static constexpr std::size_t IDAT_CHUNK_BYTES = 1 << 18;

    // dotsPerInch of 0 leaves the resolution out.
    static std::vector<std::uint8_t> Encode(const RgbImage& image, int dotsPerInch = 0);
    // Written beside the target first and renamed, so nobody sees half a file.
    static bool Save(const RgbImage& image, const std::string& path, int dotsPerInch = 0);
    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
};
