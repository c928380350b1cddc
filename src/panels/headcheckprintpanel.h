#pragma once

#include "items/itempanel.h"

class ItemContext;
struct ItemEntry;

// The head check print of the head ID item: horizontal alignment, nozzle
// row alignment and Uni-D on one sheet.
class HeadCheckPrintPanel final : public ItemPanel {
    Q_OBJECT

public:
    HeadCheckPrintPanel(const ItemEntry& entry, ItemContext& context);

    void HeadCheckPrintBtnClick();
    void HeadIDInputShowBtnClick();

private:
    ItemContext& context_;
};
