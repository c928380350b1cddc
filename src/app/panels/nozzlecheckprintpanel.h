#pragma once

#include "app/panels/itempanel.h"

class TItemContext;
struct TItemEntry;

// "Nozzle check pattern print": the printer's own nozzle check.
class TNozzleCheckPrintPanel final : public TItemPanel {
    Q_OBJECT

public:
    TNozzleCheckPrintPanel(const TItemEntry& entry, TItemContext& context);

    void NozzleCheckPatternPrintBtnClick();

private:
    TItemContext& context_;
};
