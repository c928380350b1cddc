#include "testpatterns.h"

#include <array>
#include <charconv>
#include <initializer_list>
#include <string_view>

#include "platform/seededrandom.h"
#include "printing/factory.h"
#include "printing/raster.h"

namespace {

constexpr std::uint8_t BLANK = 0x00;
constexpr std::uint8_t SOLID = 0xFF;
constexpr std::uint8_t MARK_2BIT = 0xC0;
constexpr std::uint8_t MARK_1BIT = 0x40;

constexpr std::array<std::uint8_t, 5> DITHER = {0xF7, 0xBD, 0xEF, 0x7B, 0xDE};

// One row of colour patches, left to right.
struct ColorRow {
    InkColor colors[3];
    int count;
};

std::string_view BidAdjustCaption(BidDotType dotType)
{
    switch (dotType) {
    case DOT_VSD2: return "Variable2 DOT";
    case DOT_VSD2D: return "Variable2' DOT";
    case DOT_VSD4: return "Variable4 DOT";
    default: return "Variable1 DOT";
    }
}

std::string_view BidCheckCaption(BidDotType dotType)
{
    switch (dotType) {
    case DOT_VSD2: return "Bi-D Variable2 DOT\r";
    case DOT_VSD2D: return "Bi-D Variable2' DOT\r";
    case DOT_VSD4: return "Bi-D Variable4 DOT\r";
    default: return "Bi-D Variable1 DOT\r";
    }
}

} // namespace

TestPatterns::BidSettings TestPatterns::BidSettingsOf(BidDotType dotType)
{
    if (dotType == DOT_VSD4)
        return {4, MARK_1BIT, 1, 2, true};
    return {2, MARK_2BIT, 2, 4, false};
}

ResultCode TestPatterns::Resolution(int r, std::uint8_t v, std::uint8_t h)
{
    return r_.SetRasterResolution(static_cast<std::uint8_t>(r & 0xFF), static_cast<std::uint8_t>(r >> 8), v, h);
}

ResultCode TestPatterns::Runs(int times, int count, std::uint8_t value)
{
    for (int i = 0; i < times; ++i) {
        if (const ResultCode rc = r_.RepeatSend(count, value); rc != RC_OK)
            return rc;
    }
    return RC_OK;
}

ResultCode TestPatterns::BarLine(int bars, std::uint8_t mark)
{
    for (int i = 0; i < bars; ++i) {
        if (const ResultCode rc = r_.RepeatSend(1, mark); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r_.RepeatSend(9, BLANK); rc != RC_OK)
            return rc;
    }
    return RC_OK;
}

template <class Line>
ResultCode TestPatterns::Block(InkColor color, std::uint8_t bits, std::uint16_t bytesPerLine, std::uint16_t lines,
                               Line line)
{
    if (const ResultCode rc = r_.RasterBlock(color, 1, bits, bytesPerLine, lines); rc != RC_OK)
        return rc;
    for (int i = 0; i < lines; ++i) {
        if (const ResultCode rc = line(i); rc != RC_OK)
            return rc;
    }
    return RC_OK;
}

