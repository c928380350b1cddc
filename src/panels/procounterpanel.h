#pragma once

#include "items/itempanel.h"

class ItemContext;
struct ItemEntry;

// "Waste Ink Pad counter": reads the counter and sets it back to 0 after
// the pad was replaced. Works on a printer in an error state too.
class ProCounterPanel final : public ItemPanel {
    Q_OBJECT

public:
    ProCounterPanel(const ItemEntry& entry, ItemContext& context);

    void ProCounterCheckBtnClick();
    void ProCounterClearBtnClick();

private:
    ItemContext& context_;
};
