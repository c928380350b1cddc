#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the virtual printer put on one sheet, kept compact so a renderer can
// draw it later: raster bands as runs of decoded bytes, and text lines.
// Positions are from the top-left corner of the sheet in 1/14400 inch, a
// unit both the 1/3600 and the 1/2880 inch command units divide.
inline constexpr std::int64_t POSITION_UNITS_PER_INCH = 14400;

// The units the movement commands were using: vertical / base and
// horizontal / base inch (ESC "(U" n gives base 3600 and n for both).
struct PrintUnits {
    std::uint16_t base = 3600;
    std::uint16_t vertical = 10;
    std::uint16_t horizontal = 10;

    // A position in 1/14400 inch expressed in these units.
    std::int64_t ToVertical(std::int64_t position) const;
    std::int64_t ToHorizontal(std::int64_t position) const;
    bool operator==(const PrintUnits&) const = default;
};

// Dot spacing of raster data: vertical / base and horizontal / base inch.
struct RasterResolution {
    std::uint16_t base = 360;
    std::uint8_t vertical = 1;
    std::uint8_t horizontal = 1;
    bool operator==(const RasterResolution&) const = default;
};

struct PagePoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool operator==(const PagePoint&) const = default;
};

// A run of one byte value inside decoded raster data.
struct RasterRun {
    std::uint32_t length = 0;
    std::uint8_t value = 0;
    bool operator==(const RasterRun&) const = default;
};

struct PrintedBand {
    enum class Source {
        RasterBlock,
        NozzleCheck
    };

    Source source = Source::RasterBlock;
    std::uint8_t color = 0; // colour byte as the block header gave it
    std::uint8_t bits = 2; // bits per pixel
    std::uint16_t bytesPerLine = 0;
    std::uint16_t lines = 0;
    PagePoint at; // top-left corner, 1/14400 inch
    std::int64_t x = 0; // the same corner in the units in force
    std::int64_t y = 0;
    PrintUnits units;
    std::uint8_t direction = 0;
    std::uint8_t dotSize = 0;
    std::uint8_t colorMode = 0;
    RasterResolution resolution;
    std::vector<RasterRun> runs; // bytesPerLine x lines bytes in all

    std::size_t DataSize() const;
    std::vector<std::uint8_t> Data() const;
    std::uint8_t ByteAt(std::size_t line, std::size_t column) const;
    // Printed size in 1/14400 inch.
    std::int64_t Width() const;
    std::int64_t Height() const;
};

struct PrintedText {
    PagePoint at; // where the first character went, 1/14400 inch
    std::int64_t x = 0; // the same place in the units in force
    std::int64_t y = 0;
    PrintUnits units;
    std::string text;
};

class PrintedPage {
public:
    void AddBand(PrintedBand band) { bands_.push_back(std::move(band)); }
    void AddText(PrintedText text) { texts_.push_back(std::move(text)); }

    const std::vector<PrintedBand>& Bands() const { return bands_; }
    const std::vector<PrintedText>& Texts() const { return texts_; }
    std::vector<const PrintedBand*> BandsOfColor(std::uint8_t color) const;
    // Every text line in the order printed, one per line.
    std::string AllText() const;
    bool Blank() const { return bands_.empty() && texts_.empty(); }

private:
    std::vector<PrintedBand> bands_;
    std::vector<PrintedText> texts_;
};
