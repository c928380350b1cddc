#include "pagerenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "link/protocol.h"
#include "virtualprinter/bitmapfont.h"
#include "virtualprinter/printerlimits.h"
#include "virtualprinter/streaminterpreter.h"

namespace {

// The font's dots: six to a character cell (five and a gap), ten to a
// line (a gap, the glyph, its descenders).
constexpr std::int64_t FONT_DOT = StreamInterpreter::CHARACTER_WIDTH / (BitmapFont::COLUMNS + 1);
constexpr std::int64_t FONT_TOP = FONT_DOT;
constexpr std::uint8_t TEXT_COLOR = 0x00;
// Colour bytes of no ink of the printer share one pass, drawn in one colour.
constexpr std::uint8_t NO_INK = 0xFF;
// Coverage below this is what is left of sums that cancel: bare paper.
constexpr double NO_COVERAGE = 1e-5;
// Soft rows reach this far beyond a raster line, in pixels.
constexpr double SOFT_REACH = 1.5;

// The drawing work left for a sheet.
class WorkBudget {
public:
    explicit WorkBudget(std::int64_t limit)
        : left_(limit)
    {
    }
    // False, and nothing more is spent, once the work asked for is not there.
    bool Spend(std::int64_t units)
    {
        if (units > left_) {
            exhausted_ = true;
            left_ = 0;
            return false;
        }
        left_ -= units;
        used_ += units;
        return true;
    }
    bool Exhausted() const { return exhausted_; }
    std::int64_t Used() const { return used_; }

private:
    std::int64_t left_;
    std::int64_t used_ = 0;
    bool exhausted_ = false;
};

// The share of [a, b] that a tent of height 1 and half-width 1 centred on
// c weighs: the integral of the tent from a to b.
double TentShare(double a, double b, double c)
{
    const auto below = [](double t) {
        if (t <= -1.0)
            return 0.0;
        if (t <= 0.0)
            return (t + 1.0) * (t + 1.0) / 2.0;
        if (t < 1.0)
            return 1.0 - (1.0 - t) * (1.0 - t) / 2.0;
        return 1.0;
    };
    return below(b - c) - below(a - c);
}

// Ink coverage of one ink over the picture, kept only where it was touched:
// a row is made when something first lands on it. Each row holds
// differences from the pixel to its left, so a rectangle costs a few
// additions per row however wide it is, and one pass adds the rows up when
// the ink is laid down.
class Coverage {
public:
    Coverage(int width, int height, WorkBudget& budget)
        : width_(width)
        , height_(height)
        , rows_(static_cast<std::size_t>(height))
        , budget_(budget)
    {
    }

    // Adds weight times the area of the rectangle (in pixels) to the
    // pixels under it. Soft rows spread it over a tent two pixels wide
    // across the rows, so raster lines finer than a pixel (every other line
    // inked, 1.1 pixels apart) show as an even tone, not as beat stripes.
    // Anything outside the picture is cut off before it is cast to a pixel.
    void Add(double x0, double y0, double x1, double y1, float weight, bool softRows = false)
    {
        x0 = std::max(x0, 0.0);
        x1 = std::min(x1, static_cast<double>(width_));
        if (!(x1 > x0) || !(y1 > y0))
            return;
        const double reach = softRows ? SOFT_REACH : 0.0;
        const double first = std::max(y0 - reach, 0.0);
        const double last = std::min(y1 + reach, static_cast<double>(height_));
        if (!(last > first))
            return;
        const int top = static_cast<int>(std::floor(first));
        const int bottom = static_cast<int>(std::ceil(last));
        if (!budget_.Spend(bottom - top + 1))
            return;
        for (int py = top; py < bottom; ++py) {
            const double fy =
                softRows ? TentShare(y0, y1, py + 0.5) : std::min(y1, py + 1.0) - std::max(y0, static_cast<double>(py));
            if (fy > 0.0)
                Span(RowAt(py), x0, x1, weight * fy);
        }
        top_ = std::min(top_, top);
        bottom_ = std::max(bottom_, bottom);
    }

