#pragma once

#include <array>

#include "app/panels/itempanel.h"
#include "procedures/colorshiftadjust.h"

class TCheckedValueRow;
class TItemContext;
struct TItemEntry;

// "Pixel shift adjustment": a correction for each of the lines A to F of
// the pixel shift pattern, written to the EEPROM and read back.
class TColorShiftAdjustPanel final : public TItemPanel {
    Q_OBJECT

public:
    TColorShiftAdjustPanel(const TItemEntry& entry, TItemContext& context);

    // The item was chosen: the six edits empty, no line ticked.
    void Reset() override;

    void ColorShiftInputOKBtnClick();
    void ColorShiftReadBtnClick();
    void ColorShiftPrintBtnClick();
    void HowToCLShiftAdjustBtnClick();

    // Line A is 0, F is 5.
    TCheckedValueRow& Row(int line) const { return *rows_[static_cast<std::size_t>(line)]; }

private:
    TItemContext& context_;
    std::array<TCheckedValueRow*, TPColorShiftAdjust::ITEMS> rows_{};
};
