#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "virtualprinter/pagerenderer.h"
#include "virtualprinter/printedpage.h"
#include "virtualprinter/printerlimits.h"
#include "virtualprinter/rgbimage.h"
#include "virtualprinter/streaminterpreter.h"

// Reads printed sheets as a technician does: from the picture of the printed
// dots, looked at through a loupe, never from the printer's mechanism. The
// labels printed beside the trials are read from the sheet's text.
//
// A loupe view is a window of the sheet drawn by the printer's own renderer
// at a finer resolution. Like a loupe it magnifies: the window's bands are
// cut to its columns and drawn larger (across and down by whole factors) at
// 180 dots to the inch, which draws every dot as the finer resolution would,
// in a picture of the window alone.
class SheetLoupe {
public:
    static constexpr int DRAWN_DPI = 180;

    SheetLoupe(const PrintedPage& page, std::int64_t top, std::int64_t bottom, std::int64_t left, std::int64_t right,
               int acrossDpi, int downDpi)
        : top_(top)
        , left_(left)
        , acrossDpi_(acrossDpi)
        , downDpi_(downDpi)
        , renderer_(DRAWN_DPI)
    {
        const int across = acrossDpi / DRAWN_DPI;
        const int down = downDpi / DRAWN_DPI;
        PrintedPage window;
        for (const PrintedBand& band : page.Bands()) {
            if (band.at.y >= bottom || band.at.y + band.Height() <= top || band.bytesPerLine == 0)
                continue;
            std::optional<PrintedBand> cut = Cut(band, left, right);
            if (!cut || cut->resolution.horizontal * across > 255 || cut->resolution.vertical * down > 255)
                continue;
            cut->at = {(cut->at.x - left) * across, (cut->at.y - top) * down};
            cut->resolution.horizontal = static_cast<std::uint8_t>(cut->resolution.horizontal * across);
            cut->resolution.vertical = static_cast<std::uint8_t>(cut->resolution.vertical * down);
            // A leaning stroke leans as far on the magnified sheet.
            cut->lean = band.lean * across / down;
            window.AddBand(std::move(*cut));
        }
        // Only the window: the magnified sheet is far larger.
        picture_ = renderer_.RenderRegion(window, {0, 0}, {(right - left) * across, (bottom - top) * down});
    }

    const RgbImage& Picture() const { return picture_; }
    int AcrossDpi() const { return acrossDpi_; }
    int DownDpi() const { return downDpi_; }
    // Pixel column or row of a sheet position.
    double Column(std::int64_t x) const
    {
        return static_cast<double>(x - left_) * acrossDpi_ / POSITION_UNITS_PER_INCH;
    }
    double Row(std::int64_t y) const { return static_cast<double>(y - top_) * downDpi_ / POSITION_UNITS_PER_INCH; }

    // How much ink covers a pixel, 0 (bare paper) to 255, in the channel an
    // ink takes most from: red for cyan, green for magenta, any for black.
    // Tone is how dark the pixel looks over all channels: coats of one ink
    // laid over each other still darken it where one channel is spent.
    enum class Ink {
        Any,
        Cyan,
        Magenta,
        Tone
    };
    int Darkness(int column, int row, Ink ink) const
    {
        const std::uint8_t* pixel = picture_.Row(row) + static_cast<std::size_t>(column) * 3;
        switch (ink) {
        case Ink::Cyan:
            return 255 - pixel[0];
        case Ink::Magenta:
            return 255 - pixel[1];
        case Ink::Tone:
            return 255 - (pixel[0] + pixel[1] + pixel[2]) / 3;
        case Ink::Any:
            break;
        }
        return 255 - std::min({pixel[0], pixel[1], pixel[2]});
    }

    // The share of a pixel the ink covers, 0-1, undoing how the renderer
    // darkens a pixel more than its share (PageRenderer::Density): a thin
    // line's darkness is not its width, its ink is.
    double Cover(int column, int row, Ink ink) const
    {
        // The channel read takes all of it from cyan and magenta, and this
        // much from black.
        const double absorbed = ink == Ink::Any ? 1.0 - PageRenderer::InkColor(0x00).r / 255.0 : 1.0;
        const double density = std::clamp(Darkness(column, row, ink) / 255.0 / absorbed, 0.0, 1.0);
        return 1.0 - std::cbrt(1.0 - density);
    }

