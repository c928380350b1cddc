/*
 * Encodes an RGB picture as a PNG byte stream and writes it to a file. Encode lays out the
 * signature, header, optional resolution, compressed pixel data and end marker, each built by
 * Chunk with a CRC from Crc32. Save encodes, writes a temporary file and renames it into place.
 */
#include "pngwriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "printer/zlibstream.h"

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Big-endian, as every PNG number is: 0x0102 becomes 00 00 01 02.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> data)
{
    Put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length, so it starts at typeAt.
    Put32(out, PngWriter::Crc32(std::span<const std::uint8_t>(out.data() + typeAt, 4 + data.size())));
}

} // namespace

std::uint32_t PngWriter::Crc32(std::span<const std::uint8_t> bytes)
{
    // Built once on first call: the table of the reflected CRC-32 polynomial, one entry per byte
    // value.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes)
        crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> PngWriter::Encode(const RgbImage& image, int dotsPerInch)
{
    std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));

    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(image.Width()));
    Put32(header, static_cast<std::uint32_t>(image.Height()));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, standard filters, no interlace
    Chunk(out, "IHDR", header);

    if (dotsPerInch > 0) {
        std::vector<std::uint8_t> physical;
        // PNG stores pixels per metre: 300 dpi gives lround(300 / 0.0254) = 11811.
        const auto perMetre = static_cast<std::uint32_t>(std::lround(dotsPerInch / 0.0254));
        Put32(physical, perMetre);
        Put32(physical, perMetre);
        physical.push_back(1); // metres
        Chunk(out, "pHYs", physical);
    }

    // Each row starts with its filter byte, 0: the samples as they are.
    const std::size_t rowBytes = image.RowBytes();
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.Height()));
    for (int y = 0; y < image.Height(); ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), image.Row(y), image.Row(y) + rowBytes);
    }
    // Paper and solid ink repeat the pixel before or the row above.
    const std::size_t distances[] = {3, rowBytes + 1, 1};
    const std::vector<std::uint8_t> compressed = ZlibStream::Compress(raw, distances);
    // The stream is cut into IDAT chunks of at most 262144 bytes; 600000 bytes make chunks of
    // 262144, 262144 and 75712.
    for (std::size_t at = 0; at < compressed.size(); at += IDAT_CHUNK_BYTES) {
        const std::size_t size = std::min(IDAT_CHUNK_BYTES, compressed.size() - at);
        Chunk(out, "IDAT", std::span<const std::uint8_t>(compressed.data() + at, size));
    }
    Chunk(out, "IEND", {});
    return out;
}

bool PngWriter::Save(const RgbImage& image, const std::string& path, int dotsPerInch)
{
    const std::vector<std::uint8_t> bytes = Encode(image, dotsPerInch);
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file)
            return false;
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush())
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    // On a failed rename the temporary is removed and the target is left as it was.
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}