    // Lays the ink over the picture and starts afresh.
    void ApplyTo(RgbImage& image, RgbColor ink)
    {
        const float reflect[3] = {ink.r / 255.0f, ink.g / 255.0f, ink.b / 255.0f};
        for (int py = top_; py < bottom_; ++py) {
            Row& row = rows_[static_cast<std::size_t>(py)];
            std::uint8_t* pixels = image.Row(py);
            double share = 0.0;
            for (int px = row.left; px < row.right; ++px) {
                share += row.cells[static_cast<std::size_t>(px)];
                row.cells[static_cast<std::size_t>(px)] = 0.0f;
                if (px >= width_ || share <= NO_COVERAGE)
                    continue;
                std::uint8_t* pixel = pixels + static_cast<std::size_t>(px) * 3;
                for (int c = 0; c < 3; ++c)
                    pixel[c] = static_cast<std::uint8_t>(
                        std::lround(pixel[c] * PageRenderer::Reflected(static_cast<float>(share), reflect[c])));
            }
            row.left = std::numeric_limits<int>::max();
            row.right = 0;
        }
        top_ = std::numeric_limits<int>::max();
        bottom_ = 0;
    }

private:
    // One pixel row and the columns [left, right) that hold differences.
    struct Row {
        std::vector<float> cells;
        int left = std::numeric_limits<int>::max();
        int right = 0;
    };

    Row& RowAt(int py)
    {
        Row& row = rows_[static_cast<std::size_t>(py)];
        if (row.cells.empty())
            row.cells.assign(static_cast<std::size_t>(width_) + 1, 0.0f);
        return row;
    }

    // Adds v times the share of each pixel of the row that [x0, x1) covers,
    // with 0 <= x0 < x1 <= width.
    void Span(Row& row, double x0, double x1, double v)
    {
        const int a = static_cast<int>(x0);
        const int b = static_cast<int>(x1);
        row.left = std::min(row.left, a);
        row.right = std::max(row.right, std::min(b + 2, width_ + 1));
        float* cells = row.cells.data();
        if (a == b) {
            Cell(cells, a, v * (x1 - x0));
            return;
        }
        Cell(cells, a, v * (a + 1 - x0));
        if (b > a + 1) {
            cells[a + 1] += static_cast<float>(v);
            cells[b] -= static_cast<float>(v);
        }
        if (b < width_ && x1 > b)
            Cell(cells, b, v * (x1 - b));
    }

    static void Cell(float* cells, int px, double v)
    {
        cells[px] += static_cast<float>(v);
        cells[px + 1] -= static_cast<float>(v);
    }

