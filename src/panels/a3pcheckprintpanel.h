#pragma once

#include "items/itempanel.h"

class QPushButton;
class ItemContext;
struct ItemEntry;

// "A3+ quality paper print": every test pattern on one sheet, with the
// waste ink pad counter, the head ID, the interface IDs, the PF
// measurements, the destination and the ink levels read from the printer.
class A3PCheckPrintPanel final : public ItemPanel {
    Q_OBJECT

public:
    A3PCheckPrintPanel(const ItemEntry& entry, ItemContext& context);

private:
    void A3PCheckPrintBtnClick();

    ItemContext& context_;
};
