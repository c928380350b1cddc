#pragma once

#include "app/panels/itempanel.h"

class QPushButton;
class TItemContext;
struct TItemEntry;

// "A3+ quality paper print": every test pattern on one sheet, with the
// waste ink pad counter, the head ID, the interface IDs, the PF
// measurements, the destination and the ink levels read from the printer.
class TA3PCheckPrintPanel final : public TItemPanel {
    Q_OBJECT

public:
    TA3PCheckPrintPanel(const TItemEntry& entry, TItemContext& context);

private:
    void A3PCheckPrintBtnClick();

    TItemContext& context_;
};
