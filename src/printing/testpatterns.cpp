/*
 * Draws printer adjustment and check patterns by appending commands to a shared TPRaster. Each
 * public Print method opens a TPRaster::Job and appends captions, a job header, a resolution and
 * raster blocks. Block writes each block's lines through a per-line lambda as run-length pairs.
 * Most generators then feed the paper, reinitialise, send the buffer and return job.Result(). The
 * PF and Bi-D adjust patterns interleave TPFactory trial commands, issued through job.Run, with
 * the drawing. They call SendBuffer before each trial so that the drawing so far goes out first.
 */
#include "testpatterns.h"

#include <array>
#include <charconv>
#include <initializer_list>
#include <string_view>

#include "platform/seededrandom.h"
#include "printing/factory.h"
#include "printing/pwpatterntext.h"
#include "printing/raster.h"

namespace {

constexpr std::uint8_t BLANK = 0x00;
constexpr std::uint8_t SOLID = 0xFF;
constexpr std::uint8_t MARK_2BIT = 0xC0;
// BidSettingsOf pairs MARK_1BIT with 1-bit blocks and MARK_2BIT with 2-bit blocks.
constexpr std::uint8_t MARK_1BIT = 0x40;

// DitherLine picks one of these five bytes for each dither byte, using random.Next() % 5.
constexpr std::array<std::uint8_t, 5> DITHER = {0xF7, 0xBD, 0xEF, 0x7B, 0xDE};

// One row of colour patches, left to right.
struct ColorRow {
    InkColor colors[3];
    int count;
};

// Any dot type not listed, including DOT_VSD1, gets the Variable1 caption.
std::string_view BidAdjustCaption(BidDotType dotType)
{
    switch (dotType) {
    case DOT_VSD2:
        return "Variable2 DOT";
    case DOT_VSD2D:
        return "Variable2' DOT";
    case DOT_VSD4:
        return "Variable4 DOT";
    default:
        return "Variable1 DOT";
    }
}

// Same mapping as BidAdjustCaption, with a "Bi-D" prefix and a trailing CR.
std::string_view BidCheckCaption(BidDotType dotType)
{
    switch (dotType) {
    case DOT_VSD2:
        return "Bi-D Variable2 DOT\r";
    case DOT_VSD2D:
        return "Bi-D Variable2' DOT\r";
    case DOT_VSD4:
        return "Bi-D Variable4 DOT\r";
    default:
        return "Bi-D Variable1 DOT\r";
    }
}

} // namespace

TestPatterns::BidSettings TestPatterns::BidSettingsOf(BidDotType dotType)
{
    // VSD4 uses 4 passes, a 1-bit mark, 1-bit blocks, h = 2 and the extended unit. Every other
    // type uses 2 passes, 2-bit blocks and h = 4, so the Bi-D resolution is D(1440; 8; 4).
    if (dotType == DOT_VSD4)
        return {4, MARK_1BIT, 1, 2, true};
    return {2, MARK_2BIT, 2, 4, false};
}

void TestPatterns::Resolution(int r, std::uint8_t v, std::uint8_t h)
{
    // The resolution goes out as two bytes, low byte first. For example, 360 = 0x0168 is sent as
    // 0x68, 0x01.
    r_.SetRasterResolution(Protocol::LowByte(static_cast<unsigned>(r)), Protocol::HighByte(static_cast<unsigned>(r)), v,
                           h);
}

void TestPatterns::Runs(int times, int count, std::uint8_t value)
{
    // Writes times * count bytes in all. Runs(9, 127, BLANK), for example, gives 1143 bytes, one
    // blank line of the head angular blocks.
    for (int i = 0; i < times; ++i)
        r_.RepeatSend(count, value);
}

void TestPatterns::BarLine(int bars, std::uint8_t mark)
{
    // Each bar takes 10 bytes: one mark byte, then 9 blanks. So 24 bars fill 240 bytes and 114
    // bars fill 1140 bytes.
    for (int i = 0; i < bars; ++i) {
        r_.RepeatSend(1, mark);
        r_.RepeatSend(9, BLANK);
    }
}

