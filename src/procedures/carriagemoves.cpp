/*
 * Wraps the factory carriage commands and the short raster jobs of the mechanical adjustments.
 * Moves go straight to TPFactory. Each print opens a TPRaster::Job, adds its content and returns
 * the job's Result(), so a failure anywhere on the page comes back from that one call.
 */
#include "carriagemoves.h"

#include "printing/factory.h"
#include "printing/raster.h"
#include "printing/testpatterns.h"

namespace {

// This mode is sent with every PG move, whichever overload makes it.
constexpr std::uint8_t PG_MOVE_MODE = 16;

} // namespace

CarriageMoves::CarriageMoves(TPFactory& factory, TPRaster& raster)
    : factory_(factory)
    , raster_(raster)
{
}

ResultCode CarriageMoves::PrepareCarriage()
{
    return factory_.PrepareCarriage();
}

ResultCode CarriageMoves::MoveToHeadAngularPosition()
{
    // Preparation runs every time here, with no check of where the carriage stands, before the two
    // fixed moves.
    if (const ResultCode rc = PrepareCarriage(); rc != RC_OK)
        return rc;
    if (const ResultCode rc = factory_.FactoryCRMove(17, 147, 0); rc != RC_OK)
        return rc;
    return factory_.FactoryCRMove(3, 2900, 0);
}

ResultCode CarriageMoves::MoveToPGPosition(std::int16_t position)
{
    return factory_.FactoryCRMove(PG_MOVE_MODE, position, 0);
}

ResultCode CarriageMoves::MoveToPGPosition(std::int16_t position, bool& carriageHome)
{
    // The flag is cleared only after preparation succeeds, so a failed preparation is tried again
    // on the next call.
    if (carriageHome) {
        if (const ResultCode rc = PrepareCarriage(); rc != RC_OK)
            return rc;
        carriageHome = false;
    }
    return MoveToPGPosition(position);
}

ResultCode CarriageMoves::MoveHome()
{
    return factory_.FactoryCRHome();
}

ResultCode CarriageMoves::PaperFeed()
{
    TPRaster::Job job(raster_);
    raster_.NewLines(5);
    raster_.SendBuffer();
    return job.Result();
}

ResultCode CarriageMoves::PrintHeadAngularPage()
{
    TPRaster::Job job(raster_);
    TestPatterns(raster_).PrintHeadAngularPattern();
    raster_.FormFeed();
    return job.Result();
}

ResultCode CarriageMoves::PrintPGPage()
{
    TPRaster::Job job(raster_);
    TestPatterns(raster_).PrintInclinedCarriagePattern();
    raster_.FormFeed();
    return job.Result();
}
