#pragma once

#include "app/panels/itempanel.h"
#include "link/resultcode.h"

class TItemContext;
struct TItemEntry;

// "Refurbishment for DOA": the transportation liquid exchange sequence,
// the reset of the EEPROM to its delivery setting, and the switching off
// of the printer. The sequence ends the connection: the main window closes
// at its end without terminating the link.
class TExchangePanel1 final : public TItemPanel {
    Q_OBJECT

public:
    static constexpr int STATE_READS = 5;
    static constexpr int COUNTDOWN_FROM = 9;

    TExchangePanel1(const TItemEntry& entry, TItemContext& context);

    void ExchangeSequence1PnlClick();

private:
    // Up to STATE_READS status reads, a second apart, until the printer
    // reports the exchange sequence (state 7).
    ResultCode WaitForExchangeState();
    // Asks for the power switch until the printer no longer answers ready.
    void WaitForPowerOff();
    void ShowPleaseWait(const QString& extraLine = QString());
    void ShowBox(const char* text);

    TItemContext& context_;
};

// What the technician does at the printer while the sequence runs.
class TExchangePanel2 final : public TItemPanel {
    Q_OBJECT

public:
    TExchangePanel2(const TItemEntry& entry, TItemContext& context);
};