    // Ink summed down each column of [left, right) over rows [top, bottom),
    // every step-th row of them.
    std::vector<double> ColumnProfile(int left, int right, int top, int bottom, Ink ink, int step = 1) const
    {
        std::vector<double> profile;
        for (int x = std::max(left, 0); x < std::min(right, picture_.Width()); ++x) {
            double sum = 0.0;
            for (int y = std::max(top, 0); y < std::min(bottom, picture_.Height()); y += step)
                sum += Cover(x, y, ink);
            profile.push_back(sum);
        }
        return profile;
    }

    // Mean darkness along each row of [top, bottom) over columns [left, right),
    // every step-th column of them.
    std::vector<double> RowProfile(int left, int right, int top, int bottom, Ink ink, int step = 1) const
    {
        std::vector<double> profile;
        for (int y = std::max(top, 0); y < std::min(bottom, picture_.Height()); ++y) {
            double sum = 0.0;
            int count = 0;
            for (int x = std::max(left, 0); x < std::min(right, picture_.Width()); x += step, ++count)
                sum += Darkness(x, y, ink);
            profile.push_back(count > 0 ? sum / count : 0.0);
        }
        return profile;
    }

private:
    // The whole bytes of a band between two columns of the sheet.
    static std::optional<PrintedBand> Cut(const PrintedBand& band, std::int64_t left, std::int64_t right)
    {
        const double byteWidth = static_cast<double>(band.Width()) / band.bytesPerLine;
        const auto first = static_cast<std::int64_t>(std::max(0.0, std::floor((left - band.at.x) / byteWidth)));
        const auto end = std::min<std::int64_t>(band.bytesPerLine,
                                                static_cast<std::int64_t>(std::ceil((right - band.at.x) / byteWidth)));
        if (end <= first)
            return std::nullopt;
        PrintedBand cut = band;
        cut.runs.clear();
        cut.bytesPerLine = static_cast<std::uint16_t>(end - first);
        cut.at.x = band.at.x + std::llround(static_cast<double>(first) * byteWidth);
        // One walk down the runs, keeping the part of each inside a line's columns.
        const auto width = static_cast<std::size_t>(band.bytesPerLine);
        std::size_t index = 0;
        for (const RasterRun& run : band.runs) {
            std::size_t at = index;
            const std::size_t runEnd = index + run.length;
            while (at < runEnd) {
                const std::size_t lineStart = at / width * width;
                const std::size_t keepFrom = lineStart + static_cast<std::size_t>(first);
                const std::size_t keepTo = lineStart + static_cast<std::size_t>(end);
                const std::size_t from = std::max(at, keepFrom);
                const std::size_t to = std::min(runEnd, keepTo);
                if (from < to)
                    cut.runs.Append(static_cast<std::uint32_t>(to - from), run.value);
                at = std::min(runEnd, lineStart + width);
            }
            index = runEnd;
        }
        return cut;
    }

    std::int64_t top_;
    std::int64_t left_;
    int acrossDpi_;
    int downDpi_;
    PageRenderer renderer_;
    RgbImage picture_;
};