template <class Line>
void TestPatterns::Block(InkColor color, std::uint8_t bits, std::uint16_t bytesPerLine, std::uint16_t lines, Line line)
{
    // The callers keep each line's output equal to bytesPerLine. For example, the Beta line is 3 *
    // 125 + 5 = 380 bytes. PrintFirstDotPattern is the exception: it writes its whole block as one
    // run.
    r_.RasterBlock(color, Protocol::RUN_LENGTH_CODED, bits, bytesPerLine, lines);
    // After a failure the rest of the block would be dropped anyway.
    for (int i = 0; i < lines && !r_.Failed(); ++i)
        line(i);
}

ResultCode TestPatterns::PrintBetaPattern()
{
    static constexpr ColorRow rows[] = {
        {{INK_BLACK, INK_CYAN, INK_MAGENTA}, 3},
        {{INK_GRAY, INK_LIGHT_CYAN, INK_LIGHT_MAGENTA}, 3},
        {{INK_YELLOW}, 1},
    };
    // 375 solid bytes and 5 blank bytes, matching the block's 380 bytes per line.
    const auto solidLine = [this](int) {
        Runs(3, 125, SOLID);
        r_.RepeatSend(5, BLANK);
    };
    TPRaster::Job job(r_);
    for (const ColorRow& row : rows) {
        // Each row is drawn twice, one vertical unit apart. Columns after the first start 1520
        // units further right each, so column 2 starts at 3040.
        for (int pass = 0; pass < 2; ++pass) {
            for (int column = 0; column < row.count; ++column) {
                r_.JobHeader(10, 1, DOT_VSD1, 1);
                if (column > 0)
                    r_.MoveHorizontal(static_cast<std::uint16_t>(1520 * column));
                Resolution(360, 2, 1);
                Block(row.colors[column], 2, 380, 96, solidLine);
            }
            r_.MoveVertical(1);
        }
        // After both passes of a row, the paper moves 200 units before the next row.
        r_.MoveVertical(200);
    }
    r_.InitPrinter();
    r_.SendBuffer();
    return job.Result();
}

ResultCode TestPatterns::PrintDotCheckPattern()
{
    static constexpr ColorRow rows[] = {
        {{INK_BLACK, INK_GRAY, INK_CYAN}, 3},
        {{INK_MAGENTA, INK_LIGHT_MAGENTA, INK_LIGHT_CYAN}, 3},
        {{INK_YELLOW}, 1},
    };
    static constexpr BidDotType dotTypes[] = {DOT_VSD1, DOT_VSD2, DOT_VSD4};
    TPRaster::Job job(r_);
    for (const ColorRow& row : rows) {
        for (int pass = 0; pass < 2; ++pass) {
            for (int column = 0; column < row.count; ++column) {
                r_.JobHeader(10, 1, DOT_VSD1, 1);
                for (int q = 0; q < 3; ++q) {
                    const BidDotType dotType = dotTypes[q];
                    // VSD4 fills with 0x55 instead of SOLID.
                    const std::uint8_t on = dotType == DOT_VSD4 ? 0x55 : SOLID;
                    // Even lines fill the first 62 of the 125 bytes and odd lines the next 62,
                    // which forms a checkerboard.
                    const auto checkerLine = [this, on](int line) {
                        if (line % 2 == 0) {
                            r_.RepeatSend(62, on);
                            r_.RepeatSend(63, BLANK);
                        } else {
                            r_.RepeatSend(62, BLANK);
                            r_.RepeatSend(62, on);
                            r_.RepeatSend(1, BLANK);
                        }
                    };
                    r_.JobHeader(10, 1, dotType, 1);
                    // Each dot type's block sits 500 units right of the previous one within its
                    // column. The last one, column 2 with q = 2, starts at 3040 + 1000 = 4040.
                    r_.MoveHorizontal(static_cast<std::uint16_t>(1520 * column + 500 * q));
                    Resolution(720, 4, 2);
                    Block(row.colors[column], 2, 125, 96, checkerLine);
                }
            }
            // Moves 192 units after each pass and a further 8 after each row.
            r_.MoveVertical(192);
        }
        r_.MoveVertical(8);
    }
    r_.InitPrinter();
    r_.SendBuffer();
    return job.Result();
}

