#pragma once

#include "items/itempanel.h"

class ClickPanel;
class ItemContext;
struct ItemEntry;

// "EEPROM data copy": backs up the board-specific EEPROM bytes of the old
// main board to a file and restores them into the new one. Parallel
// connections only.
class EepromDataCopyPanel final : public ItemPanel {
    Q_OBJECT

public:
    EepromDataCopyPanel(const ItemEntry& entry, ItemContext& context);

    void EepDataCopyBackUpStartPnlClick();
    void EepDataCopyLoadStartPnlClick();

private:
    // Refuses a USB connection before touching printer or file.
    bool RefusedOnUsb();

    ItemContext& context_;
};
