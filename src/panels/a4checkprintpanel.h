#pragma once

#include "items/itempanel.h"

class ItemContext;
struct ItemEntry;

// "A4 normal paper print": the PW sensor check marks and the PF check
// pattern on one plain sheet.
class A4CheckPrintPanel final : public ItemPanel {
    Q_OBJECT

public:
    A4CheckPrintPanel(const ItemEntry& entry, ItemContext& context);

    void A4PrintBtnClick();
    void HowToCheckA4PatClick();

private:
    ItemContext& context_;
};