ResultCode TestPatterns::PrintHeadAngularPattern()
{
    // Ten 72-byte strokes 108 bytes apart; Light Magenta sits 54 bytes and
    // two lines off Gray, so a tilted head shows as uneven gaps.
    const auto strokes = [this]() {
        // Each stroke is 72 solid bytes plus 36 blank bytes, so ten strokes take 1080 bytes. The
        // line lambdas pad them to 1143.
        for (int i = 0; i < 10; ++i) {
            r_.RepeatSend(72, SOLID);
            r_.RepeatSend(36, BLANK);
        }
    };
    const auto grayLine = [this, &strokes](int line) {
        if (line % 4 != 0) {
            Runs(9, 127, BLANK);
            return;
        }
        strokes();
        r_.RepeatSend(63, SOLID);
    };
    const auto magentaLine = [this, &strokes](int line) {
        if (line % 4 != 2) {
            Runs(9, 127, BLANK);
            return;
        }
        r_.RepeatSend(54, BLANK);
        strokes();
        r_.RepeatSend(9, SOLID);
    };
    TPRaster::Job job(r_);
    r_.AddCaption("Head Angular(Gray-Light Magenta)");
    r_.NewLines(1);
    r_.JobHeader(10, 1, DOT_VSD1, 1);
    Resolution(360, 2, 1);
    Block(INK_GRAY, 2, 1143, 96, grayLine);
    // Returns to the line start, so the Light Magenta block is laid over the same 96 lines as the
    // Gray one.
    r_.LineHome();
    Block(INK_LIGHT_MAGENTA, 2, 1143, 96, magentaLine);
    r_.MoveVertical(195);
    r_.InitPrinter();
    r_.SendBuffer();
    return job.Result();
}

void TestPatterns::DitherLine(SeededRandom& random)
{
    // No draw after a failure: the generator's sequence is the caller's.
    for (int i = 0; i < 120 && !r_.Failed(); ++i)
        r_.RepeatSend(1, DITHER[static_cast<std::size_t>(random.Next() % 5)]);
}

void TestPatterns::PFPatches(SeededRandom& random)
{
    const auto upperLine = [this, &random](int line) {
        if (line < 64)
            r_.RepeatSend(120, BLANK);
        else
            DitherLine(random);
    };
    const auto lowerLine = [this, &random](int) { DitherLine(random); };
    // The two passes of each patch are one unit apart. With no failure, one PFPatches call draws 2
    // * 32 * 120 twice, which is 15360 values from random.
    for (int pass = 0; pass < 2; ++pass) {
        r_.JobHeader(10, 1, DOT_VSD1, 1);
        r_.MoveHorizontal(720);
        Resolution(360, 2, 1);
        Block(INK_CYAN, 2, 120, 96, upperLine);
        // Only pass 0 steps here, so the paper moves 1 + 191 = 192 units from the first upper pass
        // to the lower patch.
        if (pass == 0)
            r_.MoveVertical(1);
    }
    r_.MoveVertical(191);
    for (int pass = 0; pass < 2; ++pass) {
        r_.JobHeader(10, 1, DOT_VSD1, 1);
        r_.MoveHorizontal(864);
        Resolution(360, 2, 1);
        Block(INK_CYAN, 2, 120, 32, lowerLine);
        r_.MoveVertical(1);
    }
}

