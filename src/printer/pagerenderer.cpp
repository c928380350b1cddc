#include "pagerenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "link/protocol.h"
#include "printer/bitmapfont.h"
#include "printer/streaminterpreter.h"

namespace {

// The font's dots: six to a character cell (five and a gap), ten to a
// line (a gap, the glyph, its descenders).
constexpr std::int64_t kFontDot = StreamInterpreter::CHARACTER_WIDTH / (BitmapFont::COLUMNS + 1);
constexpr std::int64_t kFontTop = kFontDot;
constexpr std::uint8_t kTextColor = 0x00;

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

// Ink coverage of one ink over the picture, kept only where it was touched.
class Coverage {
public:
    Coverage(int width, int height)
        : width_(width)
        , height_(height)
        , cells_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f)
    {
    }

    // Adds weight times the area of the rectangle (in pixels) to the
    // pixels under it. Soft rows spread it over a tent two pixels wide
    // across the rows, so raster lines finer than a pixel (every other line
    // inked, 1.1 pixels apart) show as an even tone, not as beat stripes.
    void Add(double x0, double y0, double x1, double y1, float weight, bool softRows = false)
    {
        x0 = std::max(x0, 0.0);
        x1 = std::min(x1, static_cast<double>(width_));
        if (x1 <= x0 || y1 <= y0)
            return;
        const double reach = softRows ? 1.5 : 0.0;
        const int top = std::max(0, static_cast<int>(std::floor(y0 - reach)));
        const int bottom = std::min(height_, static_cast<int>(std::ceil(y1 + reach)));
        const int left = static_cast<int>(x0);
        const int right = static_cast<int>(std::ceil(x1));
        if (bottom <= top)
            return;
        for (int py = top; py < bottom; ++py) {
            const double fy =
                softRows ? TentShare(y0, y1, py + 0.5) : std::min(y1, py + 1.0) - std::max(y0, static_cast<double>(py));
            if (fy <= 0.0)
                continue;
            float* row = &cells_[static_cast<std::size_t>(py) * static_cast<std::size_t>(width_)];
            for (int px = left; px < right; ++px) {
                const double fx = std::min(x1, px + 1.0) - std::max(x0, static_cast<double>(px));
                row[px] += static_cast<float>(weight * fx * fy);
            }
        }
        left_ = std::min(left_, left);
        right_ = std::max(right_, right);
        top_ = std::min(top_, top);
        bottom_ = std::max(bottom_, bottom);
    }

    // Lays the ink over the picture and starts afresh.
    void ApplyTo(RgbImage& image, RgbColor ink)
    {
        const float absorb[3] = {1.0f - ink.r / 255.0f, 1.0f - ink.g / 255.0f, 1.0f - ink.b / 255.0f};
        for (int py = top_; py < bottom_; ++py) {
            float* row = &cells_[static_cast<std::size_t>(py) * static_cast<std::size_t>(width_)];
            std::uint8_t* pixel = image.Row(py) + static_cast<std::size_t>(left_) * 3;
            for (int px = left_; px < right_; ++px, pixel += 3) {
                const float share = row[px];
                row[px] = 0.0f;
                if (share <= 0.0f)
                    continue;
                const float density = PageRenderer::Density(share);
                for (int c = 0; c < 3; ++c)
                    pixel[c] = static_cast<std::uint8_t>(std::lround(pixel[c] * (1.0f - density * absorb[c])));
            }
        }
        left_ = top_ = std::numeric_limits<int>::max();
        right_ = bottom_ = 0;
    }

private:
    int width_;
    int height_;
    std::vector<float> cells_;
    int left_ = std::numeric_limits<int>::max();
    int right_ = 0;
    int top_ = std::numeric_limits<int>::max();
    int bottom_ = 0;
};

// A stretch of equal dots inside one byte: pixels [first, end).
struct ByteSpan {
    int first = 0;
    int end = 0;
    float weight = 0.0f;
};

// The inked stretches of one data byte, most significant pixel first.
std::vector<ByteSpan> SpansOf(std::uint8_t value, int bits)
{
    const int perByte = 8 / bits;
    const unsigned mask = (1u << bits) - 1;
    std::vector<ByteSpan> spans;
    for (int k = 0; k < perByte; ++k) {
        const unsigned dot = (value >> (8 - bits * (k + 1))) & mask;
        const float weight = bits == 1 ? (dot ? 1.0f : 0.0f) : PageRenderer::DOT_WEIGHT[dot];
        if (weight <= 0.0f)
            continue;
        if (!spans.empty() && spans.back().end == k && spans.back().weight == weight)
            spans.back().end = k + 1;
        else
            spans.push_back({k, k + 1, weight});
    }
    return spans;
}

class BandPainter {
public:
    BandPainter(const PrintedBand& band, const PageRenderer& renderer, Coverage& coverage)
        : band_(band)
        , coverage_(coverage)
        , left_(renderer.ToPixels(band.at.x))
        , top_(renderer.ToPixels(band.at.y))
        , dotWidth_(static_cast<double>(band.resolution.horizontal) * renderer.DotsPerInch() / band.resolution.base)
        , dotHeight_(static_cast<double>(band.resolution.vertical) * renderer.DotsPerInch() / band.resolution.base)
        , perByte_(8 / band.bits)
    {
    }