    int width_;
    int height_;
    std::vector<Row> rows_;
    WorkBudget& budget_;
    int top_ = std::numeric_limits<int>::max();
    int bottom_ = 0;
};

// A stretch of equal dots inside one byte: pixels [first, end).
struct ByteSpan {
    int first = 0;
    int end = 0;
    float weight = 0.0f;
};

// The inked stretches of one data byte, most significant pixel first, and
// the ink of the whole byte spread evenly over it.
struct ByteInk {
    std::vector<ByteSpan> spans;
    float mean = 0.0f;
};

ByteInk InkOf(std::uint8_t value, int bits)
{
    const int perByte = 8 / bits;
    const unsigned mask = (1u << bits) - 1;
    ByteInk ink;
    for (int k = 0; k < perByte; ++k) {
        const unsigned dot = (value >> (8 - bits * (k + 1))) & mask;
        const float weight = bits == 1 ? (dot ? 1.0f : 0.0f) : PageRenderer::DOT_WEIGHT[dot];
        if (weight <= 0.0f)
            continue;
        ink.mean += weight / static_cast<float>(perByte);
        if (!ink.spans.empty() && ink.spans.back().end == k && ink.spans.back().weight == weight)
            ink.spans.back().end = k + 1;
        else
            ink.spans.push_back({k, k + 1, weight});
    }
    return ink;
}

// Worked out once for every byte value at 1 and 2 bits per pixel.
const ByteInk& InkOfByte(std::uint8_t value, int bits)
{
    static const auto table = [] {
        std::vector<ByteInk> inks;
        for (const int b : {1, 2}) {
            for (int v = 0; v < 256; ++v)
                inks.push_back(InkOf(static_cast<std::uint8_t>(v), b));
        }
        return inks;
    }();
    return table[static_cast<std::size_t>(bits - 1) * 256 + value];
}

// How many of count steps, the first at start, begin before end.
std::size_t StepsBefore(double start, double step, double end, std::size_t count)
{
    if (!(start < end))
        return 0;
    if (!(step > 0.0))
        return count;
    const double steps = std::ceil((end - start) / step);
    return steps >= static_cast<double>(count) ? count : static_cast<std::size_t>(steps);
}

// The top left corner of a picture, in pixels of the whole sheet.
struct Origin {
    double x = 0.0;
    double y = 0.0;
};

class BandPainter {
public:
    BandPainter(const PrintedBand& band, const PageRenderer& renderer, Origin origin, Coverage& coverage,
                WorkBudget& budget, const RgbImage& image)
        : band_(band)
        , coverage_(coverage)
        , budget_(budget)
        , left_(renderer.ToPixels(band.at.x) - origin.x)
        , top_(renderer.ToPixels(band.at.y) - origin.y)
        , dotWidth_(static_cast<double>(band.resolution.horizontal) * renderer.DotsPerInch() / band.resolution.base)
        , dotHeight_(static_cast<double>(band.resolution.vertical) * renderer.DotsPerInch() / band.resolution.base)
        , perByte_(8 / band.bits)
        // Lines finer than two pixels are spread; at a loupe's resolution a
        // line is rows of its own and keeps its edges.
        , softRows_(dotHeight_ < 2.0)
        , lean_(std::isfinite(band.lean) ? band.lean : 0.0)
        , middle_(static_cast<double>(band.lines) / 2.0)
    {
        // Lines below the picture and bytes right of it are not drawn, nor
        // lines above it and bytes left of it when it is part of the sheet.
        // A leaning band reaches as far either way as its end lines lean.
        const double reach = std::abs(lean_) * middle_ * dotHeight_;
        lines_ = StepsBefore(top_, dotHeight_, image.Height() + 2.0, band.lines);
        columns_ = StepsBefore(left_ - reach, dotWidth_ * perByte_, image.Width(), band.bytesPerLine);
        firstLine_ = StepsBefore(top_ + dotHeight_ + SOFT_REACH, dotHeight_, 0.0, lines_);
        firstColumn_ = StepsBefore(left_ + reach + dotWidth_ * perByte_, dotWidth_ * perByte_, 0.0, columns_);
    }