namespace SheetReading {

// How far, in pixels, the ink of b lies right of the ink of a: the same
// bars in both, so the difference of their centres of ink.
inline double Offset(const std::vector<double>& a, const std::vector<double>& b)
{
    const auto centre = [](const std::vector<double>& profile) {
        double ink = 0.0;
        double moment = 0.0;
        for (std::size_t i = 0; i < profile.size(); ++i) {
            ink += profile[i];
            moment += profile[i] * static_cast<double>(i);
        }
        return ink > 0.0 ? moment / ink : 0.0;
    };
    return centre(b) - centre(a);
}

// The numbers printed after each "data = " of a text line.
inline std::vector<int> DataValues(std::string_view text)
{
    std::vector<int> values;
    constexpr std::string_view tag = "data = ";
    for (std::size_t at = text.find(tag); at != std::string_view::npos; at = text.find(tag, at + 1))
        values.push_back(std::stoi(std::string(text.substr(at + tag.size()))));
    return values;
}

// The whole number the straight line through the points (label, offset)
// crosses zero at: where the trials point even when none is straight.
inline int ZeroCrossing(const std::vector<std::pair<int, double>>& points)
{
    double meanX = 0.0;
    double meanY = 0.0;
    for (const auto& [x, y] : points) {
        meanX += x;
        meanY += y;
    }
    meanX /= static_cast<double>(points.size());
    meanY /= static_cast<double>(points.size());
    double xy = 0.0;
    double xx = 0.0;
    for (const auto& [x, y] : points) {
        xy += (x - meanX) * (y - meanY);
        xx += (x - meanX) * (x - meanX);
    }
    const double slope = xy / xx;
    return static_cast<int>(std::lround(meanX - meanY / slope));
}

// One trial of a Bi-D pattern as read off the sheet: the "data =" values
// printed above it, and how far the lower (right-to-left) half of its bars
// stands right of the upper half, Black and Color, in 1/1440 inch.
struct BidTrial {
    int black = 0;
    int color = 0;
    double blackOffset = 0.0;
    double colorOffset = 0.0;
};

struct BidPattern {
    std::string caption; // "Variable1 DOT" ...
    std::vector<BidTrial> trials;
};

// Loupe resolution of the Bi-D reading: across, one pixel a 1/2880 inch, so
// every dot's edge falls on a pixel's edge and the halves' offset is read
// exactly; down, enough to find the halves.
inline constexpr int BID_ACROSS_DPI = 2880;
inline constexpr int BID_DOWN_DPI = 720;
// A trial is straight when its halves stand closer than this, in 1/1440 inch.
inline constexpr double BID_STRAIGHT = 0.5;

// Bars of a block: Black on the left half of the sheet, Color on the right.
inline double HalvesOffset(const SheetLoupe& loupe, int left, int right, int top, int bottom, bool colour)
{
    // The rows the block's ink covers: every bar's line holds ink in a few
    // of every eight columns (a dot is eight pixels wide, or four).
    const std::vector<double> rows = loupe.RowProfile(left, right, top, bottom, SheetLoupe::Ink::Any, 3);
    int first = -1;
    int last = -1;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        if (rows[static_cast<std::size_t>(row)] > 1.0) {
            first = first < 0 ? row : first;
            last = row;
        }
    }
    if (first < 0)
        return 0.0;
    first += top;
    last += top;
    // Clear of the middle, where the passes meet, and of the ends.
    const int height = last - first;
    const int middle = (first + last) / 2;
    const auto upperInk = colour ? SheetLoupe::Ink::Magenta : SheetLoupe::Ink::Any;
    const auto lowerInk = colour ? SheetLoupe::Ink::Cyan : SheetLoupe::Ink::Any;
    // Each line of a half holds the same bars: every fourth row tells all.
    constexpr int rowStep = 4;
    const std::vector<double> upper =
        loupe.ColumnProfile(left, right, first + height / 8, middle - height / 10, upperInk, rowStep);
    const std::vector<double> lower =
        loupe.ColumnProfile(left, right, middle + height / 10, last - height / 8, lowerInk, rowStep);
    return Offset(upper, lower) * 1440.0 / loupe.AcrossDpi();
}

// Every Bi-D pattern on a sheet, each under its caption, its trials under
// their "data =" lines.
inline std::vector<BidPattern> ReadBidSheet(const PrintedPage& page)
{
    std::vector<BidPattern> patterns;
    std::vector<std::vector<std::int64_t>> dataLines;
    for (const PrintedText& text : page.Texts()) {
        if (text.text.ends_with(" DOT")) {
            patterns.push_back({text.text, {}});
            dataLines.emplace_back();
            continue;
        }
        const std::vector<int> values = DataValues(text.text);
        if (values.size() == 2 && !patterns.empty()) {
            patterns.back().trials.push_back({values[0], values[1], 0.0, 0.0});
            dataLines.back().push_back(text.at.y);
        }
    }
    // The trials' blocks start a text line below their "data =" line and
    // take 96 lines of 1/180 inch and the passes' paper steps.
    constexpr std::int64_t lineSpacing = StreamInterpreter::LINE_SPACING;
    constexpr std::int64_t block = 96 * POSITION_UNITS_PER_INCH / 180 + POSITION_UNITS_PER_INCH / 40;
    for (std::size_t s = 0; s < patterns.size(); ++s) {
        if (dataLines[s].empty())
            continue;
        // Three bars of each block, the view's edges halfway between bars:
        // the Black bars stand from 1 1/9 inch from the left edge, the Color
        // bars from 4 2/9 inch, 1/9 inch apart.
        constexpr std::int64_t pitch = POSITION_UNITS_PER_INCH / 9;
        constexpr std::int64_t blackLeft = POSITION_UNITS_PER_INCH * 10 / 9 + pitch * 7 / 2;
        constexpr std::int64_t colourLeft = POSITION_UNITS_PER_INCH * 38 / 9 + pitch * 7 / 2;
        const std::int64_t top = dataLines[s].front();
        const std::int64_t bottom = dataLines[s].back() + lineSpacing + block;
        const SheetLoupe black(page, top, bottom, blackLeft, blackLeft + 3 * pitch, BID_ACROSS_DPI, BID_DOWN_DPI);
        const SheetLoupe colour(page, top, bottom, colourLeft, colourLeft + 3 * pitch, BID_ACROSS_DPI, BID_DOWN_DPI);
        for (std::size_t t = 0; t < dataLines[s].size(); ++t) {
            const int first = static_cast<int>(black.Row(dataLines[s][t] + lineSpacing)) - 2;
            const int last = static_cast<int>(black.Row(dataLines[s][t] + lineSpacing + block));
            BidTrial& trial = patterns[s].trials[t];
            trial.blackOffset = HalvesOffset(black, 0, black.Picture().Width(), first, last, false);
            trial.colorOffset = HalvesOffset(colour, 0, colour.Picture().Width(), first, last, true);
        }
    }
    return patterns;
}

