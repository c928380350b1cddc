#pragma once

#include "app/panels/itempanel.h"

class TItemContext;
struct TItemEntry;

// "Head angular adjustment": prints the head angular pattern, parks the
// carriage where the head's angle is set while the technician works, and
// brings it home when the technician says so.
class THeadAngAdjustPanel final : public TItemPanel {
    Q_OBJECT

public:
    THeadAngAdjustPanel(const TItemEntry& entry, TItemContext& context);

    void HeadAngularPrintBtnClick();
    void HeadAngularCRMoveBtnClick();
    void HeadAngularAdjustHowToBtnClick();

private:
    TItemContext& context_;
};