ResultCode TestPatterns::PrintBetaPattern()
{
    static constexpr ColorRow rows[] = {
        {{INK_BLACK, INK_CYAN, INK_MAGENTA}, 3},
        {{INK_GRAY, INK_LIGHT_CYAN, INK_LIGHT_MAGENTA}, 3},
        {{INK_YELLOW}, 1},
    };
    const auto solidLine = [this](int) {
        if (const ResultCode rc = Runs(3, 125, SOLID); rc != RC_OK)
            return rc;
        return r_.RepeatSend(5, BLANK);
    };
    for (const ColorRow& row : rows) {
        for (int pass = 0; pass < 2; ++pass) {
            for (int column = 0; column < row.count; ++column) {
                const InkColor color = row.colors[column];
                if (const ResultCode rc = r_.JobHeader(10, 1, DOT_VSD1, 1); rc != RC_OK)
                    return rc;
                if (column > 0) {
                    if (const ResultCode rc = r_.MoveHorizontal(static_cast<std::uint16_t>(1520 * column));
                        rc != RC_OK)
                        return rc;
                }
                if (const ResultCode rc = Resolution(360, 2, 1); rc != RC_OK)
                    return rc;
                if (const ResultCode rc = Block(color, 2, 380, 96, solidLine); rc != RC_OK)
                    return rc;
            }
            if (const ResultCode rc = r_.MoveVertical(1); rc != RC_OK)
                return rc;
        }
        if (const ResultCode rc = r_.MoveVertical(200); rc != RC_OK)
            return rc;
    }
    if (const ResultCode rc = r_.InitPrinter(); rc != RC_OK)
        return rc;
    return r_.SendBuffer();
}

ResultCode TestPatterns::PrintDotCheckPattern()
{
    static constexpr ColorRow rows[] = {
        {{INK_BLACK, INK_GRAY, INK_CYAN}, 3},
        {{INK_MAGENTA, INK_LIGHT_MAGENTA, INK_LIGHT_CYAN}, 3},
        {{INK_YELLOW}, 1},
    };
    static constexpr BidDotType dotTypes[] = {DOT_VSD1, DOT_VSD2, DOT_VSD4};
    for (const ColorRow& row : rows) {
        for (int pass = 0; pass < 2; ++pass) {
            for (int column = 0; column < row.count; ++column) {
                const InkColor color = row.colors[column];
                if (const ResultCode rc = r_.JobHeader(10, 1, DOT_VSD1, 1); rc != RC_OK)
                    return rc;
                for (int q = 0; q < 3; ++q) {
                    const BidDotType dotType = dotTypes[q];
                    const std::uint8_t on = dotType == DOT_VSD4 ? 0x55 : SOLID;
                    const auto checkerLine = [this, on](int line) {
                        if (line % 2 == 0) {
                            if (const ResultCode rc = r_.RepeatSend(62, on); rc != RC_OK)
                                return rc;
                            return r_.RepeatSend(63, BLANK);
                        }
                        if (const ResultCode rc = r_.RepeatSend(62, BLANK); rc != RC_OK)
                            return rc;
                        if (const ResultCode rc = r_.RepeatSend(62, on); rc != RC_OK)
                            return rc;
                        return r_.RepeatSend(1, BLANK);
                    };
                    if (const ResultCode rc = r_.JobHeader(10, 1, dotType, 1); rc != RC_OK)
                        return rc;
                    if (const ResultCode rc = r_.MoveHorizontal(static_cast<std::uint16_t>(1520 * column + 500 * q));
                        rc != RC_OK)
                        return rc;
                    if (const ResultCode rc = Resolution(720, 4, 2); rc != RC_OK)
                        return rc;
                    if (const ResultCode rc = Block(color, 2, 125, 96, checkerLine); rc != RC_OK)
                        return rc;
                }
            }
            if (const ResultCode rc = r_.MoveVertical(192); rc != RC_OK)
                return rc;
        }
        if (const ResultCode rc = r_.MoveVertical(8); rc != RC_OK)
            return rc;
    }
    if (const ResultCode rc = r_.InitPrinter(); rc != RC_OK)
        return rc;
    return r_.SendBuffer();
}