// One step of the PF pattern as read off the sheet: its label, the
// lightest and darkest rows where its two patches join against the
// patches' own tone (a gap shows as a light line, an overlap as a dark
// one), and how far the lower patch's top edge at the right stands below
// the upper patch's bottom edge at the left, in 1/360 inch.
struct PfStep {
    int label = 0;
    double joint = 1.0; // the joint's lightest row against the patches
    double dark = 1.0; // the joint's darkest row against the patches
    double edgeStep = 0.0;
};

// Loupe resolution of the PF reading: the whole sheet in one view.
inline constexpr int PF_LOUPE_DPI = 360;
// The length of sheet one PF view takes in: more than the pattern's nine steps.
inline constexpr std::int64_t PF_VIEW_LENGTH = 21 * POSITION_UNITS_PER_INCH / 2;
// A joint shows a white line when a row there is lighter than this share of
// the patches, a dark line when a row is darker than PF_DARK_LINE times them.
inline constexpr double PF_LINE = 0.9;
inline constexpr double PF_DARK_LINE = 1.05;

// Whether a step's joint shows neither line.
inline bool PfJoins(const PfStep& step)
{
    return step.joint >= PF_LINE && step.dark <= PF_DARK_LINE;
}

inline std::optional<double> EdgeRow(const std::vector<double>& rows, bool bottom)
{
    double peak = 0.0;
    for (const double d : rows)
        peak = std::max(peak, d);
    if (peak <= 0.0)
        return std::nullopt;
    const double half = peak / 2.0;
    const int n = static_cast<int>(rows.size());
    const auto at = [&](int i) { return rows[static_cast<std::size_t>(i)]; };
    if (bottom) {
        for (int i = n - 2; i >= 0; --i) {
            if (at(i) > half && at(i + 1) <= half)
                return i + (at(i) - half) / (at(i) - at(i + 1)) + 0.5;
        }
    } else {
        for (int i = 1; i < n; ++i) {
            if (at(i) > half && at(i - 1) <= half)
                return i - 1 + (half - at(i - 1)) / (at(i) - at(i - 1)) + 0.5;
        }
    }
    return std::nullopt;
}