ResultCode TestPatterns::PrintPFAdjustPattern(TPFactory& factory, SeededRandom& random, TrialsLeft* left)
{
    TPRaster::Job job(r_);
    r_.AddCaption("         PF Adjust\r");
    // The caption must reach the printer before the first factory command.
    r_.SendBuffer();
    // Nine trials, v = -4 to 4, each printed as its own patch pair with a label.
    for (int v = -4; v <= 4; ++v) {
        job.Run([&] {
            // The flag is set inside the lambda, before the factory command, so a trial whose send
            // fails still counts as possibly left in the printer.
            if (left != nullptr)
                left->pf = true;
            return factory.PFValueInForce(static_cast<std::int8_t>(v));
        });
        PFPatches(random);
        r_.InitPrinter();
        // 15 spaces, the value in a 4-byte field padded with zero bytes, CR.
        std::array<std::uint8_t, 20> label{};
        label.fill(' ');
        std::array<char, 4> number{};
        // The 4-byte buffer holds any of -4..4. For v = -4 the field is '-', '4', 0, 0; for v = 3
        // it is '3', 0, 0, 0.
        std::to_chars(number.data(), number.data() + number.size(), v);
        for (std::size_t i = 0; i < number.size(); ++i)
            label[15 + i] = static_cast<std::uint8_t>(number[i]);
        label[19] = Protocol::CR;
        r_.AddData(label);
        r_.InitPrinter();
        r_.SendBuffer();
    }
    return job.Result();
}

ResultCode TestPatterns::PrintPFCheckPattern(SeededRandom& random)
{
    TPRaster::Job job(r_);
    r_.AddCaption("PF Adjust");
    // The caption is ended with a bare CR here, and no factory command is sent; the patches are
    // the same as in the adjust pattern.
    r_.AddData({Protocol::CR});
    PFPatches(random);
    r_.InitPrinter();
    r_.NewLines(2);
    r_.SendBuffer();
    return job.Result();
}

void TestPatterns::BidHeader(BidDotType dotType, std::uint8_t direction, int colorMode)
{
    r_.JobHeader(10, direction, dotType, colorMode);
    // Only VSD4 has extendedUnit, so only its header is followed by SetUnitExtended.
    if (BidSettingsOf(dotType).extendedUnit)
        r_.SetUnitExtended();
}

void TestPatterns::BidNumberField(int value)
{
    // Four spaces and a zero byte; the value and its zero byte overwrite the start.
    std::array<char, 5> field = {' ', ' ', ' ', ' ', '\0'};
    // An int8_t takes at most 4 characters ("-128"), so the result pointer ends at index 4 at
    // most, and the terminator write stays inside the array.
    const auto result = std::to_chars(field.data(), field.data() + 4, static_cast<std::int8_t>(value));
    *result.ptr = '\0';
    // All five bytes are sent, zero bytes included, so every field has the same width. For
    // example, -12 gives '-', '1', '2', 0, 0.
    r_.AddText(std::string_view(field.data(), field.size()));
}

void TestPatterns::BidDataLine(int black, int colour)
{
    static constexpr std::string_view DATA = "            data = ";
    r_.AddCaption(DATA);
    BidNumberField(black);
    r_.AddCaption("            ");
    r_.AddCaption(DATA);
    BidNumberField(colour);
    r_.NewLines(1);
}

