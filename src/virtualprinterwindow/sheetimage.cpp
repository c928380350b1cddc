#include "sheetimage.h"

#include <cmath>

#include "virtualprinter/pagerenderer.h"
#include "virtualprinter/rgbimage.h"

QImage SheetImage(const RgbImage& picture, int dotsPerInch)
{
    // A picture past the renderer's ceiling is no sheet of the printer's.
    if (picture.Empty() || std::int64_t{picture.Width()} * picture.Height() > PageRenderer::PICTURE_PIXELS)
        return {};
    // The picture's rows are packed RGB like RGB888; copy() detaches from its buffer.
    QImage image = QImage(picture.Row(0), picture.Width(), picture.Height(), static_cast<qsizetype>(picture.RowBytes()),
                          QImage::Format_RGB888)
                       .copy();
    if (dotsPerInch > 0) {
        const int perMetre = static_cast<int>(std::lround(dotsPerInch / 0.0254));
        image.setDotsPerMeterX(perMetre);
        image.setDotsPerMeterY(perMetre);
    }
    return image;
}