    void Paint()
    {
        if (firstLine_ >= lines_ || firstColumn_ >= columns_)
            return;
        std::size_t index = 0;
        const std::size_t start = std::size_t{band_.bytesPerLine} * firstLine_;
        const std::size_t total = std::size_t{band_.bytesPerLine} * lines_;
        for (const RasterRun& run : band_.runs) {
            if (index >= total)
                return;
            std::size_t left = std::min<std::size_t>(run.length, total - index);
            if (index + left <= start) {
                index += left;
                continue;
            }
            if (index < start) {
                left -= start - index;
                index = start;
            }
            if (run.value == 0) {
                index += left;
                continue;
            }
            const ByteInk& ink = InkOfByte(run.value, band_.bits);
            // A run may go on over the end of its line.
            while (left > 0) {
                if (!budget_.Spend(1))
                    return;
                const std::size_t line = index / band_.bytesPerLine;
                const std::size_t column = index % band_.bytesPerLine;
                const std::size_t count = std::min(left, band_.bytesPerLine - column);
                Bytes(line, column, count, ink);
                index += count;
                left -= count;
            }
        }
    }

private:
    void Bytes(std::size_t line, std::size_t column, std::size_t count, const ByteInk& ink)
    {
        if (column >= columns_ || column + count <= firstColumn_)
            return;
        if (column < firstColumn_) {
            count -= firstColumn_ - column;
            column = firstColumn_;
        }
        count = std::min(count, columns_ - column);
        const double y0 = top_ + static_cast<double>(line) * dotHeight_;
        const double y1 = y0 + dotHeight_;
        // The line's own left edge: the band leans about its middle line.
        lineLeft_ = left_ + lean_ * (static_cast<double>(line) + 0.5 - middle_) * dotHeight_;
        const std::size_t firstDot = column * static_cast<std::size_t>(perByte_);
        const std::vector<ByteSpan>& spans = ink.spans;
        // Solid bytes make one stretch across the whole run, and so do bytes
        // narrower than a pixel, whose dots the picture cannot tell apart.
        const bool solid = spans.size() == 1 && spans[0].first == 0 && spans[0].end == perByte_;
        if (solid || dotWidth_ * perByte_ < 1.0) {
            Dots(firstDot, firstDot + count * static_cast<std::size_t>(perByte_), y0, y1,
                 solid ? spans[0].weight : ink.mean);
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t byteDot = firstDot + i * static_cast<std::size_t>(perByte_);
            for (const ByteSpan& span : spans)
                Dots(byteDot + static_cast<std::size_t>(span.first), byteDot + static_cast<std::size_t>(span.end), y0,
                     y1, span.weight);
        }
    }

    void Dots(std::size_t first, std::size_t end, double y0, double y1, float weight)
    {
        coverage_.Add(lineLeft_ + static_cast<double>(first) * dotWidth_, y0,
                      lineLeft_ + static_cast<double>(end) * dotWidth_, y1, weight, softRows_);
    }