// The PF pattern's blocks, each between the label line before it (the
// caption for the first) and its own label, which ends with "CR" and so
// shares a line with the next block's blank top. A PF check pattern reads
// as one step labelled 0.
inline std::vector<PfStep> ReadPfSheet(const PrintedPage& page)
{
    std::int64_t from = 0;
    for (const PrintedText& text : page.Texts()) {
        if (text.text.find("PF Adjust") != std::string::npos) {
            from = text.at.y;
            break;
        }
    }
    // The patches lie 2.0 to 3.73 inch from the left edge.
    const SheetLoupe loupe(page, from, from + PF_VIEW_LENGTH, 2 * POSITION_UNITS_PER_INCH - 800,
                           4 * POSITION_UNITS_PER_INCH, PF_LOUPE_DPI, PF_LOUPE_DPI);
    std::vector<PfStep> steps;
    std::optional<std::int64_t> previous;
    const auto column = [&](double inches) {
        return static_cast<int>(loupe.Column(static_cast<std::int64_t>(inches * POSITION_UNITS_PER_INCH)));
    };
    const auto read = [&](std::int64_t above, std::int64_t below, int label) {
        // Each block's dither starts 64 lines into its upper band; the lower
        // patch ends 0.18 inch below the label line.
        const int top = static_cast<int>(loupe.Row(above + POSITION_UNITS_PER_INCH / 4));
        const int bottom = static_cast<int>(loupe.Row(below + POSITION_UNITS_PER_INCH * 3 / 10));
        PfStep step;
        step.label = label;
        // Where both patches lie: 2.4 to 3.33 inch.
        const std::vector<double> both =
            loupe.RowProfile(column(2.5), column(3.25), top, bottom, SheetLoupe::Ink::Tone);
        int first = -1;
        int last = -1;
        for (int i = 0; i < static_cast<int>(both.size()); ++i) {
            if (both[static_cast<std::size_t>(i)] > 60.0) {
                first = first < 0 ? i : first;
                last = i;
            }
        }
        if (first < 0 || last - first < 8)
            return;
        // The patches' own tone: the middle row of the inner ones, away from
        // their outer edges (one pass only there).
        std::vector<double> inner(both.begin() + first + 2, both.begin() + last - 1);
        std::vector<double> sorted = inner;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
        const double tone = sorted[sorted.size() / 2];
        if (tone <= 0.0)
            return;
        step.joint = *std::min_element(inner.begin(), inner.end()) / tone;
        step.dark = *std::max_element(inner.begin(), inner.end()) / tone;
        // The upper patch alone at 2.0 to 2.4 inch, the lower alone at 3.33 to 3.73.
        const auto upperEdge =
            EdgeRow(loupe.RowProfile(column(2.05), column(2.35), top, bottom, SheetLoupe::Ink::Cyan), true);
        const auto lowerEdge =
            EdgeRow(loupe.RowProfile(column(3.4), column(3.7), top, bottom, SheetLoupe::Ink::Cyan), false);
        if (upperEdge && lowerEdge)
            step.edgeStep = (*lowerEdge - *upperEdge) * 360.0 / loupe.DownDpi();
        steps.push_back(step);
    };
    bool labelled = false;
    for (const PrintedText& text : page.Texts()) {
        if (text.at.y < from)
            continue;
        if (text.text.find("PF Adjust") != std::string::npos) {
            previous = text.at.y;
            labelled = false;
            continue;
        }
        if (!previous)
            continue;
        const std::string_view label = std::string_view(text.text);
        const auto digits = label.find_first_not_of(' ');
        if (digits == std::string_view::npos
            || label.find_first_not_of("-0123456789", digits) != std::string_view::npos)
            continue;
        read(*previous, text.at.y, std::stoi(std::string(label.substr(digits))));
        previous = text.at.y;
        labelled = true;
    }
    // The check pattern: one block under its caption, where a label would
    // stand 194/360 inch further down.
    if (previous && !labelled)
        read(*previous, *previous + 194 * POSITION_UNITS_PER_INCH / 360, 0);
    return steps;
}

// The first dot line as a measuring loupe shows it at the sheet's top left
// corner: how far its left side stands from the paper's left edge and how
// wide it is, both in 1/2880 inch (a pixel of the loupe each); none when
// nothing is printed there.
struct FirstDotLine {
    int gap = 0;
    int width = 0;
};

inline std::optional<FirstDotLine> ReadFirstDotLine(const PrintedPage& page)
{
    constexpr std::int64_t INCH = POSITION_UNITS_PER_INCH;
    const SheetLoupe loupe(page, 0, INCH, 0, INCH / 4, 2880, 180);
    const std::vector<double> columns = loupe.ColumnProfile(0, 2880 / 4, 0, 180, SheetLoupe::Ink::Any);
    std::optional<FirstDotLine> line;
    for (int x = 0; x < static_cast<int>(columns.size()); ++x) {
        if (columns[static_cast<std::size_t>(x)] < 1.0)
            continue;
        if (!line)
            line = FirstDotLine{x, 0};
        line->width = x - line->gap + 1;
    }
    return line;
}

// The cut position pattern as read off a roll paper sheet: which of its
// marks (numbered from 1 at the top, as printed at their ends) the cut
// runs through, or the nearest one, and how far the cut stands below that
// mark's middle, in marks.
struct CutReading {
    int mark = 0;
    double below = 0.0;
};

// Loupe resolution of the cut reading: a mark two raster lines thick is
// four pixel rows, the cut line three.
inline constexpr int CUT_LOUPE_DPI = 360;

