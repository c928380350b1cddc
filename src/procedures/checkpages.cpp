/*
 * Connects the check pattern printer to the objects each page needs. The A3+ page gets a callback
 * that fills its fields through A3PlusFieldReader. The A4 page gets one that puts the stored PF
 * value in force. The nozzle check goes out as a remote command.
 */
#include "checkpages.h"

#include "printing/raster.h"
#include "printing/remotecomm.h"
#include "procedures/a3plusfieldreader.h"
#include "procedures/feedadjustments.h"

CheckPages::CheckPages(TPCheckPattern& checkPattern, A3PlusFieldReader& fields, PrinterStatus& status,
                       FeedAdjustments& feedAdjustments, SeededRandom& random, TPRemoteComm& remote, TPRaster& raster)
    : checkPattern_(checkPattern)
    , fields_(fields)
    , status_(status)
    , feedAdjustments_(feedAdjustments)
    , random_(random)
    , remote_(remote)
    , raster_(raster)
{
}

ResultCode CheckPages::PrintA3PlusPage()
{
    return checkPattern_.PrintA3PlusCheckPage([this](A3PlusPageFields& fields) { return fields_.Read(fields); },
                                              status_);
}

ResultCode CheckPages::PrintA4Page(const TPCheckPattern::Repaint& repaint)
{
    return checkPattern_.PrintA4CheckPage(random_, repaint, [this] { return feedAdjustments_.PutStoredPFInForce(); });
}

ResultCode CheckPages::PrintNozzleCheck()
{
    // A failed remote command returns at once, without the form feed.
    if (const ResultCode rc = remote_.RemoteNozzleCheck(); rc != RC_OK)
        return rc;
    return raster_.FormFeed();
}
