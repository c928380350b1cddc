/*
 * Generates the three print files by driving a TPRaster. Each Write method emits one pattern
 * command by command and returns at the first failing ResultCode. Build connects a fresh TPRaster
 * to a ByteSinkLink over a byte vector, with scripted dialogs and a virtual clock, so the commands
 * collect in memory and come back as the file's bytes. The helpers in the anonymous namespace lay
 * out the pixel shift cells and the right-aligned numbers that label both patterns.
 */
#include "printfiles.h"

#include <array>
#include <charconv>

#include "platform/scripteddialogservice.h"
#include "platform/virtualclock.h"
#include "printing/bytesinklink.h"
#include "printing/fatalstop.h"
#include "printing/printerstatus.h"
#include "printing/pwpatterntext.h"
#include "printing/raster.h"
#include "printing/remotecomm.h"

namespace {

// Pixel shift cells, in 1/360 inch: with D(360; 2; 1) a raster pixel is as
// wide as a unit of horizontal move, so a trial offset of n moves the
// colour bars n pixels against the black ones.
constexpr int CELL_LEFT = 252;
// 180 units is half an inch between the left edges of neighbouring cells.
constexpr int CELL_PITCH = 180;
constexpr int CELL_BYTES = 30; // three bars, 120 pixels
// Split into two halves of 24 lines: bars in one half, blank in the other, for each of the two
// blocks of a cell.
constexpr int CELL_LINES = 48;
// Shifts each offset label right of its cell's left edge so it sits under the cell.
constexpr int LABEL_INDENT = 40;

// Indexed by pattern line: line A pairs Black with cyan, and so on down to line F with light
// magenta.
constexpr InkColor PIXEL_SHIFT_COLORS[PrintFileBuilder::PIXEL_SHIFT_LINES] = {
    INK_CYAN, INK_MAGENTA, INK_YELLOW, INK_GRAY, INK_LIGHT_CYAN, INK_LIGHT_MAGENTA};

// Cut marks: one inch long, two raster lines thick.
constexpr int CUT_MARK_BYTES = 90;
constexpr int CUT_MARK_LINES = 2;

// Pads with spaces on the left up to width: 7 at width 2 gives " 7", and -5 gives "-5". A value
// whose text is longer than width is sent unpadded.
ResultCode Number(TPRaster& raster, int value, int width)
{
    std::array<char, 8> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    const auto length = static_cast<int>(end - text.data());
    for (int i = length; i < width; ++i) {
        if (const ResultCode rc = raster.AddText(" "); rc != RC_OK)
            return rc;
    }
    return raster.AddText(std::string_view(text.data(), static_cast<std::size_t>(length)));
}

ResultCode Resolution360(TPRaster& raster)
{
    // The resolution goes low byte first, 0x0168 being 360, with v 2 and h 1; both patterns select
    // it after their caption.
    return raster.SetRasterResolution(0x68, 0x01, 2, 1);
}

ResultCode BarLines(TPRaster& raster, int lines)
{
    // Each line holds three bars of ten bytes, a 0xC0 byte and nine zero bytes, which makes the
    // CELL_BYTES 30 the block header declares.
    for (int line = 0; line < lines; ++line) {
        for (int bar = 0; bar < CELL_BYTES / 10; ++bar) {
            if (const ResultCode rc = raster.RepeatSend(1, 0xC0); rc != RC_OK)
                return rc;
            if (const ResultCode rc = raster.RepeatSend(9, 0x00); rc != RC_OK)
                return rc;
        }
    }
    return RC_OK;
}

ResultCode BlankLines(TPRaster& raster, int lines)
{
    for (int line = 0; line < lines; ++line) {
        // 30 bytes fit one run, so each blank line is a single counter and value pair.
        if (const ResultCode rc = raster.RepeatFill(CELL_BYTES, 0x00); rc != RC_OK)
            return rc;
    }
    return RC_OK;
}

// The cell of one trial offset: black bars in the upper half, colour bars
// in the lower half, the colour moved by the offset.
ResultCode PixelShiftCell(TPRaster& raster, InkColor color, int cell, int offset)
{
    // Cell 0 starts at 252 and cell 10 at 252 + 10 * 180 = 2052.
    const int left = CELL_LEFT + cell * CELL_PITCH;
    const int half = CELL_LINES / 2;
    if (const ResultCode rc = raster.LineHome(); rc != RC_OK)
        return rc;
    if (const ResultCode rc = raster.MoveHorizontal(static_cast<std::uint16_t>(left)); rc != RC_OK)
        return rc;
    // The black block's 48 lines are its bars (24 lines) followed by blank (24 lines).
    if (const ResultCode rc = raster.RasterBlock(INK_BLACK, 1, 2, CELL_BYTES, CELL_LINES); rc != RC_OK)
        return rc;
    if (const ResultCode rc = BarLines(raster, half); rc != RC_OK)
        return rc;
    if (const ResultCode rc = BlankLines(raster, half); rc != RC_OK)
        return rc;
    // The colour block starts again from line home, so it covers the same lines as the black one,
    // moved by offset. Offset -5 in cell 0 places it at 247.
    if (const ResultCode rc = raster.LineHome(); rc != RC_OK)
        return rc;
    if (const ResultCode rc = raster.MoveHorizontal(static_cast<std::uint16_t>(left + offset)); rc != RC_OK)
        return rc;
    if (const ResultCode rc = raster.RasterBlock(color, 1, 2, CELL_BYTES, CELL_LINES); rc != RC_OK)
        return rc;
    // Blank over the black bars, then bars over the black blank half, so the colour bars appear
    // below the black ones.
    if (const ResultCode rc = BlankLines(raster, half); rc != RC_OK)
        return rc;
    return BarLines(raster, half);
}

} // namespace