ResultCode TestPatterns::PrintHeadAngularPattern()
{
    // Ten 72-byte strokes 108 bytes apart; Light Magenta sits 54 bytes and
    // two lines off Gray, so a tilted head shows as uneven gaps.
    const auto strokes = [this]() {
        for (int i = 0; i < 10; ++i) {
            if (const ResultCode rc = r_.RepeatSend(72, SOLID); rc != RC_OK)
                return rc;
            if (const ResultCode rc = r_.RepeatSend(36, BLANK); rc != RC_OK)
                return rc;
        }
        return RC_OK;
    };
    const auto grayLine = [this, &strokes](int line) {
        if (line % 4 != 0)
            return Runs(9, 127, BLANK);
        if (const ResultCode rc = strokes(); rc != RC_OK)
            return rc;
        return r_.RepeatSend(63, SOLID);
    };
    const auto magentaLine = [this, &strokes](int line) {
        if (line % 4 != 2)
            return Runs(9, 127, BLANK);
        if (const ResultCode rc = r_.RepeatSend(54, BLANK); rc != RC_OK)
            return rc;
        if (const ResultCode rc = strokes(); rc != RC_OK)
            return rc;
        return r_.RepeatSend(9, SOLID);
    };
    if (const ResultCode rc = r_.AddCaption("Head Angular(Gray-Light Magenta)"); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.NewLines(1); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.JobHeader(10, 1, DOT_VSD1, 1); rc != RC_OK)
        return rc;
    if (const ResultCode rc = Resolution(360, 2, 1); rc != RC_OK)
        return rc;
    if (const ResultCode rc = Block(INK_GRAY, 2, 1143, 96, grayLine); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.LineHome(); rc != RC_OK)
        return rc;
    if (const ResultCode rc = Block(INK_LIGHT_MAGENTA, 2, 1143, 96, magentaLine); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.MoveVertical(195); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.InitPrinter(); rc != RC_OK)
        return rc;
    return r_.SendBuffer();
}

ResultCode TestPatterns::DitherLine(SeededRandom& random)
{
    for (int i = 0; i < 120; ++i) {
        const std::uint8_t b = DITHER[static_cast<std::size_t>(random.Next() % 5)];
        if (const ResultCode rc = r_.RepeatSend(1, b); rc != RC_OK)
            return rc;
    }
    return RC_OK;
}

ResultCode TestPatterns::PFPatches(SeededRandom& random)
{
    const auto upperLine = [this, &random](int line) {
        if (line < 64)
            return r_.RepeatSend(120, BLANK);
        return DitherLine(random);
    };
    const auto lowerLine = [this, &random](int) { return DitherLine(random); };
    for (int pass = 0; pass < 2; ++pass) {
        if (const ResultCode rc = r_.JobHeader(10, 1, DOT_VSD1, 1); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r_.MoveHorizontal(720); rc != RC_OK)
            return rc;
        if (const ResultCode rc = Resolution(360, 2, 1); rc != RC_OK)
            return rc;
        if (const ResultCode rc = Block(INK_CYAN, 2, 120, 96, upperLine); rc != RC_OK)
            return rc;
        if (pass == 0) {
            if (const ResultCode rc = r_.MoveVertical(1); rc != RC_OK)
                return rc;
        }
    }
    if (const ResultCode rc = r_.MoveVertical(191); rc != RC_OK)
        return rc;
    for (int pass = 0; pass < 2; ++pass) {
        if (const ResultCode rc = r_.JobHeader(10, 1, DOT_VSD1, 1); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r_.MoveHorizontal(864); rc != RC_OK)
            return rc;
        if (const ResultCode rc = Resolution(360, 2, 1); rc != RC_OK)
            return rc;
        if (const ResultCode rc = Block(INK_CYAN, 2, 120, 32, lowerLine); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r_.MoveVertical(1); rc != RC_OK)
            return rc;
    }
    return RC_OK;
}