ResultCode TestPatterns::PrintBidAdjustPattern(TPFactory& factory, BidDotType dotType, std::int8_t black,
                                               std::int8_t colour, TrialsLeft* left)
{
    bool unused = false;
    // Binds to a local dummy when left is null, so the later writes need no null checks.
    bool& trialLeft = left != nullptr ? left->bid[TrialsLeft::BidIndex(dotType)] : unused;
    const BidSettings s = BidSettingsOf(dotType);
    const std::uint8_t bits = s.bits;
    const std::uint8_t mark = s.mark;
    // The forward pass prints the upper half, the backward pass the same
    // bars in the lower half: a Bi-D error shows as a step between them.
    const auto blackBars = [this, mark]() {
        // Black bars sit after 100 blank bytes and colour bars after 380, so the two sets fall in
        // different columns. Both lines total 720 bytes.
        r_.RepeatSend(100, BLANK);
        BarLine(24, mark);
        Runs(4, 95, BLANK);
    };
    const auto colourBars = [this, mark]() {
        Runs(4, 95, BLANK);
        BarLine(24, mark);
        r_.RepeatSend(100, BLANK);
    };
    const auto blank = [this]() { Runs(6, 120, BLANK); };
    const auto upper = [&blank](auto bars) { return [&blank, bars](int line) { line < 48 ? bars() : blank(); }; };
    const auto lower = [&blank](auto bars) { return [&blank, bars](int line) { line < 48 ? blank() : bars(); }; };
    // Two half-blocks, forward then backward, and a one-unit paper step.
    const auto pass = [&](int colorMode, InkColor forward, InkColor backward, auto bars) {
        // Direction 1 for the forward half and 3 for the backward half. Each half is a full
        // 96-line block, so the two overlap on the same lines.
        BidHeader(dotType, 1, colorMode);
        Resolution(1440, 8, s.h);
        Block(forward, bits, 720, 96, upper(bars));
        BidHeader(dotType, 3, colorMode);
        Resolution(1440, 8, s.h);
        Block(backward, bits, 720, 96, lower(bars));
        r_.MoveVertical(1);
    };

    TPRaster::Job job(r_);
    r_.AddCaption(BidAdjustCaption(dotType));
    r_.NewLines(1);
    // Three trials around the stored values: black = 3 sends 1, 3, 5.
    for (const int offset : {-2, 0, 2}) {
        const int bk = black + offset;
        const int cl = colour + offset;
        // The previous trial's drawing must go out before the next factory command changes the
        // value.
        r_.SendBuffer();
        job.Run([&] {
            trialLeft = true;
            return factory.FactoryBidValue(Protocol::BID_HEAD_BLACK, dotType, bk);
        });
        job.Run([&] { return factory.FactoryBidValue(Protocol::BID_HEAD_COLOR, dotType, cl); });
        BidDataLine(bk, cl);
        // s.passes is 2, or 4 for VSD4. Black passes use colour mode 0 and colour passes mode 1,
        // with Magenta forward and Cyan backward.
        for (int i = 0; i < s.passes; ++i)
            pass(0, INK_BLACK, INK_BLACK, blackBars);
        for (int i = 0; i < s.passes; ++i)
            pass(1, INK_MAGENTA, INK_CYAN, colourBars);
        // Restores unit 10 before the 195-unit feed, since BidHeader switched VSD4 to the extended
        // unit.
        r_.SetUnit(10);
        r_.MoveVertical(195);
        r_.InitPrinter();
    }
    r_.NewLines(1);
    r_.SendBuffer();
    // The printer holds the last trial until the stored values go back.
    job.Run([&] { return factory.FactoryBidValue(Protocol::BID_HEAD_BLACK, dotType, black); });
    job.Run([&] { return factory.FactoryBidValue(Protocol::BID_HEAD_COLOR, dotType, colour); });
    // Cleared only when the whole job succeeded, including both restores. Otherwise the flag stays
    // set for the caller.
    if (!job.Failed())
        trialLeft = false;
    return job.Result();
}