PrintFileBuilder::PrintFileBuilder(TPRaster& raster, TPRemoteComm& remote)
    : raster_(raster)
    , remote_(remote)
{
}

// Each batch of text is flushed with SendBuffer as it is written.
ResultCode PrintFileBuilder::WriteClip()
{
    TPRaster& r = raster_;
    if (const ResultCode rc = remote_.RemoteSendSN(1); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r.NewLines(1); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r.SendBuffer(); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r.PrintPwBand(); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r.NewLines(3); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r.AddCaption(PwPatternText::UPPER_SCALE); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r.NewLines(1); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r.SendBuffer(); rc != RC_OK)
        return rc;
    for (int line = 1; line <= PwPatternText::LINES; ++line) {
        // The carriage moves between the two marks are factory commands,
        // which a print file does not carry.
        if (const ResultCode rc = r.PrintPwMark(line, 1); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r.PrintPwMark(line, 0); rc != RC_OK)
            return rc;
        if (line % 2 == 1) {
            if (const ResultCode rc = r.AddData(PwPatternText::LineLabel(PwPatternText::LabelValue(line)));
                rc != RC_OK)
                return rc;
            if (const ResultCode rc = r.SendBuffer(); rc != RC_OK)
                return rc;
        }
        if (const ResultCode rc = r.AddData(PwPatternText::LINE_ADVANCE); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r.SendBuffer(); rc != RC_OK)
            return rc;
    }
    if (const ResultCode rc = r.NewLines(10); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r.AddCaption(PwPatternText::LOWER_SCALE); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r.SendBuffer(); rc != RC_OK)
        return rc;
    // Ends on the band with no form feed; Build flushes whatever is still pending.
    return r.PrintPwBand();
}

ResultCode PrintFileBuilder::WriteCutPosition()
{
    TPRaster& r = raster_;
    // Colour mode 0 here, whereas the pixel shift job uses 1.
    if (const ResultCode rc = r.JobHeader(10, 1, DOT_VSD1, 0); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r.AddCaption("Cut position pattern"); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r.NewLines(2); rc != RC_OK)
        return rc;
    if (const ResultCode rc = Resolution360(r); rc != RC_OK)
        return rc;
    // Entry 3, for example: " 3", a move of 36 units, then a black block 90 bytes wide and 2 lines
    // high.
    for (int entry = 1; entry <= CUT_ENTRIES; ++entry) {
        if (const ResultCode rc = Number(r, entry, 2); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r.MoveHorizontal(36); rc != RC_OK)
            return rc;
        if (const ResultCode rc = r.RasterBlock(INK_BLACK, 1, 2, CUT_MARK_BYTES, CUT_MARK_LINES); rc != RC_OK)
            return rc;
        for (int line = 0; line < CUT_MARK_LINES; ++line) {
            // 90 is under the 120 fill run, so each line is one pair of bytes.
            if (const ResultCode rc = r.RepeatFill(CUT_MARK_BYTES, 0xFF); rc != RC_OK)
                return rc;
        }
        if (const ResultCode rc = r.NewLines(1); rc != RC_OK)
            return rc;
    }
    // FormFeed sends the buffer itself, so the file already ends flushed.
    if (const ResultCode rc = r.InitPrinter(); rc != RC_OK)
        return rc;
    return r.FormFeed();
}