    const PrintedBand& band_;
    Coverage& coverage_;
    WorkBudget& budget_;
    double left_;
    double top_;
    double dotWidth_;
    double dotHeight_;
    int perByte_;
    bool softRows_;
    double lean_;
    double middle_;
    double lineLeft_ = 0.0;
    std::size_t lines_ = 0;
    std::size_t columns_ = 0;
    std::size_t firstLine_ = 0;
    std::size_t firstColumn_ = 0;
};

bool OnPaper(PagePoint at)
{
    return at.x >= 0 && at.x < PrinterLimits::PAPER_WIDTH && at.y >= 0 && at.y < PrinterLimits::SHEET_LENGTH;
}

void PaintText(const PrintedText& text, const PageRenderer& renderer, Origin origin, Coverage& coverage,
               WorkBudget& budget)
{
    // Nothing beyond the paper is drawn, so no position below grows without end.
    if (!OnPaper(text.at))
        return;
    for (std::size_t i = 0; i < text.text.size(); ++i) {
        const char ch = text.text[i];
        if (!BitmapFont::Printable(ch))
            continue;
        const std::int64_t cellX = text.at.x + static_cast<std::int64_t>(i) * StreamInterpreter::CHARACTER_WIDTH;
        if (cellX >= PrinterLimits::PAPER_WIDTH || !budget.Spend(1))
            return;
        for (int column = 0; column < BitmapFont::COLUMNS; ++column) {
            for (int row = 0; row < BitmapFont::ROWS; ++row) {
                if (!BitmapFont::Dot(ch, column, row))
                    continue;
                const std::int64_t x = cellX + column * FONT_DOT;
                const std::int64_t y = text.at.y + FONT_TOP + row * FONT_DOT;
                coverage.Add(renderer.ToPixels(x) - origin.x, renderer.ToPixels(y) - origin.y,
                             renderer.ToPixels(x + FONT_DOT) - origin.x, renderer.ToPixels(y + FONT_DOT) - origin.y,
                             1.0f);
            }
        }
    }
}

bool Paintable(const PrintedBand& band)
{
    return (band.bits == 1 || band.bits == 2) && band.bytesPerLine > 0 && band.resolution.base > 0
        && band.resolution.vertical > 0 && band.resolution.horizontal > 0;
}

// The pass a band's ink is laid down in.
std::uint8_t PassOf(std::uint8_t colorByte)
{
    return Protocol::IsColorByte(colorByte) ? colorByte : NO_INK;
}

// The far edge of something of that size at that place, on the paper; in
// floating point, so no position makes it overflow.
std::int64_t EdgeOnPaper(std::int64_t at, std::int64_t size, std::int64_t paper)
{
    const double edge = static_cast<double>(at) + static_cast<double>(size);
    return static_cast<std::int64_t>(std::clamp(edge, 0.0, static_cast<double>(paper)));
}

// Where the cutter cut roll paper: a dashed line across the sheet, a
// screen pixel thick at 100 dots to the inch and as thick on paper at any
// other resolution. The dashes are counted from the sheet's left edge, so
// a part of the sheet (originX pixels from that edge) shows them where the
// whole sheet does.
void DrawCut(RgbImage& image, double y, double originX, int dotsPerInch)
{
    const int thickness = std::max(1, dotsPerInch / PageRenderer::DEFAULT_DOTS_PER_INCH);
    const double top = std::floor(y - thickness / 2.0);
    if (!(top > -thickness) || !(top < image.Height()))
        return;
    const int dash = 6 * thickness;
    for (int row = std::max(0, static_cast<int>(top));
         row < std::min(image.Height(), static_cast<int>(top) + thickness); ++row) {
        std::uint8_t* pixels = image.Row(row);
        const auto first = static_cast<std::int64_t>(std::floor(originX + 0.5));
        for (int px = 0; px < image.Width(); ++px) {
            if (((first + px) / dash) % 3 == 2)
                continue;
            std::uint8_t* pixel = pixels + static_cast<std::size_t>(px) * 3;
            const RgbColor cut = PageRenderer::CUT_COLOR;
            pixel[0] = cut.r;
            pixel[1] = cut.g;
            pixel[2] = cut.b;
        }
    }
}

} // namespace

PageRenderer::PageRenderer(int dotsPerInch)
    : dpi_(dotsPerInch > 0 ? std::min(dotsPerInch, MAX_DOTS_PER_INCH) : DEFAULT_DOTS_PER_INCH)
{
}

double PageRenderer::ToPixels(std::int64_t position) const
{
    return static_cast<double>(position) * dpi_ / POSITION_UNITS_PER_INCH;
}

RgbColor PageRenderer::InkColor(std::uint8_t colorByte)
{
    switch (colorByte) {
    case InkColorByte(INK_BLACK):
        return {0x1E, 0x1E, 0x1E};
    case InkColorByte(INK_CYAN):
        return {0x00, 0xA8, 0xEC};
    case InkColorByte(INK_MAGENTA):
        return {0xE6, 0x00, 0x8A};
    case InkColorByte(INK_YELLOW):
        return {0xFF, 0xE4, 0x00}; // a little deeper than pure, to show on white
    case InkColorByte(INK_GRAY):
        return {0x80, 0x80, 0x80};
    case InkColorByte(INK_LIGHT_CYAN):
        return {0x8C, 0xD6, 0xF4};
    case InkColorByte(INK_LIGHT_MAGENTA):
        return {0xF4, 0xA0, 0xCC};
    default:
        return {0x60, 0x40, 0x20}; // not an ink of this printer
    }
}

float PageRenderer::Density(float coverage)
{
    // Ink spreads into the paper around a dot, so a thin line looks darker
    // than its share of the pixel.
    const float share = std::clamp(coverage, 0.0f, 1.0f);
    const float bare = 1.0f - share;
    return 1.0f - bare * bare * bare;
}

