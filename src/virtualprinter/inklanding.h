#pragma once

#include <cstdint>

#include "virtualprinter/printedpage.h"
#include "virtualprinter/printermechanism.h"

// Where the mechanism puts ink against where the commands asked for it,
// given the residuals: each true value minus the value in force. Distances
// are in 1/14400 inch, x to the right and y down the sheet.
//
// - Bi-D: a right-to-left pass (direction 3) lands one step right per unit
//   of the residual of its dot type and head group (black ink: Black,
//   every other ink: Color).
// - First dot position: everything lands one step left per unit.
// - Pixel shift: lines A-F move Cyan, Magenta, Yellow, Gray, Light Cyan and
//   Light Magenta one step left per unit, in passes whose dots are given on
//   the 1/360 inch base (the Bi-D patterns' finer base is not shifted).
// - PW sensor: while the printer prints its PW pattern, the marks at an
//   edge move one step outward per unit (Top up, Bottom down, Left left,
//   Right right).
// - Head angle: each nozzle row lands lower by its place on the head
//   (Black 0, Gray 1, Cyan 2, Light Cyan 3, Magenta 4, Light Magenta 5,
//   Yellow 6) times one step per lever notch.
// - Paper feed: every paper move runs long by a share of its length per unit.
// - Cut: the cut moves one step up the sheet per unit; the feed to the
//   cutter runs long or short as every paper move does.
class InkLanding {
public:
    static constexpr std::int64_t BID_STEP = POSITION_UNITS_PER_INCH / 1440;
    static constexpr std::int64_t FIRST_DOT_STEP = POSITION_UNITS_PER_INCH / 2880;
    static constexpr std::int64_t PIXEL_SHIFT_STEP = POSITION_UNITS_PER_INCH / 360;
    static constexpr std::int64_t PW_STEP = POSITION_UNITS_PER_INCH / 180;
    static constexpr std::int64_t HEAD_ANGLE_STEP = POSITION_UNITS_PER_INCH / 2880;
    static constexpr std::int64_t CUT_STEP = POSITION_UNITS_PER_INCH / 48;
    static constexpr double FEED_SHARE_PER_STEP = 0.01;
    // The cutter stands this far past the head along the paper path: with a
    // residual of 0 the cut position pattern is cut through its middle mark.
    static constexpr std::int64_t CUTTER_PAST_HEAD = 513 * POSITION_UNITS_PER_INCH / 360;
    static constexpr std::uint8_t RIGHT_TO_LEFT = 3;
    static constexpr std::uint16_t PIXEL_SHIFT_BASE = 360;

    enum class PwEdge {
        None,
        Top,
        Bottom,
        Left,
        Right
    };

    // What decides where one pass of ink lands.
    struct Pass {
        std::uint8_t color = 0; // the raster block's colour byte
        std::uint8_t direction = 0;
        std::uint8_t dotSize = 0; // the dot size byte of the job header
        RasterResolution resolution;
        PwEdge edge = PwEdge::None;
    };

    explicit InkLanding(const PrinterMechanism::Values& residuals)
        : residuals_(residuals)
    {
    }

    PagePoint Band(const Pass& pass) const;
    // Text is printed by the black row, left to right.
    PagePoint Text() const;
    // How much further the paper goes than asked when moved that far.
    double FeedExcess(std::int64_t distance) const;
    // Where the cutter cuts when the paper stops having moved paperAt.
    std::int64_t CutAt(std::int64_t paperAt) const;

    // The nozzle row of an ink on the head, 0 for what is no ink of ours.
    static int NozzleRow(std::uint8_t colorByte);

private:
    int Residual(PrinterMechanism::Value value) const { return residuals_[value]; }

    PrinterMechanism::Values residuals_;
};