ResultCode TestPatterns::PrintPFAdjustPattern(TPFactory& factory, SeededRandom& random)
{
    if (const ResultCode rc = r_.AddCaption("         PF Adjust\r"); rc != RC_OK)
        return rc;
    // The caption must reach the printer before the first factory command.
    if (const ResultCode rc = r_.SendBuffer(); rc != RC_OK)
        return rc;
    for (int v = -4; v <= 4; ++v) {
        if (const ResultCode rc = factory.FactoryPFValue(static_cast<std::int8_t>(v)); rc != RC_OK)
            return rc;
        if (const ResultCode rc = factory.FactoryCommand50(); rc != RC_OK)
            return rc;
        if (const ResultCode rc = PFPatches(random); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r_.InitPrinter(); rc != RC_OK)
            return rc;
        // 15 spaces, the value in a 4-byte field padded with zero bytes, CR.
        std::array<std::uint8_t, 20> label{};
        label.fill(' ');
        std::array<char, 4> number{};
        std::to_chars(number.data(), number.data() + number.size(), v);
        for (std::size_t i = 0; i < number.size(); ++i)
            label[15 + i] = static_cast<std::uint8_t>(number[i]);
        label[19] = 0x0D;
        if (const ResultCode rc = r_.AddData(label); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r_.InitPrinter(); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r_.SendBuffer(); rc != RC_OK)
            return rc;
    }
    return RC_OK;
}

ResultCode TestPatterns::PrintPFCheckPattern(SeededRandom& random)
{
    if (const ResultCode rc = r_.AddCaption("PF Adjust"); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.AddData({0x0D}); rc != RC_OK)
        return rc;
    if (const ResultCode rc = PFPatches(random); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.InitPrinter(); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.NewLines(2); rc != RC_OK)
        return rc;
    return r_.SendBuffer();
}

ResultCode TestPatterns::BidHeader(BidDotType dotType, std::uint8_t direction, int colorMode)
{
    if (const ResultCode rc = r_.JobHeader(10, direction, dotType, colorMode); rc != RC_OK)
        return rc;
    if (BidSettingsOf(dotType).extendedUnit)
        return r_.SetUnitExtended();
    return RC_OK;
}

ResultCode TestPatterns::BidNumberField(int value)
{
    // Four spaces and a zero byte; the value and its zero byte overwrite the start.
    std::array<char, 5> field = {' ', ' ', ' ', ' ', '\0'};
    const auto result = std::to_chars(field.data(), field.data() + 4, static_cast<std::int8_t>(value));
    *result.ptr = '\0';
    return r_.AddText(std::string_view(field.data(), field.size()));
}

ResultCode TestPatterns::BidDataLine(int black, int colour)
{
    static constexpr std::string_view DATA = "            data = ";
    if (const ResultCode rc = r_.AddCaption(DATA); rc != RC_OK)
        return rc;
    if (const ResultCode rc = BidNumberField(black); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.AddCaption("            "); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.AddCaption(DATA); rc != RC_OK)
        return rc;
    if (const ResultCode rc = BidNumberField(colour); rc != RC_OK)
        return rc;
    return r_.NewLines(1);
}

