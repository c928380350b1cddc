#pragma once

#include "app/panels/itempanel.h"

class TItemContext;
struct TItemEntry;

// "Waste Ink Pad counter": reads the counter and sets it back to 0 after
// the pad was replaced. Works on a printer in an error state too.
class TProCounterPanel final : public TItemPanel {
    Q_OBJECT

public:
    TProCounterPanel(const TItemEntry& entry, TItemContext& context);

    void ProCounterCheckBtnClick();
    void ProCounterClearBtnClick();

private:
    TItemContext& context_;
};