inline std::optional<CutReading> ReadCutSheet(const PrintedPage& page)
{
    std::vector<int> numbers;
    std::int64_t from = 0;
    for (const PrintedText& text : page.Texts()) {
        const std::string_view label(text.text);
        const auto digits = label.find_first_not_of(' ');
        if (digits == std::string_view::npos || label.find_first_not_of("0123456789", digits) != std::string_view::npos)
            continue;
        if (numbers.empty())
            from = text.at.y;
        numbers.push_back(std::stoi(std::string(label.substr(digits))));
    }
    // A strip of the marks, clear of their numbers (the marks run 0.3 to
    // 7.3 inch from the left edge) and the caption, from the first number
    // to the end of the sheet.
    const PageRenderer renderer(CUT_LOUPE_DPI);
    constexpr std::int64_t INCH = POSITION_UNITS_PER_INCH;
    const RgbImage strip = renderer.RenderRegion(page, {INCH, from}, {INCH, PageRenderer::SheetSize(page).y - from});
    std::vector<std::pair<int, int>> marks; // first and last row of each
    std::optional<double> cutRow;
    int cutRows = 0;
    double cutSum = 0.0;
    for (int y = 0; y < strip.Height(); ++y) {
        int dark = 0;
        int red = 0;
        for (int x = 0; x < strip.Width(); ++x) {
            const std::uint8_t* pixel = strip.Row(y) + static_cast<std::size_t>(x) * 3;
            if (pixel[0] < 100 && pixel[1] < 100 && pixel[2] < 100)
                ++dark;
            if (pixel[0] > 150 && pixel[1] < 80 && pixel[2] < 80)
                ++red;
        }
        // The cut's dashes leave a third of a row bare: a mark under them
        // still shows there.
        if (dark > strip.Width() / 5) {
            if (!marks.empty() && marks.back().second == y - 1)
                marks.back().second = y;
            else
                marks.emplace_back(y, y);
        }
        if (red > strip.Width() / 2) {
            ++cutRows;
            cutSum += y + 0.5;
        }
    }
    if (cutRows > 0)
        cutRow = cutSum / cutRows;

    if (!cutRow || marks.size() < 2 || numbers.size() < marks.size() * 2)
        return std::nullopt;
    std::size_t nearest = 0;
    const auto middle = [&](std::size_t m) { return (marks[m].first + marks[m].second + 1) / 2.0; };
    for (std::size_t m = 1; m < marks.size(); ++m) {
        if (std::abs(middle(m) - *cutRow) < std::abs(middle(nearest) - *cutRow))
            nearest = m;
    }
    const double pitch = (middle(marks.size() - 1) - middle(0)) / static_cast<double>(marks.size() - 1);
    // Each mark's number stands at both its ends, in the order printed.
    return CutReading{numbers[nearest * 2], (*cutRow - middle(nearest)) / pitch};
}

// The PW sensor pattern as read off its sheet, by its instruction window:
// at each edge the label of the outermost mark printed on the paper, one
// less (one more at the right) when it stands a unit in from the edge.
struct PwReading {
    std::optional<int> top;
    std::optional<int> bottom;
    std::optional<int> left;
    std::optional<int> right;
};

// Loupe resolution of the PW reading: a mark one dot of 1/360 inch wide is
// two pixels, a dash one line of 1/180 inch four.
inline constexpr int PW_LOUPE_DPI = 720;

