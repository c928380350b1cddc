#pragma once

#include <cstdint>

#include "link/resultcode.h"
#include "printing/printtypes.h"

class SeededRandom;
class TPFactory;
class TPRaster;

// The adjustment test patterns, written through the job writer's public
// operations only. TPRaster's Print... operations delegate here so the
// writer's own unit stays about buffering and command bytes, and the run
// helpers the patterns share stay out of its interface.
//
// Every line goes out as run-length pairs straight into the writer's block:
// no page image, no heap. The object is a view on the writer with no state
// of its own; make one per call.
class TestPatterns {
public:
    explicit TestPatterns(TPRaster& raster)
        : r_(raster)
    {
    }

    ResultCode PrintBetaPattern();
    ResultCode PrintDotCheckPattern();
    ResultCode PrintHeadAngularPattern();
    ResultCode PrintPFAdjustPattern(TPFactory& factory, SeededRandom& random);
    ResultCode PrintPFCheckPattern(SeededRandom& random);
    ResultCode PrintBidAdjustPattern(TPFactory& factory, BidDotType dotType, std::int8_t black, std::int8_t colour);
    ResultCode PrintBidCheckBlock(BidDotType dotType);
    ResultCode PrintHorizontalAlignment();
    ResultCode PrintRetsukanzure();
    ResultCode PrintFirstDotPattern();
    ResultCode PrintUniDPattern();
    ResultCode PrintInclinedCarriagePattern();
    ResultCode PrintPwBand();
    ResultCode PrintPwMark(int step, int stay);

    // What a Bi-D pattern changes with the dot type.
    struct BidSettings {
        int passes;
        std::uint8_t mark;
        std::uint8_t bits;
        std::uint8_t h; // horizontal step of D(1440; 8; h)
        bool extendedUnit;
    };
    static BidSettings BidSettingsOf(BidDotType dotType);

private:
    // D(r; v; h) with r given as 360, 720 or 1440.
    ResultCode Resolution(int r, std::uint8_t v, std::uint8_t h);
    // `times` runs of R(count x value).
    ResultCode Runs(int times, int count, std::uint8_t value);
    // w bars: one mark byte every 10 bytes.
    ResultCode BarLine(int bars, std::uint8_t mark);
    // A raster block header and its lines, each written by line(index).
    template <class Line>
    ResultCode Block(InkColor color, std::uint8_t bits, std::uint16_t bytesPerLine, std::uint16_t lines, Line line);
    // H(10, direction, dotType, colorMode) and, for VSD4, UX.
    ResultCode BidHeader(BidDotType dotType, std::uint8_t direction, int colorMode);
    ResultCode BidDataLine(int black, int colour);
    ResultCode BidNumberField(int value);
    // The upper and lower dithered patches of one PF step.
    ResultCode PFPatches(SeededRandom& random);
    ResultCode DitherLine(SeededRandom& random);

    TPRaster& r_;
};
