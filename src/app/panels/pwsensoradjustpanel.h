#pragma once

#include <array>

#include "app/panels/itempanel.h"
#include "procedures/pwadjust.h"

class TCheckedValueRow;
class TItemContext;
struct TItemEntry;

// "PW sensor adjustment": a correction for each side of the sheet, read off
// the PW pattern, written to the EEPROM and read back.
class TPWSensorAdjustPanel final : public TItemPanel {
    Q_OBJECT

public:
    TPWSensorAdjustPanel(const TItemEntry& entry, TItemContext& context);

    // The item was chosen: the four edits empty, no row ticked.
    void Reset() override;

    void PWSensorInputBtnClick();
    void PWSensorCheckBtnClick();
    void PWSensorPrintBtnClick();
    void PWSensorHowToAdjustBtnClick();

    // By PwItem: Right (HMXU), Left (HMXD), Top (HMYU), Bottom (HMYD).
    TCheckedValueRow& Row(int item) const { return *rows_[static_cast<std::size_t>(item)]; }

private:
    TItemContext& context_;
    std::array<TCheckedValueRow*, TPPWAdjust::ITEMS> rows_{};
};