ResultCode TestPatterns::PrintBidCheckBlock(BidDotType dotType)
{
    const BidSettings s = BidSettingsOf(dotType);
    const std::uint8_t mark = s.mark;
    const auto barsOn = [this, mark](int first) {
        return [this, mark, first](int line) {
            // Bars fill lines first to first + 23, and every other line is 1140 blank bytes.
            if (line >= first && line < first + 24)
                BarLine(114, mark);
            else
                r_.RepeatFill(1140, BLANK);
        };
    };
    const auto half = [&](std::uint8_t direction, int colorMode, InkColor color, int firstBarLine) {
        BidHeader(dotType, direction, colorMode);
        Resolution(1440, 8, s.h);
        Block(color, s.bits, 1140, 96, barsOn(firstBarLine));
    };

    TPRaster::Job job(r_);
    r_.AddCaption(BidCheckCaption(dotType));
    for (int i = 0; i < s.passes; ++i) {
        half(1, 0, INK_BLACK, 24);
        r_.LineHome();
        half(3, 0, INK_BLACK, 48);
        r_.MoveVertical(1);
    }
    r_.SetUnit(10);
    r_.MoveVertical(97);
    // Colour halves: Magenta forward and Cyan backward, with no LineHome between them.
    for (int i = 0; i < s.passes; ++i) {
        half(1, 1, INK_MAGENTA, 24);
        half(3, 1, INK_CYAN, 48);
        r_.MoveVertical(1);
    }
    r_.SetUnit(10);
    r_.MoveVertical(160);
    // Unlike the other generators this one calls no SendBuffer, so its bytes stay in the writer's
    // buffer.
    r_.InitPrinter();
    return job.Result();
}

ResultCode TestPatterns::PrintHorizontalAlignment()
{
    struct Set {
        BidDotType dotType;
        std::uint8_t direction;
        int resolution;
        std::uint8_t bits;
        int rows;
    };
    // VSD4 uses 720 resolution, 1-bit blocks and four rows; the others use 360, 2-bit blocks and
    // two rows.
    static constexpr Set sets[] = {
        {DOT_VSD1, 1, 360, 2, 2},
        {DOT_VSD2, 3, 360, 2, 2},
        {DOT_VSD4, 1, 720, 1, 4},
    };
    static constexpr InkColor colors[] = {INK_BLACK,   INK_GRAY,          INK_CYAN,  INK_LIGHT_CYAN,
                                          INK_MAGENTA, INK_LIGHT_MAGENTA, INK_YELLOW};
    TPRaster::Job job(r_);
    r_.AddCaption("Horizontal Alignment\r\n");
    for (const Set& set : sets) {
        const bool vsd4 = set.dotType == DOT_VSD4;
        const std::uint8_t mark = vsd4 ? MARK_1BIT : MARK_2BIT;
        const auto barLine = [this, mark](int) { BarLine(10, mark); };
        r_.JobHeader(5, set.direction, set.dotType, 1);
        for (int row = 0; row < set.rows; ++row) {
            for (const InkColor color : colors) {
                // h = 1440 / resolution, which gives 4 for 360 and 2 for 720.
                Resolution(1440, 8, static_cast<std::uint8_t>(1440 / set.resolution));
                Block(color, set.bits, 100, 96, barLine);
                // Each 100-byte colour block is followed by a 50-unit step at unit 5, so a row
                // holds seven blocks side by side.
                r_.SetUnit(5);
                r_.MoveHorizontal(50);
            }
            r_.LineHome();
            if (vsd4)
                r_.SetUnitExtended();
            // Row spacing is 720 / resolution: 2 units for 360 and 1 unit for 720.
            r_.MoveVertical(static_cast<std::uint16_t>(720 / set.resolution));
        }
        r_.MoveVertical(410);
    }
    // A 410-unit feed follows each set, and another 410 units follow the last one.
    r_.MoveVertical(410);
    r_.InitPrinter();
    r_.SendBuffer();
    return job.Result();
}

