/*
 * Produces the bytes of one named print file by running the raster writer into a link that appends
 * each byte it is sent to a local vector, alongside a scripted dialog service, a virtual clock and
 * a fatal stop that reports on standard error. The builder writes the chosen job through the
 * raster and remote objects, and SendBuffer then pushes the raster's buffer into the link. The
 * caller gets the collected bytes only when both steps return RC_OK.
 */
#include "printfilewriter.h"

#include "platform/fatalstop.h"
#include "printing/bytesinklink.h"
#include "printing/printerstatus.h"
#include "printing/printfilebuilder.h"
#include "printing/raster.h"
#include "printing/remotecomm.h"
#include "scripteddialogservice.h"
#include "virtualclock.h"

std::vector<std::uint8_t> PrintFileWriter::Build(std::string_view fileName)
{
    std::vector<std::uint8_t> bytes;
    ByteSinkLink link(&bytes);
    PrinterStatus status(link);
    ScriptedDialogService dialogs;
    VirtualClock clock;
    StderrFatalStop fatal;
    TPRaster raster(link, status, dialogs, clock, fatal);
    TPRemoteComm remote(raster);
    PrintFileBuilder builder(raster, remote);

    ResultCode rc = RC_OK;
    // A name that matches none of the three files returns an empty vector before anything is
    // written.
    if (fileName == PrintFileBuilder::CLIP_FILE)
        rc = builder.WriteClip();
    else if (fileName == PrintFileBuilder::CUT_POSITION_FILE)
        rc = builder.WriteCutPosition();
    else if (fileName == PrintFileBuilder::PIXEL_SHIFT_FILE)
        rc = builder.WritePixelShift();
    else
        return {};
    // SendBuffer runs only after a successful write, so a failed write never flushes a partial
    // job.
    if (rc == RC_OK)
        rc = raster.SendBuffer();
    if (rc != RC_OK)
        return {};
    return bytes;
}
