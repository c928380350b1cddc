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
// - PW sensor: the PW pattern prints at the paper edges the printer
//   found, each off the true edge by its residual (PwPlaced); its marks
//   label the edge, so the outermost mark on the paper reads the residual.
// - Head angle: the head turns on the paper, a notch a step of its rows'
//   spacing: each nozzle row lands lower by its place on the head (Black 0,
//   Gray 1, Cyan 2, Light Cyan 3, Magenta 4, Light Magenta 5, Yellow 6)
//   times one step per notch, and every row slants by as much (Lean): down
//   the row, its nozzles land a step left per notch for each row spacing.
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
    // The nozzle rows stand this many head angle steps (1/45 inch) apart.
    static constexpr int NOZZLE_ROW_PITCH = 64;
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
    };

    explicit InkLanding(const PrinterMechanism::Values& residuals)
        : residuals_(residuals)
    {
    }

    PagePoint Band(const Pass& pass) const;
    // How far a nozzle lands right per the same distance down its row
    // (PrintedBand::lean): a notch turns the head by one step in a row
    // spacing, the lower nozzles going left.
    double Lean() const;
    // Text is printed by the black row, left to right.
    PagePoint Text() const;
    // Where a band of the PW pattern goes, by the edge it is printed at,
    // on a sheet of paper of that size: the marks and dashes move one step
    // a unit against the paper. Left and right marks are put by the
    // carriage position the pattern moved to (1/360 inch), counted from the
    // edge the printer found, so that the mark labelled 0 lands on it; the
    // top and bottom staircases are put so that their dash labelled 0
    // lands on the edge found. Where the printer finds each edge, against
    // the true one, by a residual r: Left and Right r units left, Top r up,
    // Bottom r down. So the outermost mark on the paper is labelled r: the
    // first printed from the left, the last from the right, the highest
    // dash at the top and the lowest at the bottom.
    struct Placement {
        bool x = false; // which of the corner's coordinates the edge decides
        bool y = false;
        PagePoint at;
    };
    Placement PwPlaced(PwEdge edge, std::int16_t carriage, std::int64_t commandedX, PagePoint paper) const;
    // Carriage positions of the PW pattern at which the mark labelled 0
    // lands on the left or right edge found: its marks stand (4 n + 51) /
    // 360 inch into their block, row n labelled 2 n - 10.
    static constexpr int PW_LEFT_ZERO = 130;
    static constexpr int PW_RIGHT_ZERO = 2372;
    // Lines of 1/180 inch from a staircase's top to its dash labelled 0:
    // step k on line 31 + 2 k, labelled -16 + 2 k at the top, 16 - 2 k at the bottom.
    static constexpr int PW_STAIR_ZERO = 47;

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
