#pragma once

#include <QImage>

class RgbImage;

// The printer's picture of a sheet as a Qt image; with a resolution the
// image records it, so viewers of a saved file can show it at true size.
QImage SheetImage(const RgbImage& picture, int dotsPerInch = 0);
