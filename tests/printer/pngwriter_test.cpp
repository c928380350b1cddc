/*
 * Checks PngWriter and ZlibStream by reading their output back with a decoder written inside the
 * test rather than with a library. Inflater undoes the deflate data, Unzlib checks the zlib header
 * and Adler-32 around it, and Decode walks the PNG chunks, checks each CRC and the header, then
 * rebuilds an RgbImage from the inflated rows. Noise and Stripes make pictures that force literals
 * or long matches. The tests compare the decoded pixels with the originals and also check size,
 * chunk layout, the resolution chunk, saving and the sums.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "printer/pngwriter.h"
#include "printer/zlibstream.h"
#include "tempdir.h"

// PNG files and their zlib stream, read back by a decoder of the test's
// own: signature, chunk sums, header, and every pixel.
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads deflate data: stored and fixed-code blocks, which is all the
// writer makes. Empty on any fault.
class Inflater {
public:
    // Each Inflater reads a single stream once, so its bit position and output start fresh on
    // every call.
    static std::optional<Bytes> Inflate(std::span<const std::uint8_t> in)
    {
        Inflater inflater(in);
        return inflater.Run();
    }

private:
    explicit Inflater(std::span<const std::uint8_t> in)
        : in_(in)
    {
    }

    // Each block starts with a final-block bit and a two-bit type. Type 2 (dynamic codes) and 3
    // are refused. failed_ is checked after every block because Bits returns 0 on overrun instead
    // of stopping.
    std::optional<Bytes> Run()
    {
        bool last = false;
        while (!last) {
            last = Bits(1) == 1;
            const unsigned type = Bits(2);
            if (type == 0 && !Stored())
                return std::nullopt;
            if (type == 1 && !Fixed())
                return std::nullopt;
            if (type > 1 || failed_)
                return std::nullopt;
        }
        return out_;
    }

    // Deflate packs bits least significant first. With bit_ = 10, the next bit is bit 2 of byte 1.
    // Reading past the end sets failed_ and yields 0.
    unsigned Bits(int count)
    {
        unsigned value = 0;
        for (int i = 0; i < count; ++i) {
            if (bit_ / 8 >= in_.size()) {
                failed_ = true;
                return 0;
            }
            value |= ((in_[bit_ / 8] >> (bit_ % 8)) & 1u) << i;
            ++bit_;
        }
        return value;
    }

    // Huffman codes arrive most significant bit first.
    unsigned Code(int count)
    {
        unsigned code = 0;
        for (int i = 0; i < count; ++i)
            code = (code << 1) | Bits(1);
        return code;
    }

    // Fixed code lengths: 7-bit codes 0 to 0x17 give 256 to 279, and 8-bit 0x30 to 0xBF give
    // literals 0 to 143. 8-bit 0xC0 to 0xC7 give 280 to 287, and the rest grow to 9 bits, 0x190 to
    // 0x1FF, for 144 to 255. For example, 'A' (65) arrives as 8-bit 0x71.
    unsigned Symbol()
    {
        unsigned code = Code(7);
        if (code <= 0x17)
            return 256 + code;
        code = (code << 1) | Bits(1);
        if (code >= 0x30 && code <= 0xBF)
            return code - 0x30;
        if (code >= 0xC0 && code <= 0xC7)
            return 280 + code - 0xC0;
        code = (code << 1) | Bits(1);
        return 144 + code - 0x190;
    }

    bool Stored()
    {
        // LEN and NLEN start on a byte boundary, so a position of 13 bits rounds up to 16.
        bit_ = (bit_ + 7) / 8 * 8;
        const unsigned length = Bits(16);
        const unsigned inverse = Bits(16);
        // NLEN must be the one's complement of LEN; a mismatch means the block is corrupt.
        if ((length ^ 0xFFFF) != inverse)
            return false;
        for (unsigned i = 0; i < length && !failed_; ++i)
            out_.push_back(static_cast<std::uint8_t>(Bits(8)));
        return !failed_;
    }

    bool Fixed()
    {
        // Indexed by symbol minus 257 for lengths, and by the 5-bit code for distances.
        static constexpr unsigned lengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr int lengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr unsigned distanceBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                    33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static constexpr int distanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        while (!failed_) {
            const unsigned symbol = Symbol();
            if (symbol < 256) {
                out_.push_back(static_cast<std::uint8_t>(symbol));
            } else if (symbol == 256) {
                return true;
            } else if (symbol <= 285) {
                const unsigned l = symbol - 257;
                // Symbol 265 gives l = 8, base 11 and one extra bit, so a length of 11 or 12.
                const unsigned length = lengthBase[l] + Bits(lengthExtra[l]);
                // Fixed distance codes are five bits, read most significant first like other
                // Huffman codes. Codes 30 and 31 are invalid.
                const unsigned d = Code(5);
                if (d >= 30)
                    return false;
                const unsigned distance = distanceBase[d] + Bits(distanceExtra[d]);
                // A match may not reach back before the first byte produced.
                if (distance > out_.size())
                    return false;
                // Copying one byte at a time lets a length exceed the distance: distance 1 with
                // length 258 repeats the last byte 258 times.
                for (unsigned i = 0; i < length; ++i)
                    out_.push_back(out_[out_.size() - distance]);
            } else {
                return false;
            }
        }
        // Reached only after the input ran out before an end-of-block symbol.
        return false;
    }

    std::span<const std::uint8_t> in_;
    std::size_t bit_ = 0;
    bool failed_ = false;
    Bytes out_;
};

// Written the slow way, apart from the writer's table.
std::uint32_t SlowCrc32(std::span<const std::uint8_t> bytes)
{
    // Reflected CRC-32, one bit at a time. 0u - (crc & 1) is all ones when the low bit is set, so
    // the polynomial is applied only then.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint32_t SlowAdler32(std::span<const std::uint8_t> bytes)
{
    // a starts at 1, so empty input sums to 1. Taking the modulo at each step keeps both sums
    // below 65521.
    std::uint64_t a = 1;
    std::uint64_t b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return static_cast<std::uint32_t>((b << 16) | a);
}

std::uint32_t Big32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    // Big-endian read; callers keep at + 3 inside the span.
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8)
        | bytes[at + 3];
}

// The zlib stream's data, after checking its header and sum.
std::optional<Bytes> Unzlib(std::span<const std::uint8_t> stream)
{
    // A stream needs a two-byte header plus a four-byte Adler-32 trailer. It must also name
    // deflate (method 8), make the header a multiple of 31, and have no preset dictionary bit.
    if (stream.size() < 6 || (stream[0] & 0x0F) != 8 || ((stream[0] << 8) | stream[1]) % 31 != 0 || (stream[1] & 0x20))
        return std::nullopt;
    // The deflate data is everything between the two header bytes and the four trailer bytes.
    std::optional<Bytes> data = Inflater::Inflate(stream.subspan(2, stream.size() - 6));
    if (data && SlowAdler32(*data) != Big32(stream, stream.size() - 4))
        return std::nullopt;
    return data;
}

struct Chunk {
    std::string type;
    Bytes data;
};

struct DecodedPng {
    std::vector<Chunk> chunks;
    RgbImage image;
};

// Fails the test on any fault it finds.
DecodedPng Decode(const Bytes& png)
{
    DecodedPng decoded;
    const Bytes signature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_TRUE(png.size() > 8 && Bytes(png.begin(), png.begin() + 8) == signature);
    std::size_t at = 8;
    Bytes compressed;
    // Each chunk is a length, a type, its data and a CRC, which adds 12 bytes around the data.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = Big32(png, at);
        EXPECT_LE(at + 12 + length, png.size());
        if (at + 12 + length > png.size())
            return decoded;
        // The CRC covers the type and data but not the length field.
        const std::span<const std::uint8_t> typed(png.data() + at + 4, 4 + length);
        Chunk chunk{std::string(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8),
                    Bytes(typed.begin() + 4, typed.end())};
        EXPECT_EQ(Big32(png, at + 8 + length), SlowCrc32(typed)) << "chunk " << chunk.type;
        // IDAT data is joined before inflating because one zlib stream may run across several
        // chunks.
        if (chunk.type == "IDAT")
            compressed.insert(compressed.end(), chunk.data.begin(), chunk.data.end());
        decoded.chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    // Chunks must end exactly at the end of the file, with nothing trailing.
    EXPECT_EQ(at, png.size());
    EXPECT_GE(decoded.chunks.size(), 3u);
    if (decoded.chunks.size() < 3)
        return decoded;
    EXPECT_EQ(decoded.chunks.front().type, "IHDR");
    EXPECT_EQ(decoded.chunks.back().type, "IEND");
    const Bytes& header = decoded.chunks.front().data;
    EXPECT_EQ(header.size(), 13u);
    if (header.size() != 13)
        return decoded;
    const auto width = static_cast<int>(Big32(header, 0));
    const auto height = static_cast<int>(Big32(header, 4));
    // Bit depth 8, colour type 2 (RGB), and zero for compression, filter and interlace.
    EXPECT_EQ(Bytes(header.begin() + 8, header.end()), Bytes({8, 2, 0, 0, 0}));

    const std::optional<Bytes> raw = Unzlib(compressed);
    EXPECT_TRUE(raw.has_value());
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // Each row holds one filter byte followed by width times three colour bytes.
    EXPECT_EQ(raw ? raw->size() : 0, (rowBytes + 1) * static_cast<std::size_t>(height));
    if (!raw || raw->size() != (rowBytes + 1) * static_cast<std::size_t>(height))
        return decoded;
    decoded.image = RgbImage(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = raw->data() + static_cast<std::size_t>(y) * (rowBytes + 1);
        // Only filter 0 is accepted, so the row's bytes are the pixels as they are.
        EXPECT_EQ(row[0], 0) << "filter of row " << y;
        std::copy(row + 1, row + 1 + rowBytes, decoded.image.Row(y));
    }
    return decoded;
}

RgbImage Noise(int width, int height, unsigned seed)
{
    // A fixed seed makes every run see the same noise.
    std::mt19937 random(seed);
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.Set(x, y, {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                             static_cast<std::uint8_t>(random())});
    }
    return image;
}

// Paper with stripes of ink of every length, some rows the same as the one above.
RgbImage Stripes(int width, int height)
{
    RgbImage image(width, height);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        // Every third row repeats the row above, so the encoder can find matches one row back.
        if (y % 3 == 2) {
            std::copy(image.Row(y - 1), image.Row(y - 1) + image.RowBytes(), image.Row(y));
            continue;
        }
        int x = static_cast<int>(random() % 5);
        while (x < width) {
            const int length = 1 + static_cast<int>(random() % 120);
            const RgbColor ink = random() % 2 ? RgbColor{0, 168, 236} : RgbColor{30, 30, 30};
            for (int i = x; i < std::min(width, x + length); ++i)
                image.Set(i, y, ink);
            // Gaps run from 1 to 300 pixels of paper between stripes.
            x += length + 1 + static_cast<int>(random() % 300);
        }
    }
    return image;
}

// Every picture comes back pixel for pixel: single pixels, noise that
// leaves only literals, stripes that use matches of every length and the
// row above, and rows too long for the row above to be in reach.
TEST(PngWriterTest, EveryPixelComesBack)
{
    struct Row {
        const char* name;
        RgbImage image;
    };
    // One row here is 33001 bytes with its filter byte, beyond deflate's 32768-byte window. The
    // pixel set in the last row makes that row differ from the row above.
    RgbImage wide(11000, 3);
    wide.Set(10999, 2, {1, 2, 3});
    const Row rows[] = {
        {"one pixel", RgbImage(1, 1, {12, 34, 56})},
        {"noise", Noise(37, 11, 3)},
        {"stripes", Stripes(827, 60)},
        {"white A4", RgbImage(827, 1170)},
        {"rows longer than the window", wide},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DecodedPng decoded = Decode(PngWriter::Encode(row.image));
        EXPECT_EQ(decoded.image.Width(), row.image.Width());
        EXPECT_EQ(decoded.image.Height(), row.image.Height());
        EXPECT_TRUE(decoded.image.Bytes() == row.image.Bytes());
    }
}

// Paper compresses to next to nothing: the whole point of the matches.
TEST(PngWriterTest, PaperAndSolidInkCompressWell)
{
    RgbImage image(827, 1170);
    for (int y = 200; y < 300; ++y) {
        for (int x = 100; x < 700; ++x)
            image.Set(x, y, {0, 168, 236});
    }
    // The raw picture is 827 × 1170 × 3, about 2.9 million bytes, so this limit needs long
    // matches.
    EXPECT_LT(PngWriter::Encode(image).size(), 30000u);
}

// The resolution goes in as pixels per metre, so viewers show true size.
TEST(PngWriterTest, TheResolutionIsRecorded)
{
    const DecodedPng with = Decode(PngWriter::Encode(RgbImage(4, 4), 100));
    ASSERT_EQ(with.chunks.size(), 4u);
    EXPECT_EQ(with.chunks[1].type, "pHYs");
    // 100 dots per inch divided by 0.0254 m is about 3937 per metre, which is 0x0F61. Unit byte 1
    // means metre.
    EXPECT_EQ(with.chunks[1].data, Bytes({0, 0, 0x0F, 0x61, 0, 0, 0x0F, 0x61, 1})); // 3937 per metre
    const DecodedPng without = Decode(PngWriter::Encode(RgbImage(4, 4)));
    ASSERT_EQ(without.chunks.size(), 3u);
    EXPECT_EQ(without.chunks[1].type, "IDAT");
}

// Big pictures are split over several data chunks, each with its own sum.
TEST(PngWriterTest, LargeDataIsSplitIntoChunks)
{
    const DecodedPng decoded = Decode(PngWriter::Encode(Noise(400, 300, 5)));
    int idat = 0;
    for (const Chunk& chunk : decoded.chunks) {
        if (chunk.type == "IDAT") {
            ++idat;
            EXPECT_LE(chunk.data.size(), PngWriter::IDAT_CHUNK_BYTES);
        }
    }
    // Noise leaves the data close to its raw 360300 bytes, enough to need more than one chunk.
    EXPECT_GE(idat, 2);
    EXPECT_EQ(decoded.image.Width(), 400);
}

TEST(PngWriterTest, SaveWritesTheFileAndNothingElse)
{
    TempDir dir;
    const RgbImage image = Stripes(50, 20);
    ASSERT_TRUE(PngWriter::Save(image, dir.File("picture.png"), 100));
    std::ifstream file(dir.File("picture.png"), std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, PngWriter::Encode(image, 100));
    // Exactly one entry is in the folder, so no temporary or extra file remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    // Save returns false when the folder does not exist.
    EXPECT_FALSE(PngWriter::Save(image, dir.File("missing/picture.png")));
}

// Sums against values published with the formats.
TEST(ZlibStreamTest, SumsMatchKnownValues)
{
    const std::string iend = "IEND";
    EXPECT_EQ(PngWriter::Crc32({reinterpret_cast<const std::uint8_t*>(iend.data()), iend.size()}), 0xAE426082u);
    const std::string wiki = "Wikipedia";
    EXPECT_EQ(ZlibStream::Adler32({reinterpret_cast<const std::uint8_t*>(wiki.data()), wiki.size()}), 0x11E60398u);
    // The sum of no bytes is 1, the starting value of a.
    EXPECT_EQ(ZlibStream::Adler32({}), 1u);
    // Long enough to need the modulo on the way.
    const Bytes ones(100000, 0xFF);
    // With 0xFF bytes, a passes 65521 after about 257 bytes, so the modulo is exercised many
    // times.
    EXPECT_EQ(ZlibStream::Adler32(ones), SlowAdler32(ones));
}

// Runs of every length up to past the longest match, at each distance asked for.
TEST(ZlibStreamTest, RunsOfEveryLengthComeBack)
{
    Bytes data;
    // Runs grow past 258, the longest deflate match. The two bytes after each run break it from
    // the next one.
    for (int length = 1; length <= 600; ++length) {
        data.insert(data.end(), static_cast<std::size_t>(length), static_cast<std::uint8_t>(length));
        data.push_back(static_cast<std::uint8_t>(length * 7));
        data.push_back(static_cast<std::uint8_t>(length * 13));
    }
    // Each list is handed to Compress as its distances, including an empty list. The stream must
    // round-trip whatever is offered.
    for (const std::vector<std::size_t>& distances : {std::vector<std::size_t>{1}, {2, 3}, {1, 5000}, {}}) {
        SCOPED_TRACE(distances.size());
        const Bytes stream = ZlibStream::Compress(data, distances);
        const std::optional<Bytes> back = Unzlib(stream);
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(*back == data);
    }
    // Empty input must still give a complete stream with a valid header and trailer.
    const std::optional<Bytes> empty = Unzlib(ZlibStream::Compress({}, std::vector<std::size_t>{1}));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

} // namespace