inline PwReading ReadPwSheet(const PrintedPage& page)
{
    constexpr std::int64_t INCH = POSITION_UNITS_PER_INCH;
    constexpr std::int64_t UNIT = INCH / 360;
    // Pixels of the loupe a unit of 1/180 inch.
    constexpr int PER_UNIT = PW_LOUPE_DPI / 180;
    const PageRenderer renderer(PW_LOUPE_DPI);
    const PagePoint sheet = PageRenderer::SheetSize(page);
    // The inked pixels' first and last column (across) or row of a part of
    // the sheet, none when it is bare.
    const auto inked = [&](std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                           bool across) -> std::optional<std::pair<int, int>> {
        const RgbImage view = renderer.RenderRegion(page, {left, top}, {right - left, bottom - top});
        std::optional<std::pair<int, int>> span;
        for (int y = 0; y < view.Height(); ++y) {
            for (int x = 0; x < view.Width(); ++x) {
                if (view.Row(y)[static_cast<std::size_t>(x) * 3] >= 160)
                    continue;
                const int at = across ? x : y;
                span = span ? std::pair(std::min(span->first, at), std::max(span->second, at)) : std::pair(at, at);
            }
        }
        return span;
    };
    PwReading reading;
    // Rows of side marks: the odd ones carry a label at both ends ("-8 ...
    // -8"), printed 81/360 inch below the row's top; the row after a
    // label's is 162/360 inch below it and labelled 2 more.
    std::vector<std::pair<int, std::int64_t>> rows;
    for (const PrintedText& text : page.Texts()) {
        std::vector<int> numbers;
        bool numeric = true;
        for (std::size_t at = 0; numeric && at < text.text.size();) {
            at = text.text.find_first_not_of(" \r", at);
            if (at == std::string::npos)
                break;
            const std::size_t end = std::min(text.text.find_first_of(" \r", at), text.text.size());
            const std::string word = text.text.substr(at, end - at);
            numeric = word.find_first_not_of("-0123456789") == std::string::npos
                && word.find_first_of("0123456789") != std::string::npos;
            if (numeric)
                numbers.push_back(std::stoi(word));
            at = end;
        }
        if (!numeric || numbers.size() != 2 || numbers[0] != numbers[1])
            continue;
        const std::int64_t rowTop = text.at.y - 81 * UNIT;
        rows.emplace_back(numbers[0], rowTop);
        if (numbers[0] < 24)
            rows.emplace_back(numbers[0] + 2, rowTop + 162 * UNIT);
    }
    // The outermost mark on the paper gives the value; when it stands a
    // unit in from the edge (the mark beyond it fell off), the value lies
    // between the two. The marks stand within a quarter inch of their
    // edge, clear of the labels.
    const auto units = [](int pixels) { return static_cast<int>(std::lround(static_cast<double>(pixels) / PER_UNIT)); };
    for (const auto& [value, rowTop] : rows) {
        const std::int64_t top = rowTop + 20 * UNIT;
        const std::int64_t bottom = rowTop + 170 * UNIT;
        if (const auto left = inked(0, top, INCH / 4, bottom, true);
            left && (!reading.left || value - units(left->first) < *reading.left))
            reading.left = value - units(left->first);
        const int width = static_cast<int>(std::lround(renderer.ToPixels(INCH / 4)));
        if (const auto right = inked(sheet.x - INCH / 4, top, sheet.x, bottom, true);
            right && (!reading.right || value + units(width - 1 - right->second) > *reading.right))
            reading.right = value + units(width - 1 - right->second);
    }
    // The staircases' dashes: 17 of them, 168/360 inch apart from the left
    // edge, each 160/360 inch long, within a quarter inch of their edge;
    // labelled -16 up from the left at the top, 16 down at the bottom.
    const int height = static_cast<int>(std::lround(renderer.ToPixels(INCH / 4)));
    for (int k = 0; k < 17; ++k) {
        const std::int64_t left = (168 * k + 20) * UNIT;
        const std::int64_t right = (168 * k + 140) * UNIT;
        if (const auto top = inked(left, 0, right, INCH / 4, false)) {
            const int value = -16 + 2 * k - units(top->first);
            reading.top = reading.top ? std::min(*reading.top, value) : value;
        }
        if (const auto bottom = inked(left, sheet.y - INCH / 4, right, sheet.y, false)) {
            const int value = 16 - 2 * k - units(height - 1 - bottom->second);
            reading.bottom = reading.bottom ? std::min(*reading.bottom, value) : value;
        }
    }
    return reading;
}

// The head angular pattern as a loupe at 1440 dots to the inch shows it:
// how far the left end of a gray stroke stands right of the end of the
// eighth gray stroke above it (a head turned on the paper slants each
// nozzle row, so the strokes' ends lean), and how far each light magenta
// line stands below the middle between the gray lines around it, both in
// dots of 1/1440 inch.
struct HeadAngleReading {
    double lean = 0.0;
    double magentaBelow = 0.0;
    int grayLines = 0; // gray lines whose ends were read
};

inline constexpr int HEAD_ANGLE_LOUPE_DPI = 1440;
// Eight gray lines, 1/45 inch apart, are this many dots of the loupe.
inline constexpr double HEAD_ANGLE_EIGHT_LINES = 8.0 * HEAD_ANGLE_LOUPE_DPI / 45.0;

// Rows of a loupe view where a profile stands above half its peak, in
// runs: the centre of each run, weighted by the profile.
inline std::vector<double> LineCentres(const std::vector<double>& rows)
{
    double peak = 0.0;
    for (const double d : rows)
        peak = std::max(peak, d);
    std::vector<double> centres;
    double weight = 0.0;
    double moment = 0.0;
    for (std::size_t y = 0; y <= rows.size(); ++y) {
        const double d = y < rows.size() ? rows[y] : 0.0;
        if (peak > 0.0 && d > peak / 2.0) {
            weight += d;
            moment += d * (static_cast<double>(y) + 0.5);
        } else if (weight > 0.0) {
            centres.push_back(moment / weight);
            weight = 0.0;
            moment = 0.0;
        }
    }
    return centres;
}