ResultCode TestPatterns::PrintRetsukanzure()
{
    static constexpr InkColor colors[] = {INK_GRAY,    INK_CYAN,          INK_LIGHT_CYAN,
                                          INK_MAGENTA, INK_LIGHT_MAGENTA, INK_YELLOW};
    const auto barsOn = [this](int first) {
        return [this, first](int line) {
            if (line >= first && line < first + 24)
                BarLine(10, MARK_2BIT);
            else
                r_.RepeatSend(100, BLANK);
        };
    };
    const auto block = [&](InkColor color, int firstBarLine) {
        Block(color, 2, 100, 96, barsOn(firstBarLine));
        // Each block is followed by a 25-unit step, so the blocks of a row are spaced apart.
        r_.MoveHorizontal(25);
    };

    TPRaster::Job job(r_);
    r_.AddCaption("Retsukanzure");
    r_.AddData({Protocol::CR});
    for (int pass = 0; pass < 2; ++pass) {
        r_.JobHeader(10, 1, DOT_VSD1, 1);
        Resolution(1440, 8, 4);
        for (int i = 0; i < 6; ++i)
            block(INK_BLACK, 24);
        r_.LineHome();
        r_.MoveVertical(0);
        for (const InkColor color : colors)
            block(color, 48);
        r_.MoveVertical(1);
    }
    r_.MoveVertical(200);
    r_.InitPrinter();
    r_.SendBuffer();
    return job.Result();
}

ResultCode TestPatterns::PrintFirstDotPattern()
{
    TPRaster::Job job(r_);
    r_.JobHeader(10, 1, DOT_VSD1, 1);
    Resolution(1440, 8, 4);
    r_.RasterBlock(INK_BLACK, Protocol::RUN_LENGTH_CODED, 2, 1, 96);
    // One run for the whole block: a run may cross line ends.
    r_.RepeatSend(96, MARK_2BIT);
    r_.InitPrinter();
    // The only generator that ends with a form feed.
    r_.FormFeed();
    return job.Result();
}

ResultCode TestPatterns::PrintUniDPattern()
{
    const auto barsFrom = [this](int first) {
        return [this, first](int line) {
            // Lines before first are 240 blank bytes; every line from first on holds 24 bars.
            if (line < first)
                Runs(2, 120, BLANK);
            else
                BarLine(24, MARK_2BIT);
        };
    };
    TPRaster::Job job(r_);
    r_.AddCaption("Uni-D");
    r_.AddData({Protocol::CR});
    // A single header, in colour mode 0, covers both passes.
    r_.JobHeader(10, 1, DOT_VSD1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        Resolution(360, 2, 1);
        Block(INK_BLACK, 2, 240, 48, barsFrom(24));
        r_.LineHome();
        Block(INK_BLACK, 2, 240, 72, barsFrom(48));
        r_.LineHome();
        r_.MoveVertical(1);
    }
    r_.MoveVertical(97);
    r_.InitPrinter();
    r_.SendBuffer();
    return job.Result();
}

ResultCode TestPatterns::PrintInclinedCarriagePattern()
{
    // Filled cells (1-6) of each group, by row and pass: a carriage that
    // leans shows the passes' cells out of line.
    using Cells = std::array<bool, 6>;
    static constexpr Cells outer[2] = {{true, false, true, false, false, false},
                                       {false, false, false, true, false, true}};
    static constexpr Cells middle[2] = {{false, true, false, false, false, false},
                                        {false, false, false, false, true, false}};
    const auto group = [this](const Cells& cells) {
        // Six 8-byte cells make a 48-byte group. Three groups and two 499-byte gaps make the
        // block's 1142 bytes.
        for (const bool filled : cells)
            r_.RepeatSend(8, filled ? 0xCC : BLANK);
    };
    const auto gap = [this]() {
        Runs(3, 125, BLANK);
        r_.RepeatSend(124, BLANK);
    };

    TPRaster::Job job(r_);
    r_.AddCaption("Inclined Carridge\r\n");
    r_.JobHeader(10, 1, DOT_VSD1, 1);
    for (int row = 0; row < 3; ++row) {
        for (int pass = 0; pass < 2; ++pass) {
            // The outer rows (0 and 2) use outer and the middle row uses middle, with a different
            // cell set for each pass.
            const Cells& cells = row == 1 ? middle[pass] : outer[pass];
            const auto line = [&](int) {
                group(cells);
                gap();
                group(cells);
                gap();
                group(cells);
            };
            Resolution(360, 2, 1);
            Block(INK_BLACK, 2, 1142, 96, line);
            r_.LineHome();
            r_.MoveVertical(0);
            // Only the very first pass runs in the header's direction.
            r_.SetDirection(0);
        }
        r_.MoveVertical(96);
    }
    r_.MoveVertical(110);
    r_.InitPrinter();
    r_.SendBuffer();
    return job.Result();
}

