#pragma once

#include <functional>

#include "link/linktypes.h"
#include "link/resultcode.h"

class Clock;
class PrinterStatus;
class TPFactory;
class TPMaintenance;

// The refurbishment of a printer returned dead on arrival, in its steps:
// the transportation liquid exchange, the EEPROM back to its delivery
// setting, and the wait while the technician switches the printer off.
// What the technician is asked and told goes out through callbacks.
class DoaRefurbishment {
public:
    static constexpr int STATE_READS = 5;
    static constexpr int COUNTDOWN_FROM = 9;
    static constexpr int POLL_MS = 1000;
    // How long a printer that stopped answering ready is given to go off.
    static constexpr int SETTLE_MS = 5000;

    using Prompt = std::function<void()>;
    using Countdown = std::function<void(int digit)>;

    DoaRefurbishment(TPFactory& factory, PrinterStatus& status, TPMaintenance& maintenance, Clock& clock);

    // The exchange command, then up to STATE_READS status reads a second
    // apart until the printer reports the sequence (state 7); a printer
    // that never does fails with RC_COMM_TIMEOUT.
    ResultCode StartExchange();
    ResultCode ResetToDeliverySetting(ModelCode model);
    // Asks for the power switch (askPowerOff, then a second) until the
    // printer no longer answers ready. A printer that stopped answering is
    // off; one that answers another state gets pleaseWait and SETTLE_MS.
    void WaitForPowerOff(const Prompt& askPowerOff, const Prompt& pleaseWait);
    // COUNTDOWN_FROM down to 0, each digit shown for a second.
    void CountDown(const Countdown& show);

private:
    TPFactory& factory_;
    PrinterStatus& status_;
    TPMaintenance& maintenance_;
    Clock& clock_;
};
