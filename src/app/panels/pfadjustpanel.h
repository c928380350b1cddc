#pragma once

#include "app/panels/itempanel.h"

class QLineEdit;
class TItemContext;
struct TItemEntry;

// "PF adjustment": one paper feed correction, judged from the PF pattern.
class TPFAdjustPanel final : public TItemPanel {
    Q_OBJECT

public:
    TPFAdjustPanel(const TItemEntry& entry, TItemContext& context);

    // The item was chosen: the value edit starts empty.
    void Reset() override;

    void PFAdjustInputBtnClick();
    void PFAdjustCheckBtnClick();
    void PFAdjustPrintBtnClick();
    void PFAdjustHowToBtnClick();

private:
    TItemContext& context_;
    QLineEdit* edit_;
};
