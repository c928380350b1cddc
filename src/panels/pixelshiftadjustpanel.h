#pragma once

#include <array>

#include "items/itempanel.h"
#include "procedures/colorshiftadjust.h"

class CheckedValueRow;
class ItemContext;
struct ItemEntry;

// "Pixel shift adjustment": a correction for each of the lines A to F of
// the pixel shift pattern, written to the EEPROM and read back.
class PixelShiftAdjustPanel final : public ItemPanel {
    Q_OBJECT

public:
    PixelShiftAdjustPanel(const ItemEntry& entry, ItemContext& context);

    // The item was chosen: the six edits empty, no line ticked.
    void Reset() override;

    void ColorShiftInputOKBtnClick();
    void ColorShiftReadBtnClick();
    void ColorShiftPrintBtnClick();
    void HowToCLShiftAdjustBtnClick();

    // Line A is 0, F is 5.
    CheckedValueRow& Row(int line) const { return *rows_[static_cast<std::size_t>(line)]; }

private:
    ItemContext& context_;
    std::array<CheckedValueRow*, TPColorShiftAdjust::ITEMS> rows_{};
};
