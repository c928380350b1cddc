#pragma once

#include <array>

#include "items/itempanel.h"

class CheckedValueRow;
class ItemContext;
struct ItemEntry;

// "Bi-D adjustment", input page: the eight values judged from the print,
// written through the printer's Bi-D command and read back.
class BidInputPanel final : public ItemPanel {
    Q_OBJECT

public:
    BidInputPanel(const ItemEntry& entry, ItemContext& context);

    void BidInputOKBtnClick();
    void BidInputCheckBtnClick();
    void BidInputShowPrintBtnClick();
    void BidInputHowToAdjustBtnClick();

    // In the write order: VSD1 Black, VSD1 Color, VSD2 Black, ... VSD4 Color.
    CheckedValueRow& Row(std::size_t index) const { return *rows_[index]; }

private:
    ItemContext& context_;
    std::array<CheckedValueRow*, 8> rows_{};
};
