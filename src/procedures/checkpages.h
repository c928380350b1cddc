#pragma once

#include "link/resultcode.h"
#include "printing/checkpattern.h"

class A3PlusFieldReader;
class FeedAdjustments;
class PrinterStatus;
class SeededRandom;
class TPRaster;
class TPRemoteComm;

// The three prints of the check pattern items, each with what it needs of
// the printer's records: the A3+ page with its summary, the A4 page with
// the stored PF value in force, and the printer's own nozzle check.
class CheckPages {
public:
    CheckPages(TPCheckPattern& checkPattern, A3PlusFieldReader& fields, PrinterStatus& status,
               FeedAdjustments& feedAdjustments, SeededRandom& random, TPRemoteComm& remote, TPRaster& raster);

    ResultCode PrintA3PlusPage();
    // The PF block checks the stored value: after a PF pattern the printer
    // still feeds with the pattern's last trial value.
    ResultCode PrintA4Page(const TPCheckPattern::Repaint& repaint);
    // The remote nozzle check, then a form feed.
    ResultCode PrintNozzleCheck();

private:
    TPCheckPattern& checkPattern_;
    A3PlusFieldReader& fields_;
    PrinterStatus& status_;
    FeedAdjustments& feedAdjustments_;
    SeededRandom& random_;
    TPRemoteComm& remote_;
    TPRaster& raster_;
};