ResultCode TestPatterns::PrintPwBand(bool overprint)
{
    // Seventeen 40-byte steps, each 42 bytes further right, on odd lines.
    const auto line = [this](int j) {
        // Only odd lines from 31 to 63 carry a step, which makes 17 steps.
        if (j < 31 || j > 64 || j % 2 == 0) {
            r_.RepeatFill(720, BLANK);
            return;
        }
        // j = 31 gives b = 0, j = 33 gives 42, and j = 63 gives 672, followed by 40 solid and 8
        // blank bytes. The b > 0 test avoids a zero-length run.
        const int b = 42 * (j - 31) / 2;
        if (b > 0)
            r_.RepeatFill(b, BLANK);
        r_.RepeatFill(40, SOLID);
        r_.RepeatFill(680 - b, BLANK);
    };
    TPRaster::Job job(r_);
    r_.JobHeader(10, 0, DOT_VSD1, 0);
    for (int i = 0; i < 2; ++i) {
        if (overprint && i > 0)
            r_.LineHome();
        Resolution(360, 2, 1);
        Block(INK_BLACK, 2, 720, 96, line);
    }
    r_.InitPrinter();
    r_.SendBuffer();
    return job.Result();
}

ResultCode TestPatterns::PrintPwMark(int step, int stay, std::uint16_t left)
{
    const auto line = [this, step](int j) {
        if (j < 8 || j > 87) {
            r_.RepeatFill(33, BLANK);
            return;
        }
        // The mark byte sits at offset step + 12. Step 5, for example, gives 17 blanks, the mark
        // and 15 blanks, which makes 33 bytes.
        r_.RepeatFill(step + 12, BLANK);
        r_.RepeatFill(1, 0x03);
        r_.RepeatFill(20 - step, BLANK);
    };
    TPRaster::Job job(r_);
    r_.JobHeader(10, 0, DOT_VSD1, 0);
    if (left > 0)
        r_.MoveHorizontal(left);
    Resolution(360, 2, 1);
    Block(INK_BLACK, 2, 33, 96, line);
    // A nonzero stay leaves the paper where it is, so the next mark lands on the same lines.
    if (stay == 0)
        r_.MoveVertical(81);
    r_.InitPrinter();
    r_.SendBuffer();
    return job.Result();
}

ResultCode TestPatterns::PrintPwLineAdvance()
{
    TPRaster::Job job(r_);
    // Nothing is sent here; PrintPwLineEnd sends after calling this.
    r_.InitPrinter();
    r_.SelectGraphicsMode();
    r_.SetUnit(10);
    r_.MoveVertical(81);
    r_.InitPrinter();
    return job.Result();
}

ResultCode TestPatterns::PrintPwUpperScale()
{
    TPRaster::Job job(r_);
    // Three blank lines separate the band from the upper scale.
    r_.NewLines(3);
    r_.AddCaption(PwPatternText::UPPER_SCALE);
    r_.NewLines(1);
    r_.SendBuffer();
    return job.Result();
}

ResultCode TestPatterns::PrintPwLineEnd(int line)
{
    TPRaster::Job job(r_);
    // Only odd line numbers get a label, which is sent before the advance.
    if (line % 2 == 1) {
        r_.AddData(PwPatternText::LineLabel(PwPatternText::LabelValue(line)));
        r_.SendBuffer();
    }
    PrintPwLineAdvance();
    r_.SendBuffer();
    return job.Result();
}

ResultCode TestPatterns::PrintPwLowerScale()
{
    TPRaster::Job job(r_);
    // Ten blank lines come before the lower scale.
    r_.NewLines(10);
    r_.AddCaption(PwPatternText::LOWER_SCALE);
    r_.SendBuffer();
    return job.Result();
}
