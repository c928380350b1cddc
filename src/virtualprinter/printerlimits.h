#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "virtualprinter/printedpage.h"

// What a printer of these models can do, and what the virtual printer
// keeps of a sheet to draw it. A stream may ask for anything; the printer
// holds to these and reports what it refused.
namespace PrinterLimits {

// The widest paper: A3+ cut sheets and roll paper of the same width.
inline constexpr std::int64_t PAPER_WIDTH = 13 * POSITION_UNITS_PER_INCH;
// The longest sheet it feeds: roll paper cut at 44 inches.
inline constexpr std::int64_t SHEET_LENGTH = 44 * POSITION_UNITS_PER_INCH;

// The dot pitches of its head and paper feed, 1/180 to 1/2880 inch.
inline constexpr std::array<std::uint32_t, 5> DOTS_PER_INCH = {180, 360, 720, 1440, 2880};

// A step of `step` / `base` inch is one of the printer's dot pitches.
constexpr bool IsDotPitch(std::uint32_t base, std::uint32_t step)
{
    if (base == 0 || step == 0 || base % step != 0)
        return false;
    for (const std::uint32_t dpi : DOTS_PER_INCH) {
        if (base / step == dpi)
            return true;
    }
    return false;
}

constexpr bool IsPrinterUnit(const PrintUnits& units)
{
    return IsDotPitch(units.base, units.vertical) && IsDotPitch(units.base, units.horizontal);
}

constexpr bool IsPrinterResolution(const RasterResolution& resolution)
{
    return IsDotPitch(resolution.base, resolution.vertical) && IsDotPitch(resolution.base, resolution.horizontal);
}

// What the printer keeps of one sheet (bands, runs, text) to draw it: well
// above every pattern of the program on one sheet (6 MB). Beyond it the
// rest of the sheet is left off its picture.
inline constexpr std::size_t SHEET_MEMORY_BYTES = std::size_t{16} << 20;

} // namespace PrinterLimits
