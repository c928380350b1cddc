#pragma once

#include <cstdint>

#include "virtualprinter/printedpage.h"
#include "virtualprinter/rgbimage.h"

// Draws an ejected sheet as a person would see it on a screen: white
// paper, every band in its ink's colour where the commands put it, text in
// a 5 x 7 dot font, 10 characters to the inch.
//
// Dots are far finer than screen pixels (up to 1440 to the inch against
// 100), so each pixel takes the share of its area that dots of one ink
// cover, and that share is darkened on a curve so a line one dot wide
// still shows. Raster lines are spread over two pixel rows, so a pattern of
// lines finer than a pixel shows as the even tone it is on paper. Inks mix
// like filters: cyan over yellow gives green. Passes of one ink laid over
// each other darken it further (their optical densities add, up to a
// ceiling), so an overlap shows as a darker line.
//
// Raster data is in paper order, left to right, whichever way the head
// moved: a right-to-left pass lands where a left-to-right pass with the
// same data would.
//
// Where the cutter cut roll paper, a dashed red line crosses the sheet.
//
// Whatever the page holds, a picture has a ceiling in pixels and in the
// work of drawing it: nothing beyond the largest paper is drawn, and a
// sheet that asks for more is drawn in part.
class PageRenderer {
public:
    // Close to true size on a common monitor: A4 is 827 x 1170 pixels.
    static constexpr int DEFAULT_DOTS_PER_INCH = 100;
    static constexpr int MAX_DOTS_PER_INCH = 1440;
    // 7 bytes each while drawing. The longest sheet at 100 to the inch has
    // 5.7 million; a finer picture of a long sheet is cut at the bottom.
    static constexpr std::int64_t PICTURE_PIXELS = std::int64_t{16} << 20;
    // Drawing work of one sheet, in pixel rows touched by the rectangles
    // of ink and pieces of raster lines drawn: more than three times the
    // work of every pattern of the program on one sheet (4.7 million).
    static constexpr std::int64_t DRAWING_WORK = std::int64_t{16} << 20;
    // Portrait sheets in 1/14400 inch.
    static constexpr PagePoint A4 = {119055, 168378};
    static constexpr PagePoint A3_PLUS = {187200, 273600};
    // Room left beyond the print on a sheet larger than both.
    static constexpr std::int64_t SHEET_MARGIN = POSITION_UNITS_PER_INCH / 4;
    // Share of a full dot's ink for the 2-bit values 1 (small) to 3 (large).
    static constexpr float DOT_WEIGHT[4] = {0.0f, 0.55f, 0.8f, 1.0f};

    explicit PageRenderer(int dotsPerInch = DEFAULT_DOTS_PER_INCH);
    int DotsPerInch() const { return dpi_; }

    // How a picture came out.
    struct Drawing {
        bool complete = true; // false when a ceiling left part of the sheet undrawn
        std::int64_t work = 0;
    };

    RgbImage Render(const PrintedPage& page) const;
    RgbImage Render(const PrintedPage& page, Drawing& drawing) const;
    // The sheet lying on the platen: the picture reaches PLATEN_STRIP
    // beyond each of its edges, where the platen shows grey and ink that
    // missed the paper shows greyed on it (the PW marks beyond an edge, a
    // first dot line left of the paper), so a trainee sees what happened.
    // The sheet's top left corner is PLATEN_STRIP in and down.
    RgbImage RenderOnPlaten(const PrintedPage& page) const;
    static constexpr std::int64_t PLATEN_STRIP = POSITION_UNITS_PER_INCH / 4;
    static constexpr RgbColor PLATEN_COLOR = {0xA8, 0xA8, 0xA8};

    // A part of the sheet: size (in 1/14400 inch) from origin, drawn from
    // the printed dots at this renderer's resolution, under the same
    // ceilings. The loupe looks at the sheet so, up to one pixel a dot.
    RgbImage RenderRegion(const PrintedPage& page, PagePoint origin, PagePoint size) const;
    RgbImage RenderRegion(const PrintedPage& page, PagePoint origin, PagePoint size, Drawing& drawing) const;

    // Pixel coordinate of a sheet position.
    double ToPixels(std::int64_t position) const;

    // The sheet's paper when the page knows it; else the printer cannot
    // tell which sheet is loaded: the smaller of A4 and A3+ that holds
    // everything printed, else roll paper cut after the print and a
    // margin, never longer than the longest sheet.
    static PagePoint SheetSize(const PrintedPage& page);
    // Right and bottom edge of everything printed, on the largest paper.
    static PagePoint PrintedExtent(const PrintedPage& page);

    // The dashed line where the cutter cut roll paper.
    static constexpr RgbColor CUT_COLOR = {0xD0, 0x20, 0x20};

    // Screen colour of an ink, by the colour byte of its raster blocks.
    static RgbColor InkColor(std::uint8_t colorByte);
    // How dark a pixel looks (0-1) when ink covers that share (0-1) of it.
    static float Density(float coverage);
    // Paper holds this many full coats of one ink; more darkens it no further.
    static constexpr float MAX_INK_COATS = 3.0f;
    // The share of light a pixel's channel sends back where one ink, which
    // sends back inkReflects of it in one full coat, covers it coverage
    // times over (passes of one ink add up: a coverage of 2 is two coats).
    static float Reflected(float coverage, float inkReflects);

private:
    // The picture of size pixels whose top left corner is at origin (in
    // pixels of the whole sheet).
    RgbImage Draw(const PrintedPage& page, double originX, double originY, double wide, double tall,
                  Drawing& drawing) const;

    int dpi_;
};
