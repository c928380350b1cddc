#pragma once

#include "printer/printedpage.h"
#include "printer/rgbimage.h"

// Told of every sheet the virtual printer ejects, once it lies in the tray,
// with the picture the printer made of it. The printer renders the picture
// only when somebody listens.
class PageObserver {
public:
    virtual void PageEjected(const PrintedPage& page, const RgbImage& picture, int dotsPerInch) = 0;

protected:
    ~PageObserver() = default;
};
