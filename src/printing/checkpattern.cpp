#include "checkpattern.h"

TPCheckPattern::TPCheckPattern(TPRaster& raster)
    : raster_(raster)
{
}

ResultCode TPCheckPattern::PrintHeadCheck()
{
    if (const ResultCode rc = raster_.PrintHorizontalAlignment(); rc != RC_OK)
        return rc;
    if (const ResultCode rc = raster_.PrintRetsukanzure(); rc != RC_OK)
        return rc;
    if (const ResultCode rc = raster_.PrintUniDPattern(); rc != RC_OK)
        return rc;
    return raster_.FormFeed();
}
