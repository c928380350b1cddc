#pragma once

#include <array>

#include "items/itempanel.h"

class QCheckBox;
class ItemContext;
struct ItemEntry;

// "Bi-D adjustment", print page: the Bi-D pattern of the chosen dot types.
class BidPrintPanel final : public ItemPanel {
    Q_OBJECT

public:
    BidPrintPanel(const ItemEntry& entry, ItemContext& context);

    void BidPrintOKBtnClick();
    void BidPrintShowInputBtnClick();
    void BidPrintHowToAdjustBtnClick();

private:
    ItemContext& context_;
    // VSD1, VSD2, VSD2', VSD4.
    std::array<QCheckBox*, 4> requests_{};
};
