#include "inklanding.h"

#include <cmath>

#include "link/protocol.h"

namespace {

using M = PrinterMechanism;

// The Bi-D value of a pass: by the dot size of the job header (a pass
// without one prints the first dot type) and the head that holds the ink.
M::Value BidValue(std::uint8_t dotSize, std::uint8_t colorByte)
{
    M::Value black = M::BID_VSD1_BLACK;
    switch (dotSize) {
    case DotSizeByte(DOT_VSD2):
        black = M::BID_VSD2_BLACK;
        break;
    case DotSizeByte(DOT_VSD2D):
        black = M::BID_VSD2D_BLACK;
        break;
    case DotSizeByte(DOT_VSD4):
        black = M::BID_VSD4_BLACK;
        break;
    default:
        break;
    }
    // Each dot type's Color value follows its Black one.
    return colorByte == InkColorByte(INK_BLACK) ? black : static_cast<M::Value>(black + 1);
}

// The pixel shift line of an ink, or COUNT for Black and what is no ink.
M::Value PixelShiftValue(std::uint8_t colorByte)
{
    static constexpr InkColor lines[] = {INK_CYAN, INK_MAGENTA,    INK_YELLOW,
                                         INK_GRAY, INK_LIGHT_CYAN, INK_LIGHT_MAGENTA};
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        if (InkColorByte(lines[i]) == colorByte)
            return static_cast<M::Value>(M::PIXEL_SHIFT_A + i);
    }
    return M::COUNT;
}

} // namespace

int InkLanding::NozzleRow(std::uint8_t colorByte)
{
    const auto& inks = Protocol::INK_COLORS;
    for (std::size_t row = 0; row < inks.size(); ++row) {
        if (InkColorByte(inks[row]) == colorByte)
            return static_cast<int>(row);
    }
    return 0;
}

PagePoint InkLanding::Band(const Pass& pass) const
{
    PagePoint shift = Text();
    if (pass.direction == RIGHT_TO_LEFT)
        shift.x += Residual(BidValue(pass.dotSize, pass.color)) * BID_STEP;
    const M::Value line = PixelShiftValue(pass.color);
    if (line != M::COUNT && pass.resolution.base == PIXEL_SHIFT_BASE)
        shift.x -= Residual(line) * PIXEL_SHIFT_STEP;
    shift.y += std::int64_t{Residual(M::HEAD_ANGLE)} * NozzleRow(pass.color) * HEAD_ANGLE_STEP;
    return shift;
}

double InkLanding::Lean() const
{
    return -static_cast<double>(Residual(M::HEAD_ANGLE)) / NOZZLE_ROW_PITCH;
}

InkLanding::Placement InkLanding::PwPlaced(PwEdge edge, std::int16_t carriage, std::int64_t commandedX,
                                           PagePoint paper) const
{
    constexpr std::int64_t carriageUnit = POSITION_UNITS_PER_INCH / 360;
    constexpr std::int64_t line = POSITION_UNITS_PER_INCH / 180;
    Placement placed;
    switch (edge) {
    case PwEdge::Left: {
        const std::int64_t found = -Residual(M::PW_LEFT) * PW_STEP;
        placed.x = true;
        placed.at.x = found + (carriage - PW_LEFT_ZERO) * carriageUnit + commandedX;
        break;
    }
    case PwEdge::Right: {
        // The mark on the edge is the dot just inside it.
        const std::int64_t found = paper.x - Residual(M::PW_RIGHT) * PW_STEP;
        placed.x = true;
        placed.at.x = found + (carriage - PW_RIGHT_ZERO) * carriageUnit + commandedX;
        break;
    }
    case PwEdge::Top: {
        const std::int64_t found = -Residual(M::PW_TOP) * PW_STEP;
        placed.y = true;
        placed.at.y = found - PW_STAIR_ZERO * line;
        break;
    }
    case PwEdge::Bottom: {
        // The dash on the edge is the line just above it.
        const std::int64_t found = paper.y + Residual(M::PW_BOTTOM) * PW_STEP;
        placed.y = true;
        placed.at.y = found - (PW_STAIR_ZERO + 1) * line;
        break;
    }
    case PwEdge::None:
        break;
    }
    return placed;
}

PagePoint InkLanding::Text() const
{
    // A larger value leaves a wider left margin, as the panel's gauges
    // show: a value above the true one moves the print right.
    return {-Residual(M::FIRST_DOT) * FIRST_DOT_STEP, 0};
}

double InkLanding::FeedExcess(std::int64_t distance) const
{
    return static_cast<double>(distance) * FEED_SHARE_PER_STEP * Residual(M::PAPER_FEED);
}

std::int64_t InkLanding::CutAt(std::int64_t paperAt) const
{
    // The paper is fed on to the cutter by the same roller as every other
    // move, so the cut keeps its place among marks printed with the feed's
    // error: the cut position pattern reads right before PF is adjusted.
    const std::int64_t feed = CUTTER_PAST_HEAD + Residual(M::CUT_OFFSET) * CUT_STEP;
    return paperAt - feed - std::llround(FeedExcess(feed));
}
