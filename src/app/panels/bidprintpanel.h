#pragma once

#include <array>

#include "app/panels/itempanel.h"

class QCheckBox;
class TItemContext;
struct TItemEntry;

// "Bi-D adjustment", print page: the Bi-D pattern of the chosen dot types.
class TBidPrintPanel final : public TItemPanel {
    Q_OBJECT

public:
    TBidPrintPanel(const TItemEntry& entry, TItemContext& context);

    void BidPrintOKBtnClick();
    void BidPrintShowInputBtnClick();
    void BidPrintHowToAdjustBtnClick();

private:
    TItemContext& context_;
    // VSD1, VSD2, VSD2', VSD4.
    std::array<QCheckBox*, 4> requests_{};
};
