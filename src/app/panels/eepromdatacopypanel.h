#pragma once

#include "app/panels/itempanel.h"

class TClickPanel;
class TItemContext;
struct TItemEntry;

// "EEPROM data copy": backs up the board-specific EEPROM bytes of the old
// main board to a file and restores them into the new one. Parallel
// connections only.
class TEepromDataCopyPanel final : public TItemPanel {
    Q_OBJECT

public:
    TEepromDataCopyPanel(const TItemEntry& entry, TItemContext& context);

    void EepDataCopyBackUpStartPnlClick();
    void EepDataCopyLoadStartPnlClick();

private:
    // Refuses a USB connection before touching printer or file.
    bool RefusedOnUsb();

    TItemContext& context_;
};