ResultCode TestPatterns::PrintBidAdjustPattern(TPFactory& factory, BidDotType dotType, std::int8_t black,
                                               std::int8_t colour)
{
    const BidSettings s = BidSettingsOf(dotType);
    const std::uint8_t bits = s.bits;
    const std::uint8_t mark = s.mark;
    // The forward pass prints the upper half, the backward pass the same
    // bars in the lower half: a Bi-D error shows as a step between them.
    const auto blackBars = [this, mark]() {
        if (const ResultCode rc = r_.RepeatSend(100, BLANK); rc != RC_OK)
            return rc;
        if (const ResultCode rc = BarLine(24, mark); rc != RC_OK)
            return rc;
        return Runs(4, 95, BLANK);
    };
    const auto colourBars = [this, mark]() {
        if (const ResultCode rc = Runs(4, 95, BLANK); rc != RC_OK)
            return rc;
        if (const ResultCode rc = BarLine(24, mark); rc != RC_OK)
            return rc;
        return r_.RepeatSend(100, BLANK);
    };
    const auto blank = [this]() { return Runs(6, 120, BLANK); };
    const auto upper = [&blank](auto bars) { return [&blank, bars](int line) { return line < 48 ? bars() : blank(); }; };
    const auto lower = [&blank](auto bars) { return [&blank, bars](int line) { return line < 48 ? blank() : bars(); }; };
    // Two half-blocks, forward then backward, and a one-unit paper step.
    const auto pass = [&](int colorMode, InkColor forward, InkColor backward, auto bars) {
        if (const ResultCode rc = BidHeader(dotType, 1, colorMode); rc != RC_OK)
            return rc;
        if (const ResultCode rc = Resolution(1440, 8, s.h); rc != RC_OK)
            return rc;
        if (const ResultCode rc = Block(forward, bits, 720, 96, upper(bars)); rc != RC_OK)
            return rc;
        if (const ResultCode rc = BidHeader(dotType, 3, colorMode); rc != RC_OK)
            return rc;
        if (const ResultCode rc = Resolution(1440, 8, s.h); rc != RC_OK)
            return rc;
        if (const ResultCode rc = Block(backward, bits, 720, 96, lower(bars)); rc != RC_OK)
            return rc;
        return r_.MoveVertical(1);
    };

    if (const ResultCode rc = r_.AddCaption(BidAdjustCaption(dotType)); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.NewLines(1); rc != RC_OK)
        return rc;
    for (const int offset : {-2, 0, 2}) {
        const int bk = black + offset;
        const int cl = colour + offset;
        if (const ResultCode rc = r_.SendBuffer(); rc != RC_OK)
            return rc;
        if (const ResultCode rc = factory.FactoryBidValue(1, dotType, bk); rc != RC_OK)
            return rc;
        if (const ResultCode rc = factory.FactoryBidValue(0, dotType, cl); rc != RC_OK)
            return rc;
        if (const ResultCode rc = BidDataLine(bk, cl); rc != RC_OK)
            return rc;
        for (int i = 0; i < s.passes; ++i) {
            if (const ResultCode rc = pass(0, INK_BLACK, INK_BLACK, blackBars); rc != RC_OK)
                return rc;
        }
        for (int i = 0; i < s.passes; ++i) {
            if (const ResultCode rc = pass(1, INK_MAGENTA, INK_CYAN, colourBars); rc != RC_OK)
                return rc;
        }
        if (const ResultCode rc = r_.SetUnit(10); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r_.MoveVertical(195); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r_.InitPrinter(); rc != RC_OK)
            return rc;
    }
    if (const ResultCode rc = r_.NewLines(1); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.SendBuffer(); rc != RC_OK)
        return rc;
    // The printer holds the last trial until the stored values go back.
    if (const ResultCode rc = factory.FactoryBidValue(1, dotType, black); rc != RC_OK)
        return rc;
    return factory.FactoryBidValue(0, dotType, colour);
}

