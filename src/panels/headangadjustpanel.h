#pragma once

#include "items/itempanel.h"

class ItemContext;
struct ItemEntry;

// "Head angular adjustment": prints the head angular pattern, parks the
// carriage where the head's angle is set while the technician works, and
// brings it home when the technician says so.
class HeadAngAdjustPanel final : public ItemPanel {
    Q_OBJECT

public:
    HeadAngAdjustPanel(const ItemEntry& entry, ItemContext& context);

    void HeadAngularPrintBtnClick();
    void HeadAngularCRMoveBtnClick();
    void HeadAngularAdjustHowToBtnClick();

private:
    ItemContext& context_;
};