float PageRenderer::Reflected(float coverage, float inkReflects)
{
    if (coverage <= 1.0f)
        return 1.0f - Density(coverage) * (1.0f - inkReflects);
    // Coats of one ink over each other add their optical densities: the
    // light left is the ink's share to the power of the coats, until the
    // paper takes no more.
    return std::pow(inkReflects, std::min(coverage, MAX_INK_COATS));
}

PagePoint PageRenderer::PrintedExtent(const PrintedPage& page)
{
    // Nothing is printed beyond the widest paper and the longest sheet.
    constexpr std::int64_t width = PrinterLimits::PAPER_WIDTH;
    constexpr std::int64_t length = PrinterLimits::SHEET_LENGTH;
    PagePoint extent;
    for (const PrintedBand& band : page.Bands()) {
        if (!OnPaper({std::max<std::int64_t>(band.at.x, 0), std::max<std::int64_t>(band.at.y, 0)}))
            continue;
        extent.x = std::max(extent.x, EdgeOnPaper(band.at.x, band.Width(), width));
        extent.y = std::max(extent.y, EdgeOnPaper(band.at.y, band.Height(), length));
    }
    for (const PrintedText& text : page.Texts()) {
        if (!OnPaper(text.at))
            continue;
        const auto characters = static_cast<std::int64_t>(std::min<std::size_t>(text.text.size(), width));
        extent.x = std::max(extent.x, EdgeOnPaper(text.at.x, characters * StreamInterpreter::CHARACTER_WIDTH, width));
        extent.y = std::max(extent.y, EdgeOnPaper(text.at.y, StreamInterpreter::LINE_SPACING, length));
    }
    // A cut below the print still shows on its sheet.
    if (const auto cut = page.Cut(); cut && *cut >= 0)
        extent.y = std::max(extent.y, EdgeOnPaper(*cut, POSITION_UNITS_PER_INCH / 50, length));
    return {std::min(extent.x, width), std::min(extent.y, length)};
}

PagePoint PageRenderer::SheetSize(const PrintedPage& page)
{
    if (const auto paper = page.Paper())
        return {std::clamp<std::int64_t>(paper->x, 1, PrinterLimits::PAPER_WIDTH),
                std::clamp<std::int64_t>(paper->y, 1, PrinterLimits::SHEET_LENGTH)};
    const PagePoint extent = PrintedExtent(page);
    for (const PagePoint sheet : {A4, A3_PLUS}) {
        if (extent.x <= sheet.x && extent.y <= sheet.y)
            return sheet;
    }
    // Longer than a cut sheet: roll paper of the narrowest width that holds
    // it (the widest is as wide as A3+), cut after the print.
    static_assert(A3_PLUS.x == PrinterLimits::PAPER_WIDTH);
    const std::int64_t length = std::min(extent.y + SHEET_MARGIN, PrinterLimits::SHEET_LENGTH);
    return {extent.x <= A4.x ? A4.x : A3_PLUS.x, length};
}

RgbImage PageRenderer::Render(const PrintedPage& page) const
{
    Drawing drawing;
    return Render(page, drawing);
}

RgbImage PageRenderer::Render(const PrintedPage& page, Drawing& drawing) const
{
    const PagePoint sheet = SheetSize(page);
    return Draw(page, 0.0, 0.0, std::ceil(ToPixels(sheet.x)), std::ceil(ToPixels(sheet.y)), drawing);
}

