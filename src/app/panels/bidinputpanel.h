#pragma once

#include <array>

#include "app/panels/itempanel.h"

class TCheckedValueRow;
class TItemContext;
struct TItemEntry;

// "Bi-D adjustment", input page: the eight values judged from the print,
// written through the printer's Bi-D command and read back.
class TBidInputPanel final : public TItemPanel {
    Q_OBJECT

public:
    TBidInputPanel(const TItemEntry& entry, TItemContext& context);

    void BidInputOKBtnClick();
    void BidInputCheckBtnClick();
    void BidInputShowPrintBtnClick();
    void BidInputHowToAdjustBtnClick();

    // In the write order: VSD1 Black, VSD1 Color, VSD2 Black, ... VSD4 Color.
    TCheckedValueRow& Row(std::size_t index) const { return *rows_[index]; }

private:
    TItemContext& context_;
    std::array<TCheckedValueRow*, 8> rows_{};
};
