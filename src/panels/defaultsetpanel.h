#pragma once

#include "items/itempanel.h"

class ItemContext;
struct ItemEntry;

// "Market setting": writes the market destination of the connected model,
// restarts the printer, and checks what is stored against the model name
// the printer reports.
class DefaultSetPanel final : public ItemPanel {
    Q_OBJECT

public:
    DefaultSetPanel(const ItemEntry& entry, ItemContext& context);

    void DefaultSetOKBtnClick();
    void DestCheckBtnClick();

private:
    ItemContext& context_;
};