ResultCode PrintFileBuilder::WritePixelShift()
{
    TPRaster& r = raster_;
    if (const ResultCode rc = r.JobHeader(10, 1, DOT_VSD1, 1); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r.AddCaption("Pixel shift pattern"); rc != RC_OK)
        return rc;
    if (const ResultCode rc = r.NewLines(2); rc != RC_OK)
        return rc;
    if (const ResultCode rc = Resolution360(r); rc != RC_OK)
        return rc;
    for (int line = 0; line < PIXEL_SHIFT_LINES; ++line) {
        const char name[] = {static_cast<char>('A' + line), ' ', 'l', 'i', 'n', 'e'};
        if (const ResultCode rc = r.AddText(std::string_view(name, sizeof name)); rc != RC_OK)
            return rc;
        for (int offset = FIRST_OFFSET; offset <= LAST_OFFSET; ++offset) {
            // The cell index runs 0..10 as the offset runs -5..5.
            if (const ResultCode rc = PixelShiftCell(r, PIXEL_SHIFT_COLORS[line], offset - FIRST_OFFSET, offset);
                rc != RC_OK)
                return rc;
        }
        // Below the cells, each offset under its cell.
        if (const ResultCode rc = r.MoveVertical(CELL_LINES * 2); rc != RC_OK)
            return rc;
        for (int offset = FIRST_OFFSET; offset <= LAST_OFFSET; ++offset) {
            // Offset -5 gets its label at 252 + 40 = 292, and offset 0 at 292 + 5 * 180 = 1192.
            const int left = CELL_LEFT + (offset - FIRST_OFFSET) * CELL_PITCH + LABEL_INDENT;
            if (const ResultCode rc = r.LineHome(); rc != RC_OK)
                return rc;
            if (const ResultCode rc = r.MoveHorizontal(static_cast<std::uint16_t>(left)); rc != RC_OK)
                return rc;
            if (const ResultCode rc = Number(r, offset, 2); rc != RC_OK)
                return rc;
        }
        if (const ResultCode rc = r.NewLines(2); rc != RC_OK)
            return rc;
    }
    if (const ResultCode rc = r.InitPrinter(); rc != RC_OK)
        return rc;
    // Flushes without a form feed, since the caller ejects the sheet.
    return r.SendBuffer();
}

// Every call builds its own writer and byte sink, so nothing carries over between files. An empty
// result means either an unknown name or a failed write.
std::vector<std::uint8_t> PrintFileBuilder::Build(std::string_view fileName)
{
    std::vector<std::uint8_t> bytes;
    ByteSinkLink link(&bytes);
    TPPrinterStatus status(link);
    ScriptedDialogService dialogs;
    VirtualClock clock;
    StderrFatalStop fatal;
    TPRaster raster(link, status, dialogs, clock, fatal);
    TPRemoteComm remote(raster);
    PrintFileBuilder builder(raster, remote);

    ResultCode rc = RC_OK;
    // An unknown name returns before anything is written.
    if (fileName == CLIP_FILE)
        rc = builder.WriteClip();
    else if (fileName == CUT_POSITION_FILE)
        rc = builder.WriteCutPosition();
    else if (fileName == PIXEL_SHIFT_FILE)
        rc = builder.WritePixelShift();
    else
        return {};
    // Sends the bytes still held in the block into the vector, because the writers leave a partial
    // chunk pending.
    if (rc == RC_OK)
        rc = raster.SendBuffer();
    if (rc != RC_OK)
        return {};
    return bytes;
}
