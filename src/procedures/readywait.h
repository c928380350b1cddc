#pragma once

#include "link/resultcode.h"

class Clock;
class PrinterStatus;
class ReadyWaitDisplay;
class TPRaster;

// The wait for a ready printer that the busy and done messages run first:
// the printer's state once a second until it reports ready or an error,
// with a printer-initialise command on each pass. It has no attempt limit;
// a printer that stays busy keeps it polling until its display gives up.
class ReadyWait {
public:
    static constexpr int POLL_MS = 1000;

    ReadyWait(PrinterStatus& status, TPRaster& raster, Clock& clock);

    // RC_OK once the printer reports ready, RC_PRINTER_ERROR for an error
    // state or one before the initial ink charge, or the first failed call.
    ResultCode WaitPrinterReady(ReadyWaitDisplay& display);

private:
    PrinterStatus& status_;
    TPRaster& raster_;
    Clock& clock_;
};
