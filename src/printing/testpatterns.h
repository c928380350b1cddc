#pragma once

#include <array>
#include <cstdint>

#include "link/protocol.h"
#include "link/resultcode.h"

class SeededRandom;
class TPFactory;
class TPRaster;

// Trial values a pattern may have left in the printer: marked before a
// trial goes out (a send that fails may still have reached the printer),
// cleared once the pattern has sent the stored values back. The Bi-D
// pattern makes the printer store each trial; the PF pattern leaves its
// last trial in force and never sends the stored value back itself.
struct TrialsLeft {
    // By dot type: VSD1, VSD2, VSD2', VSD4.
    std::array<bool, 4> bid{};
    bool pf = false;

    static std::size_t BidIndex(BidDotType dotType) { return static_cast<std::size_t>(dotType - DOT_VSD1) % 4; }
    bool Any() const { return pf || bid[0] || bid[1] || bid[2] || bid[3]; }
};

// The adjustment test patterns, written through the job writer's public
// operations only, so the writer's own unit stays about buffering and
// command bytes.
//
// Every line goes out as run-length pairs straight into the writer's block:
// no page image, no heap. The object is a view on the writer with no state
// of its own; make one where needed.
//
// Each generator runs as one job of the writer (raster.h) and returns its
// first failure; nothing is sent, drawn or commanded after it. None sends a
// form feed except PrintFirstDotPattern. Patterns with trial values send
// them through the factory commands; the PF dither draws from the given
// generator.
class TestPatterns {
public:
    explicit TestPatterns(TPRaster& raster)
        : r_(raster)
    {
    }

    ResultCode PrintBetaPattern();
    ResultCode PrintDotCheckPattern();
    ResultCode PrintHeadAngularPattern();
    // `left`, when given, is told of the trials sent.
    ResultCode PrintPFAdjustPattern(TPFactory& factory, SeededRandom& random, TrialsLeft* left = nullptr);
    ResultCode PrintPFCheckPattern(SeededRandom& random);
    // black and colour: the dot type's stored Bi-D values, sent back at the end.
    ResultCode PrintBidAdjustPattern(TPFactory& factory, BidDotType dotType, std::int8_t black, std::int8_t colour,
                                     TrialsLeft* left = nullptr);
    ResultCode PrintBidCheckBlock(BidDotType dotType);
    ResultCode PrintHorizontalAlignment();
    ResultCode PrintRetsukanzure();
    ResultCode PrintFirstDotPattern();
    ResultCode PrintUniDPattern();
    ResultCode PrintInclinedCarriagePattern();
    // Two passes on the same lines; with `overprint` the second pass starts
    // again at the line start instead of where the first ended, as a print
    // file needs it to stay on the sheet.
    ResultCode PrintPwBand(bool overprint = false);
    // step 1..17; stay 0 moves the paper on after the mark. A print file,
    // which moves no carriage, places the mark `left` units right of the
    // line start.
    ResultCode PrintPwMark(int step, int stay, std::uint16_t left = 0);
    // Between two lines of PW marks: initialise, graphics mode, unit 10,
    // paper 81 units on, initialise. Nothing is sent yet.
    ResultCode PrintPwLineAdvance();
    // The scale above the PW marks, after the band, sent.
    ResultCode PrintPwUpperScale();
    // After a line's marks: its label on every other line, then the advance, sent.
    ResultCode PrintPwLineEnd(int line);
    // The scale below the last line of marks, sent.
    ResultCode PrintPwLowerScale();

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
    // The helpers append inside the caller's job; its result tells.
    // D(r; v; h) with r given as 360, 720 or 1440.
    void Resolution(int r, std::uint8_t v, std::uint8_t h);
    // `times` runs of R(count x value).
    void Runs(int times, int count, std::uint8_t value);
    // w bars: one mark byte every 10 bytes.
    void BarLine(int bars, std::uint8_t mark);
    // A raster block header and its lines, each written by line(index).
    template <class Line>
    void Block(InkColor color, std::uint8_t bits, std::uint16_t bytesPerLine, std::uint16_t lines, Line line);
    // H(10, direction, dotType, colorMode) and, for VSD4, UX.
    void BidHeader(BidDotType dotType, std::uint8_t direction, int colorMode);
    void BidDataLine(int black, int colour);
    void BidNumberField(int value);
    // The upper and lower dithered patches of one PF step.
    void PFPatches(SeededRandom& random);
    void DitherLine(SeededRandom& random);

    TPRaster& r_;
};
