#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A zlib stream (RFC 1950) holding one deflate block with the fixed Huffman
// codes (RFC 1951). Matches are looked for only at the few distances the
// caller names (for a picture: the pixel before and the row above), which
// is what makes printed sheets small and keeps the coder simple.
class ZlibStream {
public:
    static constexpr std::size_t MAX_DISTANCE = 32768;
    static constexpr std::size_t MIN_MATCH = 3;
    static constexpr std::size_t MAX_MATCH = 258;

    static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data,
                                              std::span<const std::size_t> distances);
    static std::uint32_t Adler32(std::span<const std::uint8_t> data);
};
