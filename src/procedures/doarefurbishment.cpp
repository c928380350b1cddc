/*
 * Drives the refurbishment steps against the printer. These are the exchange command followed by a
 * polled wait for the cleaning state, the maintenance reset to the delivery setting, the power-off
 * wait and a countdown. Status comes from PrinterStatus, and every pause goes through the injected
 * Clock.
 */
#include "doarefurbishment.h"

#include "link/printerstatusrecord.h"
#include "platform/clock.h"
#include "printing/factory.h"
#include "printing/printerstatus.h"
#include "records/maintenance.h"

DoaRefurbishment::DoaRefurbishment(TPFactory& factory, PrinterStatus& status, TPMaintenance& maintenance, Clock& clock)
    : factory_(factory)
    , status_(status)
    , maintenance_(maintenance)
    , clock_(clock)
{
}

ResultCode DoaRefurbishment::StartExchange()
{
    if (const ResultCode rc = factory_.FactoryExchangeSequence(); rc != RC_OK)
        return rc;
    // The count starts at 1, so with STATE_READS of 5 the status is read five times with four
    // one-second sleeps between the reads. No sleep follows the last read.
    for (int read = 1;; ++read) {
        if (const ResultCode rc = status_.ReadPrinterStatus(); rc != RC_OK)
            return rc;
        if (status_.PrinterState() == PRINTER_STATE_CLEANING)
            return RC_OK;
        if (read == STATE_READS)
            return RC_COMM_TIMEOUT;
        clock_.Sleep(POLL_MS);
    }
}

ResultCode DoaRefurbishment::ResetToDeliverySetting(ModelCode model)
{
    return maintenance_.ResetToDeliverySetting(model);
}

void DoaRefurbishment::WaitForPowerOff(const Prompt& askPowerOff, const Prompt& pleaseWait)
{
    while (true) {
        // The loop has no count: it ends only when a status read fails or the printer reports a
        // state other than READY.
        askPowerOff();
        clock_.Sleep(POLL_MS);
        // A printer that no longer answers is off.
        if (status_.ReadPrinterStatus() != RC_OK)
            return;
        if (status_.PrinterState() != PRINTER_STATE_READY) {
            pleaseWait();
            clock_.Sleep(SETTLE_MS);
            return;
        }
    }
}

void DoaRefurbishment::CountDown(const Countdown& show)
{
    // Ten digits, 9 down to 0, each followed by a one-second sleep.
    for (int digit = COUNTDOWN_FROM; digit >= 0; --digit) {
        show(digit);
        clock_.Sleep(POLL_MS);
    }
}
