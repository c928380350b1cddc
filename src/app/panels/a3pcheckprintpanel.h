#pragma once

#include "app/panels/itempanel.h"

class QPushButton;
class TItemContext;
struct TItemEntry;

// "A3+ quality paper print": what the A3+ check page holds. The page
// gathers the head ID, the interface IDs and the waste ink pad counter,
// so its Print button stays off until those records can be read.
class TA3PCheckPrintPanel final : public TItemPanel {
    Q_OBJECT

public:
    TA3PCheckPrintPanel(const TItemEntry& entry, TItemContext& context);

    QPushButton* PrintButton() const { return print_; }

private:
    TItemContext& context_;
    QPushButton* print_;
};