inline std::optional<HeadAngleReading> ReadHeadAngleSheet(const PrintedPage& page)
{
    constexpr std::int64_t INCH = POSITION_UNITS_PER_INCH;
    std::optional<std::int64_t> caption;
    for (const PrintedText& text : page.Texts()) {
        if (text.text.starts_with("Head Angular(Gray-Light Magenta)")) {
            caption = text.at.y;
            break;
        }
    }
    if (!caption)
        return std::nullopt;
    // The pattern's 96 lines of 1/180 inch stand below its caption.
    const std::int64_t top = *caption;
    const std::int64_t bottom = top + INCH * 3 / 4;
    HeadAngleReading reading;

    // The left ends of the second strokes of the gray lines, 1.2 inch in.
    // Gray takes half the red light, light magenta next to none: the red
    // channel shows gray alone.
    const SheetLoupe ends(page, top, bottom, INCH * 11 / 10, INCH * 13 / 10, HEAD_ANGLE_LOUPE_DPI,
                          HEAD_ANGLE_LOUPE_DPI);
    const RgbImage& view = ends.Picture();
    const auto red = [&](int x, int y) { return ends.Darkness(x, y, SheetLoupe::Ink::Cyan); };
    std::vector<double> rows;
    for (int y = 0; y < view.Height(); ++y) {
        int peak = 0;
        for (int x = 0; x < view.Width(); ++x)
            peak = std::max(peak, red(x, y));
        rows.push_back(peak);
    }
    std::vector<std::pair<double, double>> points; // (row, end column)
    for (const double centre : LineCentres(rows)) {
        const int y = static_cast<int>(centre);
        const double half = rows[static_cast<std::size_t>(y)] / 2.0;
        for (int x = 1; x < view.Width(); ++x) {
            if (red(x, y) >= half && red(x - 1, y) < half) {
                points.emplace_back(centre, x + (half - red(x - 1, y)) / (red(x, y) - red(x - 1, y)));
                break;
            }
        }
    }
    if (points.size() < 2)
        return std::nullopt;
    double meanY = 0.0;
    double meanX = 0.0;
    for (const auto& [y, x] : points) {
        meanY += y;
        meanX += x;
    }
    meanY /= static_cast<double>(points.size());
    meanX /= static_cast<double>(points.size());
    double xy = 0.0;
    double yy = 0.0;
    for (const auto& [y, x] : points) {
        xy += (y - meanY) * (x - meanX);
        yy += (y - meanY) * (y - meanY);
    }
    reading.lean = xy / yy * HEAD_ANGLE_EIGHT_LINES;
    reading.grayLines = static_cast<int>(points.size());

    // Where both colours' strokes run, 0.65 to 0.75 inch in: light magenta
    // takes much more green light than red, gray as much of each, and inks
    // mix like filters, so the green light's share of the red tells light
    // magenta even where it lies over gray.
    const SheetLoupe both(page, top, bottom, INCH * 65 / 100, INCH * 75 / 100, HEAD_ANGLE_LOUPE_DPI,
                          HEAD_ANGLE_LOUPE_DPI);
    std::vector<double> gray;
    std::vector<double> magenta;
    for (int y = 0; y < both.Picture().Height(); ++y) {
        double g = 0.0;
        double m = 0.0;
        for (int x = 0; x < both.Picture().Width(); ++x) {
            const int r = both.Darkness(x, y, SheetLoupe::Ink::Cyan);
            const double redLight = std::max(255 - r, 1);
            const double greenLight = 255 - both.Darkness(x, y, SheetLoupe::Ink::Magenta);
            g += r;
            m += std::max(0.0, 1.0 - greenLight / redLight);
        }
        gray.push_back(g);
        magenta.push_back(m);
    }
    const std::vector<double> grayCentres = LineCentres(gray);
    double off = 0.0;
    int between = 0;
    for (const double m : LineCentres(magenta)) {
        const auto below = std::upper_bound(grayCentres.begin(), grayCentres.end(), m);
        if (below == grayCentres.begin() || below == grayCentres.end())
            continue;
        off += m - (*below + *(below - 1)) / 2.0;
        ++between;
    }
    if (between > 0)
        reading.magentaBelow = off / between;
    return reading;
}

} // namespace SheetReading