    void Paint()
    {
        std::size_t index = 0;
        const std::size_t total = std::size_t{band_.bytesPerLine} * band_.lines;
        for (const RasterRun& run : band_.runs) {
            std::size_t left = std::min<std::size_t>(run.length, total - std::min(index, total));
            if (run.value == 0) {
                index += left;
                continue;
            }
            const std::vector<ByteSpan> spans = SpansOf(run.value, band_.bits);
            // A run may go on over the end of its line.
            while (left > 0) {
                const std::size_t line = index / band_.bytesPerLine;
                const std::size_t column = index % band_.bytesPerLine;
                const std::size_t count = std::min(left, band_.bytesPerLine - column);
                Bytes(line, column, count, spans);
                index += count;
                left -= count;
            }
        }
    }

private:
    void Bytes(std::size_t line, std::size_t column, std::size_t count, const std::vector<ByteSpan>& spans)
    {
        const double y0 = top_ + static_cast<double>(line) * dotHeight_;
        const double y1 = y0 + dotHeight_;
        const std::size_t firstDot = column * static_cast<std::size_t>(perByte_);
        // Solid bytes make one stretch across the whole run.
        if (spans.size() == 1 && spans[0].first == 0 && spans[0].end == perByte_) {
            Dots(firstDot, firstDot + count * static_cast<std::size_t>(perByte_), y0, y1, spans[0].weight);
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
        coverage_.Add(left_ + static_cast<double>(first) * dotWidth_, y0, left_ + static_cast<double>(end) * dotWidth_,
                      y1, weight, true);
    }

    const PrintedBand& band_;
    Coverage& coverage_;
    double left_;
    double top_;
    double dotWidth_;
    double dotHeight_;
    int perByte_;
};

void PaintText(const PrintedText& text, const PageRenderer& renderer, Coverage& coverage)
{
    for (std::size_t i = 0; i < text.text.size(); ++i) {
        const char ch = text.text[i];
        if (!BitmapFont::Printable(ch))
            continue;
        const std::int64_t cellX = text.at.x + static_cast<std::int64_t>(i) * StreamInterpreter::CHARACTER_WIDTH;
        for (int column = 0; column < BitmapFont::COLUMNS; ++column) {
            for (int row = 0; row < BitmapFont::ROWS; ++row) {
                if (!BitmapFont::Dot(ch, column, row))
                    continue;
                const std::int64_t x = cellX + column * kFontDot;
                const std::int64_t y = text.at.y + kFontTop + row * kFontDot;
                coverage.Add(renderer.ToPixels(x), renderer.ToPixels(y), renderer.ToPixels(x + kFontDot),
                             renderer.ToPixels(y + kFontDot), 1.0f);
            }
        }
    }
}

bool Paintable(const PrintedBand& band)
{
    return (band.bits == 1 || band.bits == 2) && band.bytesPerLine > 0 && band.resolution.base > 0;
}

} // namespace

PageRenderer::PageRenderer(int dotsPerInch)
    : dpi_(dotsPerInch > 0 ? dotsPerInch : DEFAULT_DOTS_PER_INCH)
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

PagePoint PageRenderer::PrintedExtent(const PrintedPage& page)
{
    PagePoint extent;
    for (const PrintedBand& band : page.Bands()) {
        extent.x = std::max(extent.x, band.at.x + band.Width());
        extent.y = std::max(extent.y, band.at.y + band.Height());
    }
    for (const PrintedText& text : page.Texts()) {
        const auto characters = static_cast<std::int64_t>(text.text.size());
        extent.x = std::max(extent.x, text.at.x + characters * StreamInterpreter::CHARACTER_WIDTH);
        extent.y = std::max(extent.y, text.at.y + StreamInterpreter::LINE_SPACING);
    }
    return extent;
}

PagePoint PageRenderer::SheetSize(const PrintedPage& page)
{
    const PagePoint extent = PrintedExtent(page);
    for (const PagePoint sheet : {A4, A3_PLUS}) {
        if (extent.x <= sheet.x && extent.y <= sheet.y)
            return sheet;
    }
    // Longer than a cut sheet: roll paper of the narrowest width that holds it.
    for (const PagePoint sheet : {A4, A3_PLUS}) {
        if (extent.x <= sheet.x)
            return {sheet.x, extent.y + SHEET_MARGIN};
    }
    return {extent.x + SHEET_MARGIN, std::max(extent.y + SHEET_MARGIN, A3_PLUS.y)};
}

RgbImage PageRenderer::Render(const PrintedPage& page) const
{
    const PagePoint sheet = SheetSize(page);
    const int width = static_cast<int>(std::ceil(ToPixels(sheet.x)));
    const int height = static_cast<int>(std::ceil(ToPixels(sheet.y)));
    RgbImage image(width, height);
    Coverage coverage(width, height);

    std::set<std::uint8_t> inks;
    for (const PrintedBand& band : page.Bands())
        inks.insert(band.color);
    if (!page.Texts().empty())
        inks.insert(kTextColor);
    // One ink at a time, so overlapping passes of one ink add up before
    // they darken the paper, and different inks mix.
    for (const std::uint8_t ink : inks) {
        for (const PrintedBand& band : page.Bands()) {
            if (band.color == ink && Paintable(band))
                BandPainter(band, *this, coverage).Paint();
        }
        if (ink == kTextColor) {
            for (const PrintedText& text : page.Texts())
                PaintText(text, *this, coverage);
        }
        coverage.ApplyTo(image, InkColor(ink));
    }
    return image;
}
