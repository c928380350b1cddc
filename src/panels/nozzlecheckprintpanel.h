#pragma once

#include "items/itempanel.h"

class ItemContext;
struct ItemEntry;

// "Nozzle check pattern print": the printer's own nozzle check.
class NozzleCheckPrintPanel final : public ItemPanel {
    Q_OBJECT

public:
    NozzleCheckPrintPanel(const ItemEntry& entry, ItemContext& context);

    void NozzleCheckPatternPrintBtnClick();

private:
    ItemContext& context_;
};