ResultCode TestPatterns::PrintBidCheckBlock(BidDotType dotType)
{
    const BidSettings s = BidSettingsOf(dotType);
    const std::uint8_t mark = s.mark;
    const auto barsOn = [this, mark](int first) {
        return [this, mark, first](int line) {
            if (line >= first && line < first + 24)
                return BarLine(114, mark);
            return r_.RepeatFill(1140, BLANK);
        };
    };
    const auto half = [&](std::uint8_t direction, int colorMode, InkColor color, int firstBarLine) {
        if (const ResultCode rc = BidHeader(dotType, direction, colorMode); rc != RC_OK)
            return rc;
        if (const ResultCode rc = Resolution(1440, 8, s.h); rc != RC_OK)
            return rc;
        return Block(color, s.bits, 1140, 96, barsOn(firstBarLine));
    };

    if (const ResultCode rc = r_.AddCaption(BidCheckCaption(dotType)); rc != RC_OK)
        return rc;
    for (int i = 0; i < s.passes; ++i) {
        if (const ResultCode rc = half(1, 0, INK_BLACK, 24); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r_.LineHome(); rc != RC_OK)
            return rc;
        if (const ResultCode rc = half(3, 0, INK_BLACK, 48); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r_.MoveVertical(1); rc != RC_OK)
            return rc;
    }
    if (const ResultCode rc = r_.SetUnit(10); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.MoveVertical(97); rc != RC_OK)
        return rc;
    for (int i = 0; i < s.passes; ++i) {
        if (const ResultCode rc = half(1, 1, INK_MAGENTA, 24); rc != RC_OK)
            return rc;
        if (const ResultCode rc = half(3, 1, INK_CYAN, 48); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r_.MoveVertical(1); rc != RC_OK)
            return rc;
    }
    if (const ResultCode rc = r_.SetUnit(10); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.MoveVertical(160); rc != RC_OK)
        return rc;
    return r_.InitPrinter();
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
    static constexpr Set sets[] = {
        {DOT_VSD1, 1, 360, 2, 2},
        {DOT_VSD2, 3, 360, 2, 2},
        {DOT_VSD4, 1, 720, 1, 4},
    };
    static constexpr InkColor colors[] = {INK_BLACK,   INK_GRAY,          INK_CYAN,  INK_LIGHT_CYAN,
                                          INK_MAGENTA, INK_LIGHT_MAGENTA, INK_YELLOW};
    if (const ResultCode rc = r_.AddCaption("Horizontal Alignment\r\n"); rc != RC_OK)
        return rc;
    for (const Set& set : sets) {
        const bool vsd4 = set.dotType == DOT_VSD4;
        const std::uint8_t mark = vsd4 ? MARK_1BIT : MARK_2BIT;
        const auto barLine = [this, mark](int) { return BarLine(10, mark); };
        if (const ResultCode rc = r_.JobHeader(5, set.direction, set.dotType, 1); rc != RC_OK)
            return rc;
        for (int row = 0; row < set.rows; ++row) {
            for (const InkColor color : colors) {
                if (const ResultCode rc = Resolution(1440, 8, static_cast<std::uint8_t>(1440 / set.resolution));
                    rc != RC_OK)
                    return rc;
                if (const ResultCode rc = Block(color, set.bits, 100, 96, barLine); rc != RC_OK)
                    return rc;
                if (const ResultCode rc = r_.SetUnit(5); rc != RC_OK)
                    return rc;
                if (const ResultCode rc = r_.MoveHorizontal(50); rc != RC_OK)
                    return rc;
            }
            if (const ResultCode rc = r_.LineHome(); rc != RC_OK)
                return rc;
            if (vsd4) {
                if (const ResultCode rc = r_.SetUnitExtended(); rc != RC_OK)
                    return rc;
            }
            if (const ResultCode rc = r_.MoveVertical(static_cast<std::uint16_t>(720 / set.resolution)); rc != RC_OK)
                return rc;
        }
        if (const ResultCode rc = r_.MoveVertical(410); rc != RC_OK)
            return rc;
    }
    if (const ResultCode rc = r_.MoveVertical(410); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.InitPrinter(); rc != RC_OK)
        return rc;
    return r_.SendBuffer();
}

