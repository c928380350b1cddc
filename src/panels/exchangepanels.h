#pragma once

#include "items/itempanel.h"
#include "procedures/doarefurbishment.h"

class ItemContext;
struct ItemEntry;

// "Refurbishment for DOA": the transportation liquid exchange sequence,
// the reset of the EEPROM to its delivery setting, and the switching off
// of the printer. The sequence ends the connection: the main window closes
// at its end without terminating the link.
class ExchangePanel1 final : public ItemPanel {
    Q_OBJECT

public:
    static constexpr int STATE_READS = DoaRefurbishment::STATE_READS;
    static constexpr int COUNTDOWN_FROM = DoaRefurbishment::COUNTDOWN_FROM;

    ExchangePanel1(const ItemEntry& entry, ItemContext& context);

    void ExchangeSequence1PnlClick();

private:
    void ShowPleaseWait(const QString& extraLine = QString());
    void ShowBox(const char* text);

    ItemContext& context_;
};

// What the technician does at the printer while the sequence runs.
class ExchangePanel2 final : public ItemPanel {
    Q_OBJECT

public:
    ExchangePanel2(const ItemEntry& entry, ItemContext& context);
};
