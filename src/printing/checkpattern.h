#pragma once

#include "link/resultcode.h"
#include "printing/raster.h"

// The check pattern prints. So far the head check print of the head ID
// item: three head patterns on one sheet.
class TPCheckPattern {
public:
    explicit TPCheckPattern(TPRaster& raster);

    // Horizontal alignment, nozzle row alignment and Uni-D, then a form feed.
    ResultCode PrintHeadCheck();

private:
    TPRaster& raster_;
};
