#pragma once

#include "items/itempanel.h"

class QLineEdit;
class ItemContext;
struct ItemEntry;

// "PF adjustment": one paper feed correction, judged from the PF pattern.
class PfAdjustPanel final : public ItemPanel {
    Q_OBJECT

public:
    PfAdjustPanel(const ItemEntry& entry, ItemContext& context);

    // The item was chosen: the value edit starts empty.
    void Reset() override;

    void PFAdjustInputBtnClick();
    void PFAdjustCheckBtnClick();
    void PFAdjustPrintBtnClick();
    void PFAdjustHowToBtnClick();

private:
    ItemContext& context_;
    QLineEdit* edit_;
};
