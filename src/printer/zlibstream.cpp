/*
 * Compresses bytes into a zlib stream made of a two-byte header, one final deflate block using the
 * fixed Huffman codes, and the Adler-32 of the input, high byte first. Compress walks the input
 * greedily, trying only the caller's distances at each position. It then emits either a literal
 * through Symbol or a length and distance pair through Match, which turns them into symbols and
 * extra bits. Every bit passes through one BitWriter appending to the output vector. Flush must
 * follow the end-of-block symbol so the last partial byte lands before the checksum.
 */
#include "zlibstream.h"

#include <algorithm>
#include <array>

namespace {

// Deflate's length bases and extra-bit counts, indexed by length symbol minus 257, then the
// distance bases and extra bits, indexed by distance code; Match searches both from the top down.
constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                         33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                         1025, 1537, 2049, 3073, 4097, 6145,  8193,  12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Deflate packs bits from the lowest bit of each byte up; Huffman codes go
// in from their most significant bit.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out)
        : out_(out)
    {
    }

    void Bits(std::uint32_t value, int count)
    {
        // Extra-bit values go out least significant bit first: Bits(5, 3) sends 1, 0, 1.
        for (int i = 0; i < count; ++i)
            Bit((value >> i) & 1);
    }

    void Code(std::uint32_t code, int length)
    {
        // Codes go out from the top bit down: Code(6, 3) sends 1, 1, 0.
        for (int i = length - 1; i >= 0; --i)
            Bit((code >> i) & 1);
    }

    void Flush()
    {
        // An empty byte is not pushed, so a second Flush adds nothing; a partial byte is padded
        // with zero bits above the used ones.
        if (used_ > 0)
            out_.push_back(current_);
        current_ = 0;
        used_ = 0;
    }

private:
    void Bit(std::uint32_t bit)
    {
        current_ = static_cast<std::uint8_t>(current_ | (bit << used_));
        if (++used_ == 8)
            Flush();
    }

    std::vector<std::uint8_t>& out_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

void Symbol(BitWriter& bits, unsigned symbol)
{
    // Fixed code ranges: literals 0-143 take 8 bits, 144-255 take 9, symbols 256-279 take 7 and
    // 280-287 take 8; literal 200 is written as 0x190 + 56 in 9 bits.
    if (symbol < 144)
        bits.Code(0x30 + symbol, 8);
    else if (symbol < 256)
        bits.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        bits.Code(symbol - 256, 7);
    else
        bits.Code(0xC0 + symbol - 280, 8);
}

void Match(BitWriter& bits, std::size_t length, std::size_t distance)
{
    std::size_t l = kLengthBase.size() - 1;
    // Stops at the last base not above the length. For length 12, bases 258 down to 13 are passed,
    // leaving l = 8 (base 11): symbol 265 and one extra bit of value 1.
    while (kLengthBase[l] > length)
        --l;
    Symbol(bits, static_cast<unsigned>(257 + l));
    bits.Bits(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);

    std::size_t d = kDistanceBase.size() - 1;
    while (kDistanceBase[d] > distance)
        --d;
    // A fixed distance code is its plain number in 5 bits. For distance 6, d = 4 (base 5), so code
    // 4 is followed by one extra bit of value 1.
    bits.Code(static_cast<std::uint32_t>(d), 5);
    bits.Bits(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

} // namespace

std::vector<std::uint8_t> ZlibStream::Compress(std::span<const std::uint8_t> data,
                                               std::span<const std::size_t> distances)
{
    // Deflate with a 32 KiB window, no preset dictionary, fastest level.
    std::vector<std::uint8_t> out = {0x78, 0x01};
    BitWriter bits(out);
    bits.Bits(1, 1); // last block
    bits.Bits(1, 2); // fixed Huffman codes

    std::size_t i = 0;
    while (i < data.size()) {
        std::size_t bestLength = 0;
        std::size_t bestDistance = 0;
        const std::size_t limit = std::min(MAX_MATCH, data.size() - i);
        for (const std::size_t distance : distances) {
            // Zero, distances reaching before the first byte and distances past the window are
            // skipped.
            if (distance == 0 || distance > i || distance > MAX_DISTANCE)
                continue;
            std::size_t length = 0;
            // Source and copy may overlap: with distance 1 inside a run of equal bytes the match
            // runs to the run's end or to limit.
            while (length < limit && data[i + length] == data[i + length - distance])
                ++length;
            // Only a strictly longer match replaces the best, so on a tie the distance listed
            // first is kept.
            if (length > bestLength) {
                bestLength = length;
                bestDistance = distance;
            }
        }
        if (bestLength >= MIN_MATCH) {
            Match(bits, bestLength, bestDistance);
            i += bestLength;
        } else {
            Symbol(bits, data[i]);
            ++i;
        }
    }
    // For empty data the stream is just the header, the block bits, this symbol and the checksum
    // 1.
    Symbol(bits, 256);
    bits.Flush();

    const std::uint32_t adler = Adler32(data);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(adler >> shift));
    return out;
}

std::uint32_t ZlibStream::Adler32(std::span<const std::uint8_t> data)
{
    constexpr std::uint32_t kModulus = 65521;
    // 5552 bytes is the most that cannot overflow 32 bits before the modulo.
    constexpr std::size_t kBlock = 5552;
    // For bytes {1, 2}: a = 2, b = 2, then a = 4, b = 6, giving 0x00060004; empty data gives 1.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::size_t start = 0; start < data.size(); start += kBlock) {
        const std::size_t end = std::min(data.size(), start + kBlock);
        for (std::size_t i = start; i < end; ++i) {
            a += data[i];
            b += a;
        }
        a %= kModulus;
        b %= kModulus;
    }
    return (b << 16) | a;
}
