/*
 * Polls the printer's state until it reports ready or an error state. On each pass that does not
 * end the wait it shows busy, printing or cleaning through the display and repaints. If the
 * display no longer wants to wait, the loop returns RC_COMM_TIMEOUT before anything more is sent.
 * Otherwise it sends a printer-initialise command and sleeps POLL_MS before the next poll.
 */
#include "readywait.h"

#include "platform/clock.h"
#include "printing/printerstatus.h"
#include "printing/raster.h"
#include "procedures/readywaitdisplay.h"

ReadyWait::ReadyWait(PrinterStatus& status, TPRaster& raster, Clock& clock)
    : status_(status)
    , raster_(raster)
    , clock_(clock)
{
}

ResultCode ReadyWait::WaitPrinterReady(ReadyWaitDisplay& display)
{
    while (true) {
        // The state only: the ink levels are not decoded here.
        if (const ResultCode rc = status_.InquireState(); rc != RC_OK)
            return rc;
        const std::uint8_t state = status_.PrinterState();
        switch (state) {
        case PRINTER_STATE_READY:
            return RC_OK;
        case PRINTER_STATE_ERROR:
        case PRINTER_STATE_BEFORE_INK_CHARGE:
            return RC_PRINTER_ERROR;
        case PRINTER_STATE_BUSY:
        case PRINTER_STATE_PRINTING:
        case PRINTER_STATE_CLEANING:
            display.Waiting(state);
            break;
        // An unknown state is not shown, but the wait still repaints, initialises and polls again.
        default:
            break;
        }
        display.Repaint();
        if (!display.KeepWaiting())
            return RC_COMM_TIMEOUT;
        if (const ResultCode rc = raster_.InitPrinter(); rc != RC_OK)
            return rc;
        if (const ResultCode rc = raster_.SendBuffer(); rc != RC_OK)
            return rc;
        clock_.Sleep(POLL_MS);
    }
}