ResultCode TestPatterns::PrintRetsukanzure()
{
    static constexpr InkColor colors[] = {INK_GRAY,    INK_CYAN,          INK_LIGHT_CYAN,
                                          INK_MAGENTA, INK_LIGHT_MAGENTA, INK_YELLOW};
    const auto barsOn = [this](int first) {
        return [this, first](int line) {
            if (line >= first && line < first + 24)
                return BarLine(10, MARK_2BIT);
            return r_.RepeatSend(100, BLANK);
        };
    };
    const auto block = [&](InkColor color, int firstBarLine) {
        if (const ResultCode rc = Block(color, 2, 100, 96, barsOn(firstBarLine)); rc != RC_OK)
            return rc;
        return r_.MoveHorizontal(25);
    };

    if (const ResultCode rc = r_.AddCaption("Retsukanzure"); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.AddData({0x0D}); rc != RC_OK)
        return rc;
    for (int pass = 0; pass < 2; ++pass) {
        if (const ResultCode rc = r_.JobHeader(10, 1, DOT_VSD1, 1); rc != RC_OK)
            return rc;
        if (const ResultCode rc = Resolution(1440, 8, 4); rc != RC_OK)
            return rc;
        for (int i = 0; i < 6; ++i) {
            if (const ResultCode rc = block(INK_BLACK, 24); rc != RC_OK)
                return rc;
        }
        if (const ResultCode rc = r_.LineHome(); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r_.MoveVertical(0); rc != RC_OK)
            return rc;
        for (const InkColor color : colors) {
            if (const ResultCode rc = block(color, 48); rc != RC_OK)
                return rc;
        }
        if (const ResultCode rc = r_.MoveVertical(1); rc != RC_OK)
            return rc;
    }
    if (const ResultCode rc = r_.MoveVertical(200); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.InitPrinter(); rc != RC_OK)
        return rc;
    return r_.SendBuffer();
}

ResultCode TestPatterns::PrintFirstDotPattern()
{
    if (const ResultCode rc = r_.JobHeader(10, 1, DOT_VSD1, 1); rc != RC_OK)
        return rc;
    if (const ResultCode rc = Resolution(1440, 8, 4); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.RasterBlock(INK_BLACK, 1, 2, 1, 96); rc != RC_OK)
        return rc;
    // One run for the whole block: a run may cross line ends.
    if (const ResultCode rc = r_.RepeatSend(96, MARK_2BIT); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.InitPrinter(); rc != RC_OK)
        return rc;
    return r_.FormFeed();
}

ResultCode TestPatterns::PrintUniDPattern()
{
    const auto barsFrom = [this](int first) {
        return [this, first](int line) {
            if (line < first)
                return Runs(2, 120, BLANK);
            return BarLine(24, MARK_2BIT);
        };
    };
    if (const ResultCode rc = r_.AddCaption("Uni-D"); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.AddData({0x0D}); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.JobHeader(10, 1, DOT_VSD1, 0); rc != RC_OK)
        return rc;
    for (int pass = 0; pass < 2; ++pass) {
        if (const ResultCode rc = Resolution(360, 2, 1); rc != RC_OK)
            return rc;
        if (const ResultCode rc = Block(INK_BLACK, 2, 240, 48, barsFrom(24)); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r_.LineHome(); rc != RC_OK)
            return rc;
        if (const ResultCode rc = Block(INK_BLACK, 2, 240, 72, barsFrom(48)); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r_.LineHome(); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r_.MoveVertical(1); rc != RC_OK)
            return rc;
    }
    if (const ResultCode rc = r_.MoveVertical(97); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.InitPrinter(); rc != RC_OK)
        return rc;
    return r_.SendBuffer();
}

