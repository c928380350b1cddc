#include "printing/printfilebuilder.h"

#include <array>
#include <charconv>

#include "printing/pwpatterntext.h"
#include "printing/raster.h"
#include "printing/remotecomm.h"
#include "printing/testpatterns.h"

namespace {

// Pixel shift cells, in 1/360 inch: with D(360; 2; 1) a raster pixel is as
// wide as a unit of horizontal move, so a trial offset of n moves the
// colour bars n pixels against the black ones.
constexpr int CELL_LEFT = 252;
constexpr int CELL_PITCH = 180;
constexpr int CELL_BYTES = 30; // three bars, 120 pixels
constexpr int CELL_LINES = 48;
// Centres a two-character number (72 units) under the cell's middle bar.
constexpr int LABEL_INDENT = 4;

constexpr InkColor PIXEL_SHIFT_COLORS[PrintFileBuilder::PIXEL_SHIFT_LINES] = {
    INK_CYAN, INK_MAGENTA, INK_YELLOW, INK_GRAY, INK_LIGHT_CYAN, INK_LIGHT_MAGENTA};

// Cut marks, one text line (60 units) apart: a line two raster lines thick
// from 0.3 to 7.3 inch, through the middle of its number, which stands at
// both ends.
constexpr int CUT_PITCH = 60;
constexpr int CUT_MARK_DROP = 25; // the digits' middle is 27 units below the line's top
constexpr int CUT_MARK_LEFT = 108;
constexpr int CUT_MARK_BYTES = 630;
constexpr int CUT_MARK_LINES = 2;
constexpr int CUT_NUMBER_RIGHT = 2664;

// PW marks, in 1/360 inch from the line start: the left ones just right of
// the left-hand labels (which end at 0.5 inch), the right ones just left of
// the right-hand labels (which begin at 7.5 inch). Each mark's line stands
// 52 to 116 units into its block, by the step.
constexpr std::uint16_t PW_LEFT_MARK = 144;
constexpr std::uint16_t PW_RIGHT_MARK = 2556;

// Each helper appends inside the caller's job; the job's result tells.
void Number(TPRaster& raster, int value, int width)
{
    std::array<char, 8> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    const auto length = static_cast<int>(end - text.data());
    for (int i = length; i < width; ++i)
        raster.AddText(" ");
    raster.AddText(std::string_view(text.data(), static_cast<std::size_t>(length)));
}

void Resolution360(TPRaster& raster)
{
    raster.SetRasterResolution(Protocol::LowByte(360), Protocol::HighByte(360), 2, 1);
}

void BarLines(TPRaster& raster, int lines)
{
    for (int line = 0; line < lines; ++line) {
        for (int bar = 0; bar < CELL_BYTES / 10; ++bar) {
            raster.RepeatSend(1, 0xC0);
            raster.RepeatSend(9, 0x00);
        }
    }
}

void BlankLines(TPRaster& raster, int lines)
{
    for (int line = 0; line < lines; ++line)
        raster.RepeatFill(CELL_BYTES, 0x00);
}

// The cell of one trial offset: black bars in the upper half, colour bars
// in the lower half, the colour moved by the offset.
void PixelShiftCell(TPRaster& raster, InkColor color, int cell, int offset)
{
    const int left = CELL_LEFT + cell * CELL_PITCH;
    const int half = CELL_LINES / 2;
    raster.LineHome();
    raster.MoveHorizontal(static_cast<std::uint16_t>(left));
    raster.RasterBlock(INK_BLACK, Protocol::RUN_LENGTH_CODED, 2, CELL_BYTES, CELL_LINES);
    BarLines(raster, half);
    BlankLines(raster, half);
    raster.LineHome();
    raster.MoveHorizontal(static_cast<std::uint16_t>(left + offset));
    raster.RasterBlock(color, Protocol::RUN_LENGTH_CODED, 2, CELL_BYTES, CELL_LINES);
    BlankLines(raster, half);
    BarLines(raster, half);
}

} // namespace

PrintFileBuilder::PrintFileBuilder(TPRaster& raster, TPRemoteComm& remote)
    : raster_(raster)
    , remote_(remote)
{
}

ResultCode PrintFileBuilder::WriteClip()
{
    TPRaster& r = raster_;
    TestPatterns patterns(r);
    TPRaster::Job job(r);
    remote_.RemoteSendSN(1);
    r.NewLines(1);
    r.SendBuffer();
    // The band's two passes on the same place, so it keeps to the sheet.
    patterns.PrintPwBand(true);
    patterns.PrintPwUpperScale();
    for (int line = 1; line <= PwPatternText::LINES; ++line) {
        // The adjustment moves the carriage to each side with factory
        // commands, which a print file does not carry: it moves the marks.
        patterns.PrintPwMark(line, 1, PW_LEFT_MARK);
        patterns.PrintPwMark(line, 0, PW_RIGHT_MARK);
        patterns.PrintPwLineEnd(line);
    }
    patterns.PrintPwLowerScale();
    patterns.PrintPwBand(true);
    return job.Result();
}

ResultCode PrintFileBuilder::WriteCutPosition()
{
    TPRaster& r = raster_;
    TPRaster::Job job(r);
    r.JobHeader(10, 1, DOT_VSD1, 0);
    r.AddCaption("Cut position pattern");
    r.NewLines(2);
    Resolution360(r);
    for (int entry = 1; entry <= CUT_ENTRIES; ++entry) {
        Number(r, entry, 2);
        r.LineHome();
        r.MoveHorizontal(CUT_NUMBER_RIGHT);
        Number(r, entry, 2);
        r.MoveVertical(CUT_MARK_DROP);
        r.LineHome();
        r.MoveHorizontal(CUT_MARK_LEFT);
        r.RasterBlock(INK_BLACK, Protocol::RUN_LENGTH_CODED, 2, CUT_MARK_BYTES, CUT_MARK_LINES);
        for (int line = 0; line < CUT_MARK_LINES; ++line)
            r.RepeatFill(CUT_MARK_BYTES, 0xFF);
        r.MoveVertical(CUT_PITCH - CUT_MARK_DROP);
        r.LineHome();
    }
    r.InitPrinter();
    r.FormFeed();
    return job.Result();
}

ResultCode PrintFileBuilder::WritePixelShift()
{
    TPRaster& r = raster_;
    TPRaster::Job job(r);
    r.JobHeader(10, 1, DOT_VSD1, 1);
    r.AddCaption("Pixel shift pattern");
    r.NewLines(2);
    Resolution360(r);
    for (int line = 0; line < PIXEL_SHIFT_LINES; ++line) {
        const char name[] = {static_cast<char>('A' + line), ' ', 'l', 'i', 'n', 'e'};
        r.AddText(std::string_view(name, sizeof name));
        for (int offset = FIRST_OFFSET; offset <= LAST_OFFSET; ++offset)
            PixelShiftCell(r, PIXEL_SHIFT_COLORS[line], offset - FIRST_OFFSET, offset);
        // Below the cells, each offset under its cell.
        r.MoveVertical(CELL_LINES * 2);
        for (int offset = FIRST_OFFSET; offset <= LAST_OFFSET; ++offset) {
            const int left = CELL_LEFT + (offset - FIRST_OFFSET) * CELL_PITCH + LABEL_INDENT;
            r.LineHome();
            r.MoveHorizontal(static_cast<std::uint16_t>(left));
            Number(r, offset, 2);
        }
        r.NewLines(2);
    }
    r.InitPrinter();
    r.SendBuffer();
    return job.Result();
}
