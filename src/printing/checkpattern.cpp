#include "checkpattern.h"

#include "printing/testpatterns.h"

TPCheckPattern::TPCheckPattern(TPRaster& raster)
    : raster_(raster)
{
}

ResultCode TPCheckPattern::PrintHeadCheck()
{
    TestPatterns patterns(raster_);
    TPRaster::Job job(raster_);
    patterns.PrintHorizontalAlignment();
    patterns.PrintRetsukanzure();
    patterns.PrintUniDPattern();
    raster_.FormFeed();
    return job.Result();
}