ResultCode TestPatterns::PrintInclinedCarriagePattern()
{
    // Filled cells (1-6) of each group, by row and pass: a carriage that
    // leans shows the passes' cells out of line.
    using Cells = std::array<bool, 6>;
    static constexpr Cells outer[2] = {{true, false, true, false, false, false}, {false, false, false, true, false, true}};
    static constexpr Cells middle[2] = {{false, true, false, false, false, false},
                                        {false, false, false, false, true, false}};
    const auto group = [this](const Cells& cells) {
        for (const bool filled : cells) {
            if (const ResultCode rc = r_.RepeatSend(8, filled ? 0xCC : BLANK); rc != RC_OK)
                return rc;
        }
        return RC_OK;
    };
    const auto gap = [this]() {
        if (const ResultCode rc = Runs(3, 125, BLANK); rc != RC_OK)
            return rc;
        return r_.RepeatSend(124, BLANK);
    };

    if (const ResultCode rc = r_.AddCaption("Inclined Carridge\r\n"); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.JobHeader(10, 1, DOT_VSD1, 1); rc != RC_OK)
        return rc;
    for (int row = 0; row < 3; ++row) {
        for (int pass = 0; pass < 2; ++pass) {
            const Cells& cells = row == 1 ? middle[pass] : outer[pass];
            const auto line = [&](int) {
                if (const ResultCode rc = group(cells); rc != RC_OK)
                    return rc;
                if (const ResultCode rc = gap(); rc != RC_OK)
                    return rc;
                if (const ResultCode rc = group(cells); rc != RC_OK)
                    return rc;
                if (const ResultCode rc = gap(); rc != RC_OK)
                    return rc;
                return group(cells);
            };
            if (const ResultCode rc = Resolution(360, 2, 1); rc != RC_OK)
                return rc;
            if (const ResultCode rc = Block(INK_BLACK, 2, 1142, 96, line); rc != RC_OK)
                return rc;
            if (const ResultCode rc = r_.LineHome(); rc != RC_OK)
                return rc;
            if (const ResultCode rc = r_.MoveVertical(0); rc != RC_OK)
                return rc;
            // Only the very first pass runs in the header's direction.
            if (const ResultCode rc = r_.SetDirection(0); rc != RC_OK)
                return rc;
        }
        if (const ResultCode rc = r_.MoveVertical(96); rc != RC_OK)
            return rc;
    }
    if (const ResultCode rc = r_.MoveVertical(110); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r_.InitPrinter(); rc != RC_OK)
        return rc;
    return r_.SendBuffer();
}

ResultCode TestPatterns::PrintPwBand()
{
    // Seventeen 40-byte steps, each 42 bytes further right, on odd lines.
    const auto line = [this](int j) {
        if (j < 31 || j > 64 || j % 2 == 0)
            return r_.RepeatFill(720, BLANK);
        const int b = 42 * (j - 31) / 2;
        if (b > 0) {
            if (const ResultCode rc = r_.RepeatFill(b, BLANK); rc != RC_OK)
                return rc;
        }
        if (const ResultCode rc = r_.RepeatFill(40, SOLID); rc != RC_OK)
            return rc;
        return r_.RepeatFill(680 - b, BLANK);
    };
    if (const ResultCode rc = r_.JobHeader(10, 0, DOT_VSD1, 0); rc != RC_OK)
        return rc;
    for (int i = 0; i < 2; ++i) {
        if (const ResultCode rc = Resolution(360, 2, 1); rc != RC_OK)
            return rc;
        if (const ResultCode rc = Block(INK_BLACK, 2, 720, 96, line); rc != RC_OK)
            return rc;
    }
    if (const ResultCode rc = r_.InitPrinter(); rc != RC_OK)
        return rc;
    return r_.SendBuffer();
}

ResultCode TestPatterns::PrintPwMark(int step, int stay)
{
    const auto line = [this, step](int j) {
        if (j < 8 || j > 87)
            return r_.RepeatFill(33, BLANK);
        if (const ResultCode rc = r_.RepeatFill(step + 12, BLANK); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r_.RepeatFill(1, 0x03); rc != RC_OK)
            return rc;
        return r_.RepeatFill(20 - step, BLANK);
    };
    if (const ResultCode rc = r_.JobHeader(10, 0, DOT_VSD1, 0); rc != RC_OK)
        return rc;
    if (const ResultCode rc = Resolution(360, 2, 1); rc != RC_OK)
        return rc;
    if (const ResultCode rc = Block(INK_BLACK, 2, 33, 96, line); rc != RC_OK)
        return rc;
    if (stay == 0) {
        if (const ResultCode rc = r_.MoveVertical(81); rc != RC_OK)
            return rc;
    }
    if (const ResultCode rc = r_.InitPrinter(); rc != RC_OK)
        return rc;
    return r_.SendBuffer();
}