RgbImage PageRenderer::RenderOnPlaten(const PrintedPage& page) const
{
    // Whole pixels, so the sheet in the middle is its own picture, pixel
    // for pixel.
    const PagePoint sheet = SheetSize(page);
    const int strip = static_cast<int>(std::lround(ToPixels(PLATEN_STRIP)));
    const int wide = static_cast<int>(std::ceil(ToPixels(sheet.x)));
    const int tall = static_cast<int>(std::ceil(ToPixels(sheet.y)));
    Drawing drawing;
    RgbImage image = Draw(page, -strip, -strip, wide + 2.0 * strip, tall + 2.0 * strip, drawing);
    // The platen's pixels: grey, darker where ink fell on it.
    for (int y = 0; y < image.Height(); ++y) {
        const bool offRow = y < strip || y >= strip + tall;
        std::uint8_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            if (!offRow && x >= strip && x < strip + wide)
                continue;
            std::uint8_t* pixel = row + static_cast<std::size_t>(x) * 3;
            const int light = (pixel[0] + pixel[1] + pixel[2]) / 3;
            const auto grey = static_cast<std::uint8_t>(PLATEN_COLOR.r * light / 255);
            pixel[0] = pixel[1] = pixel[2] = grey;
        }
    }
    return image;
}

RgbImage PageRenderer::RenderRegion(const PrintedPage& page, PagePoint origin, PagePoint size) const
{
    Drawing drawing;
    return RenderRegion(page, origin, size, drawing);
}

RgbImage PageRenderer::RenderRegion(const PrintedPage& page, PagePoint origin, PagePoint size, Drawing& drawing) const
{
    // Held to the largest paper in floating point, so no corner or size overflows.
    const auto span = [](std::int64_t at, std::int64_t length, std::int64_t paper) {
        const double first = std::clamp(static_cast<double>(at), 0.0, static_cast<double>(paper));
        const double last =
            std::clamp(static_cast<double>(at) + static_cast<double>(length), first, static_cast<double>(paper));
        return std::pair(first, last);
    };
    // A sheet of known paper ends at its edges: ink beyond them is not on it.
    const PagePoint paper =
        page.Paper() ? SheetSize(page) : PagePoint{PrinterLimits::PAPER_WIDTH, PrinterLimits::SHEET_LENGTH};
    const auto [left, right] = span(origin.x, size.x, paper.x);
    const auto [top, bottom] = span(origin.y, size.y, paper.y);
    const double scale = static_cast<double>(dpi_) / POSITION_UNITS_PER_INCH;
    return Draw(page, left * scale, top * scale, std::ceil((right - left) * scale), std::ceil((bottom - top) * scale),
                drawing);
}

RgbImage PageRenderer::Draw(const PrintedPage& page, double originX, double originY, double wide, double tall,
                            Drawing& drawing) const
{
    // Sizes are held to the ceiling before they become pixel counts.
    const int width = static_cast<int>(std::clamp(wide, 1.0, static_cast<double>(PICTURE_PIXELS)));
    // Whole rows of that width: the quotient is meant to drop its remainder.
    const int rows = static_cast<int>(PICTURE_PIXELS / width);
    const int height = static_cast<int>(std::clamp(tall, 1.0, static_cast<double>(rows)));
    drawing = {};
    drawing.complete = height >= tall && width >= wide;
    RgbImage image(width, height);
    WorkBudget budget(DRAWING_WORK);
    Coverage coverage(width, height, budget);
    const Origin origin{originX, originY};

    std::set<std::uint8_t> inks;
    for (const PrintedBand& band : page.Bands())
        inks.insert(PassOf(band.color));
    if (!page.Texts().empty())
        inks.insert(TEXT_COLOR);
    // One ink at a time, so overlapping passes of one ink add up before
    // they darken the paper, and different inks mix.
    for (const std::uint8_t ink : inks) {
        for (const PrintedBand& band : page.Bands()) {
            if (PassOf(band.color) == ink && Paintable(band))
                BandPainter(band, *this, origin, coverage, budget, image).Paint();
        }
        if (ink == TEXT_COLOR) {
            for (const PrintedText& text : page.Texts())
                PaintText(text, *this, origin, coverage, budget);
        }
        coverage.ApplyTo(image, InkColor(ink));
    }
    if (const auto cut = page.Cut())
        DrawCut(image, ToPixels(*cut) - originY, originX, dpi_);
    drawing.complete = drawing.complete && !budget.Exhausted();
    drawing.work = budget.Used();
    return image;
}
