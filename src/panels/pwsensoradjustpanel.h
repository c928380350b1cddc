#pragma once

#include <array>

#include "items/itempanel.h"
#include "procedures/pwadjust.h"

class CheckedValueRow;
class ItemContext;
struct ItemEntry;

// "PW sensor adjustment": a correction for each side of the sheet, read off
// the PW pattern, written to the EEPROM and read back.
class PwSensorAdjustPanel final : public ItemPanel {
    Q_OBJECT

public:
    PwSensorAdjustPanel(const ItemEntry& entry, ItemContext& context);

    // The item was chosen: the four edits empty, no row ticked.
    void Reset() override;

    void PWSensorInputBtnClick();
    void PWSensorCheckBtnClick();
    void PWSensorPrintBtnClick();
    void PWSensorHowToAdjustBtnClick();

    // By PwItem: Right (HMXU), Left (HMXD), Top (HMYU), Bottom (HMYD).
    CheckedValueRow& Row(int item) const { return *rows_[static_cast<std::size_t>(item)]; }

private:
    ItemContext& context_;
    std::array<CheckedValueRow*, TPPWAdjust::ITEMS> rows_{};
};
